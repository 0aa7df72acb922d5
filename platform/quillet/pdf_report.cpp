#include "platform/quillet/pdf_report.h"

#include "platform/quillet/report_page.h"
#include "platform/quillet/report_sources.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace {

// Four device pixels to the point, so that a table's half-point rules are whole pixels: the
// layout places the edges of two neighbouring cells each on its own, rounded to pixels, and a
// rule of a fractional width printed as two strokes side by side, 0.75 pt wide.
constexpr int kDotsPerInch = 288;

double pixelsOfPoints(double dPoints)
{
    return dPoints * kDotsPerInch / 72.0;
}

// Lengths of block formats (margins, line heights) are in pixels of Qt's screen default of 96
// dots per inch, which the layout scales to the device's resolution.
double layoutUnitsOfPoints(double dPoints)
{
    return dPoints * 96.0 / 72.0;
}

// A link to a data file of the report, which the PDF engine writes as a link annotation. The
// target stays relative, so that it follows the report and its data folder wherever they are
// moved; viewers resolve it against the PDF's folder.
QTextCharFormat linkFormat(const QString& strRelativePath)
{
    QUrl url;
    // A colon in the first segment would read as a scheme.
    const QString strFirstSegment = strRelativePath.section(u'/', 0, 0);
    url.setPath(strFirstSegment.contains(u':') ? QStringLiteral("./") + strRelativePath : strRelativePath);
    QTextCharFormat format;
    format.setAnchor(true);
    // The PDF engine writes the target into a string between parentheses as it is; one left
    // unbalanced would end that string early.
    QString strHref = QString::fromLatin1(url.toEncoded());
    strHref.replace(u'(', QStringLiteral("%28")).replace(u')', QStringLiteral("%29"));
    format.setAnchorHref(strHref);
    format.setForeground(Qt::blue);
    format.setFontUnderline(true);
    return format;
}

// Lays out the entries in doc, whose page size is already the body's. Its life is one edit of
// the document, so that the layout runs once when it ends: after each insertion it ran again,
// and for each cell over the whole table.
class CBodyBuilder {
public:
    explicit CBodyBuilder(QTextDocument& doc)
        : doc(doc), cursor(&doc)
    {
        cursor.beginEditBlock();
    }

    ~CBodyBuilder() { cursor.endEditBlock(); }

    CBodyBuilder(const CBodyBuilder&) = delete;
    CBodyBuilder& operator=(const CBodyBuilder&) = delete;

    QString add(const ReportEntry& entry)
    {
        switch (entry.kind) {
        case ReportEntryKind::Image:
            return addImage(entry.strValue);
        case ReportEntryKind::Caption:
            startBlock(Qt::AlignHCenter);
            cursor.insertText(entry.strValue);
            return {};
        case ReportEntryKind::Table:
            addTable(readTableIndex(entry.strValue));
            return {};
        case ReportEntryKind::Text:
            for (const QString& strLine : readTextFile(entry.strValue).split(u'\n')) {
                startBlock(Qt::AlignLeft);
                cursor.insertText(strLine);
            }
            return {};
        case ReportEntryKind::Space:
            addSpace(entry.strValue.toDouble());
            return {};
        case ReportEntryKind::PageBreak:
            bBreakBefore = true;
            return {};
        }
        return {};
    }

private:
    void startBlock(Qt::Alignment alignment)
    {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        startBlock(format);
    }

    // The first block of the document and the empty block after a table are used as they are.
    void startBlock(QTextBlockFormat format)
    {
        if (bBreakBefore)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (bBlockUnused)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        bBlockUnused = false;
        bBreakBefore = false;
        bAfterTable = false;
    }

    // An empty block of that height. Not a top margin of what follows: the layout drops the top
    // margin of the block right after a table, and a table's own top margin pushes it to the
    // next page. Nor the empty block right after a table, which the layout gives no height: the
    // space goes into a block of its own after it.
    void addSpace(double dPoints)
    {
        QTextBlockFormat format;
        format.setLineHeight(layoutUnitsOfPoints(dPoints), QTextBlockFormat::FixedHeight);
        if (bAfterTable)
            bBlockUnused = false;
        startBlock(format);
    }

    QString addImage(const QString& strPath)
    {
        const QImage image(strPath);
        if (image.isNull())
            return QStringLiteral("cannot read the picture %1").arg(strPath);
        const QSizeF page = doc.pageSize();
        QSizeF size(page.width(), page.width() * image.height() / image.width());
        // A little below the body's height, so that a picture with its caption fits on one page.
        const double dMaxHeight = page.height() * 0.9;
        if (size.height() > dMaxHeight)
            size *= dMaxHeight / size.height();
        const QUrl name(QStringLiteral("quillet-image-%1").arg(++nImages));
        doc.addResource(QTextDocument::ImageResource, name, image);
        // The layout multiplies an image's size by the device's resolution over Qt's screen
        // default of 96 dots per inch; the size set here is in device pixels already.
        size *= 96.0 / kDotsPerInch;
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(size.width());
        format.setHeight(size.height());
        startBlock(Qt::AlignHCenter);
        cursor.insertImage(format);
        return {};
    }

    void addTable(const ReportTable& table)
    {
        const QList<QStringList>& rows = table.vecRows;
        if (rows.isEmpty())
            return;
        qsizetype nColumns = 0;
        for (const QStringList& row : rows)
            nColumns = std::max(nColumns, row.size());
        if (!bBlockUnused)
            cursor.insertBlock();
        // No border of the table's own: with collapsed borders the layout draws its grid only
        // for a border of at least 1 (0.75 pt) and draws the outer edges at the table's border
        // width. A border of every cell's own draws the whole grid at 0.5 pt.
        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(layoutUnitsOfPoints(2));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(1);
        if (bBreakBefore)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextTable* pTable = cursor.insertTable(int(rows.size()), int(nColumns), format);
        QTextTableCellFormat cellFormat;
        cellFormat.setBorder(layoutUnitsOfPoints(0.5));
        cellFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        cellFormat.setBorderBrush(Qt::black);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Every cell, the missing ones of a short row too, so that the grid is whole.
        for (int nRow = 0; nRow < rows.size(); ++nRow)
            for (int nColumn = 0; nColumn < nColumns; ++nColumn)
                pTable->cellAt(nRow, nColumn).setFormat(cellFormat);
        for (int nRow = 0; nRow < rows.size(); ++nRow)
            for (int nColumn = 0; nColumn < rows[nRow].size(); ++nColumn) {
                QTextCursor cell = pTable->cellAt(nRow, nColumn).firstCursorPosition();
                QTextCharFormat format = nRow == 0 ? bold : QTextCharFormat();
                if (nColumn == 0 && !table.vecLinks[nRow].isEmpty())
                    format.merge(linkFormat(table.vecLinks[nRow]));
                cell.insertText(rows[nRow][nColumn], format);
            }
        cursor.movePosition(QTextCursor::End);
        bBlockUnused = true;
        bAfterTable = true;
        bBreakBefore = false;
    }

    QTextDocument& doc;
    QTextCursor cursor;
    bool bBlockUnused = true;
    bool bBreakBefore = false;
    bool bAfterTable = false;
    int nImages = 0;
};

// A header or footer table of equal columns, the page's numbers and variables set in.
void drawPageTable(QPainter& painter, const QList<QStringList>& rows, const QRectF& rcTable, const ReportSettings& settings,
                   int nPageNo, int nPageCount)
{
    if (rows.isEmpty())
        return;
    const double dRowHeight = rcTable.height() / rows.size();
    for (int nRow = 0; nRow < rows.size(); ++nRow) {
        const QStringList& cells = rows[nRow];
        const double dCellWidth = rcTable.width() / std::max<qsizetype>(1, cells.size());
        for (int nColumn = 0; nColumn < cells.size(); ++nColumn) {
            const QRectF rcCell(rcTable.left() + nColumn * dCellWidth, rcTable.top() + nRow * dRowHeight, dCellWidth, dRowHeight);
            painter.drawRect(rcCell);
            painter.drawText(rcCell.adjusted(pixelsOfPoints(2), 0, -pixelsOfPoints(2), 0),
                             Qt::AlignCenter | Qt::TextWordWrap,
                             substituteVariables(cells[nColumn], settings, nPageNo, nPageCount));
        }
    }
}

} // namespace

QString makePdfReport(const QList<ReportEntry>& entries, const ReportSettings& settings, QByteArray& pdf)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Tremor-QS"));
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                     QPageLayout::Millimeter));
    const QRect rcPaint = writer.pageLayout().paintRectPixels(kDotsPerInch);

    QFont font;
    font.setPointSize(kFontPoints);
    const double dRowHeight = QFontMetricsF(font, &writer).height() * 1.6;
    const double dGap = pixelsOfPoints(8);
    const double dHeaderHeight = settings.vecHeader.size() * dRowHeight;
    const double dFooterHeight = settings.vecFooter.size() * dRowHeight;
    const double dBodyTop = settings.vecHeader.isEmpty() ? 0.0 : dHeaderHeight + dGap;
    const double dBodyHeight = rcPaint.height() - dBodyTop - (settings.vecFooter.isEmpty() ? 0.0 : dFooterHeight + dGap);

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    // Each page of the body is laid out between blank bands and drawn clipped to their outer
    // edges, so that the edges of the clip lie on white: content at the very top of the next
    // page (a picture after a page break) showed through the anti-aliased edge of the clip as a
    // line of pixels at the bottom of the page before.
    constexpr double kBandPoints = 1;
    const double dBand = pixelsOfPoints(kBandPoints);
    const double dPageHeight = dBodyHeight + 2 * dBand;
    doc.setPageSize(QSizeF(rcPaint.width(), dPageHeight));
    QTextFrameFormat rootFormat = doc.rootFrame()->frameFormat();
    rootFormat.setTopMargin(layoutUnitsOfPoints(kBandPoints));
    rootFormat.setBottomMargin(layoutUnitsOfPoints(kBandPoints));
    doc.rootFrame()->setFrameFormat(rootFormat);
    {
        CBodyBuilder builder(doc);
        for (const ReportEntry& entry : withoutEmptyPages(entries))
            if (QString strError = builder.add(entry); !strError.isEmpty())
                return strError;
    }

    QPainter painter(&writer);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, pixelsOfPoints(0.5)));
    const int nPageCount = doc.pageCount();
    for (int nPage = 0; nPage < nPageCount; ++nPage) {
        if (nPage > 0)
            writer.newPage();
        drawPageTable(painter, settings.vecHeader, QRectF(0, 0, rcPaint.width(), dHeaderHeight), settings, nPage + 1, nPageCount);
        drawPageTable(painter, settings.vecFooter,
                      QRectF(0, rcPaint.height() - dFooterHeight, rcPaint.width(), dFooterHeight), settings, nPage + 1,
                      nPageCount);
        painter.save();
        painter.translate(0, dBodyTop - dBand - nPage * dPageHeight);
        doc.drawContents(&painter, QRectF(0, nPage * dPageHeight, rcPaint.width(), dPageHeight));
        painter.restore();
    }
    painter.end();
    return {};
}
