/*
 * Tests CWorkTeam::run(nTasks, nThreads, task), which calls task once for each index from 0 to
 * nTasks - 1. The tests check several things: every index runs exactly once for any mix of task
 * and thread counts, and a thread count of one or less leaves the caller to run the tasks alone
 * and in order. They also check that one team serves several calling threads at once, and that a
 * loop still finishes when every worker is busy in another loop.
 */
#include "platform/oscresp/work_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(WorkTeam, RunsEveryTaskExactlyOnce)
{
    struct Case
    {
        const char* szName;
        int nTasks;
        int nThreads;
    };
    const Case cases[] = {
        {"no task", 0, 4},
        {"one task on many threads", 1, 8},
        {"caller alone", 50, 1},
        {"thread count zero is the caller alone", 50, 0},
        {"negative thread count is the caller alone", 50, -3},
        {"more threads than tasks", 3, 16},
        {"many tasks", 1000, 8},
    };
    // One team is reused across all cases, so whatever one run leaves behind must not change the
    // next case's result.
    CWorkTeam team;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // There is one atomic counter per index because tasks may run on several threads at once;
        // a count of 2 would show an index handed out twice, and 0 one that was skipped.
        std::vector<std::atomic<int>> vecCalls(static_cast<std::size_t>(c.nTasks));
        team.run(c.nTasks, c.nThreads, [&](int i) { vecCalls[static_cast<std::size_t>(i)].fetch_add(1); });
        for (int i = 0; i < c.nTasks; ++i)
            EXPECT_EQ(vecCalls[static_cast<std::size_t>(i)].load(), 1) << "task " << i;
    }
}

TEST(WorkTeam, OnTheCallerAloneTasksRunInOrder)
{
    CWorkTeam team;
    std::vector<int> vecOrder;
    // The vector is pushed to without a lock, which only works because with one thread every task
    // runs on the caller.
    team.run(5, 1, [&](int i) { vecOrder.push_back(i); });
    EXPECT_EQ(vecOrder, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WorkTeam, LoopsFromSeveralThreadsAtOnceEachRunAllTheirTasks)
{
    CWorkTeam team;
    constexpr int kCallers = 4;
    constexpr int kTasks = 300;
    // Each caller has its own counter vector and runs 20 rounds, so every counter must end at
    // exactly 20.
    std::vector<std::vector<std::atomic<int>>> vecCalls;
    for (int c = 0; c < kCallers; ++c)
        vecCalls.emplace_back(kTasks);
    std::vector<std::thread> vecCallers;
    for (int c = 0; c < kCallers; ++c)
        vecCallers.emplace_back([&, c] {
            for (int nRound = 0; nRound < 20; ++nRound)
                team.run(kTasks, 3, [&](int i) { vecCalls[c][static_cast<std::size_t>(i)].fetch_add(1); });
        });
    for (std::thread& caller : vecCallers)
        caller.join();
    for (int c = 0; c < kCallers; ++c)
        for (int i = 0; i < kTasks; ++i)
            ASSERT_EQ(vecCalls[c][static_cast<std::size_t>(i)].load(), 20) << "caller " << c << " task " << i;
}

// The property that keeps a busy machine from stalling a loop: a caller never waits for a
// worker that has not begun one of its tasks. Here every worker is held inside another
// loop's task; the second loop must still finish, on its caller alone.
TEST(WorkTeam, LoopFinishesWhileEveryWorkerIsHeldElsewhere)
{
    CWorkTeam team;
    constexpr int kThreads = 4;
    std::atomic<int> nHeld{0};
    std::atomic<bool> bRelease{false};
    // This thread starts a loop of kThreads tasks, each of which spins until bRelease is set, so
    // those tasks keep the team's threads busy.
    std::thread blocker([&] {
        team.run(kThreads, kThreads, [&](int) {
            nHeld.fetch_add(1);
            while (!bRelease.load())
                std::this_thread::yield();
        });
    });
    // The second loop starts only after all kThreads tasks have begun, so no thread taken by them
    // is free to help it.
    while (nHeld.load() < kThreads)
        std::this_thread::yield();

    std::atomic<int> nDone{0};
    team.run(100, kThreads, [&](int) { nDone.fetch_add(1); });
    EXPECT_EQ(nDone.load(), 100);

    // Release happens only after the check. If the second run waited for a held worker, the test
    // would hang here rather than fail.
    bRelease.store(true);
    blocker.join();
}
