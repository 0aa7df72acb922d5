// Cost of one correction pass of the generator (ASY_GEN_ACC on an existing record, one pass,
// ZPA correction and low-cut filter on) for the proposed record of 24 s at 0.005 s with 100
// working frequencies. Each pass is one forward and one inverse FFT, the filter and the
// response spectrum at every working frequency.
#include "accsyn/accsyn.h"
#include "bench/broadband_target.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void onePass(benchmark::State& state)
{
    std::vector<double> fA, vA;
    broadbandTarget(fA, vA);
    std::int32_t nA = static_cast<std::int32_t>(fA.size());
    double damp = 0.05;
    std::int32_t nT = 0, interp = 0, flags = 0, seed = 0, iterations = 0, nOut = 0;
    double fmin = 0, fmax = 0, Td = 0, dt = 0, cutoff = 0, fftPeriod = 0, zpa = 0, lowCut = 0;
    double env[7] = {};
    ASY_ERROR* err = nullptr;
    ASY_SET_PAR(&nA, &damp, fA.data(), vA.data(), &nT, &fmin, &fmax, &interp, &Td, env, &dt,
                &cutoff, &fftPeriod, &zpa, &lowCut, &flags, &seed, &iterations, &err);
    nT = 100;
    ASY_CHK_TRS(&nA, &damp, fA.data(), &nT, &fmin, &fmax, &cutoff, &lowCut, &err);
    if (err != nullptr || Td != 24.0 || dt != 0.005) {
        state.SkipWithError("the proposals are not the benchmark's record");
        return;
    }
    std::vector<double> fT(nT), tT(nT), cT(nT);
    ASY_SET_TRS(&nA, fA.data(), vA.data(), &nT, &fmin, &fmax, fT.data(), tT.data(), &interp);
    flags = 3;
    seed = 4711;
    ASY_CHK_GEN(&nT, &damp, fT.data(), tT.data(), &Td, &dt, &cutoff, &fftPeriod, &zpa, &lowCut,
                &flags, &seed, &iterations, &nOut, &err);
    if (err != nullptr) {
        state.SkipWithError(err->text);
        return;
    }
    std::vector<double> acc(nOut);
    std::int32_t total = 0;
    std::int32_t none = 0;
    ASY_GEN_ACC(&nT, &damp, fT.data(), tT.data(), cT.data(), &dt, &cutoff, &zpa, &lowCut, env,
                &flags, &seed, &none, &total, &nOut, acc.data());
    total = 1;
    std::int32_t one = 1;
    for (auto _ : state) {
        ASY_GEN_ACC(&nT, &damp, fT.data(), tT.data(), cT.data(), &dt, &cutoff, &zpa, &lowCut, env,
                    &flags, &seed, &one, &total, &nOut, acc.data());
        benchmark::DoNotOptimize(acc.data());
    }
    state.counters["samples"] = nOut;
    state.counters["frequencies"] = nT;
    ASY_CLEAR();
}

} // namespace

BENCHMARK(onePass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
