// The list file of the backup store (tremor_backup_manager.txt), read by a store of its own in
// the fuzz folder; every process it names counts as ended, so each entry is an orphan offered
// for restore.
#include "fuzz_support.h"

#include "io/backup_manager.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const QString strListName = QStringLiteral("store/") + QLatin1String(CBackupManager::kListFileName);
    if (!QDir(fuzzFolderPath()).mkpath(QStringLiteral("store")) || writeFuzzInput(strListName, pData, nSize).isEmpty())
        return 0;
    CBackupManager::Setup setup;
    setup.strFolder = fuzzFolderPath() + QStringLiteral("/store");
    setup.isAlive = [](const ProcessStamp&) { return false; };
    CBackupManager store(setup);
    if (store.load())
        (void)store.orphans();
    return 0;
}
