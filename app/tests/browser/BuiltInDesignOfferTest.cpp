/*
 * Checks when OfferBuiltInDesignImport asks, imports or stays silent. That depends on the data
 * file's version, the version stored for the edition and the last argument, which tells whether
 * there is a machine. OfferApp prepares the settings and the data file, and ScriptedMessageBoxes
 * takes the place of real dialogs: an answer or tick has to be set before the offer, and the boxes
 * shown can be read after it. Value then tells what the offer stored.
 */
#include "browser/BuiltInDesignOffer.h"

#include "application/HemlarkApp.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "resources/StringIds.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"
#include "system/FileReplace.h"

#include "app/tests/application/AppPaths.h"
#include "testing/BuiltInDataWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A started application of one machine type with its own paths and, when given, a data file.
// No "Tavelnor" folder exists: the import must make it.
struct OfferApp {
    OfferApp(const char* folder, int machineType, std::optional<std::vector<std::uint8_t>> data)
        : paths(folder)
        , settings(testing_support::freshFolder((std::string(folder) + "Settings").c_str()) / "settings.txt")
        , app(settings)
        , strings(TavelnorStrings())
    {
        settings.createKey(TAVELNOR_KEY);
        settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, DWORD(machineType));
        // The edition values have to exist before a test reads them, and for both editions: the
        // note test runs as R5XF and reads the flag of R5XAU too.
        app.CreateSettingsKey();
        app.InitEditionSettings();
        app.LoadMachineSettings();
        if (data) {
            fs::create_directories(app.GetBuiltinDataFilePath().parent_path());
            EXPECT_EQ(platform::replaceFile(app.GetBuiltinDataFilePath(), *data), platform::FileError::None);
        }
    }
    // 99 marks a missing value, so that it cannot pass for a stored 0, 1 or 3.
    DWORD Value(const char16_t* name) const { return settings.number(app.GetEditionSettingsKey(), name).value_or(99); }

    ScopedAppPaths paths;
    platform::Settings settings;
    CHemlarkApp app;
    platform::StringsScope strings;
};

// One design with hoop code 41, which has position 1, so an import writes 1_01.svb. Category 0
// exists for both machine types; 12 is beyond the 11 categories of type 5.
std::vector<std::uint8_t> DataFile(std::uint8_t version, std::uint8_t category = 0)
{
    testing_support::tagFixtureBuiltInRecord record;
    record.category = category;
    record.design.hoopCode = 41;
    return testing_support::BuildBuiltInData(version, {record});
}

// Keeps the order shown, so comparing the whole list also checks that no further box appeared.
std::vector<UINT> Ids(const platform::ScriptedMessageBoxes& boxes)
{
    std::vector<UINT> ids;
    for (const auto& shown : boxes.shown())
        ids.push_back(shown.stringId);
    return ids;
}

} // namespace

TEST(BuiltInDesignOffer, ANewerDataFileIsImportedOnYesAndRaisesTheVersion)
{
    for (const int machineType : {MACHINE_TYPE_R5XAU, MACHINE_TYPE_R5XF}) {
        SCOPED_TRACE(machineType);
        OfferApp a("OfferYes", machineType, DataFile(3));
        platform::ScriptedMessageBoxes boxes;
        boxes.answer(platform::ANSWER_YES);
        EXPECT_TRUE(OfferBuiltInDesignImport(a.app, 0, true));
        EXPECT_EQ(Ids(boxes), std::vector<UINT> {IDS_IMPORT_BUILT_IN});
        EXPECT_EQ(boxes.shown()[0].icon, platform::MessageIcon::Question);
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(a.Value(VALUE_DESIGN_VERSION), 3u);
        std::vector<std::u16string> categories;
        a.app.GetCategoryFolderNames(categories);
        EXPECT_TRUE(fs::is_regular_file(a.app.GetEditionFolder() / fs::path(categories[0]) / "1_01.svb"));

        // Imported: the same file asks nothing more.
        EXPECT_FALSE(OfferBuiltInDesignImport(a.app, 0, true));
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
}

TEST(BuiltInDesignOffer, NoOrAFailedImportKeepsTheVersion)
{
    // imported is the expected return value, which is true once Yes has started an import, even
    // one that fails. Only the stored version tells whether it succeeded: it stays 0 in both rows
    // and would be 2 after a success.
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
        int answer;
        bool imported;
    } cases[] = {
        {"no", DataFile(2), platform::ANSWER_NO, false},
        {"a category type 5 lacks", DataFile(2, 12), platform::ANSWER_YES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferApp a("OfferKeeps", MACHINE_TYPE_R5XAU, c.data);
        platform::ScriptedMessageBoxes boxes;
        boxes.answer(c.answer);
        EXPECT_EQ(OfferBuiltInDesignImport(a.app, 0, true), c.imported);
        EXPECT_EQ(a.Value(VALUE_DESIGN_VERSION), 0u);
        // The question and nothing else, also when nothing was imported yet.
        EXPECT_EQ(Ids(boxes), std::vector<UINT> {IDS_IMPORT_BUILT_IN});
    }
}

TEST(BuiltInDesignOffer, WithoutAMachineTheNoteShowsUntilItsBoxIsTicked)
{
    OfferApp a("OfferNote", MACHINE_TYPE_R5XF, DataFile(3));
    platform::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(OfferBuiltInDesignImport(a.app, 0, false));
    // Fatal, because the lines below index the first box.
    ASSERT_EQ(Ids(boxes), std::vector<UINT> {IDS_BUILT_IN_NOT_IMPORTED});
    EXPECT_EQ(boxes.shown()[0].caption, u"Confirm");
    EXPECT_EQ(boxes.shown()[0].verification, u"Do not display this message again.");
    EXPECT_EQ(a.Value(VALUE_NOT_DOWNLOAD_MSG), 1u);

    // Ticks the box for the offers that follow. The first offer left the flag at 1, the second
    // shows the note again and stores 0, and the third shows nothing, which makes two boxes in
    // all.
    boxes.verify();
    OfferBuiltInDesignImport(a.app, 0, false);
    EXPECT_EQ(a.Value(VALUE_NOT_DOWNLOAD_MSG), 0u);
    OfferBuiltInDesignImport(a.app, 0, false);
    EXPECT_EQ(boxes.shown().size(), 2u);
    // Only this edition's note was turned off.
    EXPECT_EQ(a.settings.number(u"software\\Sorvel\\Tavelnor\\settings\\R5XAU", VALUE_NOT_DOWNLOAD_MSG), 1u);
}

TEST(BuiltInDesignOffer, AnImportedEditionWithoutAMachineShowsNothing)
{
    OfferApp a("OfferQuiet", MACHINE_TYPE_R5XAU, DataFile(3));
    // The stored version equals the file's 3, so there is nothing newer to offer, with or without
    // a machine.
    a.settings.setNumber(a.app.GetEditionSettingsKey(), VALUE_DESIGN_VERSION, 3);
    platform::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(OfferBuiltInDesignImport(a.app, 0, false));
    EXPECT_FALSE(OfferBuiltInDesignImport(a.app, 0, true));
    EXPECT_TRUE(boxes.shown().empty());
}
