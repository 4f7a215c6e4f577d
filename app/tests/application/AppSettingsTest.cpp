/*
 * Checks how the application fills its settings store, reads it back, and derives paths, language
 * and folders from it. Each test builds an application on a store in a fresh folder, runs the four
 * set-up steps, changes stored values where needed and loads them again before looking at the
 * results. Process paths, library folder, code page and string table are shared by the whole
 * process, so the tests that change them also put them back.
 */
#include "application/HemlarkApp.h"

#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "desktop/LanguageTable.h"
#include "libraries/LibraryFolder.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"
#include "system/CodePage.h"
#include "system/FileRead.h"
#include "system/HiddenFiles.h"
#include "system/Utf16.h"

#include "app/tests/application/AppPaths.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr char16_t R5XAU_KEY[] = u"software\\Sorvel\\Tavelnor\\settings\\R5XAU";
constexpr char16_t R5XF_KEY[] = u"software\\Sorvel\\Tavelnor\\settings\\R5XF";

// The store is declared before the application because members are built in that order and the
// application's constructor takes the store. It also outlives the application on the way out.
struct App {
    explicit App(const char* folder) : settings(testing_support::freshFolder(folder) / "settings.txt"), app(settings) {}
    // The defaults go in before the machine type is read, so a fresh store already yields type 5
    // here. The language is not loaded; a test that needs it calls LoadLanguage itself.
    void Start()
    {
        app.InitRegistryDefaults();
        app.CreateSettingsKey();
        app.InitEditionSettings();
        app.LoadMachineSettings();
    }
    platform::Settings settings;
    CHemlarkApp app;
};

} // namespace

TEST(AppSettings, AFreshStoreGetsItsDefaultsAndAnOldOneKeepsItsValues)
{
    App fresh("AppSettingsFresh");
    fresh.Start();
    EXPECT_EQ(fresh.settings.number(TAVELNOR_KEY, VALUE_LANGUAGE), 1033u);
    EXPECT_EQ(fresh.settings.number(TAVELNOR_KEY, VALUE_MACHINE_TYPE), 5u);
    for (const char16_t* key : {R5XAU_KEY, R5XF_KEY}) {
        EXPECT_EQ(fresh.settings.number(key, VALUE_DESIGN_VERSION), 0u);
        EXPECT_EQ(fresh.settings.number(key, VALUE_NOT_DOWNLOAD_MSG), 1u);
    }

    // An existing key gets no defaults; the edition values read are written back as they were.
    App old("AppSettingsOld");
    // An empty key is enough to make the store count as old: Language and MachineType stay absent
    // after Start, and the machine type falls back to 5 in memory without being written.
    old.settings.createKey(TAVELNOR_KEY);
    old.settings.createKey(R5XF_KEY);
    old.settings.setNumber(R5XF_KEY, VALUE_DESIGN_VERSION, 3);
    old.settings.setText(R5XF_KEY, VALUE_NOT_DOWNLOAD_MSG, u"0"); // not a number: the default
    old.Start();
    EXPECT_FALSE(old.settings.number(TAVELNOR_KEY, VALUE_LANGUAGE));
    EXPECT_FALSE(old.settings.number(TAVELNOR_KEY, VALUE_MACHINE_TYPE));
    EXPECT_EQ(old.settings.number(R5XF_KEY, VALUE_DESIGN_VERSION), 3u);
    EXPECT_EQ(old.settings.number(R5XF_KEY, VALUE_NOT_DOWNLOAD_MSG), 1u);
    EXPECT_EQ(old.app.GetMachineType(), 5);

    // The write succeeds because Start made the R5XAU key, which this store did not have before. A
    // key that was never created is refused, not made on the way.
    EXPECT_TRUE(old.app.WriteRegistryDword(R5XAU_KEY, VALUE_DESIGN_VERSION, 9));
    EXPECT_EQ(old.settings.number(R5XAU_KEY, VALUE_DESIGN_VERSION), 9u);
    EXPECT_FALSE(old.app.WriteRegistryDword(u"software\\none", VALUE_DESIGN_VERSION, 9));
}

TEST(AppSettings, EveryMachineTypeButTenIsTheR5XAUInPathsAndKeys)
{
    const struct {
        DWORD type;
        const char16_t* key;
        const char* edition;
        const char* dataFile;
    } cases[] = {
        {5, R5XAU_KEY, "R5XAU", "R5XAUv1.dat"},
        {7, R5XAU_KEY, "R5XAU", "R5XAUv1.dat"},
        {10, R5XF_KEY, "R5XF", "R5XFv1.dat"},
    };
    ScopedAppPaths paths("AppSettingsEditions");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        App a("AppSettingsEdition");
        a.Start();
        a.settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, c.type);
        // Start has already read type 5, so a type stored afterwards has no effect until it is
        // loaded again.
        a.app.LoadMachineSettings();
        EXPECT_EQ(a.app.GetEditionSettingsKey(), c.key);
        EXPECT_EQ(a.app.GetEditionFolder(), paths.paths().documents / "Tavelnor" / c.edition);
        EXPECT_EQ(a.app.GetBuiltinDataFilePath(), paths.paths().commonData / c.dataFile);
    }
    // The loop got its paths although the test put no data file there. What counts is the common
    // folder: once it is gone, the path comes back empty.
    fs::remove_all(paths.paths().commonData);
    App a("AppSettingsNoCommon");
    a.Start();
    EXPECT_EQ(a.app.GetBuiltinDataFilePath(), fs::path());
}

TEST(AppSettings, JapaneseNeedsItsLanguageLibrary)
{
    // Japanese needs both the stored language 1041 and a library to load. With either one lacking,
    // the interface, code page, help file and texts stay English together.
    const struct {
        const char* libraries;
        DWORD language;
        bool japanese;
        unsigned codePage;
        const char* help;
    } cases[] = {
        {"language", 1041, true, 932, "TavelnorHelpJR5X.chm"},
        {"missing", 1041, false, 1252, "TavelnorHelpR5X.chm"},
        {"language", 1033, false, 1252, "TavelnorHelpR5X.chm"},
    };
    // LoadLanguage changes the code page of the process. The first case leaves 932 and the second
    // expects 1252, so the cases also show that it goes back.
    const platform::ScopedAnsiCodePage savedCodePage(1252);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.libraries + std::to_string(c.language));
        SetLibraryFolder(fs::path(TAVELNOR_FIXTURE_LIBRARIES) / c.libraries);
        App a("AppSettingsLanguage");
        a.Start();
        a.settings.setNumber(TAVELNOR_KEY, VALUE_LANGUAGE, c.language);
        a.app.LoadLanguage();
        EXPECT_EQ(a.app.IsJapaneseInterface(), c.japanese);
        EXPECT_EQ(platform::ansiCodePage(), c.codePage);
        EXPECT_EQ(a.app.GetHelpPath(), platform::processPaths().program / c.help);
        const bool translated = TavelnorStrings().text(10500) == u"確認";
        EXPECT_EQ(translated, c.japanese);
        // The string table outlives this application, so without this the Japanese texts would
        // still be there for the next case.
        a.app.FreeLanguage();
        EXPECT_EQ(TavelnorStrings().text(10500), u"Confirm");
    }
    SetLibraryFolder({});
}

TEST(AppFolders, EditionFoldersAreMadeHiddenOnlyInsideTavelnor)
{
    ScopedAppPaths paths("AppFoldersEditions");
    App a("AppFoldersSettings");
    a.Start();
    const fs::path tavelnor = paths.paths().documents / "Tavelnor";
    // The parent folder is a precondition: the call fails without it and does not create it.
    EXPECT_FALSE(a.app.CreateEditionFolders());
    EXPECT_FALSE(fs::exists(tavelnor));

    ASSERT_TRUE(a.app.CreateTavelnorFolder());
    ASSERT_TRUE(a.app.CreateEditionFolders());
    for (const char* edition : {"R5XAU", "R5XF"}) {
        EXPECT_TRUE(fs::is_directory(tavelnor / edition));
        EXPECT_TRUE(platform::isHidden(tavelnor / edition));
    }
    // A second run finds them and lists nothing twice.
    ASSERT_TRUE(a.app.CreateEditionFolders());
    std::vector<std::uint8_t> list;
    ASSERT_EQ(platform::readWholeFile(tavelnor / ".hidden", 1024, list), platform::FileError::None);
    // One name to a line, 11 bytes in all. A second run that appended blindly would leave 22.
    EXPECT_EQ(std::string(list.begin(), list.end()), "R5XAU\nR5XF\n");
}

TEST(AppFolders, CategoryFolderNamesOfBothEditions)
{
    App a("AppFoldersCategories");
    a.Start();
    // The entry already in the list holds index 0, so folder 01 is at index 1 and the eleven names
    // make a size of 12. After the clear below, folder 11 is at index 10.
    std::vector<std::u16string> names {u"kept"};
    a.app.GetCategoryFolderNames(names);
    ASSERT_EQ(names.size(), 12u); // appended
    EXPECT_EQ(names[1].substr(0, 3), u"01_");
    EXPECT_EQ(names[11], u"11_Calibration Pattern");

    a.settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, 10);
    a.app.LoadMachineSettings();
    names.clear();
    a.app.GetCategoryFolderNames(names);
    // Type 10 puts three more folders before the calibration one, whose number therefore moves
    // from 11 to 14.
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[10], u"11_Wedding Designs");
    EXPECT_EQ(names[11], u"12_In-The-Hoop Designs");
    EXPECT_EQ(names[12], u"13_Sashiko Designs");
    EXPECT_EQ(names[13], u"14_Calibration Pattern");
}
