// The edit view and its design list: one pointer move of a move drag through the view's paint
// with a 200,000-stitch design (goal under 16 ms, floor BM_DragStep200k in DesktopDrawing), and
// the list rebuilt for 50 designs of 4,000 stitches (goal under 30 ms).

#include "application/HemlarkApp.h"
#include "bench/BenchApplication.h"
#include "bench/LargeDesigns.h"
#include "desktop/Settings.h"
#include "document/HemlarkDoc.h"
#include "lists/DesignListCtrl.h"
#include "model/edit/EmbCtrl.h"
#include "view/HemlarkView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

using bench_designs::MakeCircles;
using bench_designs::tagWordPath;

constexpr int WINDOW = 1000;

QApplication& Application() { return bench_app::Application("bench-editview"); }

// A document without a frame, its settings in a file of its own.
struct Document {
    Document()
        : file(std::filesystem::temp_directory_path() / ("bench-editview-" + std::to_string(getpid()) + ".txt"))
        , settings(file)
        , app(settings)
        , doc(app)
    {
        doc.onNewDocument();
    }
    ~Document() { std::filesystem::remove(file); }

    std::filesystem::path file;
    platform::Settings settings;
    CHemlarkApp app;
    CHemlarkDoc doc;
};

void SendMove(QWidget& widget, POINT p, Qt::MouseButtons held)
{
    const QPointF at(p.x, p.y);
    QMouseEvent e(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &e);
}

void BM_ViewDragMove200k(benchmark::State& state)
{
    Application();
    auto data = MakeCircles();
    if (!data->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    Document d;
    d.doc.GetNodeList().AppendNode(std::move(data));
    CHemlarkView view(d.doc);
    view.widget().resize(WINDOW, WINDOW);
    view.widget().show();
    QApplication::processEvents(); // the window is exposed: paints reach it
    view.onInitialUpdate();
    const POINT center = view.GetDesignOrigin();
    const QPointF at(center.x, center.y);
    QMouseEvent press(QEvent::MouseButtonPress, at, view.widget().mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&view.widget(), &press);
    if (view.GetDragState() != CHemlarkView::DRAG_MOVE) {
        state.SkipWithError("the press started no move drag");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        step = -step; // to and fro, so the design stays inside the hoop
        SendMove(view.widget(), {center.x + (step > 0 ? 1 : 0), center.y}, Qt::LeftButton);
        view.widget().repaint();
    }
    state.SetItemsProcessed(state.iterations() * bench_designs::DESIGN_WORDS);
}
BENCHMARK(BM_ViewDragMove200k)->Unit(benchmark::kMillisecond);

// A circle of stitches in one block.
std::unique_ptr<CEmbData> MakeRing(int stitches)
{
    tagWordPath path;
    for (int k = 1; k <= stitches; ++k) {
        const double angle = 2 * std::numbers::pi * k / stitches;
        path.MoveTo(int(std::lround(300 * std::cos(angle))), int(std::lround(300 * std::sin(angle))));
    }
    path.words.push_back(STITCH_WORD_END);
    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(1);
    data->Layers()[0].m_paletteIndex = 1;
    data->AllocStitches(int(path.words.size()));
    std::copy(path.words.begin(), path.words.end(), data->Words().begin());
    data->Validate();
    return data;
}

void BM_RebuildDesignList50(benchmark::State& state)
{
    Application();
    CEmbCtrl nodes;
    for (int i = 0; i < 50; ++i)
        nodes.AppendNode(MakeRing(4000));
    CDesignListCtrl list;
    list.widget().resize(300, 800);
    for (auto _ : state)
        list.Rebuild(nodes.GetNodes());
    if (list.model().rowCount() != 50)
        state.SkipWithError("rows missing");
}
BENCHMARK(BM_RebuildDesignList50)->Unit(benchmark::kMillisecond);

} // namespace
