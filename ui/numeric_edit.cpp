#include "ui/numeric_edit.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "ui/field_balloon.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QValidator>

// The form check of every edit the user makes; the line edit undoes an edit it refuses.
class CNumericEdit::CFormValidator : public QValidator {
public:
    explicit CFormValidator(CNumericEdit* pEdit) : QValidator(pEdit), pOwner(pEdit) {}

    State validate(QString& strInput, int&) const override
    {
        pOwner->lastFormCheck = checkFieldForm(pOwner->fieldKind, strInput, pOwner->bTyping);
        return pOwner->lastFormCheck == FieldCheck::Accepted ? Acceptable : Invalid;
    }

private:
    CNumericEdit* pOwner;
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
    setValidator(new CFormValidator(this));
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (!bSettingText)
            showBalloon(failureText(lastFormCheck == FieldCheck::Accepted ? FieldCheck::BadSymbol : lastFormCheck));
    });
    // The user is correcting the text: the message about the old one is done.
    connect(this, &QLineEdit::textEdited, this, [this] { hideBalloon(); });
}

CNumericEdit::~CNumericEdit()
{
    hideBalloon();
}

void CNumericEdit::setLimits(double dMinimum, double dMaximum)
{
    dMin = dMinimum;
    dMax = dMaximum;
    strRangeText = fieldRangeText(fieldKind, range());
    hideBalloon();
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
    case FieldCheck::OutOfRange:
        break;
    }
    return strRangeText;
}

bool CNumericEdit::checkText()
{
    return checkText(text());
}

bool CNumericEdit::checkText(const QString& strCandidate)
{
    strText = fieldKind == NumericFieldKind::Float ? strCandidate.trimmed() : strCandidate;
    double dValue = 0.0;
    const FieldCheck check = checkFieldText(fieldKind, strText, range(), dValue);
    if (check == FieldCheck::Accepted)
        return true;
    showBalloon(failureText(check));
    return false;
}

bool CNumericEdit::holdsNumber() const
{
    double dValue = 0.0;
    return checkFieldText(fieldKind, text(), range(), dValue) == FieldCheck::Accepted;
}

bool CNumericEdit::confirmValue()
{
    if (checkText())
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
    double dValue = 0.0;
    const FieldCheck check = checkFieldText(fieldKind, strShown, range(), dValue);
    strText = strShown;
    if (check != FieldCheck::Accepted) {
        qsizetype nKeep = 0;
        while (nKeep < strShown.size() && strAllowed.contains(strShown[nKeep]))
            ++nKeep;
        strShown.truncate(nKeep);
        showMessage(failureText(check));
    }
    hideBalloon();
    bSettingText = true;
    setText(strShown);
    bSettingText = false;
    // A text the program sets leaves nothing to undo.
    bHasUndo = false;
}

bool CNumericEdit::checkClipboard()
{
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    if (!pData)
        return true;
    if (!pData->hasText())
        return false;
    QString strResult = text();
    const int nStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int nLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    strResult.replace(nStart, nLength, pData->text());
    const FieldCheck check = checkFieldForm(fieldKind, strResult, false);
    strText = strResult;
    if (check == FieldCheck::Accepted)
        return true;
    showBalloon(failureText(check));
    return false;
}

void CNumericEdit::showBalloon(const QString& strMessage)
{
    // Leaving the field for the dialog's button checks it twice (focus out, then the
    // button): the same message still shown beeps once.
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
    // Undo holds one edit, the last keystroke or paste, and a second undo brings it back.
    if (pEvent->matches(QKeySequence::Undo)) {
        pEvent->accept();
        if (!bHasUndo || isReadOnly())
            return;
        const QString strNow = text();
        const int nNowCursor = cursorPosition();
        bSettingText = true;
        setText(strUndoText);
        bSettingText = false;
        setCursorPosition(nUndoCursor);
        strUndoText = strNow;
        nUndoCursor = nNowCursor;
        return;
    }
    if (pEvent->matches(QKeySequence::Paste)) {
        if (!checkClipboard())
            return;
    }
    const QString strBefore = text();
    const int nBeforeCursor = cursorPosition();
    // A printable character without Ctrl is a keystroke the field checks as typed (the
    // real-number field takes a comma only when pasted). Ctrl shortcuts reach the line edit.
    const QString strKey = pEvent->text();
    const bool bCharacter = strKey.size() == 1 && strKey[0].isPrint()
                            && !(pEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    bTyping = bCharacter;
    QLineEdit::keyPressEvent(pEvent);
    bTyping = false;
    if (text() != strBefore) {
        strUndoText = strBefore;
        nUndoCursor = nBeforeCursor;
        bHasUndo = true;
    }
}

void CNumericEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    // The field's own context menu takes the focus for a moment; that is no end of the edit.
    if (pEvent->reason() != Qt::PopupFocusReason && isEnabled() && !isReadOnly())
        (void)checkText();
}

bool confirmNumericFields(std::initializer_list<CNumericEdit*> fields)
{
    for (CNumericEdit* pField : fields) {
        if (pField && !pField->confirmValue())
            return false;
    }
    return true;
}
