/*
 * Builds an RTF document in memory. makeRtfReport() writes the head with page size and margins in
 * twips, then the header and footer tables through pageTable(), then each entry left by
 * withoutEmptyPages() as paragraphs, a table or a picture. All text passes through escaped(), so
 * the bytes stay 7-bit. Header and footer cells go through pageTableCell() so that page numbers
 * become fields the reader fills in.
 */
#include "platform/quillet/rtf_report.h"

#include "platform/quillet/report_page.h"
#include "platform/quillet/report_sources.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace {

// 1440 twips to the inch over 25.4 mm gives about 56.69 twips per mm; the 20 mm margin is 1134
// twips, the 170 mm text width 9638 and the 257 mm text height 14570.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
constexpr int kMarginTwips = int(kPageMarginMm * kTwipsPerMm + 0.5);
constexpr int kTextWidthTwips = int((kPageWidthMm - 2 * kPageMarginMm) * kTwipsPerMm + 0.5);
constexpr int kTextHeightTwips = int((kPageHeightMm - 2 * kPageMarginMm) * kTwipsPerMm + 0.5);

// RTF is 7-bit: braces and backslashes escaped, every other character beyond ASCII as a
// Unicode control word (a signed 16-bit number per UTF-16 code unit) with "?" for readers
// without Unicode.
QByteArray escaped(const QString& strText)
{
    QByteArray out;
    // Characters below 0x20 other than tab and newline match no branch and are dropped.
    for (const QChar ch : strText) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A link to a data file of the report, relative to the document's folder so that it follows
// the report and its data folder. The field's own escapes come first: a backslash or a quote
// inside the quoted target.
QByteArray hyperlink(const QString& strText, const QString& strRelativePath)
{
    QString strTarget = strRelativePath;
    // A path "a\b" becomes "a\\b" for the field, and escaped() then doubles each of those
    // backslashes again for RTF.
    strTarget.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return "{\\field{\\*\\fldinst HYPERLINK \"" + escaped(strTarget) + "\"}{\\fldrslt{\\ul\\cf1 " + escaped(strText)
           + "}}}";
}

// The cell text with the page numbers as fields, which the reader fills per page, and every
// other variable replaced.
QByteArray pageTableCell(const QString& strText, const ReportSettings& settings)
{
    static const QRegularExpression kPageToken(QStringLiteral("\\$PageNo|\\$PageCount"));
    QByteArray out;
    qsizetype nFrom = 0;
    for (const QRegularExpressionMatch& match : kPageToken.globalMatch(strText)) {
        // The pieces between tokens hold no page token, so the 1 and 1 passed as page numbers
        // never show.
        out += escaped(substituteVariables(strText.mid(nFrom, match.capturedStart() - nFrom), settings, 1, 1));
        // \fldrslt 1 is only the shown result until the reader updates the field per page:
        // "$PageNo / $PageCount" gives a PAGE field, " / " and a NUMPAGES field.
        out += match.captured() == QStringLiteral("$PageNo") ? "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"
                                                             : "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}";
        nFrom = match.capturedEnd();
    }
    return out + escaped(substituteVariables(strText.mid(nFrom), settings, 1, 1));
}

QByteArray tableRows(const QList<QList<QByteArray>>& rows, bool bBoldHeader)
{
    QByteArray out;
    for (int nRow = 0; nRow < rows.size(); ++nRow) {
        const QList<QByteArray>& cells = rows[nRow];
        // At least one cell, so the division below never sees zero.
        const int nCells = std::max<int>(1, int(cells.size()));
        out += "\\trowd\\trgaph70\\trleft0";
        // \trhdr marks the first row as a header row, which readers repeat on each page the table
        // spans.
        if (nRow == 0 && bBoldHeader)
            out += "\\trhdr";
        // Columns share the text width evenly: \cellx is each cell's right edge, so three cells
        // end at 3212, 6425 and 9638 twips.
        for (int nCell = 1; nCell <= nCells; ++nCell)
            out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx"
                   + QByteArray::number(kTextWidthTwips * nCell / nCells);
        out += '\n';
        for (const QByteArray& cell : cells)
            out += "\\pard\\intbl\\ql" + QByteArray(nRow == 0 && bBoldHeader ? "\\b " : "\\b0 ") + cell + "\\cell\n";
        out += "\\row\n";
    }
    // \pard after the last row leaves table mode, so the paragraphs that follow are not drawn into
    // the table.
    out += "\\pard\n";
    return out;
}

QByteArray pageTable(const char* szDestination, const QList<QStringList>& rows, const ReportSettings& settings)
{
    // No rows writes no header or footer group at all.
    if (rows.isEmpty())
        return {};
    QList<QList<QByteArray>> cells;
    for (const QStringList& row : rows) {
        cells.append(QList<QByteArray>());
        for (const QString& strCell : row)
            cells.back().append("\\qc " + pageTableCell(strCell, settings));
    }
    // szDestination names the group, "header" or "footer", that wraps the table.
    return "{\\" + QByteArray(szDestination) + '\n' + tableRows(cells, false) + "\\par}\n";
}

QString picture(const QString& strPath, QByteArray& out)
{
    const QImage image(strPath);
    if (image.isNull())
        return QStringLiteral("cannot read the picture %1").arg(strPath);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Whatever format QImage read is re-encoded as PNG, which \pngblip below declares.
    image.save(&buffer, "PNG");
    int nWidth = kTextWidthTwips;
    // Scaled to the text width with its aspect kept: a 1000 by 2000 pixel image would be 19276
    // twips high, above the cap of 13113, so it becomes 6556 by 13113.
    int nHeight = int(double(nWidth) * image.height() / image.width());
    // As in the PDF: a little below the text height, so that the caption fits beside it.
    const int nMaxHeight = kTextHeightTwips * 9 / 10;
    if (nHeight > nMaxHeight) {
        nWidth = int(double(nWidth) * nMaxHeight / nHeight);
        nHeight = nMaxHeight;
    }
    // \picw and \pich give the size in pixels, \picwgoal and \pichgoal the shown size in twips.
    out += "\\pard\\qc{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich"
           + QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(nWidth) + "\\pichgoal"
           + QByteArray::number(nHeight) + '\n';
    const QByteArray hex = png.toHex();
    // The PNG goes in as hex in lines of 128 characters.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    out += "}\\par\n";
    return {};
}

} // namespace

// \fs counts half-points, so the 10-point body font is \fs20; page size and margins come from
// report_page.h converted to twips.
QString makeRtfReport(const QList<ReportEntry>& entries, const ReportSettings& settings, QByteArray& rtf)
{
    // Colour 1 is the links' blue.
    rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
          "{\\colortbl;\\red0\\green0\\blue255;}\n\\paperw"
          + QByteArray::number(int(kPageWidthMm * kTwipsPerMm + 0.5)) + "\\paperh"
          + QByteArray::number(int(kPageHeightMm * kTwipsPerMm + 0.5)) + "\\margl" + QByteArray::number(kMarginTwips)
          + "\\margr" + QByteArray::number(kMarginTwips) + "\\margt" + QByteArray::number(kMarginTwips) + "\\margb"
          + QByteArray::number(kMarginTwips) + "\\fs" + QByteArray::number(kFontPoints * 2) + '\n';
    rtf += pageTable("header", settings.vecHeader, settings);
    rtf += pageTable("footer", settings.vecFooter, settings);
    // A picture that cannot be read ends the build with an error and rtf left half written.
    for (const ReportEntry& entry : withoutEmptyPages(entries)) {
        switch (entry.kind) {
        case ReportEntryKind::Image:
            if (QString strError = picture(entry.strValue, rtf); !strError.isEmpty())
                return strError;
            break;
        case ReportEntryKind::Caption:
            rtf += "\\pard\\qc " + escaped(entry.strValue) + "\\par\n";
            break;
        case ReportEntryKind::Table: {
            const ReportTable table = readTableIndex(entry.strValue);
            QList<QList<QByteArray>> rows;
            for (int nRow = 0; nRow < table.vecRows.size(); ++nRow) {
                rows.append(QList<QByteArray>());
                // Only the first cell of a row becomes a link, and only when the index gave that
                // row one; rows.back() is still empty exactly while the first cell is added.
                for (const QString& strCell : table.vecRows[nRow])
                    rows.back().append(rows.back().isEmpty() && !table.vecLinks[nRow].isEmpty()
                                           ? hyperlink(strCell, table.vecLinks[nRow])
                                           : escaped(strCell));
            }
            // An index that could not be read gives no rows and so no table.
            if (!rows.isEmpty())
                rtf += tableRows(rows, true);
            break;
        }
        case ReportEntryKind::Text:
            // Each line becomes its own left-aligned paragraph, so an empty line gives an empty
            // paragraph.
            for (const QString& strLine : readTextFile(entry.strValue).split(u'\n'))
                rtf += "\\pard\\ql " + escaped(strLine) + "\\par\n";
            break;
        case ReportEntryKind::Space:
            // A negative \sl is an exact line height in twips, 20 per point, so "12" gives
            // \sl-240; the 1-point font \fs2 keeps the empty paragraph from growing past it, and
            // the body size is set again after.
            rtf += "\\pard\\sl-" + QByteArray::number(int(entry.strValue.toDouble() * 20)) + "\\slmult0\\fs2\\par\\fs"
                   + QByteArray::number(kFontPoints * 2) + '\n';
            break;
        case ReportEntryKind::PageBreak:
            rtf += "\\page\n";
            break;
        }
    }
    rtf += "}\n";
    return {};
}
