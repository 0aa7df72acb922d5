/*
 * Tests CSynthesisOptimizer, a stepwise search over non-negative gains that evaluates
 * CTestObjective and reports each decision as a fixed log line. The fixture captures those lines
 * through the log callback and feeds the optimizer a clock it controls, so time-limit cases are
 * exact. The usual order of calls is setLimits, then init with a parameter count, then step until
 * kStop. Other cases check the low-progress test, step halving, the order of the limit messages,
 * failed initialisation and an iteration count that carries over across inits.
 */
#include "generation/synthesis_optimizer.h"

#include "synthesis_test_objective.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class SynthesisOptimizerTest : public ::testing::Test {
protected:
    SynthesisOptimizerTest()
    {
        // Every log line is kept in order so the tests can compare whole lines, including their
        // trailing newlines.
        optimizer.setLogCallback([this](const QString& strLine) { lines << strLine; });
        // Time passes only when a test changes nClock, so elapsed seconds are exact and a step
        // never stops on time by accident.
        optimizer.setClock([this] { return nClock; });
    }

    CTestObjective objective;
    CSynthesisOptimizer optimizer{objective};
    QStringList lines;
    std::int64_t nClock = 1000;
};

// Coordinates 0, 2 and 5 have negative optima. Coordinates 0 and 5 are expected to end exactly at
// 0, and every gain the objective was ever given must be at least 0.
TEST_F(SynthesisOptimizerTest, GainsNeverGoNegative)
{
    // The optimum lies below zero in three coordinates: minus moves and pattern moves must
    // stop at 0 there.
    objective.vecOptimum = {-2.0, 0.5, -0.1, 3.0, 1.0, -5.0, 0.0};
    optimizer.setLimits(1000, 30);
    ASSERT_TRUE(optimizer.init(7));

    while (optimizer.step() == CSynthesisOptimizer::kGoOn) {
    }

    EXPECT_GE(objective.dSmallestGain, 0.0);
    for (double dGain : optimizer.point())
        EXPECT_GE(dGain, 0.0);
    EXPECT_EQ(optimizer.point()[0], 0.0);
    EXPECT_EQ(optimizer.point()[5], 0.0);
}

TEST_F(SynthesisOptimizerTest, ProgressTestNeedsTwoPercentOverThePreviousPatternMove)
{
    struct Case {
        const char* szName;
        double dPrevious; // 0 leaves the first comparison with 1000
        double dValue;
        bool bProgress;
    };
    // With dPrevious = 0 the reference is 1000, so progress needs a value of at most 1000 / 1.02 ≈
    // 980.39: 980 passes and 981 does not. 51 / 1.02 = 50 exactly passes, while 50.5 / 1.02 ≈ 49.5
    // leaves 50 short.
    const Case cases[] = {
        {"first move just below 1000 / 1.02", 0.0, 980.0, true},
        {"first move above 1000 / 1.02", 0.0, 981.0, false},
        {"exactly two percent", 51.0, 50.0, true},
        {"less than two percent", 50.5, 50.0, false},
        {"worse", 5.0, 6.0, false},
        {"down to a perfect fit", 1.0, 0.0, true},
        {"a perfect fit again", 0.0, 0.0, false},
        {"not a number", 1.0, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTestObjective fresh;
        CSynthesisOptimizer search(fresh);
        QStringList log;
        search.setLogCallback([&log](const QString& strLine) { log << strLine; });
        // A first call is made only when the case has a previous value, or to set up the 0 then 0
        // case; otherwise the value is compared with the starting reference of 1000.
        if (c.dPrevious != 0.0 || c.dValue == 0.0)
            search.checkProgress(c.dPrevious);
        // The first call may log a stop line of its own; clearing here means only the call under
        // test is judged.
        log.clear();

        EXPECT_EQ(search.checkProgress(c.dValue), c.bProgress);
        EXPECT_EQ(log, c.bProgress ? QStringList() : QStringList{"stop by low progress\n"});
    }
}

TEST_F(SynthesisOptimizerTest, StepLogsItsFixedLinesInOrder)
{
    objective.vecOptimum = {2.0};
    optimizer.setLimits(1000, 10);
    ASSERT_TRUE(optimizer.init(7));

    EXPECT_EQ(optimizer.step(), CSynthesisOptimizer::kGoOn);

    // Seven parameters allow no failed coordinate (7 / 20 = 0): the improving exploration
    // makes a pattern move.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], " Iteration: 1\n");
    EXPECT_EQ(lines[1], "Search steps: 7, Step limit_n: 0, current step: 1.000000\n");
    EXPECT_TRUE(lines[2].startsWith("Steps: 7 + ")) << lines[2].toStdString();
    EXPECT_EQ(optimizer.state(), CSynthesisOptimizer::kGoOn);
}

TEST_F(SynthesisOptimizerTest, FruitlessExplorationHalvesTheSteps)
{
    // A constant misfit means no exploration ever improves, so each step halves the step size,
    // from 1 to 0.5 and then to 0.25. The point stays at its starting gains of 1.
    objective.dConstant = 1.0;
    optimizer.setLimits(1000, 10);
    ASSERT_TRUE(optimizer.init(7));

    optimizer.step();
    optimizer.step();

    EXPECT_TRUE(lines.contains("Step is scaled down: 0.500000\n"));
    EXPECT_TRUE(lines.contains("Step is scaled down: 0.250000\n"));
    EXPECT_EQ(optimizer.point(), std::vector<double>(7, 1.0));
}

TEST_F(SynthesisOptimizerTest, StepReachingBothLimitsLogsBothAndStops)
{
    objective.vecOptimum = {2.0};
    optimizer.setLimits(1000, 1000);
    ASSERT_TRUE(optimizer.init(7));
    // One step under loose limits; the limits are then tightened and the clock moved so that the
    // next step meets both limits at once.
    optimizer.step();
    optimizer.setLimits(5, 2);
    nClock += 5;
    lines.clear();

    EXPECT_EQ(optimizer.step(), CSynthesisOptimizer::kStop);

    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], "stop by time limit\n");
    EXPECT_EQ(lines.back(), "stop by iteration limit\n");
    // step() returns kStop while state() still reads kGoOn, so a caller must go by the return
    // value to learn that the search has ended. The elapsed 5 s is the 1005 − 1000 the test added
    // to the clock.
    EXPECT_EQ(optimizer.state(), CSynthesisOptimizer::kGoOn);
    EXPECT_EQ(optimizer.elapsedSeconds(), 5u);
}

TEST_F(SynthesisOptimizerTest, LimitsEndTheSearchOneAtATime)
{
    struct Case {
        const char* szName;
        unsigned uTimeLimit;
        unsigned uIterationLimit;
        int nSecondsPerStep;
        int nStepsMade;
        const char* szLastLine;
    };
    const Case cases[] = {
        {"iteration limit", 1000, 3, 0, 3, "stop by iteration limit\n"},
        // The time runs from the first step: 0, 4, 8, 12 s.
        {"time limit", 10, 1000, 4, 4, "stop by time limit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTestObjective fresh;
        fresh.vecOptimum = {3.0};
        CSynthesisOptimizer search(fresh);
        std::int64_t nNow = 0;
        QStringList log;
        search.setClock([&nNow] { return nNow; });
        search.setLogCallback([&log](const QString& strLine) { log << strLine; });
        search.setLimits(c.uTimeLimit, c.uIterationLimit);
        ASSERT_TRUE(search.init(7));

        int nSteps = 0;
        char cResult = CSynthesisOptimizer::kGoOn;
        // The guard of 100 steps keeps a broken stop from hanging the test.
        while (cResult != CSynthesisOptimizer::kStop && nSteps < 100) {
            nNow += c.nSecondsPerStep;
            cResult = search.step();
            ++nSteps;
        }

        EXPECT_EQ(nSteps, c.nStepsMade);
        EXPECT_EQ(log.back(), c.szLastLine);
        // Each limit message must appear once, so a stop is never logged twice.
        EXPECT_EQ(log.count(c.szLastLine), 1);
    }
}

TEST_F(SynthesisOptimizerTest, InitWithoutMemoryLogsAndLeavesNothingToStep)
{
    // Both 0 and one parameter above kMaxParamCount must fail as if memory had run out.
    for (unsigned uCount : {0u, CSynthesisOptimizer::kMaxParamCount + 1}) {
        SCOPED_TRACE(uCount);
        lines.clear();
        const int nEvaluations = objective.nEvaluations;

        EXPECT_FALSE(optimizer.init(uCount));

        EXPECT_EQ(lines, QStringList{"out of memory!\n"});
        EXPECT_FALSE(optimizer.isReady());
        EXPECT_EQ(optimizer.step(), CSynthesisOptimizer::kStop);
        // After a failed init the step must not call the objective at all.
        EXPECT_EQ(objective.nEvaluations, nEvaluations);
    }
}

TEST_F(SynthesisOptimizerTest, IterationsCountOverEveryInit)
{
    objective.vecOptimum = {2.0};
    optimizer.setLimits(1000, 100);
    ASSERT_TRUE(optimizer.init(7));
    optimizer.step();
    optimizer.step();

    // A second init does not reset the iteration count: two steps at 7 parameters and one at 15
    // give iteration 3.
    ASSERT_TRUE(optimizer.init(15));
    optimizer.step();

    EXPECT_EQ(optimizer.iteration(), 3);
    EXPECT_EQ(lines.filter("Iteration:").back(), " Iteration: 3\n");
    EXPECT_EQ(objective.nLastParamCount, 15);
}

} // namespace
