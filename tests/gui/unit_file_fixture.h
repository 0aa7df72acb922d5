#pragma once
// Unit tables for the unit dialog and menu tests, written as the program's Windows-1251 unit
// file into a temporary folder and loaded from there.
#include "core/units.h"

#include "support/unit_tables_scope.h"

#include <QString>
#include <QTemporaryDir>

namespace unitfixture {

// The groups after the three quantities the dialog and the menus offer; each valid.
inline const char* const kOtherGroups = "$UNIT_FRQ Hz Гц 1\n"
                                        "$UNIT_PRD sec сек 1\n"
                                        "$UNIT_TME sec сек 1\n";

// Writes strText (UTF-8 in the source) plus kOtherGroups as tremor_qs.ini in folder and loads
// it into units; false when the file could not be written or read.
inline bool loadUnits(CUnits& units, const QTemporaryDir& folder, const char* szQuantityLines)
{
    return testsupport::loadUnitFile(units, folder,
                                     QString::fromUtf8(szQuantityLines) + QString::fromUtf8(kOtherGroups));
}

} // namespace unitfixture
