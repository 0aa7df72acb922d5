#include "ui/console_edit.h"

#include "ui/capt_bar.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The height of a line of the font as the text area lays its lines out, leading included.
int consoleLineHeight(const QFont& font)
{
    QTextLayout layout(QStringLiteral("A"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return static_cast<int>(std::ceil(line.height()));
}

// The character cell of the font: the width and the height of "A".
QSize consoleCellOf(const QFont& font)
{
    const int nWidth = static_cast<int>(std::lround(QFontMetricsF(font).horizontalAdvance(QStringLiteral("A"))));
    return {std::max(nWidth, 1), std::max(consoleLineHeight(font), 1)};
}

} // namespace

CConsoleEdit::CConsoleEdit(QWidget* pParent)
    : QPlainTextEdit(pParent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The console draws all of its area itself, row 0 at its top left corner, and no frame.
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    const QFont font = consoleFont();
    setFont(font);
    const QSize cell = consoleCellOf(font);
    setTabStopDistance(kTabColumns * cell.width());
    horizontalScrollBar()->setSingleStep(cell.width());
}

QFont CConsoleEdit::consoleFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    // The largest size whose lines are at most a cell high, ...
    for (int nPixels = kCellHeight; nPixels > 1; --nPixels) {
        font.setPixelSize(nPixels);
        if (consoleLineHeight(font) <= kCellHeight)
            break;
    }
    // ... widened to a cell's width: stretched to about it and spaced to exactly it, so that
    // every column starts a whole number of cells from the left.
    const qreal dNatural = QFontMetricsF(font).horizontalAdvance(u'A');
    if (dNatural > 0) {
        constexpr int kStretchLimit = 4000;
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * kCellWidth / dNatural)), 1, kStretchLimit));
        font.setLetterSpacing(QFont::AbsoluteSpacing, kCellWidth - QFontMetricsF(font).horizontalAdvance(u'A'));
    }
    return font;
}

QString CConsoleEdit::expandTabs(QStringView line)
{
    QString strExpanded;
    strExpanded.reserve(line.size());
    for (const QChar ch : line) {
        if (ch == u'\t')
            strExpanded.append(QString(kTabColumns - strExpanded.size() % kTabColumns, u' '));
        else
            strExpanded.append(ch);
    }
    return strExpanded;
}

int CConsoleEdit::expandedColumn(QStringView line, qsizetype nIndex)
{
    int nColumn = 0;
    for (qsizetype i = 0; i < std::min(nIndex, line.size()); ++i)
        nColumn += line[i] == u'\t' ? kTabColumns - nColumn % kTabColumns : 1;
    return nColumn;
}

void CConsoleEdit::appendText(const QString& strText)
{
    QString strCopy = strText;
    // The program's texts end their lines with "\r\n"; the pane's lines are split at "\n".
    strCopy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    strCopy.remove(u'\r');
    if (strCopy.isEmpty() || !strCopy.endsWith(u'\n'))
        strCopy.append(u'\n');

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(strCopy);
    setTextCursor(cursor);
    ensureCursorVisible();
    viewport()->update();
}

void CConsoleEdit::clearText()
{
    clear();
}

CConsoleEdit::LineKind CConsoleEdit::lineKind(const QString& strLine)
{
    if (strLine.trimmed().isEmpty())
        return LineKind::Plain;
    if (strLine.contains(QStringLiteral("WARNING:")))
        return LineKind::Warning;
    if (strLine.contains(QStringLiteral("ERROR:")))
        return LineKind::Error;
    if (strLine.contains(QStringLiteral("ВНИМАНИЕ :")) || strLine.contains(QStringLiteral("NOTE:")))
        return LineKind::Note;
    return LineKind::Plain;
}

QColor CConsoleEdit::lineColor(LineKind kind)
{
    switch (kind) {
    case LineKind::Warning:
        return QColor(0, 0, 200);
    case LineKind::Error:
        return QColor(200, 0, 0);
    case LineKind::Note:
        return QColor(0, 150, 0);
    case LineKind::Plain:
        break;
    }
    return QColor(0, 0, 0);
}

void CConsoleEdit::paintEvent(QPaintEvent* pEvent)
{
    // A paint asked for while one runs is not done a second time.
    if (bPainting)
        return;
    bPainting = true;

    // Everything from the top left corner to the far corner of the update area is drawn into
    // one image, which then goes onto the window in one step: nothing flickers.
    const QRect rcUpdate = pEvent->rect();
    const QSize extent(rcUpdate.x() + rcUpdate.width(), rcUpdate.y() + rcUpdate.height());
    const qreal dPixelRatio = viewport()->devicePixelRatioF();
    QImage bitmap(extent * dPixelRatio, QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(dPixelRatio);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        painter.setFont(font());
        const QSize cell = consoleCellOf(font());
        const int nAscent = QFontMetrics(font()).ascent();
        // The text scrolls sideways by pixels: the first visible column, and the part of it
        // scrolled past.
        const int nScroll = horizontalScrollBar()->value();
        const int nFirstColumn = nScroll / cell.width();
        const int nLeft = -(nScroll % cell.width());
        const int nColumns = extent.width() / cell.width() + 2;

        QTextBlock block = firstVisibleBlock();
        int nRows = extent.height() / cell.height() + 1;
        if (block.isValid() && block.blockNumber() + nRows >= blockCount())
            nRows = blockCount() - block.blockNumber();
        const QTextCursor cursor = textCursor();
        for (int nRow = 0; nRow < nRows && block.isValid(); ++nRow, block = block.next()) {
            const int nTop = nRow * cell.height();
            const QString strLine = block.text();
            const QString strExpanded = expandTabs(strLine);
            const QString strVisible = strExpanded.mid(nFirstColumn, nColumns);
            const int nBaseline = nTop + nAscent;
            painter.setPen(Qt::black);
            painter.drawText(nLeft, nBaseline, strVisible);
            // A line with a marker once more in its colour; a warning also one pixel lower,
            // an error one pixel to the right, so that they stand out thicker.
            const LineKind kind = lineKind(strExpanded);
            if (kind != LineKind::Plain) {
                painter.setPen(lineColor(kind));
                painter.drawText(nLeft, nBaseline, strVisible);
                if (kind == LineKind::Warning)
                    painter.drawText(nLeft, nBaseline + 1, strVisible);
                else if (kind == LineKind::Error)
                    painter.drawText(nLeft + 1, nBaseline, strVisible);
            }
            // The selected cells of the row are inverted; a selection from an earlier line
            // starts at the left edge, one that goes on ends at the end of the line's text.
            if (cursor.hasSelection()) {
                const int nStart = cursor.selectionStart() - block.position();
                const int nEnd = cursor.selectionEnd() - block.position();
                if (nEnd > 0 && nStart <= strLine.size()) {
                    const int nFrom = nStart <= 0 ? nFirstColumn : expandedColumn(strLine, nStart);
                    const int nTo = nEnd >= strLine.size() ? static_cast<int>(strExpanded.size())
                                                           : expandedColumn(strLine, nEnd);
                    const int nX0 = std::max(0, nLeft + (nFrom - nFirstColumn) * cell.width());
                    const int nX1 = nLeft + (nTo - nFirstColumn) * cell.width();
                    if (nX1 > nX0) {
                        painter.setCompositionMode(QPainter::CompositionMode_Difference);
                        painter.fillRect(QRect(nX0, nTop, nX1 - nX0, cell.height()), Qt::white);
                        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                    }
                }
            }
        }
        // The caret of the focused console, inverted as well.
        if (hasFocus()) {
            const QRect rcCaret = cursorRect();
            painter.setCompositionMode(QPainter::CompositionMode_Difference);
            painter.fillRect(QRect(rcCaret.x(), rcCaret.y(), 1, rcCaret.height()), Qt::white);
        }
    }
    QPainter window(viewport());
    window.drawImage(QPoint(0, 0), bitmap);
    bPainting = false;
}

bool CConsoleEdit::event(QEvent* pEvent)
{
    // The text control claims standard keys such as Ctrl+A and Ctrl+C before the window's
    // shortcuts see them. The main frame's accelerators come first: a key the frame maps runs
    // its command; a key it does not map (or whose command is disabled) comes back here as a
    // plain key press.
    if (pEvent->type() == QEvent::ShortcutOverride)
        return QWidget::event(pEvent);
    return QPlainTextEdit::event(pEvent);
}

void CConsoleEdit::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        pEvent->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(pEvent);
}

void CConsoleEdit::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        for (QWidget* pParent = parentWidget(); pParent != nullptr; pParent = pParent->parentWidget()) {
            if (auto* pPane = qobject_cast<CCaptBar*>(pParent)) {
                pPane->showMaximizedPane();
                break;
            }
        }
    }
    QPlainTextEdit::mouseDoubleClickEvent(pEvent);
}
