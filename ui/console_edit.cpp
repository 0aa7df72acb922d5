#include "ui/console_edit.h"

#include "ui/capt_bar.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSyntaxHighlighter>
#include <QTextCursor>

namespace {

// Colours a whole line by its marker. Warnings and errors are drawn in a heavier weight, as
// the pane always showed them thicker than notes.
class CConsoleHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& strLine) override
    {
        const CConsoleEdit::LineKind kind = CConsoleEdit::lineKind(strLine);
        if (kind == CConsoleEdit::LineKind::Plain)
            return;
        QTextCharFormat format;
        format.setForeground(CConsoleEdit::lineColor(kind));
        if (kind != CConsoleEdit::LineKind::Note)
            format.setFontWeight(QFont::DemiBold);
        setFormat(0, static_cast<int>(strLine.size()), format);
    }
};

} // namespace

CConsoleEdit::CConsoleEdit(QWidget* pParent)
    : QPlainTextEdit(pParent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // Fixed pitch, 16 pixels high, as the pane always was; the tab stops then fall on every
    // eighth character column.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(16);
    setFont(font);
    setTabStopDistance(kTabColumns * QFontMetricsF(font).horizontalAdvance(u' '));

    // Black on white, not the grey of a read-only field.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);

    new CConsoleHighlighter(document());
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
