// The program the killed-save test starts and kills: saves project B, then A, then B, ... until
// it is killed, over the project file (trp, trpx: the test has saved A there) or as the crash
// backup of that project file into the store (backup).
//   tremor_save_loop trp|trpx <project file>
//   tremor_save_loop backup <project file> <backup store folder>
// Writes the ready line once its projects are built and the saved line after each save; a save
// that fails ends it with exit code 1.
//
// autosave: a copy of the program started on the store after a crash. It restores the backup
// the store offers, as the user's Open in the restore form does (the first, when there are
// several), then autosaves the document under the name it has from then on: the variant it
// did not restore first (B when nothing was offered), then the other, and so on. It kills
// itself (SIGKILL) right before or right after the n-th rename it makes (1 = the first; every
// file the program writes is renamed into place), so no moment depends on timing.
//   tremor_save_loop autosave <project file> <backup store folder> <n> before|after
#include "io/save_loop/save_loop_project.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "io/backup_offer.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The rename after which (or before which) the program kills itself; 0: never.
int g_nKillAtRename = 0;
bool g_bKillBeforeRename = false;
int g_nRenames = 0;

int usage()
{
    std::fputs("usage: tremor_save_loop trp|trpx <project file>\n"
               "       tremor_save_loop backup <project file> <backup store folder>\n"
               "       tremor_save_loop autosave <project file> <backup store folder> <n> before|after\n",
               stderr);
    return 2;
}

bool holdsTheSameProject(const CTremorDoc& doc, const CTremorDoc& other)
{
    return doc.pFirstRecord != nullptr && other.pFirstRecord != nullptr &&
           doc.pFirstRecord->strShortName == other.pFirstRecord->strShortName;
}

} // namespace

// The link step sends every call of rename() made by the program's own code here
// (-Wl,--wrap=rename).
extern "C" int __real_rename(const char* pszOld, const char* pszNew);
extern "C" int __wrap_rename(const char* pszOld, const char* pszNew)
{
    const bool bKillHere = ++g_nRenames == g_nKillAtRename;
    if (bKillHere && g_bKillBeforeRename)
        std::raise(SIGKILL);
    const int nResult = __real_rename(pszOld, pszNew);
    if (bKillHere)
        std::raise(SIGKILL);
    return nResult;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const std::optional<saveloop::Mode> mode = arguments.size() > 2 ? saveloop::modeNamed(arguments[1]) : std::nullopt;
    if (!mode)
        return usage();
    const bool bAutosave = mode == saveloop::Mode::Autosave;
    const bool bStore = bAutosave || mode == saveloop::Mode::Backup;
    if (arguments.size() != (bAutosave ? 6 : bStore ? 4 : 3))
        return usage();
    const QString strProjectFile = arguments[2];
    std::unique_ptr<CBackupManager> pStore;
    if (bStore)
        pStore = std::make_unique<CBackupManager>(CBackupManager::Setup{arguments[3]});
    if (bAutosave) {
        bool bNumber = false;
        g_nKillAtRename = arguments[4].toInt(&bNumber);
        g_bKillBeforeRename = arguments[5] == QLatin1String("before");
        if (!bNumber || g_nKillAtRename < 1 || (!g_bKillBeforeRename && arguments[5] != QLatin1String("after")))
            return usage();
    }

    CTremorDoc docA;
    CTremorDoc docB;
    saveloop::fillProject(docA, saveloop::Variant::A);
    saveloop::fillProject(docB, saveloop::Variant::B);
    // The name of the document's backup, kept from save to save as the document keeps it.
    QString strBackupPath;
    bool bB = true;
    if (bAutosave && hasBackupsToOffer(*pStore)) {
        CTremorDoc restored;
        if (!restoreOfferedBackup(restored, *pStore, pStore->orphans().front())) {
            std::fputs("the offered backup could not be restored\n", stderr);
            return 1;
        }
        strBackupPath = restored.strBackupPath;
        bB = holdsTheSameProject(restored, docA);
    }
    std::fputs(saveloop::kReadyLine, stdout);
    std::fflush(stdout);

    for (;; bB = !bB) {
        CTremorDoc& doc = bB ? docB : docA;
        if (bAutosave)
            doc.strBackupPath = strBackupPath;
        if (!saveloop::saveOnce(*mode, doc, strProjectFile, pStore.get())) {
            std::fprintf(stderr, "the save to %s failed\n", qPrintable(strProjectFile));
            return 1;
        }
        strBackupPath = doc.strBackupPath;
        std::fputs(saveloop::kSavedLine, stdout);
        std::fflush(stdout);
    }
}
