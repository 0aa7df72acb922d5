#include "ui/float_edit.h"

#include "core/numeric_field.h"

CFloatEdit::CFloatEdit(QWidget* pParent) : CNumericEdit(NumericFieldKind::Float, pParent) {}

void CFloatEdit::setRange(float fMinimum, float fMaximum)
{
    setLimits(fMinimum, fMaximum);
}

float CFloatEdit::value() const
{
    return floatEditValue(text().trimmed());
}
