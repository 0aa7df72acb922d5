#pragma once
// The whole-number edit field of the dialogs: digits and a leading minus sign, 32 bits; a
// number beyond them is out of range.
#include "ui/numeric_edit.h"

class CIntEdit : public CNumericEdit {
    Q_OBJECT
public:
    explicit CIntEdit(QWidget* pParent = nullptr);

    // The limits (not checked against each other) and the range message 61292 with them.
    void setRange(int nMinimum, int nMaximum);

    // The number the field shows; 0 for an empty field or a lone "-"; a number beyond 32 bits
    // gives the 32-bit limit of its sign (outside every narrower range, so a dialog's range
    // check refuses it rather than taking it as 0).
    int value() const;

protected:
    CIntEdit(NumericFieldKind kind, QWidget* pParent);
};
