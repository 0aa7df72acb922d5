/*
 * Gives the folder a file dialog starts in by cutting the document's path at its last slash or
 * backslash.
 */
#include "commands/document_file_dialogs.h"

#include "core/tremor_doc.h"

#include <algorithm>

QString initialFolder(const CTremorDoc& doc)
{
    const QString strPath = doc.GetPathName();
    const qsizetype n = std::max(strPath.lastIndexOf(QLatin1Char('/')), strPath.lastIndexOf(QLatin1Char('\\')));
    return n < 0 ? QString() : strPath.left(n);
}
