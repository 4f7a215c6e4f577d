#pragma once
// The picture that follows the pointer while something is dragged: shown over everything, its
// hot spot at the pointer, the transparent colour left out. Positions are client pixels of the
// window the drag began in. Window thread only.

#include "system/types.h"

#include <QImage>

#include <memory>

class QLabel;

namespace platform {

class Window;

class DragImage {
public:
    DragImage();
    ~DragImage();
    DragImage(const DragImage&) = delete;
    DragImage& operator=(const DragImage&) = delete;

    // Shows the picture at a point of the window; false for an empty picture.
    bool begin(const QImage& picture, COLORREF transparent, POINT hotSpot, const Window& over, POINT at);
    void move(POINT at);
    void hide();
    void show(POINT at);
    void end();

    bool isActive() const { return m_over != nullptr; }
    bool isShown() const;
    // Where the hot spot is, in client pixels of the window.
    POINT position() const { return m_at; }
    // The picture as shown, transparent where the colour was.
    const QImage& picture() const { return m_picture; }
    POINT hotSpot() const { return m_hotSpot; }

private:
    void place();

    std::unique_ptr<QLabel> m_label;
    const Window* m_over = nullptr;
    QImage m_picture;
    POINT m_hotSpot;
    POINT m_at;
};

} // namespace platform
