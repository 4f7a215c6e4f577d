/*
 * Runs ImportBuiltInDesigns on data files made in memory and checks its result, 1 for success and
 * 0 for failure, and the design files it leaves on disk. A test builds an ImportApp, describes
 * designs with Record, turns them into bytes with BuildBuiltInData and stores these through
 * WriteData before the import reads them. Category and Bytes then find and read the written files,
 * to be compared with BuiltInDesignBytes of the same record.
 */
#include "browser/BuiltInDesignImport.h"

#include "application/HemlarkApp.h"
#include "desktop/Settings.h"
#include "model/stitch/EmbData.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "settings/SettingsKeys.h"
#include "system/FileRead.h"
#include "system/FileReplace.h"
#include "system/HiddenFiles.h"

#include "app/tests/application/AppPaths.h"
#include "testing/BuiltInDataWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testing_support::tagFixtureBuiltInRecord;

namespace {

constexpr int HOOP_TY2 = 41; // position 1 of both editions
constexpr int HOOP_TY3 = 39; // position 2
constexpr int HOOP_TY8 = 45; // position 5, only in type 10

// An application of one machine type with its own paths, its edition folder made.
struct ImportApp {
    ImportApp(const char* folder, int machineType)
        : paths(folder)
        , settings(testing_support::freshFolder((std::string(folder) + "Settings").c_str()) / "settings.txt")
        , app(settings)
    {
        settings.createKey(TAVELNOR_KEY);
        // The type has to be stored before LoadMachineSettings, because the edition folder and the
        // category names used below follow from it.
        settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, DWORD(machineType));
        app.LoadMachineSettings();
        EXPECT_TRUE(app.CreateTavelnorFolder());
        EXPECT_TRUE(app.CreateEditionFolders());
        fs::create_directories(app.GetBuiltinDataFilePath().parent_path());
    }
    void WriteData(const std::vector<std::uint8_t>& bytes) const
    {
        ASSERT_EQ(platform::replaceFile(app.GetBuiltinDataFilePath(), bytes), platform::FileError::None);
    }
    fs::path Category(std::size_t index) const
    {
        // The folder is only named, not made. at() throws for an index that the machine type has
        // no category for, so a wrong index cannot yield a stray path.
        std::vector<std::u16string> names;
        app.GetCategoryFolderNames(names);
        return app.GetEditionFolder() / fs::path(names.at(index));
    }

    ScopedAppPaths paths;
    platform::Settings settings;
    CHemlarkApp app;
};

// words counts the end code too, so 2 means one stitch word and 0x1080. It must be at least 1,
// since words - 1 is unsigned and would wrap round at 0.
tagFixtureBuiltInRecord Record(std::uint8_t category, int hoopCode, std::size_t words = 2, std::uint8_t trailer = 0x5A)
{
    tagFixtureBuiltInRecord r;
    r.category = category;
    r.trailer = trailer;
    r.design.hoopCode = hoopCode;
    r.design.extents = {-100, 100, 100, -100};
    r.design.words.assign(words - 1, 0x0101); // stitches, then the end code
    r.design.words.push_back(0x1080);
    return r;
}

std::vector<std::uint8_t> Bytes(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    platform::readWholeFile(path, 1 << 20, bytes);
    return bytes;
}

} // namespace

TEST(BuiltInDesignImport, WritesEachDesignUnderItsCategoryAndHoopNumber)
{
    ImportApp a("ImportWhole", MACHINE_TYPE_R5XF);
    const std::vector<tagFixtureBuiltInRecord> records = {
        Record(0, HOOP_TY3, 3, 0x11), // odd words: the padding is skipped, not kept
        Record(0, HOOP_TY3),
        Record(0, HOOP_TY2),
        Record(12, HOOP_TY8, 2, 0x22), // category 12 is folder 12 of type 10's 14
    };
    a.WriteData(testing_support::BuildBuiltInData(3, records));
    EXPECT_EQ(ReadBuiltInDesignVersion(a.app), 3);
    ASSERT_EQ(ImportBuiltInDesigns(a.app), 1);

    // Numbers run per category and hoop. Records 0 and 1 share category 0 and position 2 and
    // become 2_01 and 2_02; record 2 has position 1 and starts at 1_01.
    const struct {
        std::size_t category;
        const char* name;
        std::size_t record;
    } files[] = {{0, "2_01.svb", 0}, {0, "2_02.svb", 1}, {0, "1_01.svb", 2}, {12, "5_01.svb", 3}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const fs::path path = a.Category(f.category) / f.name;
        const auto expected = testing_support::BuiltInDesignBytes(records[f.record]);
        EXPECT_EQ(Bytes(path), expected);
        EXPECT_TRUE(platform::isHidden(path.parent_path()));
    }
    // Record 0 has three 2-byte words, so 117 + 8 + 6 = 131 bytes. Padding kept after the odd word
    // would make the file longer.
    EXPECT_EQ(Bytes(a.Category(0) / "2_01.svb").size(), 117u + 8 + 2 * 3);

    // What was written is a design of its own.
    CEmbFile file(EMB_FILE_SVD);
    CEmbData design;
    EXPECT_TRUE(file.ReadMemory(Bytes(a.Category(0) / "2_01.svb"), design));
}

TEST(BuiltInDesignImport, CategoriesThatComeAgainContinueTheirNumbers)
{
    // Restarting at every change of category would write over 1_01 with the third design.
    ImportApp a("ImportAlternating", MACHINE_TYPE_R5XAU);
    // Records 0, 2 and 3 are alike except for the trailer and share category 1, with record 1 of
    // category 2 between them. Record 2 therefore has to become 1_02.
    const std::vector<tagFixtureBuiltInRecord> records = {
        Record(1, HOOP_TY2, 2, 1), Record(2, HOOP_TY2, 2, 2), Record(1, HOOP_TY2, 2, 3), Record(1, HOOP_TY2, 2, 4)};
    a.WriteData(testing_support::BuildBuiltInData(1, records));
    ASSERT_EQ(ImportBuiltInDesigns(a.app), 1);
    EXPECT_EQ(Bytes(a.Category(1) / "1_01.svb"), testing_support::BuiltInDesignBytes(records[0]));
    EXPECT_EQ(Bytes(a.Category(1) / "1_02.svb"), testing_support::BuiltInDesignBytes(records[2]));
    EXPECT_EQ(Bytes(a.Category(1) / "1_03.svb"), testing_support::BuiltInDesignBytes(records[3]));
    EXPECT_EQ(Bytes(a.Category(2) / "1_01.svb"), testing_support::BuiltInDesignBytes(records[1]));
}

TEST(BuiltInDesignImport, DamagedDataOrAFolderThatCannotBeMadeGivesZero)
{
    const auto sound = Record(0, HOOP_TY2);
    // Each variant is the sound record with one count replaced. The words vector keeps its two
    // entries, so noWords claims 0 words and negativeWords -2 while two are present.
    auto noColors = sound;
    noColors.design.colorCount = 0;
    auto noWords = sound;
    noWords.design.wordCount = 0;
    auto hugeColors = sound;
    hugeColors.design.colorCount = 0x7FFFFFFF;
    auto negativeWords = sound;
    negativeWords.design.wordCount = -2;
    const auto soundBytes = testing_support::BuildBuiltInData(1, {sound});
    auto truncated = soundBytes;
    truncated.pop_back();

    // Each row must give 0 on its own. In "no colours" a sound record comes first, so one good
    // design does not make the import succeed. Category numbers start at 0: with 11 categories the
    // last is 10, and 11 is out of range.
    const struct {
        const char* name;
        std::optional<std::vector<std::uint8_t>> data; // none: no data file
        bool fileAsCategory = false;
    } cases[] = {
        {"no data file", std::nullopt},
        {"header cut short", std::vector<std::uint8_t> {0, 1, 0}},
        {"record cut short", truncated},
        {"no colours", testing_support::BuildBuiltInData(1, {sound, noColors})},
        {"no words", testing_support::BuildBuiltInData(1, {noWords})},
        {"huge colour count", testing_support::BuildBuiltInData(1, {hugeColors})},
        {"negative word count", testing_support::BuildBuiltInData(1, {negativeWords})},
        {"category beyond type 5's 11", testing_support::BuildBuiltInData(1, {Record(11, HOOP_TY2)})},
        // The tests run as root, where folder modes do not refuse: a file stands in the way.
        {"category folder cannot be made", soundBytes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportApp a("ImportDamaged", MACHINE_TYPE_R5XAU);
        if (c.data)
            a.WriteData(*c.data);
        // The data is the sound one here, so a 0 points to the one-byte file that occupies the
        // path of category 0's folder.
        if (c.fileAsCategory) {
            ASSERT_EQ(platform::replaceFile(a.Category(0), std::vector<std::uint8_t> {1}), platform::FileError::None);
        }
        EXPECT_EQ(ImportBuiltInDesigns(a.app), 0);
    }
}

TEST(BuiltInDesignImport, AFailedWriteGivesZero)
{
    ImportApp a("ImportWriteFails", MACHINE_TYPE_R5XAU);
    a.WriteData(testing_support::BuildBuiltInData(1, {Record(0, HOOP_TY2)}));
    // The category folder is made beforehand so that the failure comes at the file, which for the
    // first design of position 1 is 1_01.svb.
    fs::create_directories(a.Category(0));
    // A folder in the file's place: the atomic rename over it fails.
    fs::create_directories(a.Category(0) / "1_01.svb" / "x");
    EXPECT_EQ(ImportBuiltInDesigns(a.app), 0);
}
