#pragma once
// The common part of the numeric edit fields CFloatEdit, CIntEdit and CNonNegativeIntEdit: a
// single-line edit that refuses, while the user edits, every text that cannot become a number
// of its kind, checks its whole text against its range when it loses the focus and when its
// dialog is confirmed, and reports a refused input in a warning balloon at the field.
//
// Every edit of the user (a keystroke, a paste, a drop) is checked as the text it would leave
// in the field; a refused one leaves the text as it was. The range is not checked while the
// user types, so a value whose first digits lie outside the range can still be typed.
#include "core/numeric_field_rules.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <initializer_list>

class CFieldBalloon;

class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    ~CNumericEdit() override;

    NumericFieldKind kind() const { return fieldKind; }
    NumericFieldRange range() const { return NumericFieldRange{dMin, dMax}; }
    // The out-of-range text: string 61290 until a range is set, then the range message with
    // the limits.
    const QString& rangeText() const { return strRangeText; }

    // The whole check of a text (the field's own text when none is given): its form and its
    // range. On failure the balloon shows why and false is returned; the text is left alone.
    [[nodiscard]] bool checkText();
    [[nodiscard]] bool checkText(const QString& strCandidate);

    // True when the field's text is a number of its kind within its range, as checkText
    // would find it, without a balloon: for a dialog that judges its field as the user types.
    bool holdsNumber() const;

    // The check of a dialog's OK: checkText, and on failure the focus goes to the field with
    // its text selected.
    [[nodiscard]] bool confirmValue();

    // A text the program puts into the field. A text longer than 260 characters is cut with a
    // message; a text that fails the check is cut before its first character the field does
    // not take, with a message of the reason. The text is shown in every case.
    void setFieldText(const QString& strNewText);

    // Clipboard text checked as the text the paste would produce at the cursor; on failure
    // the balloon shows why. True when there is nothing to check (no text on the clipboard
    // gives false: nothing would be pasted).
    [[nodiscard]] bool checkClipboard();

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

    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    class CFormValidator;
    friend class CFormValidator;

    QString failureText(FieldCheck check) const;
    void showMessage(const QString& strMessage);

    QString strTitle;
    QString strRangeText;
    QString strSymbolText;
    QString strAllowed;
    double dMin = 0.0;
    double dMax = 0.0;
    QString strText;

    NumericFieldKind fieldKind;
    bool bTyping = false;          // the edit under check comes from a typed character
    bool bSettingText = false;     // setFieldText is running: its own messages report
    // The text and cursor before the last keystroke or paste that changed the text: Ctrl+Z
    // swaps them with the field's.
    QString strUndoText;
    int nUndoCursor = 0;
    bool bHasUndo = false;
    FieldCheck lastFormCheck = FieldCheck::Accepted;
    CFieldBalloon* pBalloon = nullptr; // made at the first balloon; a child of the field
    QString strLastBalloon;
    std::function<void(const QString&)> fnMessageSink;
};

// The check of a dialog's OK over its numeric fields, in order: false at the first field
// that fails (which then has the focus and shows why).
[[nodiscard]] bool confirmNumericFields(std::initializer_list<CNumericEdit*> fields);
