#pragma once
// An extended drop-down list: the window shows its ComboModel, each entry with its image from
// an image list and its indent, and hands the user's choice to the model.

#include "desktop/ComboModel.h"
#include "desktop/Window.h"

class QComboBox;

namespace platform {

class ImageList;

class ComboBox : public Window {
public:
    // Pixels per level of indent.
    static constexpr int INDENT_STEP = 10;

    explicit ComboBox(Window* parent = nullptr);
    ~ComboBox() override;

    const ComboModel& model() const { return m_model; }
    // Not owned; null for none.
    void setImages(const ImageList* images);

    int insert(int index, ComboEntry entry);
    int add(ComboEntry entry) { return insert(-1, std::move(entry)); }
    bool remove(int index);
    void clear();
    bool setData(int index, LPARAM data) { return m_model.setData(index, data); }
    // By code, without the change notice.
    bool setCurrent(int index);
    // After the user chose another entry.
    void setOnChanged(ComboModel::Changed changed) { m_model.setOnChanged(std::move(changed)); }
    // What a choice in the drop-down list does.
    void choose(int index);

    QComboBox& box() const { return *m_box; }

protected:
    void onSize(int width, int height) override;
    // The room the box's rounded frame leaves at the corners, in the dialog's face colour.
    void onPaint(WindowSurface& dc) override;

private:
    void show(int index);
    void showCurrent();

    ComboModel m_model;
    QComboBox* m_box; // a child of the widget
    const ImageList* m_images = nullptr;
    bool m_syncing = false;
};

} // namespace platform
