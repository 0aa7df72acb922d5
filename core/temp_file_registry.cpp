/*
 * Keeps a mutex-guarded list of temporary file paths and deletes the files with unlink. remove
 * takes a path off the list only once its file is gone, and deleteAll makes one attempt per entry,
 * newest first, then clears the list. The destructor of the process-wide instance runs deleteAll
 * at exit.
 */
#include "core/temp_file_registry.h"

#include <QFile>

#include <unistd.h>

namespace {

// unlink(2): a symbolic link in the list is removed itself, never what it points to.
bool deleteFile(const QString& strPath)
{
    return ::unlink(QFile::encodeName(strPath).constData()) == 0;
}

} // namespace

CTempFileRegistry& CTempFileRegistry::instance()
{
    static CTempFileRegistry registry;
    return registry;
}

CTempFileRegistry::~CTempFileRegistry()
{
    deleteAll();
}

void CTempFileRegistry::add(const QString& strPath)
{
    std::lock_guard lock(mutex);
    vecPaths.append(strPath);
}

void CTempFileRegistry::remove(const QString& strPath)
{
    std::lock_guard lock(mutex);
    // When unlink fails, the entries stay listed, so a later remove or deleteAll can try again.
    if (!deleteFile(strPath))
        return;
    vecPaths.removeAll(strPath);
}

void CTempFileRegistry::deleteAll()
{
    std::lock_guard lock(mutex);
    for (qsizetype i = vecPaths.size() - 1; i >= 0; --i)
        (void)deleteFile(vecPaths[i]);
    vecPaths.clear();
}

QStringList CTempFileRegistry::paths() const
{
    std::lock_guard lock(mutex);
    return vecPaths;
}
