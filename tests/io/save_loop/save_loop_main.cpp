// The program the killed-save test starts and kills: saves project B, then A, then B, ... until
// it is killed, over the project file (trp, trpx: the test has saved A there) or as the crash
// backup of that project file into the store (backup).
//   tremor_save_loop trp|trpx <project file>
//   tremor_save_loop backup <project file> <backup store folder>
// Writes the ready line once its projects are built and the saved line after each save; a save
// that fails ends it with exit code 1.
#include "io/save_loop/save_loop_project.h"

#include "core/tremor_doc.h"
#include "io/backup_manager.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const std::optional<saveloop::Mode> mode = arguments.size() > 2 ? saveloop::modeNamed(arguments[1]) : std::nullopt;
    const bool bBackup = mode == saveloop::Mode::Backup;
    if (!mode || arguments.size() != (bBackup ? 4 : 3)) {
        std::fputs("usage: tremor_save_loop trp|trpx <project file>\n"
                   "       tremor_save_loop backup <project file> <backup store folder>\n",
                   stderr);
        return 2;
    }
    const QString strProjectFile = arguments[2];
    std::unique_ptr<CBackupManager> pStore;
    if (bBackup)
        pStore = std::make_unique<CBackupManager>(CBackupManager::Setup{arguments[3]});

    CTremorDoc docA;
    CTremorDoc docB;
    saveloop::fillProject(docA, saveloop::Variant::A);
    saveloop::fillProject(docB, saveloop::Variant::B);
    std::fputs(saveloop::kReadyLine, stdout);
    std::fflush(stdout);

    for (bool bB = true;; bB = !bB) {
        if (!saveloop::saveOnce(*mode, bB ? docB : docA, strProjectFile, pStore.get())) {
            std::fprintf(stderr, "the save to %s failed\n", qPrintable(strProjectFile));
            return 1;
        }
        std::fputs(saveloop::kSavedLine, stdout);
        std::fflush(stdout);
    }
}
