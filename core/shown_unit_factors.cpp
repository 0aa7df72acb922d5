/*
 * Computes shown-unit factors from a given unit table, ordinates by quantity and abscissae by
 * record kind, each passed through usableShownFactor so that unloaded tables and infinite, NaN or
 * non-positive factors give 1.
 */
#include "core/shown_unit_factors.h"

#include "core/record.h"
#include "core/units.h"

#include <cmath>

namespace {

double usableShownFactor(const CUnits& units, double dFactor)
{
    return units.isLoaded() && std::isfinite(dFactor) && dFactor > 0.0 ? dFactor : 1.0;
}

} // namespace

double shownOrdinateFactor(const CUnits& units, int nQuantity)
{
    return usableShownFactor(units, units.factor(nQuantity));
}

double shownAbscissaFactor(const CUnits& units, int nRecordKind)
{
    const CUnitGroup& group = nRecordKind == CRecord::kSpectra ? units.frequency() : units.time();
    return usableShownFactor(units, group.currentFactor());
}
