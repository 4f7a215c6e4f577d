// A design printed through the platform's print sequence, as the edit view drives it: the PDF
// and the preview hold the pages that the tiling gives, and each page carries its part of the
// canvas at the printer's resolution.

#include "desktop/ApplicationPrinter.h"
#include "desktop/ImageSurface.h"
#include "desktop/PrintJob.h"
#include "desktop/PrintPreview.h"
#include "desktop/PrinterSurface.h"
#include "print/PrintFixture.h"
#include "testing/PdfPages.h"
#include "testing/TestFolders.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace print_fixture;

namespace {

// The edit view's printing steps over one design.
class CPrintingView final : public platform::PrintHooks {
public:
    CPrintingView(CEmbPrint& print, CEmbData& design, platform::ApplicationPrinter& printer)
        : m_print(print)
        , m_design(design)
        , m_printer(printer)
    {
    }

    bool preparePrinting(platform::PrintInfo& info) override
    {
        const platform::Size page = m_printer.pageSize();
        info.maxPage = m_print.GetPageCount(page.cx, page.cy, m_design.GetRect());
        return true;
    }
    bool beginPrinting(platform::PrinterSurface& dc, platform::PrintInfo& info) override
    {
        if (!m_print.BeginPrinting(&m_design, dc, info.preview))
            return false;
        info.maxPage = m_print.GetPageColumns() * m_print.GetPageRows();
        return true;
    }
    void printPage(platform::PrinterSurface& dc, const platform::PrintInfo& info) override
    {
        dc.setMappingMode(platform::MappingMode::Metric);
        const RECT page = dc.toLogical(info.drawRect);
        m_print.DrawPage(dc, info.currentPage, page);
        m_print.DrawCaption(dc, 70, -70);
        m_print.DrawHeader(dc, info.currentPage, page);
    }
    void endPrinting(platform::PrinterSurface&, const platform::PrintInfo&) override { m_print.EndPrinting(); }

private:
    CEmbPrint& m_print;
    CEmbData& m_design;
    platform::ApplicationPrinter& m_printer;
};

} // namespace

TEST(EmbPrintJob, QuickPrintAndPreviewHoldColumnsTimesRowsPages)
{
    // 300 x 400 mm: more than one A4 page each way.
    const auto design = edit_fixture::Box(1500, 2000, 1500, 2000);
    platform::ApplicationPrinter printer;
    const auto file = testing_support::freshFolder("emb-quick") / "design.pdf";
    printer.setOutputFile(QString::fromStdString(file.string()));
    CEmbPrint print;
    print.m_templateMode = CEmbPrint::TEMPLATE_COLOR;
    CPrintingView view(print, *design, printer);
    ASSERT_TRUE(platform::quickPrint(view, printer));
    const int pages = print.GetPageColumns() * print.GetPageRows();
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(testing_support::pdfPageCount(file), pages);
    EXPECT_GE(testing_support::pdfImageCount(file), pages); // each page's part of the canvas
    EXPECT_EQ(print.GetCanvas(), nullptr); // freed at the end

    platform::PrintPreview preview(view, printer);
    preview.widget().resize(400, 600);
    preview.widget().show();
    preview.update();
    QApplication::processEvents();
    EXPECT_EQ(preview.pageCount(), pages);
}

TEST(EmbPrintJob, PagesStretchTheCanvasToThePrinterResolution)
{
    // The canvas at 300 dpi, the page at 600: the hoop's horizontal centre line, drawn 2 units
    // wide on the canvas, lands on the page where the hoop centre does.
    const auto design = edit_fixture::Box(100, 100, 100, 100);
    CEmbPrint print;
    print.m_templateMode = CEmbPrint::TEMPLATE_COLOR;
    const platform::Resolution dpi {600, 600};
    platform::ImageSurface page(PageWidthFor(2000) * 600 / 254, PageHeightFor(1000) * 600 / 254, dpi);
    ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
    ASSERT_EQ(print.GetCanvas()->resolution(), (platform::Resolution {300, 300}));
    SetUpPage(page);
    const RECT pageRect = page.toLogical(RECT {0, 0, page.width(), page.height()});
    print.DrawPage(page, 1, pageRect);

    const POINT center = print.GetHoopCenter();
    const POINT onPage = page.toDevice(POINT {center.x - 600, center.y - print.m_headerHeight});
    int grey = 0;
    for (int y = onPage.y - 6; y <= onPage.y + 6; ++y)
        grey += page.image().pixel(onPage.x, y) == qRgb(150, 150, 150);
    EXPECT_GE(grey, 4); // 2 units at 600 dpi
    EXPECT_LE(grey, 6);
}
