#pragma once
// A design browser list in a fresh tree of folders, with the settings of machine type 5 and a
// folder of designs that tests write into. The list can be placed without a refresh, so that a
// machine listing can be shown without a machine.

#include "browser/EmbFileListCtrl.h"

#include "application/HemlarkApp.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "folders/PlacePaths.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"
#include "system/FileReplace.h"

#include "app/tests/application/AppPaths.h"
#include "testing/DesignWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Hoop codes of rows of machine type 5.
constexpr int HOOP_TY2 = 41; // row 0, gallery image 0
constexpr int HOOP_TY3 = 39; // row 1, gallery image 1, tried last by the automatic choice
constexpr int HOOP_TY5 = 38; // row 3, gallery image 3

class CPlacedFileList : public CEmbFileListCtrl {
public:
    using CEmbFileListCtrl::CEmbFileListCtrl;
    void Place(int kind, std::u16string path, int depth)
    {
        m_kind = kind;
        m_path = std::move(path);
        m_depth = depth;
    }
};

struct BrowserFixture {
    explicit BrowserFixture(const char* name, platform::Window* parent = nullptr)
        : paths(name)
        , settings(testing_support::freshFolder((std::string(name) + "Settings").c_str()) / "settings.txt")
        , app(settings)
        , strings(TavelnorStrings())
        , folder(testing_support::freshFolder((std::string(name) + "Designs").c_str()))
    {
        settings.createKey(TAVELNOR_KEY);
        app.LoadMachineSettings();
        list = std::make_unique<CPlacedFileList>(app, parent);
        EXPECT_TRUE(list->Create());
    }
    void Write(const char* name, const std::vector<std::uint8_t>& bytes) const
    {
        ASSERT_EQ(platform::replaceFile(folder / name, bytes), platform::FileError::None);
    }
    void WriteSvd(const char* name, int hoopCode) const
    {
        testing_support::SvdFixture f;
        f.hoopCode = hoopCode;
        f.words = {0x0101, 0x0202, 0x1080};
        Write(name, testing_support::BuildSvd(f));
    }
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < list->model().rowCount(); ++i)
            out.push_back(list->GetItemText(i));
        return out;
    }
    void Show(int kind) { list->SetFolder(kind, FromFileSystemPath(folder), 0); }

    ScopedAppPaths paths;
    platform::Settings settings;
    CHemlarkApp app;
    platform::StringsScope strings;
    std::filesystem::path folder;
    std::unique_ptr<CPlacedFileList> list;
};
