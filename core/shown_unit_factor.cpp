/*
 * Gives the shown-unit factor of a quantity from the process-wide settings' unit tables, falling
 * back to 1.
 */
#include "core/shown_unit_factor.h"

#include "core/settings.h"
#include "core/units.h"

#include <cmath>

double shownUnitFactor(int nQuantity)
{
    const CUnits& units = CSettings::instance().units;
    if (!units.isLoaded())
        return 1.0;
    const double dFactor = units.factor(nQuantity);
    return std::isfinite(dFactor) && dFactor > 0.0 ? dFactor : 1.0;
}
