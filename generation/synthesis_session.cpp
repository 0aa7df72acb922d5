#include "generation/synthesis_session.h"

#include "core/console_output.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "generation/synthesis_check.h"
#include "generation/synthesis_optimizer.h"
#include "generation/synthesis_window_strings.h"
#include "ops/record_properties.h"

#include <algorithm>
#include <cmath>
#include <utility>

CSynthesisSession::CSynthesisSession(SynthesisClock clock)
{
    context.clock = clock ? std::move(clock) : steadySynthesisClock();
    context.pProblem = &problem;
    // The console is safe on any thread and keeps the order of the lines.
    context.onLog = [](const QString& strLine) { consoleWrite(strLine); };
    context.onStep = [this](const SynthesisProgress& progress) { publishStep(progress); };
    context.onFinished = [this](SynthesisRunEnd eEnd) { finishRun(eEnd); };
}

CSynthesisSession::~CSynthesisSession()
{
    stop();
    join();
}

void CSynthesisSession::setHooks(ProgressHook progressHook, FinishedHook finishedHook)
{
    onProgress = std::move(progressHook);
    onFinished = std::move(finishedHook);
}

QString CSynthesisSession::start(const CAccelerogramPrototype& prototype, SynthesisCurveSet targets,
                                 unsigned uTimeLimit, unsigned uIterationLimit)
{
    reset();
    QString strRefusal = checkSynthesisProblem(prototype.vecTimes.data(), prototype.count(), targets);
    if (!strRefusal.isEmpty())
        return strRefusal;
    // The engine copies the samples; it only reads through the pointer.
    const SampledSignal signal{prototype.count(), prototype.fTimeStep,
                               const_cast<float*>(prototype.vecSamples.data())};
    if (!problem.setup(signal, targets)) {
        strRefusal = checkSynthesisProblem(signal, targets);
        return strRefusal.isEmpty() ? loadString(kStrSynthesisSetupFailed) : strRefusal;
    }
    vecTargets = std::move(targets);
    pOptimizer = std::make_unique<CSynthesisOptimizer>(problem);
    pOptimizer->setLogCallback(context.onLog);
    pOptimizer->setClock(context.clock);
    context.pOptimizer = pOptimizer.get();
    context.nParamCount = kInitialParamCount;
    context.nTotalSteps = 0;
    context.dTotalSeconds = 0.0;
    pOptimizer->setLimits(uTimeLimit, uIterationLimit);
    // A failure here is logged; the run then ends at once as failed.
    (void)pOptimizer->init(static_cast<unsigned>(kInitialParamCount));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        published = SynthesisSnapshot{};
        published.fTimeStep = prototype.fTimeStep;
        nTotalSteps = 0;
        dTotalSeconds = 0.0;
    }
    bHasSynthesis = true;
    launch(uIterationLimit);
    return QString();
}

void CSynthesisSession::continueRun(unsigned uTimeLimit, unsigned uIterationLimit)
{
    if (!bHasSynthesis)
        return;
    // A worker still returning from its finished hook; a running one is the caller's fault.
    join();
    // The optimiser counts its iterations over every run of the synthesis.
    pOptimizer->setLimits(uTimeLimit, uIterationLimit + static_cast<unsigned>(context.nTotalSteps));
    launch(uIterationLimit);
}

void CSynthesisSession::launch(unsigned uIterationLimit)
{
    join();
    // The misfit is an acceleration: the log writes it in the unit the window's plots show it
    // in, named, as chosen when the run starts.
    if (pOptimizer) {
        const CUnits& units = CSettings::instance().units;
        pOptimizer->setResultUnit(shownOrdinateFactor(units, 0), shownOrdinateUnitName(units, 0));
    }
    context.bStopRequested = false;
    context.nStepCounter = 0;
    context.uRunIterationLimit = uIterationLimit;
    bRunning = true;
    worker = std::thread([this] { synthesisRun(context); });
}

void CSynthesisSession::publishStep(const SynthesisProgress& progress)
{
    // The worker is between steps: the engine's output and results are those of the current point.
    const SampledSignal output = problem.output();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        published.results = problem.results();
        if (output.samples != nullptr && output.count > 0)
            published.vecOutput.assign(output.samples, output.samples + output.count);
        published.vecResidualSeconds.push_back(static_cast<float>(context.dTotalSeconds + progress.dRunSeconds));
        published.vecResidualValues.push_back(static_cast<float>(progress.dValue));
    }
    if (onProgress)
        onProgress(progress);
}

void CSynthesisSession::finishRun(SynthesisRunEnd eEnd)
{
    // The run's seconds on the clock its steps were timed by: the next run's first point lies
    // after this run's last.
    context.nTotalSteps += context.nStepCounter.load();
    context.dTotalSeconds += context.dRunSeconds;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        nTotalSteps = context.nTotalSteps;
        dTotalSeconds = context.dTotalSeconds;
    }
    bRunning = false;
    if (onFinished)
        onFinished(eEnd);
}

void CSynthesisSession::stop()
{
    context.bStopRequested = true;
}

void CSynthesisSession::join()
{
    if (worker.joinable())
        worker.join();
}

void CSynthesisSession::reset()
{
    stop();
    join();
    context.pOptimizer = nullptr;
    pOptimizer.reset();
    problem.release();
    vecTargets.clear();
    bHasSynthesis = false;
    const std::lock_guard<std::mutex> lock(mutex);
    published = SynthesisSnapshot{};
    nTotalSteps = 0;
    dTotalSeconds = 0.0;
}

int CSynthesisSession::totalSteps() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return nTotalSteps;
}

int CSynthesisSession::totalSeconds() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(std::clamp(std::trunc(dTotalSeconds), 0.0, 2147483647.0));
}

SynthesisSnapshot CSynthesisSession::snapshot() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return published;
}
