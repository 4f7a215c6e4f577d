#pragma once
// The preview panel beside the file list: the sunken frame with the drawing, its scroll bar,
// the Preview check box and the Information group with its text. The widgets only show; the
// dialog decides what.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QImage;
class QLabel;
class QScrollBar;

class CPreviewPanel final : public QWidget {
public:
    // The drawing area's size in pixels; the frame is 5 pixels larger each way.
    static constexpr int AREA_WIDTH = 240;
    static constexpr int AREA_HEIGHT = 240;

    CPreviewPanel();
    ~CPreviewPanel() override;

    // The panel is shown at this size, fixed.
    QSize sizeHint() const override;

    QCheckBox& PreviewCheck() const { return *m_check; }
    QScrollBar& ScrollBar() const { return *m_scrollBar; }
    QGroupBox& InformationGroup() const { return *m_group; }
    QLabel& InformationText() const { return *m_text; }
    // The drawing area inside the frame.
    QWidget& Area() const;

    // Shows the rows of the picture from the scroll bar's position on, or nothing when null.
    void ShowPicture(const QImage* picture);

private:
    class PictureArea;

    PictureArea* m_area;
    QScrollBar* m_scrollBar;
    QCheckBox* m_check;
    QGroupBox* m_group;
    QLabel* m_text;
};
