#pragma once
// Unit tables of a test's own, loaded from a unit file written for it.
#include "core/units.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Writes strText as the program's unit file (tremor_qs.ini, Windows-1251) into the folder and
// returns its path.
QString writeUnitFile(const QTemporaryDir& folder, const QString& strText);
// The same, loaded into units; false when the file could not be read.
bool loadUnitFile(CUnits& units, const QTemporaryDir& folder, const QString& strText);

// Small unit tables (acceleration m/s², cm/s² (100), g (0.1019...); velocity m/s, cm/s (100);
// displacement m, mm (1000); one unit each of frequency, period and time) in the settings
// while the scope lives; the tables before are put back afterwards.
class UnitTablesScope {
public:
    UnitTablesScope();
    ~UnitTablesScope();
    UnitTablesScope(const UnitTablesScope&) = delete;
    UnitTablesScope& operator=(const UnitTablesScope&) = delete;

    bool bLoaded = false;

private:
    CUnits saved;
    QTemporaryDir folder;
};

} // namespace testsupport
