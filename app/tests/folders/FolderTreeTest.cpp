/*
 * Tests the folder tree alone and linked to a file list. Notices about the machine and the volumes
 * go to the list, and the tree follows through the link. Navigation runs both ways: a choice in
 * the tree sends the list to a place, and a move in the list selects the matching tree item,
 * without either being sent back to its source. Most tests prepare the folders and volumes first
 * and then call MakeTreeAndList.
 */
#include "FoldersFixture.h"

#include "folders/FolderKinds.h"
#include "system/Utf16.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

using platform::TreeItem;

TEST_F(FoldersTest, MachineShowsItsStateAndItsMemoriesOnceOpen)
{
    MakeTreeAndList();
    const TreeItem machine = tree->GetMachineRoot();
    EXPECT_TRUE(tree->model().hasButton(machine));
    EXPECT_TRUE(tree->model().children(machine).empty()) << "filled when it opens";

    tree->model().expand(machine);
    EXPECT_EQ(Children(machine), (std::vector<std::u16string> {u"Not connected"}));

    machineOpen = true;
    tree->model().collapse(machine);
    tree->model().expand(machine);
    EXPECT_EQ(Children(machine), (std::vector<std::u16string> {u"Not connected"})) << "children stand until a refresh";
    // The tree is not told directly: the list gets the notice and passes it on to the tree it is
    // linked to.
    list->OnMachineChanged(true);
    EXPECT_EQ(Children(machine), (std::vector<std::u16string> {u"Built-in", u"USB flash drive"}));
    EXPECT_EQ(tree->GetItemData(tree->model().children(machine)[1])->kind, FOLDER_KIND_MACHINE_USB);

    // Only a change rebuilds the node.
    const TreeItem builtIn = tree->model().children(machine)[0];
    tree->RefreshMachine(true);
    // Compares the item itself and not its text, since a rebuilt node would show the same text
    // under a new item.
    EXPECT_EQ(tree->model().children(machine)[0], builtIn);
    machineOpen = false;
    list->OnMachineChanged(false);
    EXPECT_EQ(Children(machine), (std::vector<std::u16string> {u"Not connected"}));
}

TEST_F(FoldersTest, DrivesFollowTheVolumesAndTheirMedia)
{
    // The last argument leaves the reader without a medium, so it is mounted but not ready.
    const auto reader = volumes->Plug("reader", platform::VolumeKind::Removable, "Card", false);
    volumes->Plug("floppy", platform::VolumeKind::Floppy, "Floppy");
    volumes->Plug("dvd", platform::VolumeKind::Optical, "Disc");
    MakeTreeAndList();
    const TreeItem pc = tree->GetPcRoot();
    EXPECT_EQ(Children(pc), (std::vector<std::u16string> {u"Desktop", u"Documents", u"Design Folder", u"Disc", u"System"}))
        << "in the offered order; no floppy, and no reader without a medium";

    volumes->SetReady(reader.id, true);
    // Called after each change to the fake volumes and before the tree is read, so that the tree
    // catches up through the list.
    list->OnVolumesChanged();
    EXPECT_EQ(Children(pc).back(), u"Card");
    EXPECT_EQ(tree->GetItemData(Child(pc, u"Card"))->kind, FOLDER_KIND_REMOVABLE_DRIVE);

    volumes->SetReady(reader.id, false);
    list->OnVolumesChanged();
    // Child gives 0 when no child has the text.
    EXPECT_EQ(Child(pc, u"Card"), 0u) << "the medium was taken out";
    const auto stick = volumes->Plug("stick", platform::VolumeKind::Removable, "Stick");
    list->OnVolumesChanged();
    ASSERT_NE(Child(pc, u"Stick"), 0u);
    volumes->Unplug(stick.id);
    list->OnVolumesChanged();
    EXPECT_EQ(Child(pc, u"Stick"), 0u);
}

TEST_F(FoldersTest, SubfoldersGetButtonsAndHiddenOnesShowOnlyInTheDesignFolder)
{
    // "plain" holds a subfolder and "empty" does not, which decides their buttons. ".dot" and
    // "listed" are hidden in Documents, the one by its leading dot and the other by the ".hidden"
    // file. The file "file.svd" stays out because the tree shows folders only.
    MakeFolders(Documents(), {"plain/inner", "empty", ".dot/inner", "listed"});
    MakeFolders(designFolder, {".dot", "shown"});
    MakeFile(Documents() / ".hidden", "listed\n");
    MakeFile(Documents() / "file.svd");
    MakeTreeAndList();
    const TreeItem documents = Child(tree->GetPcRoot(), u"Documents");
    tree->model().expand(documents);
    EXPECT_EQ(Children(documents), (std::vector<std::u16string> {u"empty", u"plain"}));
    // The button is there before "plain" has been opened, so the tree looks one level ahead of
    // what it shows.
    EXPECT_TRUE(tree->model().hasButton(Child(documents, u"plain")));
    EXPECT_FALSE(tree->model().hasButton(Child(documents, u"empty")));

    const TreeItem design = Child(tree->GetPcRoot(), u"Design Folder");
    tree->model().expand(design);
    EXPECT_EQ(Children(design), (std::vector<std::u16string> {u".dot", u"shown"}));

    // Without a Design Folder the item loses its button.
    list->SetDesignFolder(u"");
    tree->RefreshDesignFolder();
    EXPECT_FALSE(tree->model().hasButton(design));
    // The list stands at the Design Folder place with an empty path, as no folder is set any more.
    EXPECT_EQ(list->places.back(), (CountingList::Place {FOLDER_KIND_DESIGN_FOLDER, u"", 0}));
}

TEST_F(FoldersTest, AChoiceInTheTreeSetsTheListsPlaceWithoutEcho)
{
    MakeFolders(Documents(), {"A/B"});
    MakeTreeAndList();
    const TreeItem documents = Child(tree->GetPcRoot(), u"Documents");
    // Selecting makes the tree call SetFolder on the list, and the list answers with SelectFolder
    // on the tree. An echo of that answer would record a second place, so the count of 1 shows
    // that the circle is broken.
    tree->model().select(documents);
    ASSERT_EQ(list->places.size(), 1u);
    EXPECT_EQ(list->places[0], (CountingList::Place {FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents()), 0}));
    EXPECT_FALSE(tree->IsSyncing());
    EXPECT_EQ(tree->model().selectedItem(), documents) << "the list's SelectFolder was not echoed";

    tree->model().expand(documents);
    tree->model().expand(Child(documents, u"A"));
    const TreeItem b = Child(Child(documents, u"A"), u"B");
    // Stops here if the item was not found, so that the test never selects item 0.
    ASSERT_NE(b, 0u);
    tree->model().select(b);
    // The depth counts the folders below the place: "A" and "B" make 2.
    EXPECT_EQ(list->places.back(), (CountingList::Place {FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents() / "A" / "B"), 2}));
    EXPECT_EQ(list->places.size(), 2u);
}

TEST_F(FoldersTest, NavigatingInTheListSelectsAndExpandsTheTreesPath)
{
    // "Gamma" and "gamma" side by side need a file system that tells upper and lower case apart.
    MakeFolders(Documents(), {"Alpha/Beta/Gamma", "Alpha/Beta/gamma", "Alpha/Beta/Delta"});
    MakeTreeAndList();
    list->SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents()), 0);
    const TreeItem documents = Child(tree->GetPcRoot(), u"Documents");
    EXPECT_EQ(tree->model().selectedItem(), documents);

    for (const char16_t* name : {u"Alpha", u"Beta", u"gamma"}) {
        // The names are plain ASCII, so copying them character by character into a narrow string
        // loses nothing.
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)).c_str());
        const int index = list->IndexOf(name);
        ASSERT_GE(index, 0);
        list->OpenItem(index);
    }
    EXPECT_EQ(list->GetDepth(), 3);
    // One call to SetFolder and three opened folders make 4.
    EXPECT_EQ(list->places.size(), 4u) << "the tree's selections were not sent back";
    const TreeItem beta = Child(Child(documents, u"Alpha"), u"Beta");
    EXPECT_TRUE(tree->model().isExpanded(beta));
    EXPECT_EQ(tree->model().selectedItem(), Child(beta, u"gamma")) << "the exact sibling, not the first ignoring case";
    // Whichever of the two comes first, each finds itself.
    ASSERT_TRUE(list->GoUp());
    EXPECT_EQ(tree->model().selectedItem(), beta);
    // Going up has filled the rows again, so the index is looked up anew.
    list->OpenItem(list->IndexOf(u"Gamma"));
    EXPECT_EQ(tree->model().selectedItem(), Child(beta, u"Gamma"));
}

TEST_F(FoldersTest, SelectFolderMatchesAPathThreeLevelsDown)
{
    MakeFolders(Documents(), {"One/Two/Three", "One/Two/other"});
    MakeTreeAndList();
    const std::u16string documents = FromFileSystemPath(Documents());
    struct Case {
        const char* name;
        std::u16string path;
        int depth;
        bool found;
        const char16_t* selected;
    };
    // An exact match is not required: "/ONE/two/THREE" still finds "Three" when no sibling fits
    // better. The depth says how many names at the end of the path to follow, so "/One" with depth
    // 3 has too few and fails.
    const Case cases[] = {
        {"exact", documents + u"/One/Two/Three", 3, true, u"Three"},
        {"differs in case", documents + u"/ONE/two/THREE", 3, true, u"Three"},
        {"missing", documents + u"/One/Two/Four", 3, false, nullptr},
        {"depth beyond the path", u"/One", 3, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from Desktop, so a failed search cannot pass by finding the selection
        // of the case before it.
        tree->model().select(Child(tree->GetPcRoot(), u"Desktop"));
        const TreeItem before = tree->model().selectedItem();
        EXPECT_EQ(tree->SelectFolder(FOLDER_KIND_DOCUMENTS, c.path, c.depth), c.found);
        if (c.selected)
            EXPECT_EQ(tree->model().text(tree->model().selectedItem()), c.selected);
        else
            EXPECT_EQ(tree->model().selectedItem(), before) << "the selection stays";
    }
    EXPECT_FALSE(tree->SelectFolder(FOLDER_KIND_FAVORITES, u"", 0));
}

TEST_F(FoldersTest, SelectFolderFindsTheDriveByItsLongestMountFolder)
{
    // A volume mounted inside another one's folder.
    const auto inner = volumes->Plug("system/inner", platform::VolumeKind::Fixed, "Inner");
    MakeFolders(inner.mountPath, {"x"});
    MakeTreeAndList();
    const std::u16string path = platform::utf8ToUtf16(inner.mountPath) + u"/x";
    // The mount folders of both "System" and "Inner" begin this path. Depth 1 fits "Inner", with
    // "x" directly below it, whereas from "System" the same folder would lie two levels down.
    EXPECT_TRUE(tree->SelectFolder(FOLDER_KIND_FIXED_DRIVE, path, 1));
    const TreeItem selected = tree->model().selectedItem();
    EXPECT_EQ(tree->model().text(tree->model().parent(selected)), u"Inner");
}

TEST_F(FoldersTest, AClickOnAnItemSelectsAndOpensItThenToggles)
{
    MakeFolders(Documents(), {"A"});
    MakeTreeAndList();
    tree->widget().resize(300, 300);
    const auto model = [&]() -> platform::TreeModel& { return tree->model(); };
    // Clicks on an item as the mouse would, a little inside its button or its label. The row is
    // looked up on every call because opening or closing an item moves the rows below it. The item
    // must be visible, or there is no row to click.
    const auto press = [&](platform::TreeItem item, bool onButton, Qt::MouseButton button = Qt::LeftButton) {
        const auto rows = model().visibleItems();
        const int row = int(std::find(rows.begin(), rows.end(), item) - rows.begin());
        const QPoint p((onButton ? model().buttonLeft(item) + 5 : model().labelLeft(item) + 5), model().rowTop(row) + 5);
        QMouseEvent down(QEvent::MouseButtonPress, p, tree->widget().mapToGlobal(p), button, button, {});
        QMouseEvent up(QEvent::MouseButtonRelease, p, tree->widget().mapToGlobal(p), button, Qt::NoButton, {});
        QApplication::sendEvent(&tree->widget(), &down);
        QApplication::sendEvent(&tree->widget(), &up);
    };
    const TreeItem documents = Child(tree->GetPcRoot(), u"Documents");
    // The first click both selects and opens. The next two find the item already selected and only
    // toggle it, to closed and to open again.
    press(documents, false);
    EXPECT_EQ(model().selectedItem(), documents);
    EXPECT_TRUE(model().isExpanded(documents));
    EXPECT_EQ(list->GetKind(), FOLDER_KIND_DOCUMENTS);
    press(documents, false);
    EXPECT_FALSE(model().isExpanded(documents)) << "the selected item toggles";
    press(documents, false);
    EXPECT_TRUE(model().isExpanded(documents));

    press(tree->GetMachineRoot(), true);
    // The button works on its own item and leaves the selection on Documents.
    EXPECT_TRUE(model().isExpanded(tree->GetMachineRoot())) << "the button opens without selecting";
    EXPECT_EQ(model().selectedItem(), documents);

    // The context request selects the item under the pointer and shows no menu.
    const TreeItem desktop = Child(tree->GetPcRoot(), u"Desktop");
    press(desktop, false, Qt::RightButton);
    EXPECT_EQ(model().selectedItem(), desktop);
    EXPECT_FALSE(model().isExpanded(desktop));
}

TEST_F(FoldersTest, MachineFoldersComeFromTheListingAndFollowTheList)
{
    machineOpen = true;
    MakeTreeAndList();
    tree->model().expand(tree->GetMachineRoot());
    const TreeItem builtIn = Child(tree->GetMachineRoot(), u"Built-in");
    // The machine's folders are not read from the disk but handed in as a list of names. The tree
    // sorts them without regard to the order given and opens the parent.
    tree->SetChildFolders(builtIn, {u"zeta", u"EMB"});
    EXPECT_EQ(Children(builtIn), (std::vector<std::u16string> {u"EMB", u"zeta"}));
    EXPECT_TRUE(tree->model().isExpanded(builtIn));
    const TreeItem emb = Child(builtIn, u"EMB");
    // The same names in another order count as no change, so the items, and any selection on them,
    // survive.
    tree->SetChildFolders(builtIn, {u"EMB", u"zeta"});
    EXPECT_EQ(Child(builtIn, u"EMB"), emb) << "the same names leave the items alone";

    list->SetFolder(FOLDER_KIND_BUILT_IN, u"\\\\EMB", 1);
    EXPECT_EQ(tree->model().selectedItem(), emb);
    int kind = 0;
    std::u16string path;
    // Returns the depth and fills in the kind and the path: "EMB" lies one level below the memory,
    // so the result is 1. The path has both leading backslashes, as the list needs the same text
    // to recognise the folder.
    EXPECT_EQ(tree->GetItemPath(emb, &kind, &path), 1);
    EXPECT_EQ(kind, FOLDER_KIND_BUILT_IN);
    EXPECT_EQ(path, u"\\\\EMB") << "the tree names the folder as the list does";
}
