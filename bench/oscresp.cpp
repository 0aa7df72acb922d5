// Response-spectrum ordinates of the oscillator library on the size of a typical calculation:
// 500 ordinates (100 frequencies log-spaced from 0.1 to 100 Hz, 5 dampings) of a record of
// 40000 samples at dt = 0.005 s, settings pfrac 20, nsmax -1 (the profile "base").
//   OneAtATime:  a plain loop of oscOrdinate, one latency-bound oscillator after another;
//   Interleaved: COscillatorBank on the calling thread;
//   AllCores:    COscillatorBank over the default team, the caller and a thread for each idle
//                core (the ceiling, OpenMP's default team size, is printed).
#include "bench/noise_record.h"
#include "platform/oscresp/osc_ordinate.h"
#include "platform/oscresp/oscillator_bank.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSamples = 40000;
constexpr double kDt = 0.005;
constexpr int kFrequencies = 100;
constexpr double kDampings[] = {0.005, 0.02, 0.05, 0.07, 0.10};

const std::vector<double>& record()
{
    static const std::vector<double> vec = noiseRecord<double>(kSamples, kDt, 5.0, 120.0, 30.0);
    return vec;
}

std::vector<COscOrdinateRequest> requests()
{
    std::vector<COscOrdinateRequest> vec;
    for (int i = 0; i < kFrequencies; ++i) {
        const double f = 0.1 * std::pow(1000.0, static_cast<double>(i) / (kFrequencies - 1));
        for (double z : kDampings)
            vec.push_back({OscOrdinateKind::PseudoAcceleration, f, z});
    }
    return vec;
}

const COscStepSettings kBase{20, -1, -1};

void OneAtATime(benchmark::State& state)
{
    const std::vector<double>& acc = record();
    const std::vector<COscOrdinateRequest> req = requests();
    std::vector<double> out(req.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < req.size(); ++i)
            out[i] = oscOrdinate(req[i].eKind, acc.data(), kSamples, kDt, req[i].dFreq, req[i].dZeta, kBase);
        benchmark::DoNotOptimize(out.data());
    }
}

void runBank(benchmark::State& state, int nThreads)
{
    const std::vector<double>& acc = record();
    const std::vector<COscOrdinateRequest> req = requests();
    std::vector<double> out(req.size());
    for (auto _ : state) {
        // Planning is part of the work: the one-at-a-time loop plans every call too.
        const COscillatorBank bank(req, kDt, kBase);
        bank.run(acc.data(), kSamples, out.data(), nThreads);
        benchmark::DoNotOptimize(out.data());
    }
}

void Interleaved(benchmark::State& state)
{
    runBank(state, 1);
}

void AllCores(benchmark::State& state)
{
    state.counters["threads"] = omp_get_max_threads();
    runBank(state, 0);
}

} // namespace

BENCHMARK(OneAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(Interleaved)->Unit(benchmark::kMillisecond);
BENCHMARK(AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
