/*
 * Tests drive a synthesis session whose runs go on a worker thread: start checks the problem and
 * either returns a refusal text or begins a run, continueRun adds further runs to the same
 * synthesis, and stop, destruction and reset end or discard it. RunWaiter installs the session's
 * two hooks, one called after every step and one when a run ends. The test thread blocks on it
 * until a given number of runs has ended, then calls join before it reads the totals, the snapshot
 * or the captured console log. A clock passed to the constructor lets one test fix the elapsed
 * time the session records.
 */
#include "generation/synthesis_session.h"

#include "support/console_capture.h"
#include "support/number_compare.h"
#include "support/unit_tables_scope.h"
#include "core/settings.h"
#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

// 2.56 s at 100 samples per second: a band of 1 to 20 Hz fits it.
CAccelerogramPrototype tinyPrototype()
{
    // 256 samples at 0.01 s; the times are appended next to the samples as each one is written.
    CAccelerogramPrototype prototype;
    prototype.strName = QStringLiteral("P");
    prototype.allocate(256, 0.01f);
    for (int i = 0; i < prototype.count(); ++i) {
        const double t = i * 0.01;
        // A 3 Hz sine plus an 11 Hz sine at half amplitude with a 1 rad phase, so the prototype
        // has content inside the 1 to 20 Hz band of the targets.
        prototype.vecSamples[static_cast<std::size_t>(i)] =
            static_cast<float>(std::sin(2 * M_PI * 3 * t) + 0.5 * std::sin(2 * M_PI * 11 * t + 1.0));
        prototype.vecTimes.push_back(static_cast<float>(t));
    }
    return prototype;
}

// One acceleration spectrum of five points at 5 % damping; fFirstFrequency moves only its lowest
// point, so a test can push the band below what the prototype covers, as the refusal test does
// with 0.1 Hz.
SynthesisCurveSet tinyTargets(float fFirstFrequency = 1.0f)
{
    SynthesisCurve curve;
    curve.vecX = {fFirstFrequency, 2.0f, 5.0f, 10.0f, 20.0f};
    curve.vecY = {0.5f, 0.8f, 1.2f, 1.0f, 0.6f};
    curve.fDamping = 5.0f;
    curve.strName = QStringLiteral("T");
    return {curve};
}

// Waits for the end of each run the session reports.
class RunWaiter {
public:
    // afterStep, when given, runs on the worker after every step.
    explicit RunWaiter(CSynthesisSession& session, std::function<void()> afterStep = {})
    {
        // The step hook counts steps and the end hook records how each run ended, in the order the
        // runs end; both capture this.
        session.setHooks(
            [this, afterStep](const SynthesisProgress&) {
                // afterStep runs before the lock is taken, so it can move the test's clock before
                // the step is counted and the waiting thread wakes.
                if (afterStep)
                    afterStep();
                // The mutex guards nSteps and vecEnds, which the worker writes and the test thread
                // reads; notify_all wakes any wait in progress.
                const std::lock_guard<std::mutex> lock(mutex);
                ++nSteps;
                condition.notify_all();
            },
            [this](SynthesisRunEnd eEnd) {
                const std::lock_guard<std::mutex> lock(mutex);
                vecEnds.push_back(eEnd);
                condition.notify_all();
            });
    }
    // Blocks until at least nRuns runs have ended and returns how the nRuns-th one ended, counting
    // from 1; an end recorded before the call is seen at once.
    SynthesisRunEnd waitForEnd(std::size_t nRuns)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate form also covers spurious wakeups.
        condition.wait(lock, [&] { return vecEnds.size() >= nRuns; });
        return vecEnds[nRuns - 1];
    }
    void waitForStep()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns once the first step has been reported; later calls return at once.
        condition.wait(lock, [&] { return nSteps > 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    int nSteps = 0;
    std::vector<SynthesisRunEnd> vecEnds;
};

} // namespace

TEST(SynthesisSession, RefusesAProblemTheEngineCannotRunAndNamesTheBand)
{
    setInterfaceLanguage(kLanguageEnglish);
    CSynthesisSession session;

    // The last two arguments are a time limit in seconds and a step limit, as the time-limit test
    // below shows; a band reaching down to 0.1 Hz is refused before any run starts.
    const QString strRefusal = session.start(tinyPrototype(), tinyTargets(0.1f), 10, 3);

    EXPECT_FALSE(strRefusal.isEmpty());
    EXPECT_TRUE(strRefusal.contains(QStringLiteral("Hz"))) << strRefusal.toStdString();
    EXPECT_FALSE(session.hasSynthesis());
    EXPECT_FALSE(session.isRunning());
}

TEST(SynthesisSession, RunPublishesResultsAndResidualAndContinueCountsOn)
{
    testsupport::ConsoleCapture console;
    CSynthesisSession session;
    RunWaiter waiter(session);

    ASSERT_TRUE(session.start(tinyPrototype(), tinyTargets(), 600, 3).isEmpty());
    EXPECT_EQ(waiter.waitForEnd(1), SynthesisRunEnd::Limit);
    // Joining after the end hook makes sure the worker has finished before totals and the snapshot
    // are read.
    session.join();

    EXPECT_EQ(session.totalSteps(), 3);
    SynthesisSnapshot snapshot = session.snapshot();
    ASSERT_EQ(snapshot.results.size(), 1u);
    // The result is given at the target's own frequencies.
    EXPECT_EQ(snapshot.results[0].vecX, tinyTargets()[0].vecX);
    EXPECT_EQ(snapshot.vecOutput.size(), 256u);
    EXPECT_EQ(snapshot.vecResidualValues.size(), 3u);
    // The taper leaves the ends at zero.
    EXPECT_EQ(snapshot.vecOutput.front(), 0.0f);

    // A continued run adds its steps to the same synthesis: 3 + 2 = 5 steps, and one residual per
    // step.
    session.continueRun(600, 2);
    EXPECT_EQ(waiter.waitForEnd(2), SynthesisRunEnd::Limit);
    session.join();

    EXPECT_EQ(session.totalSteps(), 5);
    snapshot = session.snapshot();
    EXPECT_EQ(snapshot.vecResidualValues.size(), 5u);
    EXPECT_TRUE(console.contains("stop by iteration limit"));
    // The log lines reach the console in the order written.
    EXPECT_LT(console.position(" Iteration: 1\n"), console.position(" Iteration: 2\n"));
}

TEST(SynthesisSession, ResidualTimeAxisCountsOnOverEveryRunOnTheSessionsClock)
{
    testsupport::ConsoleCapture console;
    // The session's clock in tenths of a second; the test moves it on by 0.6 s after each step.
    std::atomic<int> nTenths{0};
    // The session reads its clock, in seconds, from this callable; here it reads the counter that
    // the worker's afterStep moves on.
    CSynthesisSession session([&nTenths] { return nTenths.load() / 10.0; });
    RunWaiter waiter(session, [&nTenths] { nTenths += 6; });

    ASSERT_TRUE(session.start(tinyPrototype(), tinyTargets(), 600, 3).isEmpty());
    ASSERT_EQ(waiter.waitForEnd(1), SynthesisRunEnd::Limit);
    session.join();
    // Three steps move the clock to 1.8 s, and totalSeconds reports whole seconds, 1.
    EXPECT_EQ(session.totalSeconds(), 1);  // 1.8 s
    session.continueRun(600, 3);
    ASSERT_EQ(waiter.waitForEnd(2), SynthesisRunEnd::Limit);
    session.join();
    // A third run ends by its time limit of 2 s on the same clock: its fifth step ends 2.4 s in.
    session.continueRun(2, 65000);
    ASSERT_EQ(waiter.waitForEnd(3), SynthesisRunEnd::Limit);
    session.join();

    // 3 + 3 + 5 steps; the clock ends at 11 × 0.6 = 6.6 s, reported as 6.
    EXPECT_EQ(session.totalSteps(), 11);
    EXPECT_EQ(session.totalSeconds(), 6);  // 6.6 s
    const SynthesisSnapshot snapshot = session.snapshot();
    // Each residual is stamped with the clock as it stands before that step's own afterStep moves
    // it on, so step k sits at 0.6 × (k − 1) s, with no gap between runs.
    const std::vector<double> vecExpected = {0.0, 0.6, 1.2, 1.8, 2.4, 3.0, 3.6, 4.2, 4.8, 5.4, 6.0};
    EXPECT_TRUE(testsupport::allNear(snapshot.vecResidualSeconds, vecExpected, 1e-6, 1e-6));
    EXPECT_EQ(snapshot.vecResidualValues.size(), vecExpected.size());
    EXPECT_TRUE(console.contains("stop by time limit"));
}

TEST(SynthesisSession, StopEndsTheRunAfterTheStepInProgress)
{
    testsupport::ConsoleCapture console;
    CSynthesisSession session;
    RunWaiter waiter(session);
    // Limits of 65000 s and 65000 steps mean only stop can end this run; waiting for one step
    // first ensures a synthesis exists when it stops.
    ASSERT_TRUE(session.start(tinyPrototype(), tinyTargets(), 65000, 65000).isEmpty());
    waiter.waitForStep();

    // The run ends after the step in progress and reports Stopped.
    session.stop();

    EXPECT_EQ(waiter.waitForEnd(1), SynthesisRunEnd::Stopped);
    session.join();
    EXPECT_FALSE(session.isRunning());
    // Fewer steps than the limit shows that stop, not the limit, ended the run.
    EXPECT_LT(session.totalSteps(), 65000);
    EXPECT_TRUE(session.hasSynthesis());
}

TEST(SynthesisSession, GoesWhileRunningOnlyOnceItsRunHasEnded)
{
    testsupport::ConsoleCapture console;
    auto pSession = std::make_unique<CSynthesisSession>();
    std::atomic<int> nFinished{0};
    std::atomic<SynthesisRunEnd> eEnd{SynthesisRunEnd::Limit};
    // Only an end hook is set; it captures the counters by reference, and they still exist when
    // the session is reset below.
    pSession->setHooks({}, [&](SynthesisRunEnd eRunEnd) {
        eEnd = eRunEnd;
        ++nFinished;
    });
    ASSERT_TRUE(pSession->start(tinyPrototype(), tinyTargets(), 65000, 65000).isEmpty());

    pSession.reset();

    // Checked right after reset: destroying the session waits until the running run has ended and
    // its end hook has fired once with Stopped.
    EXPECT_EQ(nFinished.load(), 1);
    EXPECT_EQ(eEnd.load(), SynthesisRunEnd::Stopped);
}

TEST(SynthesisSession, ResetForgetsTheSynthesis)
{
    testsupport::ConsoleCapture console;
    CSynthesisSession session;
    RunWaiter waiter(session);
    ASSERT_TRUE(session.start(tinyPrototype(), tinyTargets(), 600, 1).isEmpty());
    waiter.waitForEnd(1);

    // reset is called after the end hook without join; afterwards the steps, results and targets
    // are all gone.
    session.reset();

    EXPECT_FALSE(session.hasSynthesis());
    EXPECT_EQ(session.totalSteps(), 0);
    EXPECT_TRUE(session.snapshot().results.empty());
    EXPECT_TRUE(session.targets().empty());
}

// The misfit the log reports after each step is the residual the window plots: in the unit of
// acceleration shown, named after it.
TEST(SynthesisSession, LoggedResultIsTheResidualInTheShownUnitNamed)
{
    setInterfaceLanguage(kLanguageEnglish);
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    struct LoggedUnitCase {
        int nUnit;
        const char* szUnit;
    };
    // Unit indices 0 and 2 of the acceleration table that UnitTablesScope loads, with the name
    // each is logged under.
    const LoggedUnitCase cases[] = {{0, "m/sec²"}, {2, "g"}};
    for (const LoggedUnitCase& c : cases) {
        SCOPED_TRACE(c.szUnit);
        units.setCurrentUnit(c.nUnit, 0);
        testsupport::ConsoleCapture console;
        CSynthesisSession session;
        RunWaiter waiter(session);
        ASSERT_TRUE(session.start(tinyPrototype(), tinyTargets(), 600, 1).isEmpty());
        waiter.waitForEnd(1);
        session.join();

        const std::string strText = console.text();
        const std::string strLead = "result = ";
        const std::size_t nAt = strText.find(strLead);
        ASSERT_NE(nAt, std::string::npos) << strText;
        std::size_t nDigits = 0;
        // stod reports in nDigits how many characters the number took, so the unit name can be
        // read right after it.
        const double dLogged = std::stod(strText.substr(nAt + strLead.size()), &nDigits);
        const std::string strRest = strText.substr(nAt + strLead.size() + nDigits);
        EXPECT_EQ(strRest.substr(0, strRest.find('\n')), std::string(" ") + c.szUnit);
        const std::vector<float> vecResidual = session.snapshot().vecResidualValues;
        ASSERT_EQ(vecResidual.size(), 1u);
        // The snapshot's residual times the shown unit's factor must equal the logged number.
        const double dShown = vecResidual[0] * units.acceleration().factorAt(c.nUnit);
        EXPECT_TRUE(testsupport::isNear(dLogged, dShown, 1e-5, 1e-6)) << strText;
    }
}
