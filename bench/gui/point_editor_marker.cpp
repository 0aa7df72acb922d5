// What the point editor costs while it stands open with a row marked and nothing is touched: the
// main window's plot of accelerograms shown offscreen, "Edit…" open on the first curve with a
// row in the middle current, and the event loop run for one second of wall time. Reported as
// the process's CPU time in that second (manual time) with the plot's repaints in it:
//   MarkedRowStandingStill/1/1000000: one accelerogram of 10⁶ samples;
//   MarkedRowStandingStill/10/100000: ten accelerograms of 10⁵ samples each.
// A marker that stands still should cost the plot nothing: only the editor's look at the
// record every few milliseconds.
#include "bench/gui/offscreen_main.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/edit_record_dialog.h"
#include "plot/marked_points.h"
#include "plot/plot_view.h"
#include "ui/list_ctrl_with_scroll_events.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>

namespace {

constexpr int kMarkerPlotWidth = 1400;
constexpr int kMarkerPlotHeight = 800;
constexpr float kMarkerTimeStep = 0.005f;
// The wall time each measurement lets the event loop run, ms.
constexpr int kStandStillMs = 1000;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Noise under a strong-motion envelope, different for every record.
CRecord* markerAccelerogram(int nPoints, std::uint32_t uSeed)
{
    auto* pRecord = new CRecord(CRecord::kAccelerograms);
    pRecord->allocate(nPoints, 2);
    pRecord->pVisible[0] = 1;
    pRecord->pActive[0] = 1;
    std::uint32_t uState = uSeed;
    const float fDuration = kMarkerTimeStep * static_cast<float>(nPoints);
    for (int i = 0; i < nPoints; ++i) {
        uState = uState * 1664525u + 1013904223u;
        const float fNoise = static_cast<float>(uState >> 8) / static_cast<float>(1 << 24) - 0.5f;
        const float fTime = kMarkerTimeStep * static_cast<float>(i);
        const float fEnvelope = std::exp(-3.0f * std::abs(fTime / fDuration - 0.2f));
        pRecord->ppX[0][static_cast<std::size_t>(i)] = fTime;
        pRecord->ppY[0][static_cast<std::size_t>(i)] = 6.0f * fNoise * fEnvelope;
    }
    CTremorDoc::updateRecordRanges(pRecord);
    return pRecord;
}

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++nPaints;
        return QObject::eventFilter(pWatched, pEvent);
    }
    long nPaints = 0;
};

// The plot of nRecords accelerograms of nPoints samples, shown, and the point editor open on the
// first one with the middle row current.
class MarkedRowWindow {
public:
    MarkedRowWindow(int nRecords, int nPoints)
    {
        resetCurveColorIndex();
        doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
        CRecord** ppLink = &doc.pFirstRecord;
        for (int r = 0; r < nRecords; ++r) {
            CRecord* pRecord = markerAccelerogram(nPoints, 4711u + static_cast<std::uint32_t>(r));
            assignCurveColors(*pRecord, doc.pFirstRecord);
            *ppLink = pRecord;
            ppLink = &pRecord->pNext;
        }
        doc.autoScale(0, true, true, false, false);
        view = std::make_unique<CPlotView>(doc);
        view->resize(kMarkerPlotWidth, kMarkerPlotHeight);
        view->installEventFilter(&paints);
        view->show();
        dialog = std::make_unique<CEditRecordDialog>();
        dialog->setRecord(doc.pFirstRecord, 0);
        dialog->setApplyCallback([this] { view->repaint(); });
        dialog->show();
        // The row marked as a user marks it: the one above made current, then Down.
        dialog->table()->setCurrentRow(nPoints / 2 - 1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(dialog->table(), &down);
        runFor(200);
        bReady = dialog->markedRow() == nPoints / 2 && dialog->isMarking() && CMarkedPoints::instance().count() == 1;
    }
    ~MarkedRowWindow()
    {
        dialog.reset();
        view.reset();
        CMarkedPoints::instance().clear();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }

    static void runFor(int nMs)
    {
        QEventLoop loop;
        QTimer::singleShot(nMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    CTremorDoc doc;
    std::unique_ptr<CPlotView> view;
    std::unique_ptr<CEditRecordDialog> dialog;
    CPaintCounter paints;
    bool bReady = false;
};

std::unique_ptr<MarkedRowWindow>& markedRowWindow()
{
    static std::unique_ptr<MarkedRowWindow> pWindow;
    return pWindow;
}

void MarkedRowStandingStill(benchmark::State& state)
{
    const int nRecords = static_cast<int>(state.range(0));
    const int nPoints = static_cast<int>(state.range(1));
    markedRowWindow() = std::make_unique<MarkedRowWindow>(nRecords, nPoints);
    MarkedRowWindow& window = *markedRowWindow();
    if (!window.bReady) {
        state.SkipWithError("the editor did not mark its row");
        markedRowWindow().reset();
        return;
    }
    long nPaints = 0;
    double dWall = 0.0;
    for (auto _ : state) {
        const long nPaintsBefore = window.paints.nPaints;
        const double dCpuBefore = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        MarkedRowWindow::runFor(kStandStillMs);
        state.SetIterationTime(processCpuSeconds() - dCpuBefore);
        dWall += static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        nPaints += window.paints.nPaints - nPaintsBefore;
    }
    state.counters["repaints_per_s"] = static_cast<double>(nPaints) / std::max(dWall, 1e-9);
    state.counters["samples"] = static_cast<double>(nRecords) * nPoints;
    markedRowWindow().reset();
}

} // namespace

BENCHMARK(MarkedRowStandingStill)
    ->Args({1, 1000000})
    ->Args({10, 100000})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv, [] { markedRowWindow().reset(); });
}
