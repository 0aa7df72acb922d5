/*
 * Builds the list label of one curve chosen in the tree; a curve named Pump with damping 5 gives "
 * Pump^$^(5.00%)".
 */
#include "ops/chosen_curve_label.h"

#include "core/record.h"

#include <cstddef>

QString chosenCurveLabel(const CRecord& record, int nCurve)
{
    // An index the damping array lacks prints -1.00.
    const float fDamping = nCurve >= 0 && static_cast<std::size_t>(nCurve) < record.pDamping.size()
                               ? record.pDamping[static_cast<std::size_t>(nCurve)]
                               : -1.0f;
    return QStringLiteral("   ") + record.curveName(nCurve) + QLatin1String(kCurveLabelMarker)
           + QString::asprintf("(%.2f%%)", static_cast<double>(fDamping));
}
