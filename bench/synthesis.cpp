// The synthesis from a set of spectra on the size the synthesis window meets: a prototype of
// 4096 samples at dt = 0.01 s (band-limited noise under an envelope) and one target curve of
// 100 frequencies log-spaced from 0.5 to 45 Hz at 5 % damping, the profile "varnik" (SP_PSA,
// pfrac 20).
//   Objective/threads:1      one evaluation on one thread (one inverse transform, 100 ordinates),
//                            and on 2 and 4 threads;
//   Objective/threads:0      the same with the team left to the engine (the caller and a thread for
//                            each idle core, CWorkTeam::defaultTeamSize; the team's ceiling is printed);
//   Objective/threads:-1     the same on a team of every core, however busy the machine is;
//   FortySteps               40 optimiser steps with 7 parameters over the default team.
//   Objective/params:N       one evaluation with N gains (the counts of successive restarts):
//                            whether an evaluation costs more when the search has more parameters;
//   RunThenContinuation      a run of 15 steps and a continuation of 20 more, as the window makes
//                            them, through the run loop; counters: milliseconds per step and
//                            evaluations per step of each run, the parameter count at the end.
#include "bench/noise_record.h"
#include "generation/synthesis_optimizer.h"
#include "generation/synthesis_problem.h"
#include "generation/synthesis_run.h"
#include "ops/spectrum_calc_profiles.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kSamples = 4096;
constexpr float kDt = 0.01f;
constexpr int kFrequencies = 100;

// A 41 s record: 3 s rise, strong motion to 25 s, decay with 5 s.
const std::vector<float>& prototypeSamples()
{
    static const std::vector<float> vec = noiseRecord<float>(kSamples, kDt, 3.0, 25.0, 5.0);
    return vec;
}

SynthesisCurveSet targets()
{
    SynthesisCurve curve;
    for (int i = 0; i < kFrequencies; ++i) {
        const float f = 0.5f * std::pow(90.0f, static_cast<float>(i) / (kFrequencies - 1));
        curve.vecX.push_back(f);
        curve.vecY.push_back(1.0f);
    }
    curve.fDamping = 5.0f;
    return {curve};
}

bool setUp(CSynthesisProblem& problem, benchmark::State& state)
{
    std::vector<float> vecSamples = prototypeSamples();
    const CSpectrumCalcProfile profile(QStringLiteral("varnik"), QStringLiteral("SP_PSA"), 20, -1, -1);
    if (!problem.setup({kSamples, kDt, vecSamples.data()}, targets(), profile)) {
        state.SkipWithError("the problem was refused");
        return false;
    }
    return true;
}

void objective(benchmark::State& state)
{
    CSynthesisProblem problem;
    if (!setUp(problem, state))
        return;
    const int nThreads = state.range(0) < 0 ? omp_get_num_procs() : static_cast<int>(state.range(0));
    problem.setThreadCount(nThreads);
    const std::vector<double> vecGains = {1.0, 0.9, 1.1, 1.2, 0.8, 1.0, 1.05};
    for (auto _ : state)
        benchmark::DoNotOptimize(problem.objective(7, vecGains.data()));
    state.counters["threads"] = nThreads > 0 ? nThreads : omp_get_max_threads();
}
BENCHMARK(objective)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

void fortySteps(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CSynthesisProblem problem;
        if (!setUp(problem, state))
            return;
        CSynthesisOptimizer optimizer(problem);
        optimizer.setLimits(3600, 40);
        if (!optimizer.init(7)) {
            state.SkipWithError("no memory for the optimiser");
            return;
        }
        state.ResumeTiming();
        while (optimizer.step() != CSynthesisOptimizer::kStop) {
        }
        benchmark::DoNotOptimize(optimizer.lastValue());
    }
    state.counters["threads"] = omp_get_max_threads();
}
BENCHMARK(fortySteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void objectiveByParamCount(benchmark::State& state)
{
    CSynthesisProblem problem;
    if (!setUp(problem, state))
        return;
    const int nParams = std::min(static_cast<int>(state.range(0)), problem.bandBins());
    std::vector<double> vecGains(static_cast<std::size_t>(nParams));
    for (int i = 0; i < nParams; ++i)
        vecGains[static_cast<std::size_t>(i)] = 0.9 + 0.2 * ((i * 7) % 11) / 10.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(problem.objective(nParams, vecGains.data()));
    state.counters["params"] = nParams;
}
BENCHMARK(objectiveByParamCount)->ArgName("params")->Arg(7)->Arg(15)->Arg(33)->Arg(72)->Arg(158)->Arg(347)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine behind a counter of evaluations.
class SynthesisBenchCountingObjective : public SynthesisObjective {
public:
    explicit SynthesisBenchCountingObjective(CSynthesisProblem& inner) : problem(inner) {}
    double objective(int nParamCount, const double* pGains) override
    {
        ++nEvaluations;
        return problem.objective(nParamCount, pGains);
    }
    int bandBins() const override { return problem.bandBins(); }
    void restartFromOutput() override { problem.restartFromOutput(); }
    bool isReady() const override { return problem.isReady(); }

    CSynthesisProblem& problem;
    long nEvaluations = 0;
};

void runThenContinuation(benchmark::State& state)
{
    constexpr unsigned kFirstSteps = 15;
    constexpr unsigned kMoreSteps = 20;
    double dFirstMs = 0.0;
    double dMoreMs = 0.0;
    long nFirstEvaluations = 0;
    long nMoreEvaluations = 0;
    int nParamsAtEnd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CSynthesisProblem problem;
        if (!setUp(problem, state))
            return;
        SynthesisBenchCountingObjective counted(problem);
        CSynthesisOptimizer optimizer(counted);
        SynthesisRunContext context;
        context.pProblem = &counted;
        context.pOptimizer = &optimizer;
        optimizer.setLimits(3600, kFirstSteps);
        if (!optimizer.init(7)) {
            state.SkipWithError("no memory for the optimiser");
            return;
        }
        state.ResumeTiming();

        auto started = std::chrono::steady_clock::now();
        synthesisRun(context);
        dFirstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        nFirstEvaluations = counted.nEvaluations;
        context.nTotalSteps += context.nStepCounter.exchange(0);

        // Continue, as the window does: the limit counts the steps of every run.
        optimizer.setLimits(3600, kMoreSteps + static_cast<unsigned>(context.nTotalSteps));
        counted.nEvaluations = 0;
        started = std::chrono::steady_clock::now();
        synthesisRun(context);
        dMoreMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        nMoreEvaluations = counted.nEvaluations;
        nParamsAtEnd = context.nParamCount;
    }
    state.counters["firstMsPerStep"] = dFirstMs / kFirstSteps;
    state.counters["moreMsPerStep"] = dMoreMs / kMoreSteps;
    state.counters["firstEvalsPerStep"] = static_cast<double>(nFirstEvaluations) / kFirstSteps;
    state.counters["moreEvalsPerStep"] = static_cast<double>(nMoreEvaluations) / kMoreSteps;
    state.counters["firstMsPerEval"] = dFirstMs / std::max(1L, nFirstEvaluations);
    state.counters["moreMsPerEval"] = dMoreMs / std::max(1L, nMoreEvaluations);
    state.counters["paramsAtEnd"] = nParamsAtEnd;
}
BENCHMARK(runThenContinuation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
