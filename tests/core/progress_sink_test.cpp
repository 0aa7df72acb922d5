/*
 * Checks the ProgressSink contract. progressSteps turns a fraction into thousandths, clamped to
 * 0..1000, and gives -1 for NaN. Work written like runSteps polls isCancelled before each step and
 * stops there. A recording sink logs text and progress calls as strings, and reports cancellation
 * either from a chosen poll on or after cancel(). runSteps drives the sink and the tests compare
 * the logged calls. The null sink singleton is checked never to cancel, and one test cancels from
 * a second thread to show that the worker sees the poll turn true.
 */
#include "core/progress_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the calls as text (unless bKeepCalls is false; the progress calls are counted
// always) and answers the cancel poll: cancelled once cancel() was called, or from poll
// number nCancelAtPoll (counted from 0) on.
class CRecordingProgressSink : public ProgressSink {
public:
    // The default -1 never cancels by count; 0 cancels at the very first poll.
    explicit CRecordingProgressSink(int nCancelAtPollFrom = -1) : nCancelAtPoll(nCancelAtPollFrom) {}

    // Set false before a long run: record() still counts progress calls but stores no strings,
    // where otherwise the vector would grow by one per step.
    bool bKeepCalls = true;

    // Progress is logged as its thousandths, so 0.25 becomes "progress 250" and comparisons do not
    // depend on float formatting.
    void setProgress(double dFraction) override { record("progress " + std::to_string(progressSteps(dFraction))); }
    void setText(const QString& strText) override { record("text " + strText.toStdString()); }
    bool isCancelled() const override
    {
        // The counter is a mutable atomic because isCancelled is const and may be polled from a
        // worker thread. fetch_add returns the count before this poll, so with nCancelAtPoll 2,
        // polls 0 and 1 answer false.
        const int nPoll = nPolls.fetch_add(1);
        return bCancelled.load() || (nCancelAtPoll >= 0 && nPoll >= nCancelAtPoll);
    }

    void cancel() { bCancelled.store(true); }
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> taken;
        const std::lock_guard<std::mutex> lock(mutex);
        // Swapping under the lock hands back every call so far and leaves the log empty for the
        // next case.
        taken.swap(calls);
        return taken;
    }
    int progressCount() const { return nProgressCalls.load(); }

private:
    void record(std::string strCall)
    {
        // rfind at position 0 tests only the "progress" prefix. The count is kept even when
        // bKeepCalls is false, and the cross-thread test waits on it.
        if (strCall.rfind("progress", 0) == 0)
            ++nProgressCalls;
        if (!bKeepCalls)
            return;
        const std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(strCall));
    }

    const int nCancelAtPoll;
    mutable std::atomic<int> nPolls{0};
    std::atomic<bool> bCancelled{false};
    std::atomic<int> nProgressCalls{0};
    std::mutex mutex;
    std::vector<std::string> calls;
};

// Work as the sink expects it: nSteps steps, a poll before each and the fraction after it.
// Returns the number of steps done.
int runSteps(ProgressSink& sink, int nSteps)
{
    sink.setText(QStringLiteral("working"));
    for (int i = 0; i < nSteps; ++i) {
        // The poll comes before the step, so a cancel seen at poll i returns i steps done and
        // makes no progress call for step i + 1.
        if (sink.isCancelled())
            return i;
        // i + 1 over nSteps makes the last step report exactly 1.0; for 4 steps the fractions are
        // 0.25, 0.5, 0.75 and 1.0.
        sink.setProgress(static_cast<double>(i + 1) / nSteps);
    }
    return nSteps;
}

TEST(ProgressSteps, FractionsBecomeThousandthsWithinTheRange)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* szName;
        double dFraction;
        int nSteps;
    };
    // 0.1234 gives 123.4, which rounds to 123, and 0.1236 gives 124. Anything outside 0..1,
    // infinities included, clamps to 0 or 1000.
    const Case cases[] = {
        {"start", 0.0, 0},
        {"end", 1.0, 1000},
        {"half", 0.5, 500},
        {"rounded down to the nearest", 0.1234, 123},
        {"rounded up to the nearest", 0.1236, 124},
        {"just above 0", 1e-9, 0},
        {"just below 1", 1.0 - 1e-9, 1000},
        {"below the range", -0.25, 0},
        {"above the range", 1.5, 1000},
        {"minus infinity", -kInfinity, 0},
        {"plus infinity", kInfinity, 1000},
        {"NaN shows nothing", std::nan(""), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(progressSteps(c.dFraction), c.nSteps);
    }
}

TEST(ProgressSink, WorkThatPollsCancelStopsBeforeItsNextStep)
{
    struct Case {
        const char* szName;
        int nCancelAtPoll;
        int nDone;
        std::vector<std::string> calls;
    };
    // With 4 steps, cancel at poll 2 lets polls 0 and 1 pass, so two steps run. Cancel at poll 3
    // stops after three steps. Cancel at poll 0 stops after the text but before any progress call.
    const Case cases[] = {
        {"never cancelled", -1, 4, {"text working", "progress 250", "progress 500", "progress 750", "progress 1000"}},
        {"cancelled at once", 0, 0, {"text working"}},
        {"cancelled after two steps", 2, 2, {"text working", "progress 250", "progress 500"}},
        {"cancelled at the last poll", 3, 3, {"text working", "progress 250", "progress 500", "progress 750"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecordingProgressSink sink(c.nCancelAtPoll);
        EXPECT_EQ(runSteps(sink, 4), c.nDone);
        EXPECT_EQ(sink.takeCalls(), c.calls);
    }
}

TEST(ProgressSink, TheNullSinkIsNeverCancelled)
{
    ProgressSink& sink = CNullProgressSink::instance();
    EXPECT_EQ(runSteps(sink, 1000), 1000);
    EXPECT_FALSE(sink.isCancelled());
}

TEST(ProgressSink, ACancelFromAnotherThreadStopsTheWorker)
{
    // The worker would run for a long while; it stops only because the poll turns true.
    constexpr int kSteps = 200'000'000;
    CRecordingProgressSink sink;
    sink.bKeepCalls = false;
    std::atomic<int> nDone{-1};
    // The worker stores its step count only after runSteps returns; the join below makes it
    // visible before the checks.
    std::thread worker([&sink, &nDone] { nDone.store(runSteps(sink, kSteps)); });
    // Waiting for ten counted progress calls proves the worker is running before cancel. The
    // result must therefore be at least 10, and below kSteps because the poll turned true.
    while (sink.progressCount() < 10)
        std::this_thread::yield();
    sink.cancel();
    worker.join();
    EXPECT_GE(nDone.load(), 10);
    EXPECT_LT(nDone.load(), kSteps);
}

} // namespace
