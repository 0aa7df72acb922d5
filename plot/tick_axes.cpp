#include "plot/tick_axes.h"

#include "platform/tickfit/nice_label.h"
#include "platform/tickfit/tickfit.h"

void TickAxis::compute(double dMin, double dMax, int nMinTicks, int nMaxTicks)
{
    NiceScale(&dMin, &dMax, &nMinTicks, &nMaxTicks, &nFirst, &nLast, &dStep);
    NiceFormat(&nFirst, &nLast, &dStep, &nExponent, &nLabelWidth, &nDecimals, &nNotation);
    dFactor = niceFactor(nExponent);
    nCount = nLast - nFirst;
}

QString TickAxis::label(int k) const
{
    return QString::fromStdString(niceLabel(value(k), nExponent, nDecimals));
}

void TickAxes::compute(double dXMin, double dXMax, double dYMin, double dYMax)
{
    x.compute(dXMin, dXMax, kXMinTicks, kXMaxTicks);
    y.compute(dYMin, dYMax, kYMinTicks, kYMaxTicks);
}
