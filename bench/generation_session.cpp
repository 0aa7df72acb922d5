// One Generate of the generation window end to end through the session, with the library's
// proposed parameters (a 24 s record at 0.005 s, 5 passes) on a working grid of 100
// frequencies: the check of a new record, the worker's run, the hand-over of its copies to this
// thread, the publication and the listener's deviation block (ASY_INFO), as the generation page
// shows it after each run.
#include "bench/broadband_target.h"
#include "core/record.h"
#include "generation/generation_listener.h"
#include "generation/generation_session.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Shows the match after each run, as the generation page does, and ends the wait.
class CPageStandIn final : public GenerationListener {
public:
    CPageStandIn(CGenerationSession& generationSession, QEventLoop& eventLoop)
        : session(generationSession), loop(eventLoop)
    {
    }
    void onGenerationProgress(int, int) override
    {
        (void)session.info();
        loop.quit();
    }
    void onSaveGenerationResults(const CGeneratedSpectrum&, const CGeneratedTimeHistory&, std::uint64_t, int) override
    {
    }
    void onCloseGeneration() override {}

private:
    CGenerationSession& session;
    QEventLoop& loop;
};

void generateThroughSession(benchmark::State& state)
{
    static int argc = 1;
    static char szName[] = "bench_generation_session";
    static char* argv[] = {szName, nullptr};
    static QCoreApplication application(argc, argv);

    std::vector<float> vecFrequencies, vecValues;
    broadbandTarget(vecFrequencies, vecValues);
    CRecord record(CRecord::kSpectra);
    CGenerationSession session(record, 0);
    QEventLoop loop;
    CPageStandIn page(session, loop);
    session.addListener(&page);
    if (!session.init(static_cast<int>(vecFrequencies.size()), 5.0f, vecFrequencies.data(), vecValues.data())) {
        state.SkipWithError("init refused the target");
        return;
    }
    session.working.nCount = 100;
    if (!session.checkTargetSpectrum() || session.envelope.dDuration != 24.0 || session.result.dTimeStep != 0.005 ||
        session.result.nIterations != 5) {
        state.SkipWithError("the proposals are not the benchmark's record");
        return;
    }
    session.result.nSeed = 4711;
    for (auto _ : state) {
        session.stop();
        if (!session.checkGeneration(true, true) || !session.start(true, true)) {
            state.SkipWithError("the generation was refused");
            break;
        }
        loop.exec();
    }
    state.counters["samples"] = session.result.nCount;
    state.counters["frequencies"] = session.working.nCount;
    session.clear();
}

} // namespace

BENCHMARK(generateThroughSession)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
