// The whole response-spectrum calculation of one accelerogram on the size of a typical case:
// a record of 40000 samples at dt = 0.005 s, 100 frequencies log-spaced from 0.1 to 100 Hz,
// 5 dampings (500 ordinates), profile "base" of the delivered oscresp.ini (SP_PSA, pfrac 20,
// nsmax -1): frequency set, profile file read, ordinates, record and names.
//   ReferenceLoop: the ordinates one oscillator at a time, each call looking the profile up
//                  and widening the samples, as the calculation was first written;
//   SingleThread:  computeResponseSpectra on the calling thread (interleaved oscillators);
//   AllCores:      computeResponseSpectra over the default team, the caller and a thread for
//                  each idle core (the ceiling, OpenMP's default team size, is printed).
#include "bench/noise_record.h"
#include "core/console_output.h"
#include "core/record.h"
#include "core/spectrum_calc_settings.h"
#include "ops/response_spectrum.h"
#include "ops/spectral_ordinates.h"
#include "ops/spectrum_calc_profiles.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSamples = 40000;
constexpr float kDt = 0.005f;
constexpr int kFrequencies = 100;
const std::vector<float> kDampings{0.5f, 2.0f, 5.0f, 7.0f, 10.0f};

const std::vector<float>& record()
{
    static const std::vector<float> vec = noiseRecord<float>(kSamples, kDt, 5.0, 120.0, 30.0);
    return vec;
}

std::vector<float> frequencies()
{
    std::vector<float> vec;
    for (int i = 0; i < kFrequencies; ++i)
        vec.push_back(static_cast<float>(0.1 * std::pow(1000.0, static_cast<double>(i) / (kFrequencies - 1))));
    return vec;
}

// The prototype spectrum of the 100 frequencies, and the settings of the calculation.
std::unique_ptr<CRecord> prototype()
{
    auto pPrototype = std::make_unique<CRecord>(CRecord::kSpectra);
    pPrototype->allocate(kFrequencies, 2);
    pPrototype->ppX[0] = frequencies();
    pPrototype->curveNames[0] = QStringLiteral("prototype");
    return pPrototype;
}

CResponseSpectraParams paramsOver(const CRecord* pPrototype, int nThreads)
{
    CResponseSpectraParams params;
    params.settings.kind = CSpectrumCalcSettings::kPrototypeSpectrum;
    params.settings.prototypeIndex = 0;
    params.settings.damping = kDampings;
    params.pFirst = pPrototype;
    params.nThreads = nThreads;
    return params;
}

void ReferenceLoop(benchmark::State& state)
{
    const CAccelerogramSamples samples = *normaliseAccelerogram(record().data(), kSamples, kDt, QStringLiteral("acc"));
    const std::vector<float> vecFreq = frequencies();
    std::vector<float> out(vecFreq.size() * kDampings.size());
    for (auto _ : state) {
        CSpectrumCalcProfiles::instance().load();
        std::size_t k = 0;
        for (float fFreq : vecFreq)
            for (float fDamping : kDampings) {
                const CSpectrumCalcProfile profile = CSpectrumCalcProfiles::instance().find(QStringLiteral("base"));
                out[k++] = spectralOrdinate(samples.vecSamples.data(), kDt, kSamples, fFreq, fDamping / 100.0f, profile) *
                           samples.fPeak;
            }
        benchmark::DoNotOptimize(out.data());
    }
}

void runCalculation(benchmark::State& state, int nThreads)
{
    const std::unique_ptr<CRecord> pPrototype = prototype();
    const CResponseSpectraParams params = paramsOver(pPrototype.get(), nThreads);
    const CAccelerogramSamples samples = *normaliseAccelerogram(record().data(), kSamples, kDt, QStringLiteral("acc"));
    for (auto _ : state) {
        const CResponseSpectraResult result = computeResponseSpectra(samples, params);
        if (result.nResult != kSpectrumDone || result.records.empty())
            state.SkipWithError("the calculation failed");
    }
}

void SingleThread(benchmark::State& state)
{
    runCalculation(state, 1);
}

void AllCores(benchmark::State& state)
{
    state.counters["threads"] = omp_get_max_threads();
    runCalculation(state, 0);
}

} // namespace

BENCHMARK(ReferenceLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The profile file is found beside the executable, which needs the application object.
    QCoreApplication app(argc, argv);
    // The calculation's messages go nowhere instead of piling up.
    setConsoleSink([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
