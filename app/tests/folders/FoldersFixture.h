/*
 * Gives each folder test its own temporary root, process paths, volumes and strings, and puts the
 * earlier process paths back at the end. CountingList records every SetFolder call that passes
 * through it, which lets a test tell one navigation from an echoed one. Tests that need both
 * controls call MakeTreeAndList after they have set up folders and volumes; Children and Child may
 * be used only after that.
 */
#pragma once
// The Folders tree and a file list against fake volumes, a machine that is open or not, and
// Documents, Desktop and a Design Folder of the test's own.

#include "desktop/Strings.h"
#include "folders/EmbFolderTreeCtrl.h"
#include "folders/FileListCtrl.h"
#include "folders/PlacePaths.h"
#include "resources/TavelnorStrings.h"
#include "system/Paths.h"
#include "system/VolumeProvider.h"
#include "testing/FakeVolumes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Counts the places it is sent to.
class CountingList : public CFileListCtrl {
public:
    using CFileListCtrl::CFileListCtrl;
    bool SetFolder(int kind, const std::u16string& path, int depth) override
    {
        // Recorded before the base class acts, so refused calls count too, and a call made from
        // inside another comes after it.
        places.push_back({kind, path, depth});
        return CFileListCtrl::SetFolder(kind, path, depth);
    }
    struct Place {
        int kind;
        std::u16string path;
        int depth;
        friend bool operator==(const Place&, const Place&) = default;
    };
    std::vector<Place> places;

    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < model().rowCount(); ++i)
            out.push_back(GetItemText(i));
        return out;
    }
    // Finds the first row with exactly this text, case included, or gives -1.
    int IndexOf(const std::u16string& text) const
    {
        for (int i = 0; i < model().rowCount(); ++i)
            if (GetItemText(i) == text)
                return i;
        return -1;
    }
};

class FoldersTest : public ::testing::Test {
protected:
    // The earlier process paths are saved before the body replaces them, and the fake volumes take
    // their folder from root, so root must be declared first. The fixed volume "system" is plugged
    // here, which means every test starts with one drive.
    FoldersTest()
        : root(testing_support::freshFolder("folders"))
        , previousPaths(platform::processPaths())
        , volumes(std::make_shared<CFakeVolumes>(root / "volumes"))
        , useVolumes(volumes)
        , strings(TavelnorStrings())
    {
        auto paths = platform::Paths::underRoot(root);
        EXPECT_TRUE(paths);
        platform::setProcessPaths(*paths);
        fixed = volumes->Plug("system", platform::VolumeKind::Fixed, "System");
        designFolder = root / "designs";
        std::filesystem::create_directories(designFolder);
    }
    ~FoldersTest() override { platform::setProcessPaths(previousPaths); }

    // Tree and list made and linked as the design-select view links them.
    void MakeTreeAndList()
    {
        // The callable reads machineOpen each time it is asked, so a test can change the flag
        // after the tree is made.
        tree = std::make_unique<CEmbFolderTreeCtrl>(nullptr, [this] { return machineOpen; });
        ASSERT_TRUE(tree->Create());
        list = std::make_unique<CountingList>();
        list->SetRootPath(u"\\");
        list->SetDesignFolder(FromFileSystemPath(designFolder));
        // The link needs both directions, and each side must exist before its handle can be passed
        // on.
        tree->SetList(list->handle());
        list->SetTree(tree->handle());
    }

    // Missing parents are made as well, so "A/B" gives both folders, and a folder that is already
    // there is no error.
    static void MakeFolders(const std::filesystem::path& base, std::initializer_list<const char*> relative)
    {
        for (const char* r : relative)
            std::filesystem::create_directories(base / r);
    }
    static void MakeFile(const std::filesystem::path& path, const char* text = "x")
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::vector<std::u16string> Children(platform::TreeItem item) const
    {
        std::vector<std::u16string> out;
        for (const auto child : tree->model().children(item))
            out.push_back(tree->model().text(child));
        return out;
    }
    // Looks at direct children only and returns the first exact match, or 0 when there is none.
    platform::TreeItem Child(platform::TreeItem parent, const std::u16string& text) const
    {
        for (const auto child : tree->model().children(parent))
            if (tree->model().text(child) == text)
                return child;
        return 0;
    }
    // Read from the process paths on each call, so it names the test's own folder once the
    // constructor has set them.
    std::filesystem::path Documents() const { return platform::processPaths().documents; }

    std::filesystem::path root;
    platform::Paths previousPaths;
    std::shared_ptr<CFakeVolumes> volumes;
    platform::ScopedVolumeProvider useVolumes;
    platform::StringsScope strings;
    platform::Volume fixed;
    std::filesystem::path designFolder;
    bool machineOpen = false;
    // Declared last, so the tree and the list are destroyed first, while the strings and the
    // volume provider are still installed.
    std::unique_ptr<CEmbFolderTreeCtrl> tree;
    std::unique_ptr<CountingList> list;
};
