#pragma once
// The scrolling view on which the edit view is built: the hoop area at a zoom of 10 to 200 per
// cent on a coloured background, with a grid, centre lines, the hoop outline and an optional
// background picture sized by its own print density; and the conversion from window pixels to
// design units.
//
// Drawing goes through two buffers of the client's size: the back buffer holds what changes
// only with zoom, scrolling, size or settings; the front buffer is made from it on every paint,
// takes what a derived view draws over it, and is copied to the window in one piece. Design
// units are 0.1 mm, y up, with the design origin (the hoop centre) at a pixel of the scroll
// area; the buffers draw in the metric mapping, so at zoom 100 a design is drawn at its size.

#include "desktop/ScrollView.h"
#include "system/Surface.h"
#include "system/types.h"

#include <cstddef>
#include <memory>

namespace platform {
class ImageSurface;
}

class CEmbView : public platform::ScrollView {
public:
    static constexpr int ZOOM_MIN = 10;
    static constexpr int ZOOM_MAX = 200;

    // Screens count as 96 dpi; tests may use 254, where a pixel is a design unit.
    explicit CEmbView(platform::Window* parent = nullptr,
        platform::Resolution screen = {platform::SCREEN_DPI, platform::SCREEN_DPI});
    ~CEmbView() override;

    // After the view is set up: scroll sizes and the back buffer.
    virtual void OnInitialUpdate();

    // Replaces the background picture with a JFIF JPEG; false (no picture) when the header is
    // refused or the picture does not decode.
    bool SetBackgroundImage(const BYTE* bytes, std::size_t size);
    // The picture size in design units from the JPEG header.
    bool ReadJpegDensity(const BYTE* bytes, std::size_t size);
    void ClearBackgroundImage();

    // After a size change: new buffers when the client size differs, then a redrawn back buffer.
    void RecreateBuffers();
    // Paints the back buffer.
    virtual void RedrawBuffer();
    // The back buffer's picture on any surface of the client's size (the back buffer's own
    // drawing, exposed for surfaces that record it).
    void PaintBackground(platform::Surface& dc) const;

    // Hoop-area half-extents in design units; negative values become 0.
    void SetAreaExtents(int left, int top, int right, int bottom);
    // Clamped to 10..200; the point under the window centre stays under it where it can.
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }

    POINT ClientToDesign(int x, int y) const;
    RECT ClientToDesignRect(const RECT& client) const;
    // The pixel of the client area where the design origin lies.
    POINT GetDesignOrigin() const;

    const POINT& GetOrigin() const { return m_origin; }
    int GetPictureSizeX() const { return m_pictureSizeX; }
    int GetPictureSizeY() const { return m_pictureSizeY; }
    bool HasPicture() const { return m_picture != nullptr; }
    const platform::ImageSurface* GetBackBuffer() const { return m_backBuffer.get(); }
    const platform::ImageSurface* GetFrontBuffer() const { return m_frontBuffer.get(); }

    // The node list control shown beside the view.
    void SetLinkedList(HWND list) { m_linkedList = list; }
    HWND GetLinkedList() const { return m_linkedList; }

protected:
    // Whether a document is shown: without one, a paint only fills the background.
    virtual bool HasDocument() const;
    // What a derived view draws over the back buffer's copy (designs, the selection).
    virtual void DrawOverBuffer(platform::Surface& front);

    // The back buffer's parts, on the given surface in the metric mapping.
    void FillHoopArea(platform::Surface& dc, COLORREF color) const;
    void DrawGrid(platform::Surface& dc, bool insideArea, int pitchX, int pitchY) const;
    void DrawHoopFrame(platform::Surface& dc) const;
    void DrawPicture(platform::Surface& dc, const platform::ImageSurface& image, int positionX, int positionY) const;
    void UpdateScrollSizes();
    const platform::Resolution& GetScreen() const { return m_screen; }

    void OnDraw(platform::Surface& dc);
    // Fills the part of the window outside the scroll area with the background colour.
    void OnEraseBkgnd(platform::Surface& dc);

    bool onScrollBy(int dx, int dy) override;
    bool onMouseWheel(bool control, int delta, POINT point) override;
    void onClientSize(int width, int height) override;
    void onPaint(platform::WindowSurface& dc) override;

    int m_marginLeft = 10; // pixels around the hoop area
    int m_marginTop = 10;
    int m_marginRight = 10;
    int m_marginBottom = 10;
    int m_areaLeft = 550; // hoop-area half-extents, design units
    int m_areaTop = 550;
    int m_areaRight = 550;
    int m_areaBottom = 550;
    int m_gridPitchX = 100; // design units; both 0 is no grid
    int m_gridPitchY = 100;
    int m_zoom = 100;
    COLORREF m_backgroundColor = RGB(235, 255, 255); // outside the hoop area
    COLORREF m_areaColor = RGB(235, 255, 255);
    platform::Pen m_outlinePen {platform::PenStyle::Solid, 1, RGB(0, 200, 0)};
    platform::Pen m_gridPen {platform::PenStyle::Dot, 1, RGB(220, 220, 220)};
    platform::Pen m_centerLinePen {platform::PenStyle::Dot, 1, RGB(0, 0, 0)};
    bool m_centerInWindow = false; // centre the scroll area in a larger window
    bool m_gridInsideArea = true;
    bool m_showPicture = false;
    int m_picturePositionX = 0; // centre of the picture from the origin, design units
    int m_picturePositionY = 0;

private:
    // The hoop area in the buffer's logical units.
    RECT ZoomedArea(const platform::Surface& dc) const;
    // The design origin in the buffer's logical units.
    POINT OriginInBuffer(const platform::Surface& dc) const;
    void ComputeOrigin(platform::Size total);
    // Redraw off while f runs, then the back buffer repainted and the window invalidated.
    template <class F>
    void Rebuild(F f);

    const platform::Resolution m_screen;
    HWND m_linkedList = 0;
    std::unique_ptr<platform::ImageSurface> m_frontBuffer;
    platform::Size m_bufferSize;
    std::unique_ptr<platform::ImageSurface> m_backBuffer;
    POINT m_origin; // pixel of the scroll area where the design origin lies
    std::unique_ptr<platform::ImageSurface> m_picture;
    int m_pictureSizeX = 0; // design units
    int m_pictureSizeY = 0;
};
