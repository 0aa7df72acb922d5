#pragma once
// The run loop of a synthesis, the body of the synthesis worker thread: one optimiser step at
// a time until a limit or the stop flag; when the search stalls it restarts with 2.2 times as
// many parameters (capped by the band's bin count) from the best accelerogram so far.
//
// The loop never waits for anyone: its hooks run on the worker and must return without waiting
// for the user-interface thread (turn them into queued calls carrying copies). While a hook
// runs the worker is inside it, so the problem's output and results are those of the current
// point and do not change: onStep is the place to copy them for the plots.
#include "generation/synthesis_clock.h"

#include <QString>

#include <atomic>
#include <functional>

class CSynthesisOptimizer;
class SynthesisObjective;

// How a run ended.
enum class SynthesisRunEnd {
    Limit,    // the time or iteration limit
    Stopped,  // the stop flag
    Failed,   // no search possible: the optimiser's arrays could not be had, or no problem
};

// What onStep hands over after every step.
struct SynthesisProgress {
    int nStep = 0;               // steps of this run so far (the step counter)
    double dRunSeconds = 0.0;    // seconds of this run at the end of the step, on the synthesis clock
    double dValue = 0.0;         // misfit after the step
    int nPercent = 0;            // progress of this run, 0..100 (synthesisProgressPercent)
};

// The block the window shares with the worker. The window fills it before it starts the
// worker and reads the totals after joining it.
struct SynthesisRunContext {
    std::atomic<bool> bStopRequested{false}; // set by Stop; the caller clears it before a run
    std::atomic<int> nStepCounter{0};        // steps of the current run; the caller zeroes it
    int nTotalSteps = 0;                     // steps of the earlier runs of this synthesis
    double dTotalSeconds = 0.0;              // seconds of the earlier runs of this synthesis
    // The synthesis clock, which the optimiser reads too; steady_clock when empty.
    SynthesisClock clock;
    // Seconds of the current run on that clock, up to its last step, and up to its end once
    // onFinished is called (written by the run loop before each hook).
    double dRunSeconds = 0.0;
    SynthesisObjective* pProblem = nullptr;  // the engine, not owned (a CSynthesisProblem)
    CSynthesisOptimizer* pOptimizer = nullptr; // the optimiser on pProblem, not owned
    int nParamCount = 7;                     // current parameter count, 7 for a new synthesis
    unsigned uRunIterationLimit = 0;         // steps this run may make (the field's value), for nPercent
    std::function<void(const SynthesisProgress&)> onStep; // after every step, on the worker
    std::function<void(SynthesisRunEnd)> onFinished;       // once at the end, on the worker
    std::function<void(const QString&)> onLog;             // each log line, on the worker
};

// The run loop; returns after onFinished. The optimiser's log callback is not touched: the
// caller points it at onLog (or elsewhere) when it makes the optimiser.
void synthesisRun(SynthesisRunContext& context);

// The progress bar: the larger of elapsed / time limit and steps / iteration limit, in whole
// percent (truncated), at most 100; a limit of 0 counts as reached.
int synthesisProgressPercent(double dElapsedSeconds, unsigned uTimeLimit, int nSteps, unsigned uIterationLimit);

// The parameter count of the restart after nParamCount: trunc(nParamCount x 2.2), at most
// nBandBins (and at least 1).
int nextParamCount(int nParamCount, int nBandBins);
