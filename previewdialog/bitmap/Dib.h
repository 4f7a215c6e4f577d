#pragma once
// A device-independent bitmap read from and written as a bitmap file image ("BM", a 40-byte
// information header, a colour table, the pixel data), drawn onto any surface.

#include "system/Surface.h"
#include "system/types.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

constexpr std::uint32_t DIB_FILE_HEADER_SIZE = 14;
constexpr std::uint32_t DIB_INFO_HEADER_SIZE = 40;
constexpr std::uint32_t DIB_MAX_PALETTE_ENTRIES = 256;
// Far beyond a layout's sheet picture; larger images are refused.
constexpr std::uint64_t DIB_MAX_PIXELS = 64ull << 20;

constexpr std::uint32_t DIB_RGB = 0; // no compression
constexpr std::uint32_t DIB_BITFIELDS = 3; // 16 and 32 bits per pixel with channel masks

struct tagDibInfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows stored top-down
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = DIB_RGB;
    std::uint32_t imageSize = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};

class CDib {
public:
    CDib() = default;
    virtual ~CDib() = default;

    // Replaces the image by the one in the bytes; false, holding nothing, for anything but a
    // sound uncompressed image within the limits.
    bool Read(std::span<const std::uint8_t> file);
    // The file image of the held image; false (out empty) without one.
    bool Write(std::vector<std::uint8_t>& out);
    // Writes into the archive when storing, else reads from it.
    bool Serialize(std::vector<std::uint8_t>& archive, bool storing);
    // Stretches the whole image into the rectangle (logical units of the surface), nearest
    // neighbour, its first row at top; false without an image.
    bool Draw(platform::Surface& dc, int left, int top, int right, int bottom) const;
    // The palette from the colour table; false without entries.
    bool CreatePalette();
    void Free();

    bool IsEmpty() const { return m_pixels.empty(); }
    const tagDibInfoHeader& Header() const { return m_header; }
    int Width() const { return m_header.width; }
    // Rows, whichever way they are stored.
    int Height() const;
    std::uint32_t GetPaletteEntries() const { return m_paletteEntries; }
    std::uint32_t GetImageSize() const { return std::uint32_t(m_pixels.size()); }
    std::span<const COLORREF> Palette() const { return m_palette; }
    // The colour of a pixel counted from the image's top-left corner.
    COLORREF PixelAt(int x, int y) const;

    // Shows "Read error" and "Write error" when set; without it failures are silent.
    std::function<void(std::u16string_view text)> m_showMessage;

private:
    bool Refuse(std::u16string_view text);
    std::uint64_t Stride() const;
    std::uint32_t MaskBytes() const;

    tagDibInfoHeader m_header;
    std::uint32_t m_paletteEntries = 0;
    std::vector<std::uint8_t> m_colorTable; // blue, green, red, reserved per entry
    std::uint32_t m_masks[3] = {0, 0, 0}; // red, green, blue under DIB_BITFIELDS
    std::vector<std::uint8_t> m_pixels;
    std::vector<COLORREF> m_palette;
};
