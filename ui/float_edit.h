#pragma once
// The real-number edit field of the dialogs: digits, a sign, a decimal point, an exponent; a
// comma, typed, pasted or set, is a decimal point. Range by default ±FLT_MAX; limits in single
// precision, compared in double precision as the range message writes them.
#include "ui/numeric_edit.h"

class CFloatEdit : public CNumericEdit {
    Q_OBJECT
public:
    explicit CFloatEdit(QWidget* pParent = nullptr);

    // The limits (not checked against each other) and the range message 61293 with them.
    void setRange(float fMinimum, float fMaximum);
    // The same with limits in double precision, for a field that shows values in a unit in
    // which they reach beyond the float range (the axis dialog's ordinate in cm/sec²).
    void setShownRange(double dMinimum, double dMaximum);
    // A field that shows its number in a unit other than the one it is held in: the held float
    // is the number times dFactor. A number that is not 0 but would be held as 0 is out of
    // range. 1 (the number is held as it is shown) until this is called.
    using CNumericEdit::setHeldFactor;

    // The number the field shows, commas read as points, narrowed to float; 0 for a text
    // that holds no number.
    float value() const;
};
