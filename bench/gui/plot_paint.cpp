// Painting the main window's plot: a page of 10 accelerograms of 100000 points (a realistic
// envelope, and a dense worst case) and a page of
// 100 spectra of 500 points (colours, markers and pens as new records get them, pen width 1,
// antialiasing off) into a 1600 x 1000 image of the window's pixel format. Reported in ms per
// frame; target under 30 ms for each. The point index is filled lazily: "FirstHover" measures
// the search that builds it after a paint of the accelerogram page.
#include "bench/gui/offscreen_main.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "plot/plot_painter.h"
#include "plot/plot_point_index.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kAccelerograms = 10;
constexpr int kAccelPoints = 100000;
constexpr float kTimeStep = 0.005f;
constexpr int kSpectra = 100;
constexpr int kSpectrumPoints = 500;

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
};

CRecord* oneCurveRecord(int nKind, int nPoints)
{
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(nPoints, 2);
    pRecord->pVisible[0] = 1;
    pRecord->pActive[0] = 1;
    pRecord->pLineWidth[0] = 1;
    return pRecord;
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
            uState = uState * 1664525u + 1013904223u;
            const float fNoise = static_cast<float>(uState >> 8) / static_cast<float>(1 << 24) - 0.5f;
            const float fTime = kTimeStep * static_cast<float>(i);
            pRecord->ppX[0][static_cast<std::size_t>(i)] = fTime;
            pRecord->ppY[0][static_cast<std::size_t>(i)] = 6.0f * fNoise * recordEnvelope(fTime, bDense);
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

void paintFrames(benchmark::State& state, const PlotPaintInput& input)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    CPlotPointIndex index;
    PlotPaintInput indexed = input;
    indexed.pPointIndex = &index;
    int nShown = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        nShown = paintPlot(painter, indexed).nShownCurves;
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["curves"] = nShown;
}

void Accelerograms(benchmark::State& state)
{
    const auto page = accelerogramPage(false);
    paintFrames(state, inputFor(*page, 1, 0.0f, 500.0f, -3.0f, 3.0f));
}

void AccelerogramsDense(benchmark::State& state)
{
    const auto page = accelerogramPage(true);
    paintFrames(state, inputFor(*page, 1, 0.0f, 500.0f, -3.0f, 3.0f));
}

void SpectraLinear(benchmark::State& state)
{
    const auto page = spectrumPage();
    paintFrames(state, inputFor(*page, 0, 0.0f, 100.0f, 0.0f, 3.5f));
}

void SpectraLogLog(benchmark::State& state)
{
    const auto page = spectrumPage();
    PlotPaintInput input = inputFor(*page, 0, 0.1f, 100.0f, 0.2f, 3.5f);
    input.bLogXSpectra = true;
    input.bLogYSpectra = true;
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

BENCHMARK(Accelerograms)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AccelerogramsDense)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SpectraLinear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SpectraLogLog)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FirstHover)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
