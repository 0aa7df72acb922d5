// Painting the main window's plot into a 1600 x 1000 image of the window's pixel format, with
// the pen new curves get (the settings' default width), and for comparison a 1-pixel pen, the
// widest pen the line dialog takes and a dashed pen of the default width:
// - GroundMotion: four accelerograms of 20000 points (100 s at 200 samples a second, ground
//   motion of 0.3 to 12 Hz under a strong-motion envelope);
// - Accelerograms: ten records of 100000 points (noise under a realistic envelope), and the
//   dense worst case where every pixel column is nearly filled;
// - Spectra: 100 spectra of 500 points on linear and on logarithmic axes, and zoomed in;
// - EmptyPage: the frame and tick labels of a page without curves.
// Colours and markers are those new records get. Reported in ms per frame; a page of long
// records should repaint within about three times the 1-pixel pen's time whatever the pen.
// The view keeps the pixels of wide pens from paint to paint, and so do these frames;
// "FirstPaint" paints with none kept, as the first paint after a zoom does. "FirstHover"
// measures the search that builds the point index after a paint.
#include "bench/gui/offscreen_main.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/settings.h"
#include "plot/plot_painter.h"
#include "plot/plot_point_index.h"
#include "plot/wide_line_cache.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kAccelerograms = 10;
constexpr int kAccelPoints = 100000;
constexpr float kTimeStep = 0.005f;
constexpr int kGroundMotions = 4;
constexpr int kGroundMotionPoints = 20000;
constexpr int kSpectra = 100;
constexpr int kSpectrumPoints = 500;
// The widest line the line setting dialog takes.
constexpr int kWidestPen = 15;

enum class PenKind { NewCurve, Thin, Widest, Dashed };

struct Page {
    CRecord* pFirst = nullptr;
    ~Page() { deleteRecordChain(pFirst); }
    void append(CRecord* pRecord)
    {
        assignCurveColors(*pRecord, pFirst);
        CRecord** ppLink = &pFirst;
        while (*ppLink != nullptr)
            ppLink = &(*ppLink)->pNext;
        *ppLink = pRecord;
    }
    void setPen(PenKind ePen)
    {
        for (CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
            for (int j = 0; j < pRecord->nCurveCount; ++j) {
                const auto k = static_cast<std::size_t>(j);
                if (ePen == PenKind::Thin)
                    pRecord->pLineWidth[k] = 1;
                else if (ePen == PenKind::Widest)
                    pRecord->pLineWidth[k] = kWidestPen;
                else if (ePen == PenKind::Dashed)
                    pRecord->pLineDash[k] = 1;
            }
        }
    }
};

// A visible, active curve with the width new records get.
CRecord* oneCurveRecord(int nKind, int nPoints)
{
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(nPoints, 2);
    pRecord->pVisible[0] = 1;
    pRecord->pActive[0] = 1;
    return pRecord;
}

std::uint32_t nextRandom(std::uint32_t& uState)
{
    uState = uState * 1664525u + 1013904223u;
    return uState;
}

// The envelope of a strong-motion record: build-up over 10 s, a strong phase to 60 s, then an
// exponential decay (a long record of 500 s at 200 samples per second). The dense variant
// keeps near full amplitude over the whole record: every pixel column is nearly filled, the
// worst case for the painter.
float recordEnvelope(float fTime, bool bDense)
{
    if (bDense)
        return std::exp(-fTime / 200.0f);
    if (fTime < 10.0f)
        return (fTime / 10.0f) * (fTime / 10.0f);
    return fTime < 60.0f ? 1.0f : std::exp(-0.02f * (fTime - 60.0f));
}

// Noise-like motion under the envelope, different for every record.
std::unique_ptr<Page> accelerogramPage(bool bDense)
{
    resetCurveColorIndex();
    auto page = std::make_unique<Page>();
    std::uint32_t uState = 4711;
    for (int r = 0; r < kAccelerograms; ++r) {
        CRecord* pRecord = oneCurveRecord(CRecord::kAccelerograms, kAccelPoints);
        for (int i = 0; i < kAccelPoints; ++i) {
            const float fNoise = static_cast<float>(nextRandom(uState) >> 8) / static_cast<float>(1 << 24) - 0.5f;
            const float fTime = kTimeStep * static_cast<float>(i);
            pRecord->ppX[0][static_cast<std::size_t>(i)] = fTime;
            pRecord->ppY[0][static_cast<std::size_t>(i)] = 6.0f * fNoise * recordEnvelope(fTime, bDense);
        }
        page->append(pRecord);
    }
    return page;
}

// Ground motion of 100 s: 48 harmonics log-spaced from 0.3 to 12 Hz with random phases, under
// a build-up to 4 s, a strong phase to 20 s and an exponential decay; peaks of about 3 m/s².
std::unique_ptr<Page> groundMotionPage()
{
    resetCurveColorIndex();
    auto page = std::make_unique<Page>();
    constexpr int kHarmonics = 48;
    std::uint32_t uState = 1905;
    for (int r = 0; r < kGroundMotions; ++r) {
        double dFrequency[kHarmonics];
        double dPhase[kHarmonics];
        for (int h = 0; h < kHarmonics; ++h) {
            dFrequency[h] = 0.3 * std::pow(40.0, static_cast<double>(h) / (kHarmonics - 1));
            dPhase[h] = 2.0 * std::numbers::pi * static_cast<double>(nextRandom(uState) >> 8) / (1 << 24);
        }
        CRecord* pRecord = oneCurveRecord(CRecord::kAccelerograms, kGroundMotionPoints);
        for (int i = 0; i < kGroundMotionPoints; ++i) {
            const double dTime = kTimeStep * i;
            double dSum = 0.0;
            for (int h = 0; h < kHarmonics; ++h)
                dSum += std::sin(2.0 * std::numbers::pi * dFrequency[h] * dTime + dPhase[h]);
            const double dEnvelope = dTime < 4.0    ? (dTime / 4.0) * (dTime / 4.0)
                                     : dTime < 20.0 ? 1.0
                                                    : std::exp(-0.08 * (dTime - 20.0));
            pRecord->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(dTime);
            pRecord->ppY[0][static_cast<std::size_t>(i)] = static_cast<float>(0.45 * dEnvelope * dSum);
        }
        page->append(pRecord);
    }
    return page;
}

// Spectra over 0.1 to 100 Hz with a peak that moves from record to record.
std::unique_ptr<Page> spectrumPage()
{
    resetCurveColorIndex();
    auto page = std::make_unique<Page>();
    for (int r = 0; r < kSpectra; ++r) {
        CRecord* pRecord = oneCurveRecord(CRecord::kSpectra, kSpectrumPoints);
        const double dPeak = 1.0 + 0.1 * r;
        for (int i = 0; i < kSpectrumPoints; ++i) {
            const double dF = 0.1 * std::pow(1000.0, static_cast<double>(i) / (kSpectrumPoints - 1));
            const double dRatio = std::log(dF / dPeak);
            pRecord->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(dF);
            pRecord->ppY[0][static_cast<std::size_t>(i)] =
                static_cast<float>(0.3 + (2.0 + 0.01 * r) * std::exp(-dRatio * dRatio));
        }
        page->append(pRecord);
    }
    return page;
}

PlotPaintInput inputFor(const Page& page, int nDisplayMode, float fXMin, float fXMax, float fYMin, float fYMax)
{
    PlotPaintInput input;
    input.size = QSize(kWidth, kHeight);
    input.pFirstRecord = page.pFirst;
    input.nDisplayMode = nDisplayMode;
    input.fXMin = fXMin;
    input.fXMax = fXMax;
    input.fYMin = fYMin;
    input.fYMax = fYMax;
    input.strOrdinateTitle = QStringLiteral("A, (m/sec2)");
    input.strAbscissaTitle = nDisplayMode == 0 ? QStringLiteral("F, Hz") : QStringLiteral("T, sec");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    input.axisFont = font;
    return input;
}

void paintFrames(benchmark::State& state, const PlotPaintInput& input, bool bFirstPaint = false)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    CPlotPointIndex index;
    PlotPaintInput indexed = input;
    indexed.pPointIndex = &index;
    auto cache = std::make_unique<CWideLineCache>();
    indexed.pLineCache = cache.get();
    int nShown = 0;
    for (auto _ : state) {
        if (bFirstPaint) {
            state.PauseTiming();
            cache = std::make_unique<CWideLineCache>();
            indexed.pLineCache = cache.get();
            state.ResumeTiming();
        }
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        nShown = paintPlot(painter, indexed).nShownCurves;
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["curves"] = nShown;
}

void GroundMotion(benchmark::State& state, PenKind ePen)
{
    const auto page = groundMotionPage();
    page->setPen(ePen);
    paintFrames(state, inputFor(*page, 1, 0.0f, 100.0f, -4.0f, 4.0f));
}

void GroundMotionFirstPaint(benchmark::State& state, PenKind ePen)
{
    const auto page = groundMotionPage();
    page->setPen(ePen);
    paintFrames(state, inputFor(*page, 1, 0.0f, 100.0f, -4.0f, 4.0f), true);
}

void Accelerograms(benchmark::State& state, PenKind ePen)
{
    const auto page = accelerogramPage(false);
    page->setPen(ePen);
    paintFrames(state, inputFor(*page, 1, 0.0f, 500.0f, -3.0f, 3.0f));
}

void AccelerogramsDense(benchmark::State& state, PenKind ePen)
{
    const auto page = accelerogramPage(true);
    page->setPen(ePen);
    paintFrames(state, inputFor(*page, 1, 0.0f, 500.0f, -3.0f, 3.0f));
}

void SpectraLinear(benchmark::State& state, PenKind ePen)
{
    const auto page = spectrumPage();
    page->setPen(ePen);
    paintFrames(state, inputFor(*page, 0, 0.0f, 100.0f, 0.0f, 3.5f));
}

// Zoomed to 1 .. 3 Hz: each spectrum's links span many pixel columns.
void SpectraZoomed(benchmark::State& state, PenKind ePen)
{
    const auto page = spectrumPage();
    page->setPen(ePen);
    paintFrames(state, inputFor(*page, 0, 1.0f, 3.0f, 1.0f, 3.0f));
}

void SpectraLogLog(benchmark::State& state, PenKind ePen)
{
    const auto page = spectrumPage();
    page->setPen(ePen);
    PlotPaintInput input = inputFor(*page, 0, 0.1f, 100.0f, 0.2f, 3.5f);
    input.bLogXSpectra = true;
    input.bLogYSpectra = true;
    paintFrames(state, input);
}

// A page without curves: the grid, the tick labels and the titles alone. The spectrum to
// 172 996.3 (Auto Zoom leaves it unrounded, in ten steps of 17 299.63) and the accelerogram
// from -123 456.7 to 98 765.4 need labels with more digits than their axis' format; the nice
// range keeps that format.
enum class FrameRange { Nice, SpectrumTo172996, AccelerogramUnrounded };

void EmptyPage(benchmark::State& state, FrameRange eRange)
{
    const Page page;
    PlotPaintInput input = inputFor(page, 0, 0.0f, 33.0f, 0.0f, 3.5f);
    if (eRange == FrameRange::SpectrumTo172996)
        input = inputFor(page, 0, 0.0f, 33.0f, 0.0f, 172996.3f);
    else if (eRange == FrameRange::AccelerogramUnrounded)
        input = inputFor(page, 1, 0.0f, 20.0f, -123456.7f, 98765.4f);
    paintFrames(state, input);
}

void FirstHover(benchmark::State& state)
{
    const auto page = accelerogramPage(false);
    PlotPaintInput input = inputFor(*page, 1, 0.0f, 500.0f, -3.0f, 3.0f);
    CPlotPointIndex index;
    input.pPointIndex = &index;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        {
            QPainter painter(&image);
            paintPlot(painter, input);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(index.findNearest(QPoint(800, 500)));
    }
}

} // namespace

#define TREMOR_PLOT_PAINT_BENCHMARKS(function)                                                                       \
    BENCHMARK_CAPTURE(function, new_pen, PenKind::NewCurve)->Unit(benchmark::kMillisecond)->UseRealTime();           \
    BENCHMARK_CAPTURE(function, thin_pen, PenKind::Thin)->Unit(benchmark::kMillisecond)->UseRealTime();              \
    BENCHMARK_CAPTURE(function, widest_pen, PenKind::Widest)->Unit(benchmark::kMillisecond)->UseRealTime();          \
    BENCHMARK_CAPTURE(function, dashed_pen, PenKind::Dashed)->Unit(benchmark::kMillisecond)->UseRealTime()

TREMOR_PLOT_PAINT_BENCHMARKS(GroundMotion);
BENCHMARK_CAPTURE(GroundMotionFirstPaint, new_pen, PenKind::NewCurve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(GroundMotionFirstPaint, widest_pen, PenKind::Widest)->Unit(benchmark::kMillisecond)->UseRealTime();
TREMOR_PLOT_PAINT_BENCHMARKS(Accelerograms);
TREMOR_PLOT_PAINT_BENCHMARKS(AccelerogramsDense);
TREMOR_PLOT_PAINT_BENCHMARKS(SpectraLinear);
TREMOR_PLOT_PAINT_BENCHMARKS(SpectraZoomed);
TREMOR_PLOT_PAINT_BENCHMARKS(SpectraLogLog);
BENCHMARK_CAPTURE(EmptyPage, nice_range, FrameRange::Nice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EmptyPage, spectrum_to_172996, FrameRange::SpectrumTo172996)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(EmptyPage, accelerogram_unrounded, FrameRange::AccelerogramUnrounded)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FirstHover)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // New records take the settings' default pen width, as in the program.
    CSettings::instance() = CSettings();
    return runOffscreenBenchmarks(argc, argv);
}
