/*
 * Answers the units dialog's questions from the acceleration, velocity and displacement groups of
 * a CUnits, which the model only reads. setSignalType picks the group, offeredCount and
 * offeredNames cap it at five units, and accept records the answer only for an offered unit.
 */
#include "core/units_dialog_model.h"

#include "core/units.h"

#include <algorithm>

namespace {
const CUnitGroup* groupOfKind(const CUnits& units, int nKind)
{
    // Kinds follow the records' numbering (1 velocity, 2 displacement), not the order in which the
    // groups are loaded.
    switch (nKind) {
    case 0:
        return &units.acceleration();
    case 1:
        return &units.velocity();
    case 2:
        return &units.displacement();
    default:
        return nullptr;
    }
}
} // namespace

CUnitsDialogModel::CUnitsDialogModel(const CUnits& unitsIn, int nLanguage) : units(unitsIn), nLanguageId(nLanguage) {}

void CUnitsDialogModel::setSignalType(int nType)
{
    if (nType >= 0 && nType < kSignalTypeCount)
        nSignalType = nType;
}

int CUnitsDialogModel::offeredCount() const
{
    // A group of seven units offers five.
    return std::min(unitCountOf(units, nSignalType), kMaxOfferedUnits);
}

QStringList CUnitsDialogModel::offeredNames() const
{
    QStringList names = unitNamesOf(units, nSignalType, nLanguageId);
    return names.mid(0, offeredCount());
}

bool CUnitsDialogModel::accept(int nUnit)
{
    // An empty group offers no unit, so every index is refused.
    if (!canAccept() || nUnit < 0 || nUnit >= offeredCount())
        return false;
    nChosenSignalType = nSignalType;
    nChosenUnit = nUnit;
    return true;
}

int CUnitsDialogModel::unitCountOf(const CUnits& units, int nKind)
{
    const CUnitGroup* pGroup = groupOfKind(units, nKind);
    return pGroup != nullptr ? pGroup->count() : 0;
}

QStringList CUnitsDialogModel::unitNamesOf(const CUnits& units, int nKind, int nLanguage)
{
    QStringList names;
    const CUnitGroup* pGroup = groupOfKind(units, nKind);
    if (pGroup == nullptr)
        return names;
    for (int i = 0; i < pGroup->count(); ++i)
        names.append(pGroup->unitName(i, nLanguage));
    return names;
}

int CUnitsDialogModel::shrinkAmount(int nOffered, int nButtonHeight)
{
    // The clamp keeps an out-of-range count from growing the dialog; 3 offered with 20-pixel
    // buttons hides 2, giving 2 × 24 = 48 pixels.
    const int nHidden = kMaxOfferedUnits - std::clamp(nOffered, 0, kMaxOfferedUnits);
    return static_cast<int>(nHidden * (nButtonHeight * 1.2));
}
