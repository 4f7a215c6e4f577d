/*
 * Checks the conversion between logical and device coordinates in metric and pixel mode, including
 * origins, rounding, pen widths and clamping. A metric unit is a 254th of an inch and its y axis
 * points up, so y changes sign on the way to the device; pixel mode just shifts by the origins.
 */
#include "system/SurfaceMapping.h"

#include <gtest/gtest.h>

using platform::MappingMode;
using platform::SurfaceMapping;

TEST(SurfaceMapping, ConvertsBothWaysWithHalfAwayFromZero)
{
    // The window origin is subtracted before scaling and the viewport origin added after it. For
    // the window origin case, x is 110 - 100 + 5 = 15 and y is -(-40 + 50) + 5 = -5.
    struct Case {
        const char* name;
        MappingMode mode;
        platform::Resolution dpi;
        POINT windowOrigin;
        POINT viewportOrigin;
        POINT logical;
        POINT device;
    } const cases[] = {
        {"metric at 254 dpi flips y", MappingMode::Metric, {254, 254}, {}, {}, {10, 20}, {10, -20}},
        {"metric with a viewport origin", MappingMode::Metric, {254, 254}, {}, {500, 400}, {-30, 70}, {470, 330}},
        {"metric with a window origin", MappingMode::Metric, {254, 254}, {100, -50}, {5, 5}, {110, -40}, {15, -5}},
        {"metric at 96 dpi", MappingMode::Metric, {96, 96}, {}, {}, {254, -127}, {96, 48}},
        {"printer resolutions per axis", MappingMode::Metric, {600, 300}, {}, {}, {254, 254}, {600, -300}},
        {"pixel mapping", MappingMode::Pixel, {96, 96}, {10, 20}, {1, 2}, {15, 25}, {6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceMapping m(c.dpi);
        m.mode = c.mode;
        m.windowOrigin = c.windowOrigin;
        m.viewportOrigin = c.viewportOrigin;
        // Both directions can be compared exactly because each case converts without a remainder,
        // such as 127 * 96 / 254 = 48.
        EXPECT_EQ(m.toDevice(c.logical), c.device);
        EXPECT_EQ(m.toLogical(c.device), c.logical);
    }
}

TEST(SurfaceMapping, RoundsHalvesAwayFromZero)
{
    // At 127 dpi an odd logical unit lands on half a pixel.
    SurfaceMapping m({127, 127});
    m.mode = MappingMode::Metric;
    EXPECT_EQ(m.toDevice(POINT {1, 1}), (POINT {1, -1}));
    EXPECT_EQ(m.toDevice(POINT {-1, -1}), (POINT {-1, 1}));
    // 3 * 127 / 254 is 1.5, which becomes 2 on both axes once y is flipped.
    EXPECT_EQ(m.toDevice(POINT {3, -3}), (POINT {2, 2}));
    // 3048 pixels at 96 dpi are 8064.5 logical units.
    SurfaceMapping screen({96, 96});
    screen.mode = MappingMode::Metric;
    EXPECT_EQ(screen.toLogical(POINT {3048, -3048}), (POINT {8065, 8065}));
    EXPECT_EQ(screen.toLogical(POINT {-3048, 3048}), (POINT {-8065, -8065}));
}

TEST(SurfaceMapping, PensAreAtLeastOnePixelWide)
{
    SurfaceMapping m({96, 96});
    m.mode = MappingMode::Metric;
    EXPECT_EQ(m.penWidth(0), 1);
    // 1 * 96 / 254 is about 0.4 and would round to 0, so the minimum of one pixel applies; a width
    // of 7 gives 2.6 and so 3.
    EXPECT_EQ(m.penWidth(1), 1);
    EXPECT_EQ(m.penWidth(7), 3);
    EXPECT_EQ(m.penWidth(8), 3);
    EXPECT_EQ(m.penWidth(254), 96);
    m.mode = MappingMode::Pixel;
    EXPECT_EQ(m.penWidth(0), 1);
    EXPECT_EQ(m.penWidth(7), 7);
}

TEST(SurfaceMapping, ExtremeValuesStayInRange)
{
    SurfaceMapping m({0, -5}); // taken as 1 dpi
    m.mode = MappingMode::Metric;
    EXPECT_EQ(m.resolution(), (platform::Resolution {1, 1}));
    m.viewportOrigin = {INT32_MAX, INT32_MAX};
    m.windowOrigin = {INT32_MIN, INT32_MAX};
    // The distance from the window origin is 4294967295 on x, which does not fit 32 bits. The sum
    // has to be formed in a wider type and clamped at the end, not wrapped.
    EXPECT_EQ(m.toDevice(POINT {INT32_MAX, INT32_MIN}), (POINT {INT32_MAX, INT32_MAX}));
    // On y the device point equals the viewport origin, so the result is the window origin itself,
    // without clamping.
    EXPECT_EQ(m.toLogical(POINT {INT32_MIN, INT32_MAX}), (POINT {INT32_MIN, INT32_MAX}));

    SurfaceMapping fine({INT32_MAX, INT32_MAX});
    fine.mode = MappingMode::Metric;
    EXPECT_EQ(fine.resolution(), (platform::Resolution {platform::MAX_DPI, platform::MAX_DPI}));
    fine.windowOrigin = {INT32_MAX, INT32_MAX};
    EXPECT_EQ(fine.toDevice(POINT {INT32_MIN, INT32_MIN}), (POINT {INT32_MIN, INT32_MAX}));
}
