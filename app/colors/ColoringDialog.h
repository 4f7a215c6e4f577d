#pragma once
// The colour chooser of the background colour command: Qt's colour pages in a dialog with a
// sizing frame, grown at opening; the pages take the height the window gives them.

#include "system/types.h"

#include <QDialog>

class QColorDialog;
class QDialogButtonBox;

class CColoringDialog : public QDialog {
public:
    static constexpr int GROW_WIDTH = 10;
    static constexpr int GROW_HEIGHT = 70;
    static constexpr int MIN_SIZING_WIDTH = 300;
    static constexpr int BUTTON_BAND = 50; // below the pages

    explicit CColoringDialog(COLORREF color, QWidget* parent = nullptr);

    // Opens the dialog and runs it through the dialog runner.
    int run();
    COLORREF GetColor() const;
    QColorDialog* Pages() const { return m_pages; }

    // From 300 pixels wide the pages keep left, top and width and fill the height but for the
    // button band.
    void OnSize(int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnInitDialog();

    QColorDialog* m_pages;
    QDialogButtonBox* m_buttons;
};
