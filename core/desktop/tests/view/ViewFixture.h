#pragma once
// A design view as the edit view sets it up, shown offscreen at 254 dpi (a pixel is a design
// unit at zoom 100), with its protected settings reachable and a controller drawn over it.

#include "desktop/view/EmbView.h"
#include "model/edit/EmbCtrl.h"

#include <QApplication>
#include <QWidget>

namespace view_fixture {

class CTestView : public CEmbView {
public:
    explicit CTestView(platform::Resolution screen = {254, 254})
        : CEmbView(nullptr, screen)
    {
        m_areaLeft = m_areaTop = m_areaRight = m_areaBottom = 1000;
        m_gridPitchX = m_gridPitchY = 50;
        m_backgroundColor = RGB(0, 0, 0);
        m_areaColor = RGB(255, 255, 255);
        m_outlinePen = {platform::PenStyle::Solid, 8, RGB(136, 155, 155)};
        m_gridPen = {platform::PenStyle::Solid, 1, RGB(220, 220, 220)};
        m_centerLinePen = {platform::PenStyle::Solid, 1, RGB(11, 47, 132)};
        m_centerInWindow = true;
    }

    // Shown at a window size, set up as the frame does.
    void Open(int width, int height)
    {
        widget().resize(width, height);
        widget().show();
        QApplication::processEvents();
        OnInitialUpdate();
    }

    using CEmbView::DrawGrid;
    using CEmbView::m_areaBottom;
    using CEmbView::m_areaLeft;
    using CEmbView::m_areaRight;
    using CEmbView::m_areaTop;
    using CEmbView::m_centerInWindow;
    using CEmbView::m_centerLinePen;
    using CEmbView::m_gridInsideArea;
    using CEmbView::m_gridPen;
    using CEmbView::m_gridPitchX;
    using CEmbView::m_gridPitchY;
    using CEmbView::m_marginLeft;
    using CEmbView::m_outlinePen;
    using CEmbView::m_picturePositionX;
    using CEmbView::m_picturePositionY;
    using CEmbView::m_showPicture;

    CEmbCtrl* ctrl = nullptr;

protected:
    bool HasDocument() const override { return true; }
    void DrawOverBuffer(platform::Surface& front) override
    {
        if (!ctrl)
            return;
        const POINT o = GetDesignOrigin();
        ctrl->Draw(front, GetZoom(), o.x, o.y);
        ctrl->DrawSelection(front, GetZoom(), o.x, o.y);
    }
};

} // namespace view_fixture
