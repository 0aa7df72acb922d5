/*
 * Tests of the autosave timer that installAutosaveCommands puts on a main frame, run with a
 * "minute" shortened to tens or thousands of milliseconds. The fixture gives each test a profile
 * in a temporary folder, fresh settings and a backup store, and install() stores an interval
 * before the timer is set up, so the timer starts from the stored value. The tests check how
 * command ids map to minutes and check marks, how choosing a command restarts or stops the timer,
 * and whether a tick writes a backup, also while the frame is busy or closed.
 */
#include "app/autosave_timer.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "platform/profile_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace {

// One "minute" of the timer lasts this many milliseconds in these tests.
constexpr int kShortMinuteMs = 40;
// A "minute" long enough that no tick comes while a test looks at the period.
constexpr int kLongMinuteMs = 2000;

class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(folder.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        // The store lives in its own subfolder of the temporary folder, and its process check
        // reports every stamp as alive.
        CBackupManager::Setup setup;
        setup.strFolder = folder.filePath(QStringLiteral("store"));
        setup.ownProcess = ProcessStamp{4242, 77};
        setup.isAlive = [](const ProcessStamp&) { return true; };
        store = std::make_unique<CBackupManager>(setup);
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->create());
    }

    void TearDown() override
    {
        frame.reset();
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    // The interval is stored first because the timer reads it when installed; with 5 stored
    // minutes and 2000 ms per minute the period is 10000 ms.
    CAutosaveTimer& install(int nStoredMinutes, int nMillisecondsPerMinute)
    {
        CSettings::instance().setAutoBackupTimeout(nStoredMinutes);
        return installAutosaveCommands(*frame, store.get(), nMillisecondsPerMinute);
    }

    // Reloads the store from disk before counting, so backups written by a tick since the last
    // load are counted.
    int backupsInStore()
    {
        EXPECT_TRUE(store->load());
        return static_cast<int>(store->entries().size());
    }

    // Runs the event loop until done() holds or nMs passed; the result of done() at the end.
    static bool processEventsUntil(const std::function<bool()>& done, int nMs)
    {
        QDeadlineTimer deadline(nMs);
        while (!done() && !deadline.hasExpired()) {
            // Each pass handles events for at most 10 ms and then sleeps 2 ms, so waiting does not
            // spin the processor.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // done() is asked once more after the deadline, so a backup that arrives on the last pass
        // still counts.
        return done();
    }

    QTemporaryDir folder;
    std::unique_ptr<CBackupManager> store;
    std::unique_ptr<CMainFrame> frame;
    // The fixture's own document; only tests that call setDocument give it to the frame.
    CTremorDoc doc;
};

TEST_F(AutosaveTest, IntervalCommandsStandForTheirMinutes)
{
    struct Case {
        unsigned nId;
        int nMinutes;
    };
    // Ids just outside kAutosaveFirst..kAutosaveLast map to -1, and the Never command maps to 0
    // minutes.
    const Case cases[] = {
        {cmd::kAutosaveFirst - 1, -1},  {cmd::kAutosaveNever, 0},      {cmd::kAutosave1Minute, 1},
        {cmd::kAutosave2Minutes, 2},    {cmd::kAutosave3Minutes, 3},   {cmd::kAutosave5Minutes, 5},
        {cmd::kAutosave10Minutes, 10},  {cmd::kAutosave30Minutes, 30}, {cmd::kAutosaveLast + 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(CAutosaveTimer::minutesOfCommand(c.nId), c.nMinutes);
    }
}

TEST_F(AutosaveTest, CheckMarkFollowsTheStoredInterval)
{
    install(5, kLongMinuteMs);
    struct Case {
        const char* szName;
        int nStored;
        unsigned nChecked; // 0: none
    };
    const Case cases[] = {
        {"default five minutes", 5, cmd::kAutosave5Minutes},
        {"off", 0, cmd::kAutosaveNever},
        {"thirty", 30, cmd::kAutosave30Minutes},
        {"four minutes is offered by no command", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().setAutoBackupTimeout(c.nStored);
        // Every autosave command stays enabled, and at most the one whose minutes equal the stored
        // value is checked; a stored 4 checks none.
        for (unsigned nId = cmd::kAutosaveFirst; nId <= cmd::kAutosaveLast; ++nId) {
            const CommandState state = frame->router().stateOf(nId);
            EXPECT_TRUE(state.bEnabled);
            EXPECT_EQ(state.bChecked, nId == c.nChecked) << nId;
        }
    }
}

TEST_F(AutosaveTest, StartsWithTheStoredIntervalAndNotWhenItIsZero)
{
    struct Case {
        int nStored;
        int nMinuteMs;
        bool bActive;
        int nPeriodMs;
    };
    const Case cases[] = {
        {0, kLongMinuteMs, false, 0},
        {-3, kLongMinuteMs, false, 0},
        {5, kLongMinuteMs, true, 5 * kLongMinuteMs},
        {2, kLongMinuteMs, true, 2 * kLongMinuteMs},
        // A hand-edited profile: 50000 real minutes overflow an int of milliseconds.
        {50000, CAutosaveTimer::kMillisecondsPerMinute, true, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        // A fresh frame for each case, so no timer from an earlier case is left running.
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->create());
        const CAutosaveTimer& timer = install(c.nStored, c.nMinuteMs);
        EXPECT_EQ(timer.isActive(), c.bActive);
        EXPECT_EQ(timer.periodMs(), c.nPeriodMs);
    }
}

TEST_F(AutosaveTest, ChoosingAnotherIntervalRestartsTheTimerWithItsPeriod)
{
    const CAutosaveTimer& timer = install(5, kLongMinuteMs);
    // The 300 ms wait lets a restart be seen: a period that runs on has at most 9750 ms left.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The interval already stored: the period runs on.
    ASSERT_TRUE(frame->runCommand(cmd::kAutosave5Minutes));
    EXPECT_LE(timer.remainingMs(), 5 * kLongMinuteMs - 250);

    ASSERT_TRUE(frame->runCommand(cmd::kAutosave10Minutes));
    EXPECT_EQ(CSettings::instance().autoBackupTimeout(), 10);
    EXPECT_EQ(timer.periodMs(), 10 * kLongMinuteMs);
    // A restart leaves nearly the whole new period of 20000 ms.
    EXPECT_GT(timer.remainingMs(), 10 * kLongMinuteMs - 250) << "the next tick is a whole period after the choice";
}

TEST_F(AutosaveTest, ChoosingNeverStopsTheTimerAndAnIntervalStartsItAgain)
{
    const CAutosaveTimer& timer = install(5, kLongMinuteMs);
    ASSERT_TRUE(frame->runCommand(cmd::kAutosaveNever));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(CSettings::instance().autoBackupTimeout(), 0);

    ASSERT_TRUE(frame->runCommand(cmd::kAutosave1Minute));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.periodMs(), kLongMinuteMs);
}

TEST_F(AutosaveTest, TickWritesTheDocumentToTheBackupStore)
{
    frame->setDocument(&doc);
    // One stored minute of 40 ms, so a tick comes quickly; the wait allows up to 5 s.
    install(1, kShortMinuteMs);
    ASSERT_TRUE(processEventsUntil([this] { return !doc.strBackupPath.isEmpty(); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(doc.strBackupPath));
    EXPECT_TRUE(doc.strBackupPath.startsWith(store->backupFolder()));
    EXPECT_EQ(backupsInStore(), 1);
}

TEST_F(AutosaveTest, NoBackupWhileOffOrWhileTheFrameIsBusy)
{
    frame->setDocument(&doc);
    const CAutosaveTimer& timer = install(0, kShortMinuteMs);
    // Stored 0: five short minutes (200 ms) pass with no tick.
    EXPECT_FALSE(processEventsUntil([this] { return !doc.strBackupPath.isEmpty(); }, 5 * kShortMinuteMs));

    // While the frame is busy, a tick writes nothing; once busy is cleared, a later tick writes
    // the backup.
    frame->setBusy(true);
    ASSERT_TRUE(frame->runCommand(cmd::kAutosave1Minute));
    ASSERT_TRUE(timer.isActive());
    EXPECT_FALSE(processEventsUntil([this] { return !doc.strBackupPath.isEmpty(); }, 5 * kShortMinuteMs));
    EXPECT_EQ(backupsInStore(), 0);

    frame->setBusy(false);
    EXPECT_TRUE(processEventsUntil([this] { return !doc.strBackupPath.isEmpty(); }, 5000));
}

TEST_F(AutosaveTest, ClosingTheFrameStopsTheTimer)
{
    const CAutosaveTimer& timer = install(5, kLongMinuteMs);
    ASSERT_TRUE(timer.isActive());
    frame->close();
    EXPECT_FALSE(timer.isActive());
}

} // namespace
