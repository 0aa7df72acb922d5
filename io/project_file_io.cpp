/*
 * Holds the file steps both project formats share: reading a whole file, building the failure text
 * for a save, the window title from a path, and reporting an error in a dialog or on the console.
 */
#include "io/project_file_io.h"

#include "core/console_output.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/project_io_strings.h"
#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>

bool readWholeFile(const QString& strPath, QByteArray& bytes)
{
    QFile file(strPath);
    if (!openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // One buffer of the file's size, filled by as few reads as the system allows; a file that
    // grows meanwhile is read to its end through the usual path.
    const qint64 nSize = file.size();
    // The buffer is sized to the file first. A file that shrinks leaves the loop early and is cut
    // to the bytes actually read.
    bytes.resize(static_cast<qsizetype>(nSize));
    qint64 nRead = 0;
    while (nRead < nSize) {
        const qint64 n = file.read(bytes.data() + nRead, nSize - nRead);
        if (n <= 0)
            break;
        nRead += n;
    }
    bytes.resize(static_cast<qsizetype>(nRead));
    if (file.error() != QFileDevice::NoError)
        return false;
    // Only a read that reached the expected size checks for more. This picks up data appended
    // since size() was taken.
    if (nRead == nSize && !file.atEnd())
        bytes += file.readAll();
    return file.error() == QFileDevice::NoError;
}

QString saveFailureText(const QString& strPath, SaveOutcome outcome, int nSystemError)
{
    QString strReason;
    // "Not created" wins over any error number; otherwise only the three space-related errors give
    // the disk-full text.
    if (outcome == SaveOutcome::NotCreated) {
        strReason = loadString(kStrUnableToCreateFile);
    } else if (nSystemError == ENOSPC || nSystemError == EDQUOT || nSystemError == EFBIG) {
        strReason = loadString(kStrDiskFull);
    } else {
        // An error number of zero is reported with the EIO text.
        strReason = qt_error_string(nSystemError != 0 ? nSystemError : EIO) + QLatin1Char('.');
    }
    return loadString(kStrSaveFailed).arg(strPath, strReason);
}

QString projectWindowTitle(const QString& strPath)
{
    const QString strVersion = productVersionText(true);
    if (strPath.isEmpty())
        return QStringLiteral("Untitled - Tremor-QS %1").arg(strVersion);
    return QStringLiteral("%1 - Tremor-QS %2").arg(strPath, strVersion);
}

void reportProjectError(CTremorDoc& doc, const QString& strText, UserQuestions::Icon icon)
{
    if (doc.pQuestions != nullptr) {
        doc.pQuestions->showMessage(strText, loadString(kStrError), icon);
        return;
    }
    QString strLine = strText;
    // Newlines become spaces so the message stays on one console line.
    strLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    consoleWrite(QStringLiteral("ERROR: ") + strLine + QLatin1Char('\n'));
}

