#pragma once
// Printing of a design at its true size (0.1 mm per logical unit) on as many pages as it needs,
// as a colour template (the stitches in their thread colours) or an outline template (only the
// outline of the stitched area). Printing starts by rendering the whole design into one canvas;
// each page then copies its part of the canvas and adds the centre mark, cut lines and texts.
//
// All lengths are logical units of the metric mapping (0.1 mm, y up): page and canvas y values
// are 0 at the top and negative downwards.

#include "system/Surface.h"
#include "system/types.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CEmbData;

namespace platform {
class ImageSurface;
}

class CEmbPrint {
public:
    static constexpr int TEMPLATE_OUTLINE = 0;
    static constexpr int TEMPLATE_COLOR = 1;
    // "Design Size", from the current string table.
    static constexpr UINT IDS_DESIGN_SIZE = 10350;

    CEmbPrint();
    virtual ~CEmbPrint();
    CEmbPrint(const CEmbPrint&) = delete;
    CEmbPrint& operator=(const CEmbPrint&) = delete;

    // Estimated number of pages for a rectangle on pages of this size (before the print
    // dialog); an all-zero rectangle gives 1.
    int GetPageCount(int pageWidth, int pageHeight, const RECT& designRect) const;
    // Renders the design into the canvas and sets the page columns and rows. False, with no
    // canvas, when the design is not usable, the printer has no page or the canvas cannot be
    // allocated: the job must not go on to print blank pages.
    bool BeginPrinting(CEmbData* design, const platform::Surface& printer, bool preview);
    // Frees the canvas at the end of printing.
    void EndPrinting();
    // Copies the page's part of the canvas (page from 1), then the centre mark and cut lines.
    void DrawPage(platform::Surface& dc, int page, const RECT& pageRect) const;
    // The header text at the point.
    void DrawCaption(platform::Surface& dc, int x, int y) const;
    // The design size line and the page number.
    void DrawHeader(platform::Surface& dc, int page, const RECT& pageRect) const;

    // The steps of a print, each on any surface in the metric mapping.

    // Grid, centre lines and the design, on a canvas of the laid-out size.
    void DrawCanvas(platform::Surface& canvas, const CEmbData& design, bool preview);
    void DrawGrid(platform::Surface& dc, const RECT& rect, POINT hoopCenter, int pitchX, int pitchY) const;
    void DrawCenterLines(platform::Surface& dc, const RECT& rect, POINT hoopCenter) const;
    void DrawCenterMark(platform::Surface& dc, const RECT& clip, POINT hoopCenter) const;
    void DrawCutLines(platform::Surface& dc, const RECT& area, int column, int row) const;
    // The outline raster of a monochrome bitmap (bits most significant first, 0 drawn), with a
    // 1-cell border, its edges marked. False (no raster) when the bits do not hold the bitmap.
    bool MakeRaster(std::span<const BYTE> bits, int width, int height, int bytesPerRow);
    void MarkEdges();
    // One polyline per chain of edge cells, consuming the raster.
    void TraceEdges(platform::Surface& canvas, int offsetX, int offsetY);

    // Set by the print set-up; kept until the program ends.
    int m_templateMode = TEMPLATE_OUTLINE;
    bool m_printCenterMark = true;
    bool m_printCenterLines = true;
    bool m_printGrid = true;
    std::u16string m_headerText; // printed at the top left of every page
    int m_gridPitchX = 100; // 10 mm
    int m_gridPitchY = 100;
    int m_headerHeight = 150; // reserved at the top of a page
    int m_footerHeight = 100; // reserved at the bottom

    // The layout of the last BeginPrinting.
    int GetPageColumns() const { return m_pageColumns; }
    int GetPageRows() const { return m_pageRows; }
    // Left, top, right, bottom about the design's own centre.
    const RECT& GetDesignRect() const { return m_designRect; }
    POINT GetDesignPosition() const { return m_designPosition; }
    // Where the hoop centre lies on the canvas.
    POINT GetHoopCenter() const { return m_hoopCenter; }
    int GetCanvasWidth() const { return m_canvasWidth; }
    int GetCanvasHeight() const { return m_canvasHeight; }
    const platform::ImageSurface* GetCanvas() const { return m_canvas.get(); }
    // The outline raster between MakeRaster and TraceEdges.
    int GetRasterWidth() const { return m_rasterWidth; }
    int GetRasterHeight() const { return m_rasterHeight; }
    std::span<const BYTE> GetRaster() const { return m_raster; }

private:
    // Design rectangle, position, page tiling and canvas size for a page of this size.
    void Layout(const CEmbData& design, int pageWidth, int pageHeight);
    void DrawOutline(platform::Surface& canvas, const CEmbData& design);
    // The design's usable part of a page of the given size.
    int UsableWidth(int pageWidth) const;
    int UsableHeight(int pageHeight) const;
    bool HasDesign() const;

    std::unique_ptr<platform::ImageSurface> m_canvas;
    RECT m_designRect;
    POINT m_designPosition;
    POINT m_hoopCenter;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    int m_pageColumns = 1;
    int m_pageRows = 1;
    int m_rasterWidth = 0;
    int m_rasterHeight = 0;
    std::vector<BYTE> m_raster;
    std::vector<POINT> m_chain; // reused by TraceEdges
};

// The one instance of the program.
extern CEmbPrint g_EmbPrint;
