#pragma once
// The colour blocks of one design, a row each: a picture of the block alone and its thread
// (maker, number, name).

#include "desktop/lists/EmbListCtrl.h"
#include "system/SurfaceMapping.h"

#include <memory>

class CEmbData;

class CColorLayerListCtrl : public CEmbListCtrl {
public:
    static constexpr int THUMBNAIL_SHOWN = 60; // pixels
    static constexpr int LAYER_ZOOM = 50;
    static constexpr int MIN_PICTURE_EXTENT = 196; // 0.1 mm
    // The pictures are shown at 60 x 60: larger ones would only cost memory.
    static constexpr int MAX_PICTURE_SIDE = 256;
    static constexpr COLORREF DARK_BLOCK_BACKGROUND = RGB(228, 228, 228);
    static constexpr COLORREF LIGHT_BLOCK_BACKGROUND = RGB(180, 180, 180);

    // The picture of a block: its square side and the resolution that fits the design in it.
    struct tagLayerPicture {
        int side = 0;
        platform::Resolution resolution;
    };

    explicit CColorLayerListCtrl(platform::Window* parent = nullptr,
        platform::Resolution screen = {platform::SCREEN_DPI, platform::SCREEN_DPI});

    // A row per block of the design (not owned), which stays shown until the next call.
    void ShowDesign(CEmbData* design);
    // The row of one block at position; its index, or -1 when the picture cannot be made.
    int AddLayerItem(CEmbData* design, int block, int position);
    void FillItemTexts(tagEmbListItem* item) override;

    // Blocks first..last drawn centred on a new picture; false when it cannot be made.
    virtual bool RenderLayerThumbnail(const CEmbData& design, int first, int last,
        std::unique_ptr<platform::ImageSurface>& out, const tagLayerPicture& picture);
    // The rows of every block, inserted from position on.
    virtual void FillLayers(CEmbData* design, int position);

    // 0.7 x the design's extents at 100 %, each at least 196, as a square of screen pixels;
    // larger than 256 it is drawn at a lower resolution.
    tagLayerPicture PictureFor(const CEmbData& design) const;

protected:
    void onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected) override;

private:
    int AddBlockRow(CEmbData* design, const CEmbData& centred, const tagLayerPicture& picture, int block,
        int position);

    const platform::Resolution m_screenResolution;
};
