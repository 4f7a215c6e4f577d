#pragma once
// Printing laid out on recorded pages at 254 dpi, where one device pixel is one logical unit.

#include "desktop/print/EmbPrint.h"
#include "edit/EditFixture.h"
#include "testing/RecordingSurface.h"

#include <memory>
#include <vector>

namespace print_fixture {

using testing_support::RecordingSurface;

// Header 150 and footer 100 with the page's own 10 each way: the page for a usable size.
constexpr int PageWidthFor(int usableWidth) { return usableWidth + 10; }
constexpr int PageHeightFor(int usableHeight) { return usableHeight + 260; }

// A printer page of this logical size, recorded.
inline RecordingSurface Page(int width, int height) { return RecordingSurface(width, height, {254, 254}); }

// The page rectangle as the view hands it over: the page in the metric mapping.
inline RECT PageRect(const platform::Surface& page) { return {0, 0, page.width(), -page.height()}; }

// A page in the metric mapping with its origin at the top left, as the view prints.
inline void SetUpPage(platform::Surface& page)
{
    page.setMappingMode(platform::MappingMode::Metric);
    page.setWindowOrigin({});
    page.setViewportOrigin({});
}

// The entries of one kind.
inline std::vector<RecordingSurface::Entry> EntriesOf(const RecordingSurface& dc, RecordingSurface::Kind kind)
{
    std::vector<RecordingSurface::Entry> found;
    for (const auto& e : dc.entries()) {
        if (e.kind == kind)
            found.push_back(e);
    }
    return found;
}

// The polylines drawn with a pen of this colour.
inline std::vector<RecordingSurface::Entry> LinesOf(const RecordingSurface& dc, COLORREF color)
{
    std::vector<RecordingSurface::Entry> found;
    for (const auto& e : dc.polylines()) {
        if (e.pen.color == color)
            found.push_back(e);
    }
    return found;
}

} // namespace print_fixture
