/*
 * Checks how the stored machine type decides the list of hoops, and how a hoop is then chosen and
 * named from that list. Each case stores a type in a fresh store, loads it and asks the
 * application, so no case depends on another. Type 10 has a list of its own with one more hoop;
 * types 5 and 7 and a missing value share the shorter one.
 */
#include "application/HemlarkApp.h"

#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"
#include "system/Utf16.h"

#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// An application whose store holds this machine type (none: the key has no value).
struct MachineApp {
    MachineApp(const char* folder, std::optional<DWORD> machineType)
        : settings(testing_support::freshFolder(folder) / "settings.txt")
        , app(settings)
    {
        // The key is made even when no type is given, so that case tests a missing value and not a
        // missing key.
        settings.createKey(TAVELNOR_KEY);
        if (machineType)
            settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, *machineType);
        app.LoadMachineSettings();
    }
    platform::Settings settings;
    CHemlarkApp app;
};

// Keeps the table's order, so a comparison fails on a moved row as well as on a missing one.
std::vector<std::uint32_t> Codes(const CHemlarkApp& app)
{
    std::vector<std::uint32_t> codes;
    for (const auto& row : app.GetHoopTable())
        codes.push_back(row.hoopCode);
    return codes;
}

} // namespace

TEST(MachineHoops, TheMachineTypeChoosesRowsImagesAndDeviceId)
{
    // Type 10 has code 45 as an extra fifth row, plus its own image list and device id. Type 7
    // gets the same answers as type 5 but is still reported as 7, so the stored type is not
    // rewritten.
    const struct {
        std::optional<DWORD> stored;
        int type;
        std::vector<std::uint32_t> codes;
        std::int32_t images;
        std::uint8_t deviceId;
    } cases[] = {
        {5, 5, {41, 39, 40, 38, 43, 42, 14}, 336, 0},
        {10, 10, {41, 39, 40, 38, 45, 43, 42, 14}, 335, 2},
        {7, 7, {41, 39, 40, 38, 43, 42, 14}, 336, 0},
        {std::nullopt, 5, {41, 39, 40, 38, 43, 42, 14}, 336, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        MachineApp m("MachineHoopsRows", c.stored);
        EXPECT_EQ(m.app.GetMachineType(), c.type);
        EXPECT_EQ(Codes(m.app), c.codes);
        EXPECT_EQ(m.app.GetHoopImageList(), c.images);
        EXPECT_EQ(m.app.GetMachineDeviceId(), c.deviceId);
        EXPECT_EQ(m.app.GetDefaultHoop(), 39);
    }
    // Row 5 keeps its fields on type 10.
    MachineApp ten("MachineHoopsRowFive", 10);
    const machine_hoop_info& ty8 = ten.app.GetHoopTable()[4];
    EXPECT_EQ(std::vector<std::uint32_t>({ty8.nameId, ty8.sizeId, ty8.hoopCode, ty8.autoOrder, ty8.imageIndex}),
        std::vector<std::uint32_t>({10137, 10145, 45, 3, 11}));
}

TEST(MachineHoops, MachineTypeStoredAsTextCountsAsFive)
{
    MachineApp m("MachineHoopsText", std::nullopt);
    m.settings.setText(TAVELNOR_KEY, VALUE_MACHINE_TYPE, u"10");
    // The text u"10" is not parsed. Were it read as a number, the table would have eight rows, not
    // seven.
    m.app.LoadMachineSettings();
    EXPECT_EQ(m.app.GetMachineType(), 5);
    EXPECT_EQ(m.app.GetHoopTable().size(), 7u);
}

TEST(MachineHoops, SelectHoopForExtents)
{
    // A code in the machine's list is kept whatever the size of the design. Any other code, such
    // as 65535, 0 or -3, lets the extents decide. They are in tenths of a millimetre: 700 on each
    // side still gets 41, while a single side at 750 moves on to 39. Type 5 ends there, so 1200
    // also gives 39. Type 10 goes one further: 1500 at top and bottom gives 45, and so does 2000
    // all round, although it is too large.
    const struct {
        const char* what;
        DWORD type;
        int code;
        int left, top, right, bottom;
        int expected;
    } cases[] = {
        {"listed code kept however small the design", 5, 43, 150, 150, 150, 150, 43},
        {"listed code kept however large the design", 5, 42, 1000, 1000, 1000, 1000, 42},
        {"TY8 is not listed on type 5", 5, 45, 100, 100, 100, 100, 41},
        {"type 5 small design gets TY2", 5, 65535, 700, 700, 700, 700, 41},
        {"type 5 at 75 mm falls back to TY3", 5, 65535, 750, 100, 100, 100, 39},
        {"type 5 too large still TY3", 5, 65535, 1200, 1200, 1200, 1200, 39},
        {"type 5 unknown code in range", 5, 0, 100, 100, 100, 100, 41},
        {"type 5 negative code", 5, -3, 100, 100, 100, 100, 41},
        {"type 10 small design gets TY2", 10, 65535, 100, 100, 100, 100, 41},
        {"type 10 at 75 mm gets TY3", 10, 65535, 100, 750, 100, 100, 39},
        {"type 10 beyond TY3 gets TY8", 10, 65535, 100, 1500, 100, 1500, 45},
        {"type 10 beyond TY8 still TY8", 10, 65535, 2000, 2000, 2000, 2000, 45},
        {"type 10 keeps TY8", 10, 45, 10, 10, 10, 10, 45},
        {"type 7 as type 5", 7, 65535, 750, 750, 750, 750, 39},
        {"type 7 keeps TY7", 7, 43, 10, 10, 10, 10, 43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MachineApp m("MachineHoopsSelect", c.type);
        EXPECT_EQ(m.app.SelectHoopForExtents(c.code, c.left, c.top, c.right, c.bottom), c.expected);
    }
}

TEST(MachineHoops, GetHoopCaption)
{
    // The captions are put together from table texts, so the string table has to be the current
    // one while they are asked for.
    const platform::StringsScope strings(TavelnorStrings());
    // A caption is the hoop's name and size joined by a colon. The lookup uses the machine's own
    // list, so code 45 has a caption on type 10 and an empty one on types 5 and 7.
    const struct {
        DWORD type;
        int code;
        std::u16string expected;
    } cases[] = {
        {5, 39, u"Hoop TY3 : 200x200mm"},
        {5, 14, u"Hoop TY6 : 100x90mm"},
        {5, 45, u""},
        {10, 45, u"Hoop TY8 : 200x360mm"},
        {10, 42, u"Hoop TY1 : 100x40mm"},
        {7, 43, u"Hoop TY7 : 184x184mm"},
        {7, 45, u""},
        {7, 65535, u""},
        {7, -1, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
        MachineApp m("MachineHoopsCaption", c.type);
        EXPECT_EQ(platform::utf16ToUtf8(m.app.GetHoopCaption(c.code)), platform::utf16ToUtf8(c.expected));
    }
}
