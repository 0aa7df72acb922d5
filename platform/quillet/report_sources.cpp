/*
 * Reads the files a report names as text. decodedText() strips a UTF-8 byte-order mark, falls back
 * to fromAnsi() when the bytes are not valid UTF-8, and turns CR LF into LF. readTableIndex() then
 * splits that text into tab-separated rows.
 */
#include "platform/quillet/report_sources.h"

#include "platform/code_page.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QString decodedText(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString strText = decoder(bytes);
    // One decode error anywhere sends the whole file through fromAnsi().
    if (decoder.hasError())
        strText = fromAnsi(bytes);
    strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return strText;
}

} // namespace

ReportTable readTableIndex(const QString& strPath)
{
    // Only the first cell is checked, and only for a link at its very end.
    static const QRegularExpression kLink(QStringLiteral("<file://([^>]*)>$"));
    ReportTable table;
    const QStringList lines = decodedText(strPath).split(u'\n');
    for (const QString& strLine : lines) {
        if (strLine.isEmpty())
            continue;
        QStringList cells = strLine.split(u'\t');
        const QRegularExpressionMatch link = kLink.match(cells[0]);
        // One link is appended for every non-empty line, empty when there is no match, so
        // vecLinks[i] belongs to vecRows[i].
        table.vecLinks.append(link.captured(1));
        if (link.hasMatch())
            cells[0].truncate(link.capturedStart());
        table.vecRows.append(cells);
    }
    return table;
}

QString readTextFile(const QString& strPath)
{
    return decodedText(strPath);
}
