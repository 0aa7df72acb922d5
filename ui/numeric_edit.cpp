#include "ui/numeric_edit.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "ui/field_balloon.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

// A line edit that is never shown, on which a keystroke is tried before the field takes it.
class CNumericTrialEdit : public QLineEdit {
public:
    void tryKey(QKeyEvent* pEvent) { keyPressEvent(pEvent); }
};

CNumericEdit::CNumericEdit(NumericFieldKind kind, QWidget* pParent)
    : QLineEdit(pParent)
    , strTitle(loadString(kIdsFieldBalloonTitle))
    , strRangeText(loadString(kIdsFieldOutOfRange))
    , strSymbolText(loadString(kIdsFieldBadSymbol))
    , strAllowed(allowedFieldCharacters(kind))
    , fieldKind(kind)
{
    const NumericFieldRange limits = defaultFieldRange(kind);
    dMin = limits.dMin;
    dMax = limits.dMax;
    // Text comes in by keystroke, paste or the program, each with its check; a drop would
    // bring it in past them.
    setAcceptDrops(false);
    // The user is correcting the text: the message about the old one is done.
    connect(this, &QLineEdit::textEdited, this, [this] { hideBalloon(); });
}

CNumericEdit::~CNumericEdit()
{
    hideBalloon();
}

void CNumericEdit::setLimits(double dMinimum, double dMaximum)
{
    // The check takes the limits as the range message writes them, so that every limit the
    // message names can be typed and confirmed.
    const NumericFieldRange limits = fieldRangeAsWritten(fieldKind, {dMinimum, dMaximum});
    dMin = limits.dMin;
    dMax = limits.dMax;
    strRangeText = fieldRangeText(fieldKind, range());
    hideBalloon();
}

void CNumericEdit::setHeldFactor(double dFactor)
{
    dHeldFactor = std::isfinite(dFactor) && dFactor > 0.0 ? dFactor : 1.0;
}

QString CNumericEdit::failureText(FieldCheck check) const
{
    switch (check) {
    case FieldCheck::Accepted:
        return {};
    case FieldCheck::BadSymbol:
        return strSymbolText;
    case FieldCheck::NotANumber:
        return loadString(fieldKind == NumericFieldKind::Float ? kIdsPromptNumber : kIdsPromptInteger);
    case FieldCheck::TooLong:
        return loadString(kIdsFieldTextTooLong);
    case FieldCheck::OutOfRange:
        break;
    }
    return strRangeText;
}

bool CNumericEdit::reportCheck(FieldCheck check)
{
    if (check == FieldCheck::Accepted)
        return true;
    showBalloon(failureText(check));
    return false;
}

bool CNumericEdit::checkKeystroke(const QString& strTyped)
{
    strText = fieldKind == NumericFieldKind::Float ? strTyped.trimmed() : strTyped;
    return reportCheck(checkFieldTyped(fieldKind, strText, range()));
}

bool CNumericEdit::checkPaste(const QString& strPasted, bool bOverSelection)
{
    qsizetype nStart = cursorPosition();
    qsizetype nEnd = nStart;
    if (bOverSelection && hasSelectedText()) {
        nStart = selectionStart();
        nEnd = nStart + selectionLength();
    }
    const QString strField = text();
    const QStringView before = QStringView(strField).left(nStart);
    const QStringView after = QStringView(strField).mid(nEnd);
    strText = before.toString() + strPasted + after.toString();
    if (fieldKind == NumericFieldKind::Float)
        strText = strText.trimmed();
    return reportCheck(checkFieldPaste(fieldKind, before, strPasted, after, range()));
}

bool CNumericEdit::checkValue()
{
    strText = fieldKind == NumericFieldKind::Float ? text().trimmed() : text();
    double dValue = 0.0;
    return reportCheck(checkFieldText(fieldKind, strText, range(), dValue));
}

bool CNumericEdit::holdsNumber() const
{
    double dValue = 0.0;
    return checkFieldText(fieldKind, text(), range(), dValue) == FieldCheck::Accepted;
}

bool CNumericEdit::confirmValue()
{
    if (checkValue())
        return true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void CNumericEdit::setFieldText(const QString& strNewText)
{
    QString strShown = strNewText;
    if (strShown.size() > kFieldMaxSetTextChars) {
        showMessage(loadString(kIdsFieldTextTooLong));
        strShown.truncate(kFieldMaxSetTextChars);
    }
    strText = fieldKind == NumericFieldKind::Float ? strShown.trimmed() : strShown;
    if (checkFieldEntry(fieldKind, strText, range()) != FieldCheck::Accepted) {
        qsizetype nKeep = 0;
        while (nKeep < strShown.size() && strAllowed.contains(strShown[nKeep]))
            ++nKeep;
        strShown.truncate(nKeep);
        showMessage(strRangeText);
    }
    hideBalloon();
    setText(strShown);
}


bool CNumericEdit::checkClipboard()
{
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    if (!pData)
        return true;
    if (!pData->hasText())
        return false;
    return checkPaste(pData->text(), true);
}

void CNumericEdit::pasteChecked()
{
    if (isReadOnly())
        return;
    if (!checkClipboard()) {
        QApplication::beep();
        return;
    }
    paste();
}

void CNumericEdit::showBalloon(const QString& strMessage)
{
    // A check that fails again while its message is still shown (OK pressed twice) beeps
    // only the first time.
    if (!(isBalloonShown() && strLastBalloon == strMessage))
        QApplication::beep();
    strLastBalloon = strMessage;
    if (!pBalloon)
        pBalloon = new CFieldBalloon(this);
    pBalloon->showMessage(strTitle, strMessage);
}

bool CNumericEdit::isBalloonShown() const
{
    return pBalloon && pBalloon->isVisible();
}

void CNumericEdit::hideBalloon()
{
    if (pBalloon)
        pBalloon->hide();
}

void CNumericEdit::setMessageSink(std::function<void(const QString&)> fnSink)
{
    fnMessageSink = std::move(fnSink);
}

void CNumericEdit::showMessage(const QString& strMessage)
{
    if (fnMessageSink) {
        fnMessageSink(strMessage);
        return;
    }
    QMessageBox::warning(this, strTitle, strMessage);
}

void CNumericEdit::keyPressEvent(QKeyEvent* pEvent)
{
    // The field keeps no undo: every keystroke starts from an empty undo buffer, so Ctrl+Z
    // finds nothing to take back.
    if (pEvent->matches(QKeySequence::Undo) || pEvent->matches(QKeySequence::Redo)) {
        pEvent->accept();
        return;
    }
    if (pEvent->matches(QKeySequence::Paste)) {
        pEvent->accept();
        pasteChecked();
        return;
    }
    // A printable character or a backspace without Ctrl is a keystroke the field checks.
    // With Ctrl every key passes: its shortcuts reach the line edit.
    const bool bControl = (pEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    const QString strKey = pEvent->text();
    const bool bCharacter = !bControl && strKey.size() == 1 && strKey[0].isPrint();
    const bool bBackspace = !bControl && pEvent->key() == Qt::Key_Backspace;
    if (!(bCharacter || bBackspace) || isReadOnly()) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    if (bCharacter && !strAllowed.contains(strKey[0])) {
        pEvent->accept();
        showBalloon(strSymbolText);
        return;
    }
    // The keystroke is judged on the text it would leave; a refused one never reaches the
    // field, so text, selection and listeners stay as they were.
    const QString strTyped = textAfterKeystroke(*pEvent);
    if (strTyped == text()) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    if (!checkKeystroke(strTyped)) {
        pEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

QString CNumericEdit::textAfterKeystroke(const QKeyEvent& event)
{
    if (!pTrial)
        pTrial = std::make_unique<CNumericTrialEdit>();
    pTrial->setMaxLength(maxLength());
    pTrial->setText(text());
    if (hasSelectedText()) {
        const int nStart = selectionStart();
        const int nLength = static_cast<int>(selectionLength());
        // The caret stays at the end of the selection it was made from.
        if (cursorPosition() == nStart)
            pTrial->setSelection(nStart + nLength, -nLength);
        else
            pTrial->setSelection(nStart, nLength);
    } else {
        pTrial->setCursorPosition(cursorPosition());
    }
    QKeyEvent trial(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                    static_cast<quint16>(event.count()));
    pTrial->tryKey(&trial);
    return pTrial->text();
}

void CNumericEdit::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QMenu* pMenu = createStandardContextMenu();
    // The standard items are known by the shortcut their texts end with.
    const auto shortcutOf = [](const QAction* pAction) { return pAction->text().section(u'\t', 1); };
    const auto shortcutText = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    for (QAction* pAction : pMenu->actions()) {
        const QString strShortcut = shortcutOf(pAction);
        if (strShortcut.isEmpty())
            continue;
        // Nothing to undo (see keyPressEvent); a paste goes through the clipboard check.
        if (strShortcut == shortcutText(QKeySequence::Undo) || strShortcut == shortcutText(QKeySequence::Redo)) {
            pMenu->removeAction(pAction);
        } else if (strShortcut == shortcutText(QKeySequence::Paste)) {
            pAction->disconnect();
            connect(pAction, &QAction::triggered, this, &CNumericEdit::pasteChecked);
        }
    }
    // The separator that followed undo and redo now leads the menu.
    if (!pMenu->actions().isEmpty() && pMenu->actions().constFirst()->isSeparator())
        pMenu->removeAction(pMenu->actions().constFirst());
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(pEvent->globalPos());
}

void CNumericEdit::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const QClipboard* pClipboard = QApplication::clipboard();
    if (pEvent->button() == Qt::MiddleButton && pClipboard->supportsSelection() && !isReadOnly()
        && !checkPaste(pClipboard->text(QClipboard::Selection), false)) {
        QApplication::beep();
        pEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(pEvent);
}

bool confirmNumericFields(std::initializer_list<CNumericEdit*> fields)
{
    for (CNumericEdit* pField : fields) {
        if (pField && !pField->confirmValue())
            return false;
    }
    return true;
}
