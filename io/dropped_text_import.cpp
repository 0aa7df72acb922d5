/*
 * Writes dropped text to a fresh temporary VM file, imports it and removes it. CTempFileRegistry
 * lists the path from just after the file is created until the import has returned.
 */
#include "io/dropped_text_import.h"

#include "core/temp_file_registry.h"
#include "platform/private_temp_folder.h"

#include <QTemporaryFile>

std::optional<VmImportSummary> importDroppedText(ImportContext& context, const QString& strText)
{
    return detail::importDroppedTextIn(context, strText, privateTempFolder());
}

std::optional<VmImportSummary> detail::importDroppedTextIn(ImportContext& context, const QString& strText,
                                                           const QString& strFolder)
{
    // Without a folder there is nowhere to write, so nothing is imported.
    if (strFolder.isEmpty())
        return std::nullopt;
    QString strPath;
    {
        QTemporaryFile file(strFolder + QStringLiteral("/drop-XXXXXX.vm"));
        // Auto-removal is off so the file outlives the QTemporaryFile, which closes it at the end
        // of the block before the import reads it.
        file.setAutoRemove(false);
        if (!file.open())
            return std::nullopt;
        strPath = file.fileName();
        CTempFileRegistry::instance().add(strPath);
        QString strCrlf = strText;
        // Line ends are first made plain "\n" so existing pairs are not doubled: "a\r\nb\n"
        // becomes "a\nb\n", then "a\r\nb\r\n".
        strCrlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + strCrlf.toUtf8();
        // A short write or a failed flush both count as a failed write.
        const bool bWritten = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!bWritten) {
            CTempFileRegistry::instance().remove(strPath);
            return std::nullopt;
        }
    }
    const VmImportSummary summary = importVmSpectra(context, strPath, true);
    CTempFileRegistry::instance().remove(strPath);
    return summary;
}
