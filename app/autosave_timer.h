#pragma once
// The main frame's autosave: every N minutes (the setting AutoBackupTimeout; 0 = never) the
// active document is written to the backup store, so that a crash loses at most N minutes of
// work. The ticks come on the user-interface thread between other events, also while a modal
// dialog runs. The interval commands cmd::kAutosaveFirst .. cmd::kAutosaveLast (never, 1, 2, 3,
// 5, 10, 30 minutes) store a new interval and restart the timer with it; the settings dialog
// only stores the interval, which the timer takes at its next start or interval command.
#include <QObject>
#include <QTimer>

#include <functional>

class CBackupManager;
class CMainFrame;

class CAutosaveTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMillisecondsPerMinute = 60000;

    // fnTick runs at every tick. nMillisecondsPerMinute scales the period (tests shorten it).
    explicit CAutosaveTimer(std::function<void()> fnTick, int nMillisecondsPerMinute = kMillisecondsPerMinute,
                            QObject* pParent = nullptr);

    // Starts the timer with a period of nMinutes; an interval below 1 minute starts nothing.
    // A running timer starts its period anew.
    void start(int nMinutes);
    void stop();
    bool isActive() const { return timer.isActive(); }
    // The running period in milliseconds; 0 while stopped.
    int periodMs() const { return timer.isActive() ? timer.interval() : 0; }
    // Milliseconds until the next tick; 0 while stopped.
    int remainingMs() const { return timer.isActive() ? timer.remainingTime() : 0; }

    // An interval command: stores its interval in the settings; when that changed the stored
    // one, the running timer stops and, for an interval of at least 1 minute, starts again with
    // the new period. Choosing the stored interval changes nothing (the period runs on).
    void onIntervalCommand(unsigned nId);

    // Minutes of an interval command (cmd::kAutosaveFirst -> 0 ... cmd::kAutosaveLast -> 30);
    // -1 for any other id.
    static int minutesOfCommand(unsigned nId);
    // The check mark of an interval command: its minutes equal the stored interval. A stored
    // interval that no command offers (for example 4) checks none.
    static bool isCommandChecked(unsigned nId);

private:
    QTimer timer;
    std::function<void()> fnTick;
    int nMsPerMinute;
};

// Creates the frame's autosave timer (owned by the frame), registers the interval commands and
// their check marks on the frame's own commands, starts the timer when the stored interval is
// above 0 and stops it when the frame closes. A tick writes the frame's document to pStore
// (null: CBackupManager::instance()) unless the frame has no document or is busy rebuilding it.
// Call once, after CMainFrame::create and after the settings were read.
CAutosaveTimer& installAutosaveCommands(CMainFrame& frame, CBackupManager* pStore = nullptr,
                                        int nMillisecondsPerMinute = CAutosaveTimer::kMillisecondsPerMinute);
