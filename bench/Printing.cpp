// Printing the hoop-filling design: the canvas rendered and every page copied into a PDF at
// 1200 dpi (goal: under 3 s), and the outline template's own steps (goal: under 100 ms).

#include "bench/LargeDesigns.h"
#include "desktop/ImageSurface.h"
#include "desktop/PrinterSurface.h"
#include "desktop/print/EmbPrint.h"
#include "testing/RecordingSurface.h"

#include <QGuiApplication>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using bench_designs::MakeHoopFill;

// The printer needs the application object; the benchmarks run offscreen.
QGuiApplication& Application()
{
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so all three are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "bench-printing";
    static char* argv[] = {name, nullptr};
    // Qt reads this variable while the application is constructed, so it must be set before that.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// The process number in the name keeps two runs at the same time from writing the same file.
std::filesystem::path PdfFile()
{
    return std::filesystem::temp_directory_path() / ("bench-printing-" + std::to_string(getpid()) + ".pdf");
}

// Each pass is a whole print job: a new printer and surface, the canvas rendered again by
// BeginPrinting, all pages drawn and the document ended. Only the design and the print object are
// carried over, and every pass writes to the same file name.
void BM_PrintColorTemplate(benchmark::State& state)
{
    Application();
    const auto design = MakeHoopFill();
    if (!design->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    const auto file = PdfFile();
    CEmbPrint print;
    print.m_templateMode = CEmbPrint::TEMPLATE_COLOR;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        platform::PrinterSurface dc(printer);
        // This comes before the page counts are asked for, because the layout made here decides
        // the columns and rows.
        if (!print.BeginPrinting(design.get(), dc, false)) {
            state.SkipWithError("no canvas");
            return;
        }
        dc.setMappingMode(platform::MappingMode::Metric);
        // The page's far corner is converted from pixels to logical units, so the mapping mode has
        // to be set first.
        const RECT page {0, 0, dc.toLogical(POINT {dc.width(), 0}).x, dc.toLogical(POINT {0, dc.height()}).y};
        pages = print.GetPageColumns() * print.GetPageRows();
        // Pages are numbered from 1 and the printer already stands on its first one, so three
        // pages need two calls of newPage.
        for (int p = 1; p <= pages; ++p) {
            if (p > 1)
                dc.newPage();
            print.DrawPage(dc, p, page);
        }
        print.EndPrinting();
        dc.end();
    }
    state.counters["pages"] = pages;
    std::filesystem::remove(file);
}
BENCHMARK(BM_PrintColorTemplate)->Unit(benchmark::kMillisecond);

void BM_OutlineTemplate(benchmark::State& state)
{
    const auto design = MakeHoopFill();
    if (!design->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    CEmbPrint print;
    // Laid out for A4 at 1200 dpi; only the outline steps are timed.
    const testing_support::CountingSurface printer(9921, 14031, {1200, 1200});
    // The layout does not read the template mode, so the canvas size worked out under the colour
    // template still holds after the switch to the outline one. The canvas that BeginPrinting
    // renders is not timed.
    print.m_templateMode = CEmbPrint::TEMPLATE_COLOR;
    if (!print.BeginPrinting(design.get(), printer, false)) {
        state.SkipWithError("no canvas");
        return;
    }
    print.m_templateMode = CEmbPrint::TEMPLATE_OUTLINE;
    // The grid and centre lines are switched off to keep them out of the time and the line count.
    print.m_printGrid = print.m_printCenterLines = false;
    testing_support::CountingSurface canvas(print.GetCanvasWidth(), print.GetCanvasHeight());
    for (auto _ : state)
        print.DrawCanvas(canvas, *design, false);
    // One surface collects the lines of all passes, hence the division.
    state.counters["lines"] = double(canvas.polylines()) / double(state.iterations());
}
BENCHMARK(BM_OutlineTemplate)->Unit(benchmark::kMillisecond);

} // namespace
