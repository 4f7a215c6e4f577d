#pragma once
// Tavelnor started in process, offscreen, in a fresh tree of folders with its own settings:
// the real start-up makes the main frame. Message boxes and dialogs are scripted.

#include "application/HemlarkApp.h"
#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "frame/MainFrame.h"
#include "libraries/FerrydeskBinding.h"
#include "libraries/LibraryFolder.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"
#include "system/DynamicLibrary.h"

#include "app/tests/application/AppPaths.h"
#include "testing/libraries/FixtureFerrydesk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace frame_test {

inline std::vector<UINT> ShownIds(const platform::ScriptedMessageBoxes& boxes)
{
    std::vector<UINT> ids;
    for (const auto& box : boxes.shown())
        ids.push_back(box.stringId);
    return ids;
}

struct StartedFrame {
    // The settings are written before start-up reads them.
    explicit StartedFrame(const char* folder, DWORD machineType = 5)
        : paths(folder)
        , settings(paths.paths().settings / "settings.txt")
        , app(settings)
    {
        settings.createKey(TAVELNOR_KEY);
        settings.createKey(PROFILE_KEY);
        settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, machineType);
        SetLibraryFolder(std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / "ferrydesk");
    }
    ~StartedFrame()
    {
        app.ExitInstance();
        SetLibraryFolder({});
        std::filesystem::current_path(directory);
    }
    // Starts the program; the frame, or null.
    CMainFrame* Start()
    {
        if (!app.InitInstance(std::nullopt))
            return nullptr;
        return app.GetMainFrame();
    }
    CHemlarkDoc& Document() const { return *app.GetDocument(); }

    std::filesystem::path directory = std::filesystem::current_path();
    ScopedAppPaths paths;
    platform::StringsScope strings {TavelnorStrings()};
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedDialogs dialogs;
    platform::Settings settings;
    CHemlarkApp app;
};

// The fixture library as the program bound it (the same instance).
struct FakeFerrydesk {
    FakeFerrydesk()
    {
        library = platform::DynamicLibrary::open(
            std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / "ferrydesk" / FERRYDESK_LIBRARY);
        lastCall = reinterpret_cast<FixtureFerrydeskLastCallFunction>(library->symbol("FixtureFerrydeskLastCall"));
        script = reinterpret_cast<FixtureFerrydeskScriptFunction>(library->symbol("FixtureFerrydeskScript"));
        reinterpret_cast<FixtureFerrydeskResetFunction>(library->symbol("FixtureFerrydeskReset"))();
    }
    const FixtureFerrydeskCall& Call(int which) const { return *lastCall(which); }
    std::unique_ptr<platform::DynamicLibrary> library;
    FixtureFerrydeskLastCallFunction lastCall = nullptr;
    FixtureFerrydeskScriptFunction script = nullptr;
};

} // namespace frame_test
