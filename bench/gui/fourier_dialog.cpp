// "Calculation of Fourier Spectra..." on a long record: 2 000 000 samples at 0.005 s (10 000 s,
// padded by SP_FAS to 2^21), offscreen.
//   FourierTransform:   the spectrum alone (fourierSpectrum: the copy into doubles, the transform
//                       and the 1 048 577 frequencies and amplitudes);
//   FourierDialogOpen:  the dialog opened until it is drawn (construction, OnInitDialog with the
//                       record listed and its spectrum computed and plotted, show, one paint)
//                       and closed. Target: a small multiple of the transform.
//   FourierDialogListing: the same, then "Digitization", which writes the spectrum's listing
//                       (a line per point) into the dialog's text view and shows it.
#include "bench/gui/offscreen_main.h"
#include "core/record.h"
#include "dialogs/furie_spectrum_dlg.h"
#include "ops/fourier_spectrum.h"

#include <QPixmap>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int kLongSamples = 2000000;
constexpr float kLongStep = 0.005f;

// A shown accelerogram of band-wide content: white noise from a fixed seed, under a
// rise-and-decay envelope.
const CRecord& longRecord()
{
    static const std::unique_ptr<CRecord> pRecord = [] {
        auto pMade = std::make_unique<CRecord>(CRecord::kAccelerograms);
        pMade->allocate(kLongSamples, 2);
        pMade->curveNames[0] = QStringLiteral("long");
        pMade->pVisible[0] = 1;
        std::mt19937 gen(11u);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        for (int i = 0; i < kLongSamples; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double dTime = static_cast<double>(i) * kLongStep;
            pMade->ppX[0][k] = static_cast<float>(dTime);
            pMade->ppY[0][k] = noise(gen) * static_cast<float>(std::exp(-std::fabs(dTime - 2000.0) / 3000.0));
        }
        return pMade;
    }();
    return *pRecord;
}

void FourierTransform(benchmark::State& state)
{
    const CRecord& record = longRecord();
    for (auto _ : state) {
        CFourierSpectrum spectrum = fourierSpectrum(record, 0);
        if (spectrum.empty())
            state.SkipWithError("no spectrum");
        benchmark::DoNotOptimize(spectrum.vecAmplitude.data());
    }
}

// The dialog opened on the record and drawn; with bListing "Digitization" pressed too.
void openDialog(benchmark::State& state, bool bListing)
{
    const CRecord& record = longRecord();
    for (auto _ : state) {
        CFurieSpectrumDlg dialog(&record);
        dialog.OnInitDialog();
        dialog.show();
        if (bListing)
            dialog.digitizationButton()->click();
        const QPixmap drawn = dialog.grab();
        if (dialog.spectrum().empty() || drawn.isNull())
            state.SkipWithError("no spectrum on show");
        dialog.close();
    }
}

void FourierDialogOpen(benchmark::State& state)
{
    openDialog(state, false);
}

void FourierDialogListing(benchmark::State& state)
{
    openDialog(state, true);
}

} // namespace

// Each after one run unmeasured: the first pays for the font database and for the first touch
// of the large buffers.
BENCHMARK(FourierTransform)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.1);
BENCHMARK(FourierDialogOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.1);
BENCHMARK(FourierDialogListing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.1);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
