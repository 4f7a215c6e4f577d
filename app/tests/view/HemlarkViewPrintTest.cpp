// The edit view's printing: its three commands, the pages it prints of the document's designs
// and the print preview it opens in the frame, closed and reopened by the print set-up.

#include "EditViewFixture.h"

#include "desktop/ApplicationPrinter.h"
#include "desktop/CommandTarget.h"
#include "desktop/DialogRunner.h"
#include "desktop/PrintCommands.h"
#include "desktop/PrintPreview.h"
#include "desktop/print/EmbPrint.h"
#include "edit/EditFixture.h"
#include "print/PrintFixture.h"
#include "print/PrintSetupDialog.h"
#include "testing/PdfPages.h"
#include "testing/TestFolders.h"

#include <QMetaObject>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace view_test;

namespace {

// A frame that places the preview: what it was told, in order.
class PreviewFrame : public FakeFrame {
public:
    platform::PrintPreview* preview = nullptr;
    std::vector<std::string> steps;

    void HideMonogramPane() override { steps.push_back("hide monogram"); }
    void ShowPrintPreview(platform::PrintPreview* shown) override
    {
        preview = shown;
        printPreview = shown != nullptr;
        steps.push_back(shown ? "preview" : "view");
        if (shown) {
            shown->widget().resize(400, 600);
            shown->widget().show();
        }
    }
};

// An edit view on that frame with one design 190 x 350 mm (two rows of A4 pages), the printout's
// settings put back afterwards and the application printer writing into the test's folder.
struct PrintSetup {
    PreviewFrame frame; // outlives the view, which may call it as it goes
    ViewSetup s {"view_print"};
    platform::ScriptedDialogs dialogs;
    std::filesystem::path pdf = testing_support::freshFolder("view_print_pdf") / "out.pdf";
    int savedMode = g_EmbPrint.m_templateMode;
    std::u16string savedHeader = g_EmbPrint.m_headerText;

    PrintSetup()
    {
        s.doc.document.SetFrame(&frame);
        platform::applicationPrinter().setOutputFile(QString::fromStdString(pdf.string()));
    }
    ~PrintSetup()
    {
        g_EmbPrint.m_templateMode = savedMode;
        g_EmbPrint.m_headerText = savedHeader;
    }

    void AddDesign() { s.Add(edit_fixture::Box(950, 1750, 950, 1750)); }
    int Pages() const { return g_EmbPrint.GetPageColumns() * g_EmbPrint.GetPageRows(); }
    bool Enabled(UINT id)
    {
        platform::CommandTarget* path[] = {&s.view};
        return platform::commandState(path, id).enabled;
    }
    void Run(UINT id) { EXPECT_TRUE(s.view.runHandler(id)); }
};

} // namespace

TEST(HemlarkViewPrint, PrintCommandsNeedADesign)
{
    PrintSetup p;
    const UINT commands[] = {platform::ID_FILE_PRINT, platform::ID_FILE_PRINT_DIRECT, platform::ID_FILE_PRINT_PREVIEW};
    for (const UINT id : commands)
        EXPECT_FALSE(p.Enabled(id)) << id;
    p.AddDesign();
    for (const UINT id : commands)
        EXPECT_TRUE(p.Enabled(id)) << id;
}

TEST(HemlarkViewPrint, PrintAndQuickPrintWriteColumnsTimesRowsPages)
{
    const struct {
        UINT command;
        bool dialog;
    } cases[] = {{platform::ID_FILE_PRINT_DIRECT, false}, {platform::ID_FILE_PRINT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        PrintSetup p;
        p.AddDesign();
        if (c.dialog)
            p.dialogs.queue(QDialog::Accepted);
        p.Run(c.command);
        EXPECT_GE(p.Pages(), 2);
        EXPECT_EQ(testing_support::pdfPageCount(p.pdf), p.Pages());
        EXPECT_EQ(p.dialogs.shown().size(), c.dialog ? 1u : 0u);
        EXPECT_EQ(g_EmbPrint.GetCanvas(), nullptr); // freed at the end
    }
}

TEST(HemlarkViewPrint, BeginPushesTheDesignsIntoTheHoop)
{
    PrintSetup p;
    CEmbNode* node = p.s.Add(edit_fixture::Square(100, 1000, 0)); // half outside the right edge
    auto page = print_fixture::Page(2000, 3000);
    platform::PrintInfo info;
    ASSERT_TRUE(p.s.view.OnBeginPrinting(page, info));
    EXPECT_EQ(node->GetX(), 900);
    EXPECT_EQ(g_EmbPrint.GetDesignRect().right, 1000); // flattened in hoop coordinates
    EXPECT_EQ(info.maxPage, 1);
    g_EmbPrint.EndPrinting();
}

TEST(HemlarkViewPrint, TheCaptionIsTheHeaderTextElseTheDocumentTitle)
{
    const struct {
        std::u16string header;
        std::u16string caption;
    } cases[] = {{u"", u"Cushion"}, {u"Tote bag", u"Tote bag"}};
    for (const auto& c : cases) {
        PrintSetup p;
        p.AddDesign();
        p.s.doc.document.setTitle(u"Cushion");
        g_EmbPrint.m_headerText = c.header;
        auto page = print_fixture::Page(2100, 2970);
        platform::PrintInfo info;
        ASSERT_TRUE(p.s.view.OnBeginPrinting(page, info));
        info.currentPage = 2;
        info.drawRect = {0, 0, page.width(), page.height()};
        page.clear();
        p.s.view.OnPrint(page, info);
        const auto texts = print_fixture::EntriesOf(page, testing_support::RecordingSurface::Kind::Text);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, c.caption);
        EXPECT_EQ(texts[0].logical[0], (POINT {70, -70}));
        EXPECT_EQ(texts[1].text, u"Design Size (w, h): 190.0 x 350.0 mm");
        EXPECT_EQ(texts[2].text, u"- 2 -");
        EXPECT_EQ(g_EmbPrint.m_headerText, c.header); // the title is not kept
        g_EmbPrint.EndPrinting();
    }
}

TEST(HemlarkViewPrint, PreviewOpensInTheFrameAndSetUpClosesAndReopensIt)
{
    PrintSetup p;
    p.AddDesign();
    p.Run(platform::ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(p.frame.preview, nullptr);
    EXPECT_EQ(p.frame.preview, p.s.view.GetPrintPreview());
    p.frame.preview->update();
    QApplication::processEvents();
    EXPECT_EQ(p.frame.preview->pageCount(), p.Pages());

    // OK in the set-up with the preview open posts close, then preview, as the frame does.
    const auto post = [&p](int command) {
        QMetaObject::invokeMethod(
            qApp,
            [&p, command] {
                if (command == platform::ID_PREVIEW_CLOSE)
                    p.s.view.ClosePrintPreview();
                else
                    p.Run(UINT(command));
            },
            Qt::QueuedConnection);
    };
    p.dialogs.queue(QDialog::Accepted, [](QDialog& d) {
        auto& dialog = static_cast<CPrintSetupDialog&>(d);
        dialog.control<QRadioButton>(CPrintSetupDialog::IDC_COLOR_TEMPLATE)->setChecked(true);
        dialog.control<QPushButton>(CPrintSetupDialog::ID_OK)->click();
    });
    ASSERT_TRUE(RunPrintSetup(g_EmbPrint, platform::applicationPrinter(), p.frame.IsPrintPreview(), post));
    QApplication::processEvents(); // the posted commands; the closed preview is deleted after them
    QApplication::processEvents();
    EXPECT_EQ(p.frame.steps, (std::vector<std::string> {"hide monogram", "preview", "view", "hide monogram", "preview"}));
    ASSERT_NE(p.s.view.GetPrintPreview(), nullptr);
    EXPECT_TRUE(p.frame.IsPrintPreview());

    // Print from the preview: it closes, then prints through the print dialog.
    p.dialogs.queue(QDialog::Accepted);
    EXPECT_TRUE(p.s.view.PrintFromPreview());
    EXPECT_EQ(p.frame.steps.back(), "view");
    EXPECT_FALSE(p.frame.IsPrintPreview());
    EXPECT_EQ(p.s.view.GetPrintPreview(), nullptr);
    EXPECT_EQ(testing_support::pdfPageCount(p.pdf), p.Pages());
    QApplication::processEvents();
}
