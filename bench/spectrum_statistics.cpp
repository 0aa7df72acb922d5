// Statistics and envelope of a set of design-spectrum candidates, on one core: 50 spectra of
// 500 points each, every one on its own log-spaced frequency set (the common set then holds
// about 25000 frequencies), with rough ordinates so that the curves cross often.
//   MedianSigma/1, MedianSigma/-1: common frequency set plus median +1 and -1 sigma
//                                  (makeCommonFrequencySpectra, linear axes);
//   Envelope:                      the envelope of all 50 (makeEnvelopeSpectrum).
//   EnvelopeOfMany/N:              the envelope of N = 50, 200 and 1000 spectra of 500 points of
//                                  one shape, each scaled, on its own frequency range and
//                                  rough (±10 %), as a suite of records gives them: the time per
//                                  spectrum should stay about the same as N grows.
// Targets: 40 ms for the statistics, 15 ms for the envelope.
// Many spectra on one set (a suite of records' spectra on the usual 100 frequencies), N = 300
// and 3000, random ordinates, so that the curves change places at every frequency: the cost per
// spectrum stays about the same when N grows tenfold (N·log N; a sort by insertion grew with N²):
//   ManySpectra/<mode>/N:          Average (2), Median (4), Median + 1 sigma (5);
//   FindPickedCurves/N:            the N picked curves found again in a chain of N one-curve
//                                  records, which every operation over picked curves does first
//                                  (the envelope too).
#include "core/record.h"
#include "spectrum_chain.h"
#include "ops/common_frequency_set.h"
#include "ops/envelope_spectrum.h"
#include "ops/picked_curves.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kSpectra = 50;
constexpr int kPoints = 500;

// The 50 spectra, each on its own frequency range, with a rough ordinate.
SpectrumChain spectrumSet()
{
    std::mt19937_64 gen(20261214);
    std::uniform_real_distribution<double> rough(0.8, 1.2);
    return SpectrumChain(kSpectra, kPoints, [&](int k, int i) {
        const double dLow = 0.1 * (1.0 + 0.013 * k);
        const double dHigh = 100.0 * (1.0 - 0.004 * k);
        const double dF = dLow * std::pow(dHigh / dLow, static_cast<double>(i) / (kPoints - 1));
        const double dShape = dF < 5.0 ? 0.2 + dF / 5.0 : 1.2 * std::pow(5.0 / dF, 0.6);
        return std::pair<double, double>(dF, dShape * rough(gen));
    });
}

void MedianSigma(benchmark::State& state)
{
    const SpectrumChain set = spectrumSet();
    CommonFrequencySetParams params;
    params.mode = CommonSetMode::MedianPlusNSigma;
    params.nSigmaFactor = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const OpResult result = makeCommonFrequencySpectra(set.pFirst, set.vecCurves, params);
        if (result.recordCount() != 1)
            state.SkipWithError("no statistics record");
        state.counters["frequencies"] = result.records.front().pRecord->pNumPoints[0];
    }
}

void Envelope(benchmark::State& state)
{
    const SpectrumChain set = spectrumSet();
    for (auto _ : state) {
        const OpResult result = makeEnvelopeSpectrum(set.pFirst, set.vecCurves);
        if (result.recordCount() != 1)
            state.SkipWithError("no envelope record");
        state.counters["points"] = result.records.front().pRecord->pNumPoints[0];
    }
}

// N spectra of kPoints points of one shape, scaled by 0.3 to 1, each on its own frequency range,
// with a rough ordinate.
SpectrumChain spectraOfOneShape(int nSpectra)
{
    std::mt19937_64 gen(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> rough(0.9, 1.1);
    double dLow = 0.0;
    double dHigh = 0.0;
    double dScale = 0.0;
    return SpectrumChain(nSpectra, kPoints, [&](int, int i) {
        if (i == 0) {
            dLow = 0.1 * (1.0 + 0.3 * unit(gen));
            dHigh = 100.0 * (1.0 - 0.1 * unit(gen));
            dScale = 0.3 + 0.7 * unit(gen);
        }
        const double dF = dLow * std::pow(dHigh / dLow, static_cast<double>(i) / (kPoints - 1));
        const double dShape = dF < 5.0 ? 0.2 + dF / 5.0 : 1.2 * std::pow(5.0 / dF, 0.6);
        return std::pair<double, double>(dF, dShape * dScale * rough(gen));
    });
}

void EnvelopeOfMany(benchmark::State& state)
{
    const SpectrumChain set = spectraOfOneShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const OpResult result = makeEnvelopeSpectrum(set.pFirst, set.vecCurves);
        if (result.recordCount() != 1)
            state.SkipWithError("no envelope record");
        state.counters["points"] = result.records.front().pRecord->pNumPoints[0];
    }
    state.counters["per_spectrum"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kSetPoints = 100;

// N spectra on one log-spaced set of 100 frequencies from 0.1 to 100 Hz, each ordinate drawn
// at random.
SpectrumChain manySpectraOnOneSet(int nSpectra)
{
    std::mt19937_64 gen(20261215);
    std::uniform_real_distribution<double> ordinate(0.1, 10.0);
    return SpectrumChain(nSpectra, kSetPoints, [&](int, int i) {
        const double dF = 0.1 * std::pow(1000.0, static_cast<double>(i) / (kSetPoints - 1));
        return std::pair<double, double>(dF, ordinate(gen));
    });
}

void ManySpectra(benchmark::State& state)
{
    const SpectrumChain set = manySpectraOnOneSet(static_cast<int>(state.range(1)));
    CommonFrequencySetParams params;
    params.mode = static_cast<CommonSetMode>(state.range(0));
    params.nSigmaFactor = 1;
    for (auto _ : state) {
        const OpResult result = makeCommonFrequencySpectra(set.pFirst, set.vecCurves, params);
        if (result.recordCount() != 1)
            state.SkipWithError("no statistics record");
    }
    // The time per spectrum, which stays about the same as N grows when the cost grows as N.
    state.counters["per_spectrum"] = benchmark::Counter(
        static_cast<double>(state.range(1)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FindPickedCurves(benchmark::State& state)
{
    const SpectrumChain set = manySpectraOnOneSet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::vector<PickedCurve> vecCurves = findPickedCurves(set.pFirst, set.vecCurves);
        if (vecCurves.size() != set.vecCurves.size())
            state.SkipWithError("a picked curve not found");
        benchmark::DoNotOptimize(vecCurves.data());
    }
}

} // namespace

BENCHMARK(MedianSigma)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond);
BENCHMARK(Envelope)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvelopeOfMany)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ManySpectra)
    ->ArgNames({"mode", "N"})
    ->ArgsProduct({{static_cast<int>(CommonSetMode::Average), static_cast<int>(CommonSetMode::Median),
                    static_cast<int>(CommonSetMode::MedianPlusNSigma)},
                   {300, 3000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FindPickedCurves)->ArgName("N")->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
