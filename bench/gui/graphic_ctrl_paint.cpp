// One paint of the dialogs' plot control (CGraphicCtrl::render, the whole off-screen image) in
// each time-history mode of the generation page: acceleration, velocity and displacement of a
// record generated with the library's proposed parameters (24 s at 0.005 s: 4800 samples), in
// a control of the generation page's size. Target: under 5 ms per paint.
#include "bench/broadband_target.h"
#include "bench/gui/offscreen_main.h"
#include "core/record.h"
#include "generation/generation_listener.h"
#include "generation/generation_session.h"
#include "plot/graphic_ctrl.h"

#include <QEventLoop>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class CRunEnd final : public GenerationListener {
public:
    explicit CRunEnd(QEventLoop& eventLoop) : loop(eventLoop) {}
    void onGenerationProgress(int, int) override { loop.quit(); }
    void onSaveGenerationResults(const CGeneratedSpectrum&, const CGeneratedTimeHistory&, std::uint64_t, int) override
    {
    }
    void onCloseGeneration() override {}

private:
    QEventLoop& loop;
};

// The session after one Generate, made once for every benchmark.
CGenerationSession* generatedSession()
{
    static CRecord record(CRecord::kSpectra);
    static std::unique_ptr<CGenerationSession> pSession;
    if (pSession)
        return pSession.get();
    std::vector<float> vecFrequencies, vecValues;
    broadbandTarget(vecFrequencies, vecValues);
    pSession = std::make_unique<CGenerationSession>(record, 0);
    QEventLoop loop;
    CRunEnd runEnd(loop);
    pSession->addListener(&runEnd);
    if (!pSession->init(static_cast<int>(vecFrequencies.size()), 5.0f, vecFrequencies.data(), vecValues.data()) ||
        !pSession->checkGeneration(true, true) || !pSession->start(true, true))
        return nullptr;
    loop.exec();
    return pSession->publishedHistory.nCount > 0 ? pSession.get() : nullptr;
}

void paintTimeHistory(benchmark::State& state)
{
    CGenerationSession* pSession = generatedSession();
    if (pSession == nullptr) {
        state.SkipWithError("the generation failed");
        return;
    }
    CGraphicCtrl ctrl;
    ctrl.resize(640, 220);
    ctrl.setSource(pSession, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QImage image = ctrl.render();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["samples"] = pSession->publishedHistory.nCount;
}

} // namespace

BENCHMARK(paintTimeHistory)->Arg(CGraphicCtrl::kModeAcceleration)->Arg(CGraphicCtrl::kModeVelocity)
    ->Arg(CGraphicCtrl::kModeDisplacement)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
