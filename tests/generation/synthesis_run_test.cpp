/*
 * Tests synthesisRun, which repeatedly steps a CSynthesisOptimizer over the problem in a
 * SynthesisRunContext and reports through the onLog, onStep and onFinished hooks. It ends on a
 * limit, a stop request or a failure, and restarts a stalled search with more parameters. The
 * fixture wires the hooks to lists and can request a stop at a chosen step; run() starts a
 * continuation the way a new start would, keeping the totals. The free functions
 * synthesisProgressPercent and nextParamCount are checked on their own tables.
 */
#include "generation/synthesis_run.h"

#include "generation/synthesis_optimizer.h"
#include "synthesis_test_objective.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// A run over the tests' objective that records what the hooks saw.
class SynthesisRunTest : public ::testing::Test {
protected:
    SynthesisRunTest()
    {
        optimizer.setLogCallback([this](const QString& strLine) { lines << strLine; });
        context.pProblem = &objective;
        context.pOptimizer = &optimizer;
        context.onLog = [this](const QString& strLine) { lines << strLine; };
        // Progress steps start at 1, so the default nStopAtStep of −1 never requests a stop.
        context.onStep = [this](const SynthesisProgress& progress) {
            vecProgress.push_back(progress);
            if (progress.nStep == nStopAtStep)
                context.bStopRequested = true;
        };
        context.onFinished = [this](SynthesisRunEnd eEnd) { vecEnds.push_back(eEnd); };
    }

    // A new run as the window starts one: flags cleared, totals kept.
    void run()
    {
        // The steps of the last run move into the total before the counter restarts from 0.
        // vecEnds and lines are kept, so tests can see every finish.
        context.nTotalSteps += context.nStepCounter;
        context.nStepCounter = 0;
        context.bStopRequested = false;
        vecProgress.clear();
        synthesisRun(context);
    }

    QStringList restartLines() const { return lines.filter("Restart"); }

    CTestObjective objective;
    CSynthesisOptimizer optimizer{objective};
    SynthesisRunContext context;
    QStringList lines;
    std::vector<SynthesisProgress> vecProgress;
    std::vector<SynthesisRunEnd> vecEnds;
    int nStopAtStep = -1;
};

TEST_F(SynthesisRunTest, StalledSearchesRestartWithMoreParametersUpToTheBandBins)
{
    struct Case {
        const char* szName;
        int nBandBins;
        QStringList restarts;
        int nLastCount;
    };
    const Case cases[] = {
        {"wide band", 100000,
         {"Restart, parameters = 15\n", "Restart, parameters = 33\n", "Restart, parameters = 72\n",
          "Restart, parameters = 158\n"},
         158},
        {"capped by 50 bins", 50,
         {"Restart, parameters = 15\n", "Restart, parameters = 33\n", "Restart, parameters = 50\n",
          "Restart, parameters = 50\n"},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTestObjective flat;
        flat.dConstant = 1.0;
        flat.nBandBins = c.nBandBins;
        CSynthesisOptimizer search(flat);
        QStringList log;
        search.setLimits(1000, 100);
        ASSERT_TRUE(search.init(7));
        SynthesisRunContext runContext;
        runContext.pProblem = &flat;
        runContext.pOptimizer = &search;
        runContext.onLog = [&log](const QString& strLine) { log << strLine; };
        // A flat misfit halves the steps five times, passes the first progress test against
        // 1000 and fails the next: a restart every 6 or 7 steps; stop after the fourth.
        runContext.onStep = [&](const SynthesisProgress&) {
            // Only the run logs to this list, as the search has no log callback of its own, so
            // every Restart line comes from synthesisRun.
            if (log.filter("Restart").size() == 4)
                runContext.bStopRequested = true;
        };

        synthesisRun(runContext);

        EXPECT_EQ(log.filter("Restart"), c.restarts);
        EXPECT_EQ(flat.nRestarts, 4);
        EXPECT_EQ(flat.nLastParamCount, c.nLastCount);
    }
}

TEST_F(SynthesisRunTest, LimitEndsTheRunWithOneFinishAndProgressPerStep)
{
    objective.vecOptimum = {2.0};
    optimizer.setLimits(1000, 5);
    ASSERT_TRUE(optimizer.init(7));
    // The run's own limit of 5 sets the percent: each of the 5 steps adds 100 / 5 = 20.
    context.uRunIterationLimit = 5;

    run();

    EXPECT_EQ(vecEnds, std::vector<SynthesisRunEnd>{SynthesisRunEnd::Limit});
    ASSERT_EQ(vecProgress.size(), 5u);
    EXPECT_EQ(context.nStepCounter.load(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(vecProgress[i].nStep, i + 1);
        EXPECT_EQ(vecProgress[i].nPercent, (i + 1) * 20);
    }
    EXPECT_EQ(vecProgress.back().dValue, optimizer.lastValue());
    // The optimizer's limit line arrives through the fixture's log callback as the last line.
    EXPECT_EQ(lines.back(), "stop by iteration limit\n");
}

TEST_F(SynthesisRunTest, StopEndsTheRunAfterTheStepInProgressAndContinuationResumes)
{
    objective.vecOptimum = {4.0};
    optimizer.setLimits(1000, 40);
    ASSERT_TRUE(optimizer.init(7));
    nStopAtStep = 3;

    run();

    EXPECT_EQ(vecEnds, std::vector<SynthesisRunEnd>{SynthesisRunEnd::Stopped});
    EXPECT_EQ(context.nStepCounter.load(), 3);

    // The optimizer is not initialised again, so the continuation goes on at iteration 4, and
    // nTotalSteps holds the 3 steps of the first run.
    nStopAtStep = 1;
    lines.clear();
    run();

    EXPECT_EQ(lines.front(), " Iteration: 4\n");
    EXPECT_EQ(context.nTotalSteps, 3);
    EXPECT_TRUE(restartLines().isEmpty());
}

TEST_F(SynthesisRunTest, StopAfterAStalledStepPreparesTheRestartForTheContinuation)
{
    objective.dConstant = 1.0;
    optimizer.setLimits(1000, 100);
    ASSERT_TRUE(optimizer.init(7));
    // The flat search stalls at its seventh step.
    nStopAtStep = 7;

    run();

    // The stop came with a stalled step: the objective has already been told of one restart, and
    // the count has been raised to 15. The optimizer is left uninitialised, but no Restart line
    // has been logged yet.
    ASSERT_EQ(optimizer.state(), CSynthesisOptimizer::kRestart);
    EXPECT_EQ(objective.nRestarts, 1);
    EXPECT_EQ(context.nParamCount, 15);
    EXPECT_FALSE(optimizer.isReady());
    EXPECT_TRUE(restartLines().isEmpty());

    nStopAtStep = 1;
    // The continuation initialises at 15 parameters without telling the objective of a second
    // restart or logging a Restart line.
    run();

    EXPECT_EQ(objective.nLastParamCount, 15);
    EXPECT_EQ(objective.nRestarts, 1);
    EXPECT_TRUE(restartLines().isEmpty());
}

TEST_F(SynthesisRunTest, FailedInitialisationEndsTheRunAsAStopWithoutAStep)
{
    objective.dConstant = 1.0;
    optimizer.setLimits(1000, 100);
    // The test never calls init; the run initialises with this count, one above the maximum, which
    // fails.
    context.nParamCount = static_cast<int>(CSynthesisOptimizer::kMaxParamCount) + 1;

    run();

    EXPECT_EQ(vecEnds, std::vector<SynthesisRunEnd>{SynthesisRunEnd::Failed});
    EXPECT_EQ(lines, QStringList{"out of memory!\n"});
    EXPECT_TRUE(vecProgress.empty());
    EXPECT_EQ(objective.nEvaluations, 0);
}

TEST_F(SynthesisRunTest, ProblemThatIsNotReadyEndsTheRunAtOnce)
{
    objective.bReady = false;
    // An initialised optimizer is not enough: a problem that reports not ready must end the run
    // before any evaluation.
    ASSERT_TRUE(optimizer.init(7));

    run();

    EXPECT_EQ(vecEnds, std::vector<SynthesisRunEnd>{SynthesisRunEnd::Failed});
    EXPECT_EQ(objective.nEvaluations, 0);
}

TEST(SynthesisProgressPercent, FollowsWhicheverLimitIsCloser)
{
    struct Case {
        const char* szName;
        double dElapsed;
        unsigned uTimeLimit;
        int nSteps;
        unsigned uIterationLimit;
        int nPercent;
    };
    // The percent follows the larger fraction, truncated and capped at 100: 20 / 40 steps = 50 %
    // beats 10 / 300 s; 299.9 / 300 gives 99.97, shown as 99; zero limits count as fully used.
    const Case cases[] = {
        {"steps ahead", 10.0, 300, 20, 40, 50},
        {"time ahead", 150.0, 300, 4, 40, 50},
        {"truncated", 299.9, 300, 0, 40, 99},
        {"both over", 400.0, 300, 50, 40, 100},
        {"zero limits count as reached", 0.0, 0, 0, 0, 100},
        {"nothing yet", 0.0, 300, 0, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(synthesisProgressPercent(c.dElapsed, c.uTimeLimit, c.nSteps, c.uIterationLimit), c.nPercent);
    }
}

TEST(SynthesisNextParamCount, GrowsByTwoPointTwoUntilTheBandBins)
{
    struct Case {
        int nParamCount;
        int nBandBins;
        int nNext;
    };
    // Each count is 2.2 times the last, truncated: 7 → 15.4 → 15, 33 → 72.6 → 72, 347 → 763.4 →
    // 763. The result is capped at the band bins, 763 → 1000, and never falls below 1, even with 0
    // bins.
    const Case cases[] = {
        {7, 1000, 15}, {15, 1000, 33}, {33, 1000, 72}, {72, 1000, 158}, {158, 1000, 347},
        {347, 1000, 763}, {763, 1000, 1000}, {7, 10, 10}, {7, 3, 3}, {7, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nParamCount);
        SCOPED_TRACE(c.nBandBins);
        EXPECT_EQ(nextParamCount(c.nParamCount, c.nBandBins), c.nNext);
    }
}

} // namespace
