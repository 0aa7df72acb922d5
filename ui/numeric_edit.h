#pragma once
// The common part of the numeric edit fields CFloatEdit, CIntEdit and CNonNegativeIntEdit: a
// single-line edit that checks every keystroke and every paste against its characters and its
// range, checks its whole text when its dialog is confirmed, and reports a refused input in a
// warning balloon at the field.
//
// A keystroke (a character or a backspace) is checked on the text it would leave before the
// field takes it: it stands when that text lies in the range or can still become a number in
// the range as more is typed at its end ("0" and "0." on the way to 0.5), so every value of the
// range can be typed; a keystroke that can never lead into the range is refused with the range
// message and never reaches the text, so nothing that listens to the field sees it. A typed
// comma is a decimal point, as a pasted one is. The dialog's OK checks the value itself. A
// paste stands where typing its text at the caret would (or where it leaves a whole number of
// the range) and is otherwise refused whole, never cut to the number it begins with. The
// Delete key and a cut take text away unchecked, and the field takes no drops. It keeps no
// undo: Ctrl+Z changes nothing.
#include "core/numeric_field_rules.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class CFieldBalloon;
class CNumericTrialEdit;

class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    ~CNumericEdit() override;

    NumericFieldKind kind() const { return fieldKind; }
    NumericFieldRange range() const { return NumericFieldRange{dMin, dMax, dHeldFactor}; }
    // The out-of-range text: string 61290 until a range is set, then the range message with
    // the limits.
    const QString& rangeText() const { return strRangeText; }

    // True when the field's text is a whole number of its kind within its range, as
    // confirmValue would find it, without a balloon: for a dialog that judges its field as the
    // user types.
    bool holdsNumber() const;

    // The check of a dialog's OK: the whole text is a number of its kind ("1e" is not) within
    // the range; on failure the balloon shows why, and the focus goes to the field with its
    // text selected.
    [[nodiscard]] bool confirmValue();

    // A text the program puts into the field. A text longer than 260 characters is cut with a
    // message; a text that fails checkFieldEntry is cut before its first character the field
    // does not take, with the range message. The text is shown in every case.
    void setFieldText(const QString& strNewText);

    // The clipboard text as a paste over the selection (checkFieldPaste): on failure the
    // balloon shows why. True when there is no clipboard; false when it holds no text.
    [[nodiscard]] bool checkClipboard();
    // A paste that checkClipboard refuses beeps and is dropped; otherwise the text is pasted.
    void pasteChecked();

    void showBalloon(const QString& strMessage);
    void hideBalloon();
    bool isBalloonShown() const;
    // The message of the balloon shown last (for the dialogs' tests).
    const QString& lastBalloonText() const { return strLastBalloon; }

    // Message boxes of setFieldText go here; by default a warning box over the field. Tests
    // collect them instead.
    void setMessageSink(std::function<void(const QString&)> fnSink);

    // The last text a check looked at.
    const QString& checkedText() const { return strText; }

protected:
    CNumericEdit(NumericFieldKind kind, QWidget* pParent);

    // Stores the limits and the range text of the kind, and hides a balloon.
    void setLimits(double dMinimum, double dMaximum);
    // The factor from the field's number to the float it is held as (NumericFieldRange); a
    // factor that is not a finite number above 0 counts as 1.
    void setHeldFactor(double dFactor);

    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    // The middle button pastes the selected text of the desktop: through the paste check.
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    QString failureText(FieldCheck check) const;
    // True when the check accepted; otherwise the balloon shows why and false is returned.
    [[nodiscard]] bool reportCheck(FieldCheck check);
    // The text the key would leave, found on a hidden copy of the field's text and selection.
    QString textAfterKeystroke(const QKeyEvent& event);
    // The check of a keystroke on the text it leaves (checkFieldTyped); on failure the
    // balloon shows why.
    [[nodiscard]] bool checkKeystroke(const QString& strTyped);
    // The check of strPasted going in at the caret, or over the selection when bOverSelection
    // (checkFieldPaste); on failure the balloon shows why.
    [[nodiscard]] bool checkPaste(const QString& strPasted, bool bOverSelection);
    void showMessage(const QString& strMessage);
    [[nodiscard]] bool checkValue();

    QString strTitle;
    QString strRangeText;
    QString strSymbolText;
    QString strAllowed;
    double dMin = 0.0;
    double dMax = 0.0;
    double dHeldFactor = 1.0;
    QString strText;

    NumericFieldKind fieldKind;
    CFieldBalloon* pBalloon = nullptr; // made at the first balloon; a child of the field
    std::unique_ptr<CNumericTrialEdit> pTrial; // made at the first keystroke; no child of the field
    QString strLastBalloon;
    std::function<void(const QString&)> fnMessageSink;
};

// The check of a dialog's OK over its numeric fields, in order: false at the first field
// that fails (which then has the focus and shows why).
[[nodiscard]] bool confirmNumericFields(std::initializer_list<CNumericEdit*> fields);
