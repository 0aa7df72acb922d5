/*
 * Tests currentProcessStamp, processStartTime and isProcessRunning. Together they tell whether the
 * process named by a ProcessStamp, an id plus a start time, is still alive. The start time guards
 * against a reused id: a stamp with a known start time matches only when both the id and the start
 * time agree, and a start time of 0 checks the id alone.
 */
#include "platform/process_check.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

TEST(ProcessCheck, ThisProcessRuns)
{
    const ProcessStamp self = currentProcessStamp();

    EXPECT_EQ(self.nPid, ::getpid());
    EXPECT_NE(self.uStartTime, 0u);
    EXPECT_TRUE(isProcessRunning(self));
    EXPECT_TRUE(isProcessRunning({self.nPid, 0})) << "an unknown start time checks the id only";
}

TEST(ProcessCheck, AReusedIdWithAnotherStartTimeIsNotTheOldProcess)
{
    const ProcessStamp self = currentProcessStamp();

    // The current id with a start time one tick off stands in for an id that another process has
    // reused since.
    EXPECT_FALSE(isProcessRunning({self.nPid, self.uStartTime + 1}));
}

TEST(ProcessCheck, AFinishedProcessDoesNotRun)
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 nPid = child.processId();
    // The start time is read while the child is still running, before waitForFinished.
    const quint64 uStart = processStartTime(nPid);
    ASSERT_TRUE(child.waitForFinished());

    EXPECT_FALSE(isProcessRunning({nPid, uStart}));
}

TEST(ProcessCheck, AnEndedChildNotYetReapedDoesNotRun)
{
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
        ::_exit(0);
    // Waits for the end without collecting the exit status: the child stays a zombie, which
    // kill(pid, 0) still reaches and whose /proc entry keeps its start time.
    siginfo_t info{};
    const int nWait = ::waitid(P_PID, static_cast<id_t>(nChild), &info, WEXITED | WNOWAIT);
    const quint64 uStart = processStartTime(nChild);
    const bool bRunningWithStart = isProcessRunning({nChild, uStart});
    const bool bRunningIdOnly = isProcessRunning({nChild, 0});
    ::waitpid(nChild, nullptr, 0);

    // The checks come after waitpid, so the zombie is always reaped. A failing ASSERT placed
    // before the waitpid would return early and leave the zombie behind.
    ASSERT_EQ(nWait, 0);
    EXPECT_NE(uStart, 0u) << "a zombie keeps its start time";
    EXPECT_FALSE(bRunningWithStart);
    EXPECT_FALSE(bRunningIdOnly);
}

TEST(ProcessCheck, IdsThatAddressGroupsOrNothingNeverRun)
{
    // 0 and negative ids address process groups or every process in kill(), and 2^40 is beyond the
    // range of pid_t. None of them may be reported as running, and none has a start time.
    for (const qint64 nPid : {qint64(0), qint64(-1), qint64(-12345), qint64(1) << 40}) {
        SCOPED_TRACE(nPid);
        EXPECT_FALSE(isProcessRunning({nPid, 0}));
        EXPECT_EQ(processStartTime(nPid), 0u);
    }
}
