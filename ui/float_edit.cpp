/*
 * Both range setters pass their limits to setLimits, and value reads the trimmed text through
 * floatEditValue.
 */
#include "ui/float_edit.h"

#include "core/numeric_field.h"

CFloatEdit::CFloatEdit(QWidget* pParent) : CNumericEdit(NumericFieldKind::Float, pParent) {}

void CFloatEdit::setRange(float fMinimum, float fMaximum)
{
    setLimits(fMinimum, fMaximum);
}

void CFloatEdit::setShownRange(double dMinimum, double dMaximum)
{
    setLimits(dMinimum, dMaximum);
}

float CFloatEdit::value() const
{
    return floatEditValue(text().trimmed());
}
