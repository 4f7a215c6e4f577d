/*
 * Checks the path from a filter string to the file name a dialog returns. The first two tests call
 * the pure functions that split filters and complete names. The other two run whole dialogs with
 * nobody at the screen: a ScriptedDialogs object holds a queue of results and actions, so each
 * queue call has to come before the runFileDialog call it serves. Saving over a file also needs an
 * answer placed in ScriptedMessageBoxes beforehand.
 */
#include "desktop/DialogRunner.h"
#include "desktop/FileDialog.h"
#include "desktop/MessageBoxes.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <QFileDialog>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Descriptions and pattern lists alternate between the bars. The tests rely on the positions:
// filter 0 has four patterns, filter 1 only *.svd and filter 2 only *.svd+.
constexpr char16_t OPEN_FILTERS[] = u"Embroidery Files (*.svd;*.svd+;*.svp;*.dst)|*.svd; *.svd+; *.svp; *.dst|"
                                    u"SVD File (*.svd)|*.svd|SVD+ File (*.svd+)|*.svd+||";

// Types a name and picks a filter, as the user would, then presses OK.
ScriptedDialogs::Action Choose(QString name, int filter = -1)
{
    // Captured by value, because the action runs later, inside runFileDialog, when the arguments
    // of Choose are gone.
    return [name, filter](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // The default of -1 leaves the filter as the dialog set it.
        if (filter >= 0)
            dialog.selectNameFilter(dialog.nameFilters().at(filter));
        dialog.selectFile(name);
    };
}

} // namespace

TEST(FileDialog, FiltersAreSplitIntoDescriptionsAndPatterns)
{
    const auto filters = parseFileFilters(OPEN_FILTERS);
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, u"Embroidery Files (*.svd;*.svd+;*.svp;*.dst)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::u16string>{u"*.svd", u"*.svd+", u"*.svp", u"*.dst"}));
    EXPECT_EQ(filters[2].patterns, (std::vector<std::u16string>{u"*.svd+"}));
    EXPECT_TRUE(parseFileFilters(u"").empty());
    EXPECT_EQ(parseFileFilters(u"A|*.a|B").size(), 1u); // a description without patterns ends it
}

TEST(FileDialog, ANameWithoutExtensionTakesTheChosenFiltersOne)
{
    // The cases below hold pointers to elements of this vector, so it must stay alive and
    // unchanged while they are used.
    const auto filters = parseFileFilters(OPEN_FILTERS);
    const struct {
        std::u16string_view name;
        const FileFilter* filter;
        std::u16string_view expected;
    } cases[] = {
        {u"/d/rose", &filters[1], u"/d/rose.svd"},
        {u"/d/rose", &filters[2], u"/d/rose.svd+"},
        {u"/d/rose", &filters[0], u"/d/rose.svd+"}, // several patterns: the default extension
        {u"/d/rose", nullptr, u"/d/rose.svd+"},
        {u"/d/rose.abc", &filters[1], u"/d/rose.abc"},
        {u"/d.x/rose", &filters[1], u"/d.x/rose.svd"}, // a full stop of the folder is no extension
        {u"/d/.rose", &filters[1], u"/d/.rose.svd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(completeFileName(c.name, c.filter, u"svd+"), c.expected);
    // With neither a filter nor a default extension there is nothing to add, so the name comes
    // back as it was.
    EXPECT_EQ(completeFileName(u"/d/rose", nullptr, u""), u"/d/rose");
}

TEST(FileDialog, OpenReturnsTheChosenPathWholeAndMatchesWithoutCase)
{
    const auto folder = testing_support::freshFolder("FileDialogOpen");
    // The two folder names alone give 300 characters, which takes the path past 260 while each
    // single name stays below the usual 255 limit of file systems.
    const auto longFolder = folder / std::string(200, 'f') / std::string(100, 'g');
    std::filesystem::create_directories(longFolder);
    testing_support::writeBytes(longFolder / "ROSE.SVD", {1});
    ScriptedDialogs dialogs;
    bool caseFree = false;
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // Set inside the action and checked after the run, so the test also fails if the action is
        // not called.
        caseFree = !(dialog.filter() & QDir::CaseSensitive) && dialog.testOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(dialog.windowTitle(), "Open");
        EXPECT_EQ(dialog.nameFilters().at(1), "SVD File (*.svd)");
        dialog.selectFile(QString::fromStdString((longFolder / "ROSE.SVD").string()));
    });
    const auto path = runFileDialog({true, u"Open", OPEN_FILTERS, u"", u"", longFolder, 0});
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, longFolder / "ROSE.SVD");
    EXPECT_GT(path->native().size(), 260u);
    EXPECT_TRUE(caseFree);

    dialogs.queue(QDialog::Rejected);
    EXPECT_FALSE(runFileDialog({true, u"Open", OPEN_FILTERS, u"", u"", folder, 0}));
}

TEST(FileDialog, SaveAddsTheExtensionAndAsksBeforeReplacing)
{
    const auto folder = testing_support::freshFolder("FileDialogSave");
    const QString base = QString::fromStdString(folder.string());
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;

    // Filter 1 decides the extension here, although the default passed in is svd+.
    dialogs.queue(QDialog::Accepted, Choose(base + "/rose", 1));
    EXPECT_EQ(runFileDialog({false, u"Save As", OPEN_FILTERS, u"svd+", u"", folder, 0}), folder / "rose.svd");
    EXPECT_TRUE(boxes.shown().empty());

    // Now that the target exists, the same choice raises the question. No makes the run return
    // nothing, Yes returns the path.
    testing_support::writeBytes(folder / "rose.svd", {1});
    boxes.answer(ANSWER_NO);
    dialogs.queue(QDialog::Accepted, Choose(base + "/rose", 1));
    EXPECT_FALSE(runFileDialog({false, u"Save As", OPEN_FILTERS, u"svd+", u"", folder, 0}));
    boxes.answer(ANSWER_YES);
    dialogs.queue(QDialog::Accepted, Choose(base + "/rose.svd"));
    EXPECT_EQ(runFileDialog({false, u"Save As", OPEN_FILTERS, u"svd+", u"", folder, 0}), folder / "rose.svd");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::YesNo);
}
