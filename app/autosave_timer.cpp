#include "app/autosave_timer.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "io/document_services.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
// Minutes of the interval commands, in id order.
constexpr int kIntervalMinutes[] = {0, 1, 2, 3, 5, 10, 30};
static_assert(std::size(kIntervalMinutes) == cmd::kAutosaveLast - cmd::kAutosaveFirst + 1);
} // namespace

CAutosaveTimer::CAutosaveTimer(std::function<void()> fnTickIn, int nMillisecondsPerMinute, QObject* pParent)
    : QObject(pParent), fnTick(std::move(fnTickIn)), nMsPerMinute(nMillisecondsPerMinute)
{
    // A coarse timer may move a tick by 5 % of its period (a minute and a half at 30 minutes);
    // one precise wake-up per interval costs nothing.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] {
        if (fnTick)
            fnTick();
    });
}

void CAutosaveTimer::start(int nMinutes)
{
    if (nMinutes < 1)
        return;
    // A hand-edited profile may hold any number of minutes: the period is held at the largest
    // a timer takes instead of overflowing.
    const long long nPeriod = static_cast<long long>(nMinutes) * nMsPerMinute;
    timer.start(static_cast<int>(std::min<long long>(nPeriod, std::numeric_limits<int>::max())));
}

void CAutosaveTimer::stop()
{
    timer.stop();
}

void CAutosaveTimer::onIntervalCommand(unsigned nId)
{
    const int nMinutes = minutesOfCommand(nId);
    if (nMinutes < 0)
        return;
    CSettings& settings = CSettings::instance();
    const int nStored = settings.autoBackupTimeout();
    settings.setAutoBackupTimeout(nMinutes);
    if (nStored == nMinutes)
        return;
    stop();
    start(nMinutes);
}

int CAutosaveTimer::minutesOfCommand(unsigned nId)
{
    if (nId < cmd::kAutosaveFirst || nId > cmd::kAutosaveLast)
        return -1;
    return kIntervalMinutes[nId - cmd::kAutosaveFirst];
}

bool CAutosaveTimer::isCommandChecked(unsigned nId)
{
    const int nMinutes = minutesOfCommand(nId);
    return nMinutes >= 0 && nMinutes == CSettings::instance().autoBackupTimeout();
}

CAutosaveTimer& installAutosaveCommands(CMainFrame& frame, CBackupManager* pStore, int nMillisecondsPerMinute)
{
    const auto tick = [&frame, pStore] {
        CTremorDoc* pDoc = frame.document();
        // While busy the document is being torn down and read anew (a question dialog of the
        // reader lets ticks through); a backup of that half would replace a good one. The next
        // tick writes it.
        if (pDoc == nullptr || frame.isBusy())
            return;
        // A failed write leaves the previous backup offered, or nothing; the next tick tries again.
        (void)writeBackup(*pDoc, pStore != nullptr ? *pStore : CBackupManager::instance());
    };
    auto* pTimer = new CAutosaveTimer(tick, nMillisecondsPerMinute, &frame);

    CommandOwner& owner = frame.frameCommands();
    owner.registerHandlerRange(cmd::kAutosaveFirst, cmd::kAutosaveLast,
                               [pTimer](unsigned nId) { pTimer->onIntervalCommand(nId); });
    owner.registerStateRule(cmd::kAutosaveFirst, cmd::kAutosaveLast, [](unsigned nId, CommandState& state) {
        state.bEnabled = true;
        state.bChecked = CAutosaveTimer::isCommandChecked(nId);
    });
    QObject::connect(&frame, &CMainFrame::closing, pTimer, &CAutosaveTimer::stop);
    pTimer->start(CSettings::instance().autoBackupTimeout());
    return *pTimer;
}
