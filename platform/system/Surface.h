#pragma once
// A drawing surface: what the system draws on in place of a device context. Callers work in
// logical units under the surface's mapping; each backend converts to its pixels itself
// through the one SurfaceMapping (a y-flipping painter transform would mirror text). There is
// no antialiasing. The backends (an image, a window buffer, a printer, a recording for tests)
// derive from this class; the model sees only this interface.

#include "system/SurfaceMapping.h"
#include "system/types.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class PenStyle : std::uint8_t { Solid, Dot, Dash, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1; // logical units; drawn at least one device pixel wide
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { Solid, Null };

// Fills the inside of rectangles and ellipses.
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    COLORREF color = RGB(255, 255, 255);
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Where the face is missing, the family chooses a stand-in.
enum class FontFamily : std::uint8_t { DontCare, Swiss, Roman, Modern };

struct Font {
    std::u16string face;
    int height = 0; // character height in logical units; 0 is the backend's default size
    int weight = 400;
    FontFamily family = FontFamily::DontCare;
    friend bool operator==(const Font&, const Font&) = default;
};

// Whether the gaps of dotted lines and the box behind text are filled with the background
// colour.
enum class BackgroundMode : std::uint8_t { Opaque, Transparent };

// What a surface draws with: its tools, colours and current position.
struct SurfaceAttributes {
    Pen pen;
    Brush brush;
    Font font;
    COLORREF textColor = RGB(0, 0, 0);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    COLORREF backgroundColor = RGB(255, 255, 255);
    POINT position; // logical
};

// Everything a caller may change and must be able to put back.
struct SurfaceState {
    MappingMode mode = MappingMode::Pixel;
    POINT windowOrigin;
    POINT viewportOrigin;
    SurfaceAttributes attributes;
};

class Surface {
public:
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Size in device pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    Resolution resolution() const { return m_mapping.resolution(); }

    const SurfaceMapping& mapping() const { return m_mapping; }
    MappingMode mappingMode() const { return m_mapping.mode; }
    void setMappingMode(MappingMode mode) { m_mapping.mode = mode; }
    POINT windowOrigin() const { return m_mapping.windowOrigin; }
    void setWindowOrigin(POINT logical) { m_mapping.windowOrigin = logical; }
    POINT viewportOrigin() const { return m_mapping.viewportOrigin; }
    void setViewportOrigin(POINT device) { m_mapping.viewportOrigin = device; }
    POINT toDevice(POINT logical) const { return m_mapping.toDevice(logical); }
    POINT toLogical(POINT device) const { return m_mapping.toLogical(device); }
    RECT toDevice(const RECT& logical) const { return m_mapping.toDevice(logical); }
    RECT toLogical(const RECT& device) const { return m_mapping.toLogical(device); }

    const Pen& pen() const { return m_attributes.pen; }
    void setPen(const Pen& pen) { m_attributes.pen = pen; }
    const Brush& brush() const { return m_attributes.brush; }
    void setBrush(const Brush& brush) { m_attributes.brush = brush; }
    const Font& font() const { return m_attributes.font; }
    void setFont(const Font& font) { m_attributes.font = font; }
    COLORREF textColor() const { return m_attributes.textColor; }
    void setTextColor(COLORREF color) { m_attributes.textColor = color; }
    BackgroundMode backgroundMode() const { return m_attributes.backgroundMode; }
    void setBackgroundMode(BackgroundMode mode) { m_attributes.backgroundMode = mode; }
    COLORREF backgroundColor() const { return m_attributes.backgroundColor; }
    void setBackgroundColor(COLORREF color) { m_attributes.backgroundColor = color; }

    SurfaceState saveState() const
    {
        return {m_mapping.mode, m_mapping.windowOrigin, m_mapping.viewportOrigin, m_attributes};
    }
    void restoreState(const SurfaceState& state)
    {
        m_mapping.mode = state.mode;
        m_mapping.windowOrigin = state.windowOrigin;
        m_mapping.viewportOrigin = state.viewportOrigin;
        m_attributes = state.attributes;
    }

    POINT position() const { return m_attributes.position; }
    void moveTo(POINT logical) { m_attributes.position = logical; }
    // A line with the pen from the position to the point, which becomes the position.
    void lineTo(POINT logical)
    {
        const POINT line[2] = {m_attributes.position, logical};
        m_attributes.position = logical;
        drawPolyline(line);
    }

    // Connected lines with the pen through the points; the position does not change.
    virtual void drawPolyline(std::span<const POINT> points) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void drawRectangle(const RECT& rect) = 0;
    // The ellipse inscribed in the rectangle, outlined with the pen, filled with the brush.
    virtual void drawEllipse(const RECT& rect) = 0;
    // The rectangle in one colour, without the pen.
    virtual void fillRect(const RECT& rect, COLORREF color) = 0;
    // Text in the font and text colour, its top-left corner at the point; its background box
    // follows the background mode.
    virtual void drawText(POINT topLeft, std::u16string_view text) = 0;
    // Width of the text in the font, in logical units.
    virtual int textWidth(std::u16string_view text) const = 0;
    // Copies a rectangle of the source (its logical units) into a rectangle of this surface
    // (these logical units), stretched when the sizes differ. False when this backend cannot
    // read that source.
    virtual bool copyFrom(const Surface& source, const RECT& from, const RECT& to) = 0;
    // The same, leaving out the source pixels of the transparent colour.
    virtual bool copyTransparentFrom(const Surface& source, const RECT& from, const RECT& to, COLORREF transparent)
        = 0;

protected:
    Surface(int width, int height, Resolution resolution)
        : m_mapping(resolution)
        , m_width(width > 0 ? width : 0)
        , m_height(height > 0 ? height : 0)
    {
    }

    // For a surface that follows a window's size.
    void setDeviceSize(int width, int height)
    {
        m_width = width > 0 ? width : 0;
        m_height = height > 0 ? height : 0;
    }

private:
    SurfaceMapping m_mapping;
    int m_width;
    int m_height;
    SurfaceAttributes m_attributes;
};

} // namespace platform
