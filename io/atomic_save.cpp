#include "io/atomic_save.h"

#include <QSaveFile>

SaveOutcome saveFileAtomically(const QString& strPath, const QByteArray& bytes,
                               QFileDevice::Permissions permissions)
{
    QSaveFile file(strPath);
    // Unbuffered, so that a write cut short (a full disk, a size limit) shows in its count:
    // through the buffer a short final write can pass unnoticed and commit a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveOutcome::NotCreated;
    if (permissions != QFileDevice::Permissions() && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return SaveOutcome::NotCreated;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        // The new file is removed when the object goes; the old one was never touched.
        file.cancelWriting();
        return SaveOutcome::NotWritten;
    }
    return file.commit() ? SaveOutcome::Saved : SaveOutcome::NotWritten;
}
