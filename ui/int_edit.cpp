#include "ui/int_edit.h"

#include <optional>

CIntEdit::CIntEdit(QWidget* pParent) : CNumericEdit(NumericFieldKind::Int, pParent) {}

CIntEdit::CIntEdit(NumericFieldKind kind, QWidget* pParent) : CNumericEdit(kind, pParent) {}

void CIntEdit::setRange(int nMinimum, int nMaximum)
{
    setLimits(nMinimum, nMaximum);
}

int CIntEdit::value() const
{
    const std::optional<double> number = fieldTextNumber(kind(), text());
    return number ? static_cast<int>(*number) : 0;
}
