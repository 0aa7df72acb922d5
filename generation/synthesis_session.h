#pragma once
// One synthesis from a set of spectra as the synthesis window runs it: the engine, the
// optimiser and the run context, and one worker thread per run. The worker never waits for
// the window: after every step it publishes copies of the result spectra, the output signal and
// the residual under the session's lock and calls the window's hooks, which must only queue
// (they run on the worker). The log lines of the run go to the Messages pane through the
// thread-safe console, in the order written; the misfit of each step is written in the unit
// of acceleration shown when the run starts, named after it.
//
// Every member is called on one thread (the window's); the hooks and the log run on the worker.
#include "generation/accelerogram_prototype.h"
#include "generation/synthesis_clock.h"
#include "generation/synthesis_problem.h"
#include "generation/synthesis_run.h"
#include "generation/synthesis_signal.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CSynthesisOptimizer;

// What the worker published after its last step.
struct SynthesisSnapshot {
    // The response spectra of the output, one per target; empty before the first step.
    SynthesisCurveSet results;
    std::vector<float> vecOutput;
    float fTimeStep = 0.0f;
    // The misfit after each step of every run of the synthesis against the seconds since its
    // first run began: the seconds of the earlier runs and of this run up to the step, all on
    // the synthesis clock, so that the time axis only goes on.
    std::vector<float> vecResidualSeconds;
    std::vector<float> vecResidualValues;
};

class CSynthesisSession {
public:
    // The parameter count of a new search.
    static constexpr int kInitialParamCount = 7;

    using ProgressHook = std::function<void(const SynthesisProgress& progress)>;
    using FinishedHook = std::function<void(SynthesisRunEnd eEnd)>;

    // Every run, its optimiser and the residual's time axis read clock.
    explicit CSynthesisSession(SynthesisClock clock = steadySynthesisClock());
    // Stops a run and joins its worker.
    ~CSynthesisSession();
    CSynthesisSession(const CSynthesisSession&) = delete;
    CSynthesisSession& operator=(const CSynthesisSession&) = delete;

    // Both run on the worker: after every step and once at the end of a run (after the totals
    // and the snapshot are updated). Set them before the first run.
    void setHooks(ProgressHook onProgress, FinishedHook onFinished);

    // A new synthesis of the prototype against the targets, run at once with these limits.
    // Empty when it runs; otherwise the message (interface language) naming what the engine
    // allows, with nothing started and any earlier synthesis gone.
    QString start(const CAccelerogramPrototype& prototype, SynthesisCurveSet targets, unsigned uTimeLimit,
                  unsigned uIterationLimit);
    // Another run of the synthesis: its iteration limit counts on from the steps already made.
    // Nothing without a synthesis; not to be called while a run is going on (it would wait).
    void continueRun(unsigned uTimeLimit, unsigned uIterationLimit);
    // Asks the run to end after the step in progress.
    void stop();
    // Waits for the worker of the last run to return.
    void join();
    // Stops and joins a run and forgets the synthesis: the next start is a new one.
    void reset();

    bool isRunning() const { return bRunning.load(); }
    bool hasSynthesis() const { return bHasSynthesis; }
    // The targets of the synthesis as the engine fits them (after any pre-interpolation).
    const SynthesisCurveSet& targets() const { return vecTargets; }
    int totalSteps() const;
    // The seconds of the runs so far, whole (truncated).
    int totalSeconds() const;
    SynthesisSnapshot snapshot() const;

private:
    void launch(unsigned uIterationLimit);
    void publishStep(const SynthesisProgress& progress);
    void finishRun(SynthesisRunEnd eEnd);

    CSynthesisProblem problem;
    std::unique_ptr<CSynthesisOptimizer> pOptimizer;
    SynthesisRunContext context;
    std::thread worker;
    std::atomic<bool> bRunning{false};
    bool bHasSynthesis = false;
    SynthesisCurveSet vecTargets;
    ProgressHook onProgress;
    FinishedHook onFinished;

    // Guards what the worker publishes for the window.
    mutable std::mutex mutex;
    SynthesisSnapshot published;
    int nTotalSteps = 0;
    double dTotalSeconds = 0.0;
};
