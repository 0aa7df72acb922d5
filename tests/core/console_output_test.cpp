/*
 * Tests the process-wide console queue behind consoleWrite and consolePrintf. Texts written with
 * no sink, while a CConsoleHold is alive, or while older texts still wait are queued in order;
 * flushPendingConsoleMessages hands the queue to the sink set with setConsoleSink, and once
 * nothing waits a write reaches the sink at once. The fixture drains the queue around every test
 * so no text or sink carries over. The remaining cases cover printf decoding, number format,
 * truncation, a sink that writes, and several writing threads.
 */
#include "core/console_output.h"
#include "core/console_hold.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

inline namespace console_output_test {

// The console is process-wide: every test starts and ends with no sink and no waiting text.
class ConsoleOutput : public ::testing::Test {
protected:
    void SetUp() override { drain(); }
    void TearDown() override { drain(); }

    // A flush with no sink keeps its texts (see AFlushWithoutASinkKeepsTheTexts), so a throwaway
    // sink is set first; removing it afterwards makes later writes queue again.
    static void drain()
    {
        setConsoleSink([](const QString&) {});
        flushPendingConsoleMessages();
        setConsoleSink({});
    }

    // Installs a sink that keeps what it is given.
    void capture()
    {
        // Writer threads may call the sink in SeveralThreadsWritingLoseNothingAndKeepTheirOrder,
        // so each append takes the mutex that the test also holds when it reads received.
        setConsoleSink([this](const QString& strText) {
            std::lock_guard lock(mutex);
            received.append(strText);
        });
    }

    std::mutex mutex;
    QStringList received;
};

} // namespace

TEST_F(ConsoleOutput, TextsWaitInOrderUntilTheFrameFlushesThem)
{
    // No sink is set yet, so all three texts wait in the queue in the order they were written.
    consoleWrite(QStringLiteral("first\n"));
    consolePrintf("WARNING: second %d\n", 2);
    consoleWrite(QStringLiteral("third"));

    EXPECT_TRUE(hasPendingConsoleMessages());
    EXPECT_EQ(pendingConsoleMessages(),
              QStringList({QStringLiteral("first\n"), QStringLiteral("WARNING: second 2\n"), QStringLiteral("third")}));

    // Setting a sink alone delivers nothing; the flush hands on the three waiting texts, in the
    // order they were written.
    capture();
    flushPendingConsoleMessages();

    EXPECT_EQ(received, QStringList({QStringLiteral("first\n"), QStringLiteral("WARNING: second 2\n"), QStringLiteral("third")}))
        << "the text without a final line feed is handed on unchanged; the pane ends its line";
    EXPECT_FALSE(hasPendingConsoleMessages());
}

TEST_F(ConsoleOutput, WithASinkTextsGoStraightToIt)
{
    // The fixture emptied the queue, so with a sink present this write is delivered without a
    // flush.
    capture();

    consoleWrite(QStringLiteral("direct\n"));

    EXPECT_EQ(received, QStringList(QStringLiteral("direct\n")));
    EXPECT_FALSE(hasPendingConsoleMessages());
}

TEST_F(ConsoleOutput, HeldTextsReachTheSinkInOrderWhenTheLastHoldGoes)
{
    capture();
    {
        const CConsoleHold outer;
        consoleWrite(QStringLiteral("read 1\n"));
        {
            const CConsoleHold inner;
            consoleWrite(QStringLiteral("read 2\n"));
        }
        // Neither the end of the inner hold nor this explicit flush releases the texts while the
        // outer hold lives.
        flushPendingConsoleMessages();
        EXPECT_TRUE(received.isEmpty()) << "an inner hold or a flush does not end the outer hold";
    }
    EXPECT_EQ(received, QStringList({QStringLiteral("read 1\n"), QStringLiteral("read 2\n")}));
    // With no hold left and nothing waiting, the write goes straight to the sink again.
    consoleWrite(QStringLiteral("after\n"));
    EXPECT_EQ(received.back(), QStringLiteral("after\n"));
    EXPECT_FALSE(hasPendingConsoleMessages());
}

TEST_F(ConsoleOutput, AFlushWithoutASinkKeepsTheTexts)
{
    consoleWrite(QStringLiteral("kept\n"));

    flushPendingConsoleMessages();

    EXPECT_EQ(pendingConsoleMessages(), QStringList(QStringLiteral("kept\n")));
}

TEST_F(ConsoleOutput, TextsAfterTheSinkIsRemovedWaitAgain)
{
    capture();
    // Removing the sink sends later writes back to the queue; nothing reaches the old sink.
    setConsoleSink({});

    consoleWrite(QStringLiteral("after\n"));

    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(pendingConsoleMessages(), QStringList(QStringLiteral("after\n")));
}

TEST_F(ConsoleOutput, PrintfTextIsWindows1251)
{
    capture();

    // "ВНИМАНИЕ : " in Windows-1251, then a Windows-1251 argument.
    consolePrintf("\xC2\xCD\xC8\xCC\xC0\xCD\xC8\xC5 : %s\n", "\xF4\xE0\xE9\xEB");

    // One consolePrintf call gives exactly one text, whose Windows-1251 bytes, format and argument
    // alike, come out as Unicode.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], QString::fromUtf16(u"ВНИМАНИЕ : файл\n"));
}

TEST_F(ConsoleOutput, PrintfNumbersHaveADecimalPoint)
{
    capture();

    // "%g" of 0.5 prints "0.5", "%.2f" rounds 12.345 to "12.35" with a point as separator, and
    // "%%" gives one percent sign.
    consolePrintf("%g %.2f%%\n", 0.5, 12.345);

    EXPECT_EQ(received, QStringList(QStringLiteral("0.5 12.35%\n")));
}

TEST_F(ConsoleOutput, PrintfCutsALongTextAtTheBufferSize)
{
    capture();
    // 5000 characters exceed kConsolePrintfMaxBytes, so the text is cut to exactly that size; the
    // final line feed is lost, which is why the text still ends in 'x'.
    const std::string strLong(5000, 'x');

    consolePrintf("ERROR: %s\n", strLong.c_str());

    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].size(), kConsolePrintfMaxBytes);
    EXPECT_TRUE(received[0].startsWith(QStringLiteral("ERROR: xxx")));
    EXPECT_TRUE(received[0].endsWith(u'x'));
}

TEST_F(ConsoleOutput, ASinkMayWriteItselfWithoutDeadlock)
{
    QStringList seen;
    // The sink writes from inside its own call; the nested text must still arrive, after the outer
    // one and with no flush.
    setConsoleSink([&seen](const QString& strText) {
        seen.append(strText);
        if (strText == QStringLiteral("outer\n"))
            consoleWrite(QStringLiteral("inner\n"));
    });

    consoleWrite(QStringLiteral("outer\n"));
    setConsoleSink({});

    EXPECT_EQ(seen, QStringList({QStringLiteral("outer\n"), QStringLiteral("inner\n")}));
}

TEST_F(ConsoleOutput, TextsWrittenBeforeTheFirstFlushStayAheadOfLaterOnes)
{
    consoleWrite(QStringLiteral("at start-up\n"));
    capture();

    // A sink exists, but the start-up text still waits, so this write queues behind it instead of
    // overtaking it.
    consoleWrite(QStringLiteral("after the frame exists\n"));
    EXPECT_TRUE(received.isEmpty());
    flushPendingConsoleMessages();
    consoleWrite(QStringLiteral("later\n"));

    EXPECT_EQ(received, QStringList({QStringLiteral("at start-up\n"), QStringLiteral("after the frame exists\n"),
                                     QStringLiteral("later\n")}));
}

TEST_F(ConsoleOutput, SeveralThreadsWritingLoseNothingAndKeepTheirOrder)
{
    constexpr int kThreads = 4;
    constexpr int kMessages = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // Four threads each write 300 numbered texts "t:i", even i by consolePrintf and odd i by
        // consoleWrite, so both paths race.
        writers.emplace_back([t] {
            for (int i = 0; i < kMessages; ++i) {
                if (i % 2 == 0)
                    consolePrintf("%d:%d\n", t, i);
                else
                    consoleWrite(QStringLiteral("%1:%2\n").arg(t).arg(i));
            }
        });
    }
    // Meanwhile the frame appears and flushes what waited.
    capture();
    // The first flush runs while writers are still busy; texts queued after it are sent directly
    // or collected by the second flush after the joins.
    flushPendingConsoleMessages();
    for (std::thread& writer : writers)
        writer.join();
    flushPendingConsoleMessages();

    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), kThreads * kMessages);
    // Threads may interleave, but each thread's texts must arrive as 0, 1, 2 ... 299; nextOfThread
    // holds the index expected next for each thread.
    std::vector<int> nextOfThread(kThreads, 0);
    for (const QString& strText : std::as_const(received)) {
        const QStringList parts = strText.trimmed().split(u':');
        ASSERT_EQ(parts.size(), 2) << strText.toStdString();
        const int nThread = parts[0].toInt();
        ASSERT_GE(nThread, 0);
        ASSERT_LT(nThread, kThreads);
        EXPECT_EQ(parts[1].toInt(), nextOfThread[nThread]) << "thread " << nThread;
        nextOfThread[nThread] = parts[1].toInt() + 1;
    }
}
