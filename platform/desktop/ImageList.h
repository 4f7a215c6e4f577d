#pragma once
// Pictures of one size addressed by index, as lists, combo boxes and buttons draw them: 24-bit
// colour, with a mask colour whose pixels are left out when drawn, or with the alpha of
// pictures that carry one. A picture wider than one image adds one image per whole cell.

#include "system/types.h"

#include <QImage>

#include <optional>
#include <vector>

namespace platform {

class Surface;

class ImageList {
public:
    // Item size in pixels (at least 1 each way); without a mask colour the pictures are
    // opaque unless they have alpha of their own.
    ImageList(int width, int height, std::optional<COLORREF> mask = std::nullopt);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::optional<COLORREF> maskColor() const { return m_mask; }
    int count() const { return int(m_images.size()); }

    // Appends the whole cells of the picture, left to right (its top rows when it is higher
    // than an item, padded with the mask colour or white when lower); the index of the first,
    // or -1 when the picture is narrower than one item.
    int add(const QImage& picture);
    // The image at index from the picture's first cell; false for an index that does not exist.
    bool replace(int index, const QImage& picture);
    // Keeps the first count images.
    void truncate(int count);
    void clear() { m_images.clear(); }

    // The image with transparency applied (ARGB), a null image for an index that does not exist.
    const QImage& image(int index) const;
    // Draws the image with its top-left corner at the point (logical units of the surface),
    // unscaled. False for an index that does not exist or a surface that cannot take pictures.
    bool draw(Surface& dc, int index, POINT topLeft) const;

private:
    QImage cell(const QImage& picture, int x) const;

    int m_width;
    int m_height;
    std::optional<COLORREF> m_mask;
    std::vector<QImage> m_images;
};

} // namespace platform
