#include "generation/synthesis_run.h"

#include "generation/synthesis_objective.h"
#include "generation/synthesis_optimizer.h"

#include <algorithm>
#include <cmath>

namespace {

void writeLog(SynthesisRunContext& context, const QString& strLine)
{
    if (context.onLog)
        context.onLog(strLine);
}

// The accelerogram of the current point becomes the prototype and the next search gets more
// parameters; init is left to the caller.
void prepareRestart(SynthesisRunContext& context)
{
    context.pProblem->restartFromOutput();
    context.nParamCount = nextParamCount(context.nParamCount, context.pProblem->bandBins());
    context.pOptimizer->release();
}

} // namespace

int nextParamCount(int nParamCount, int nBandBins)
{
    const double dNext = std::trunc(nParamCount * 2.2);
    const double dCapped = std::min(dNext, static_cast<double>(nBandBins));
    return std::max(1, static_cast<int>(std::clamp(dCapped, 1.0, 2147483647.0)));
}

int synthesisProgressPercent(double dElapsedSeconds, unsigned uTimeLimit, int nSteps, unsigned uIterationLimit)
{
    // Single precision, as the bar has always been worked out.
    const auto percent = [](float fDone, unsigned uLimit) {
        if (uLimit == 0)
            return 100;
        const float fPercent = std::trunc(fDone / static_cast<float>(uLimit) * 100.0f);
        return static_cast<int>(std::clamp(fPercent, 0.0f, 100.0f));
    };
    return std::max(percent(static_cast<float>(dElapsedSeconds), uTimeLimit),
                    percent(static_cast<float>(nSteps), uIterationLimit));
}

void synthesisRun(SynthesisRunContext& context)
{
    const SynthesisClock clock = context.clock ? context.clock : steadySynthesisClock();
    const double dRunStart = clock();
    // The run's seconds so far; never less than at the last reading, whatever the clock does.
    const auto runSeconds = [&] {
        context.dRunSeconds = std::max(context.dRunSeconds, clock() - dRunStart);
        return context.dRunSeconds;
    };
    context.dRunSeconds = 0.0;
    const auto finish = [&](SynthesisRunEnd eEnd) {
        (void)runSeconds();
        if (context.onFinished)
            context.onFinished(eEnd);
    };
    if (context.pProblem == nullptr || context.pOptimizer == nullptr || !context.pProblem->isReady()) {
        finish(SynthesisRunEnd::Failed);
        return;
    }
    CSynthesisOptimizer& optimizer = *context.pOptimizer;

    // A continuation after a stalled search (its restart was prepared at the end of the last
    // run), or an optimiser that has no arrays yet.
    const bool bStalled = optimizer.iteration() > 0 && optimizer.state() == CSynthesisOptimizer::kRestart;
    if ((bStalled || !optimizer.isReady()) && !optimizer.init(static_cast<unsigned>(context.nParamCount))) {
        finish(SynthesisRunEnd::Failed);
        return;
    }

    const unsigned uRunIterationLimit = context.uRunIterationLimit != 0
        ? context.uRunIterationLimit
        : optimizer.iterationLimit() - std::min<unsigned>(optimizer.iterationLimit(), context.nTotalSteps);
    SynthesisRunEnd eEnd = SynthesisRunEnd::Limit;
    bool bStepped = false;
    char cState = CSynthesisOptimizer::kGoOn;
    while (cState != CSynthesisOptimizer::kStop) {
        if (context.bStopRequested.load()) {
            eEnd = SynthesisRunEnd::Stopped;
            break;
        }
        if (cState == CSynthesisOptimizer::kRestart) {
            prepareRestart(context);
            writeLog(context, QString::asprintf("Restart, parameters = %d\n", context.nParamCount));
            if (!optimizer.init(static_cast<unsigned>(context.nParamCount))) {
                eEnd = SynthesisRunEnd::Failed;
                break;
            }
        }
        cState = optimizer.step();
        bStepped = true;
        const int nStep = ++context.nStepCounter;
        const double dSeconds = runSeconds();
        if (context.onStep)
            context.onStep({nStep, dSeconds, optimizer.lastValue(),
                            synthesisProgressPercent(dSeconds, optimizer.timeLimit(), nStep, uRunIterationLimit)});
    }
    // A run stopped before its first step leaves things as they were.
    if (eEnd != SynthesisRunEnd::Failed && bStepped && optimizer.state() == CSynthesisOptimizer::kRestart)
        prepareRestart(context);
    finish(eEnd);
}
