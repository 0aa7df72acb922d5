/*
 * Gives tests unit tables of their own. The unit-file text is written into a temporary folder
 * through toAnsi and loaded with CUnits::load. UnitTablesScope copies the global settings' units
 * before replacing them and puts that copy back in its destructor, so the tables a test loads do
 * not outlive it.
 */
#include "unit_tables_scope.h"

#include "test_files.h"

#include "core/settings.h"
#include "platform/code_page.h"

namespace testsupport {

QString writeUnitFile(const QTemporaryDir& folder, const QString& strText)
{
    // The file name is fixed, so a second write into the same folder replaces the first.
    return writeFile(folder, QStringLiteral("tremor_qs.ini"), toAnsi(strText));
}

bool loadUnitFile(CUnits& units, const QTemporaryDir& folder, const QString& strText)
{
    return units.load(writeUnitFile(folder, strText));
}

// saved is taken in the initialiser list, before the body overwrites the settings' tables.
UnitTablesScope::UnitTablesScope() : saved(CSettings::instance().units)
{
    // A failed load only leaves bLoaded false for the test to check; the constructor itself does
    // not fail. The Cyrillic names are turned into single-byte code-page text by toAnsi when the
    // file is written.
    bLoaded = loadUnitFile(CSettings::instance().units, folder,
                           QStringLiteral("$AXIS_ACC Acceleration Ускорение\n"
                                          "$UNIT_ACC m/sec2 м/сек2 1\n"
                                          "$UNIT_ACC cm/sec2 см/сек2 100\n"
                                          "$UNIT_ACC g g 0.10193679918450561\n"
                                          "$AXIS_VEL Velocity Скорость\n"
                                          "$UNIT_VEL m/sec м/сек 1\n"
                                          "$UNIT_VEL cm/sec см/сек 100\n"
                                          "$AXIS_DSP Displacement Перемещение\n"
                                          "$UNIT_DSP m м 1\n"
                                          "$UNIT_DSP mm мм 1000\n"
                                          "$AXIS_FRQ Frequency Частота\n"
                                          "$UNIT_FRQ Hz Гц 1\n"
                                          "$AXIS_PRD Period Период\n"
                                          "$UNIT_PRD sec сек 1\n"
                                          "$AXIS_TME Time Время\n"
                                          "$UNIT_TME sec сек 1\n"));
}

UnitTablesScope::~UnitTablesScope()
{
    // Restores the earlier tables even when the load failed, because saved was taken first; the
    // folder and its file go when the member folder is destroyed after this body.
    CSettings::instance().units = saved;
}

} // namespace testsupport
