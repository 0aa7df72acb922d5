#pragma once
// The unit tables of the program: six unit groups read once at start-up from tremor_qs.ini
// beside the executable, and one current unit per quantity shared by the whole program.
// Record ordinates stay in base units; the current unit only decides how they are shown.
//
// Quantity kinds as records and plots number them: 0 acceleration, 1 velocity,
// 2 displacement.
#include "core/unit_group.h"

#include <QString>

#include <vector>

class CUnits
{
public:
    // Reads the unit file: strPath, or with an empty path "tremor_qs.ini" in the program's
    // folder. The file is 8-bit Windows-1251 text, lines ended by LF or CR LF. The groups are
    // read in the order acceleration, displacement, velocity, frequency, period, time; the
    // first one left without a unit ends the load with false, and the groups after it keep
    // their default names. A file that cannot be opened gives false. The tables are set back
    // to their construction state first, so a second load does not add to the first. On
    // success every group's current unit is its base unit (index 0).
    //
    // Lines the grammar passes over or skips are skipped and the rest is read; they are kept in
    // skippedLines so that the damage is seen: a line that is neither blank, nor a comment (";"
    // first), nor a line of one of the twelve tags; a comment in which a tag stands glued to the
    // text before it (a line end lost; a quote or bracket around a tag's name is no glue); a
    // tagged line the grammar skips (a field missing, an empty name, a factor that is not wholly
    // a number above 0, a comment after it aside).
    [[nodiscard]] bool load(const QString& strPath);
    bool isLoaded() const { return bLoaded; }

    // A line of the unit file that the last load skipped: its number (from 1) and its text.
    struct SkippedLine
    {
        int nLine = 0;
        QString strText;
    };
    // The lines the last load skipped, in file order; whether the load succeeded or not.
    const std::vector<SkippedLine>& skippedLines() const { return vecSkippedLines; }

    CUnitGroup& acceleration() { return accelerationUnits; }
    const CUnitGroup& acceleration() const { return accelerationUnits; }
    CUnitGroup& displacement() { return displacementUnits; }
    const CUnitGroup& displacement() const { return displacementUnits; }
    CUnitGroup& velocity() { return velocityUnits; }
    const CUnitGroup& velocity() const { return velocityUnits; }
    CUnitGroup& frequency() { return frequencyUnits; }
    const CUnitGroup& frequency() const { return frequencyUnits; }
    // Read and kept; nothing in the program shows periods in other units yet.
    const CUnitGroup& period() const { return periodUnits; }
    CUnitGroup& time() { return timeUnits; }
    const CUnitGroup& time() const { return timeUnits; }

    // Current factor of the group of quantity kind nKind (0, 1, 2); 0.0 for other kinds.
    double factor(int nKind) const;
    // Index of the current unit of quantity kind nKind (0, 1, 2); 0 (the base unit) for other
    // kinds.
    int currentIndex(int nKind) const;
    // Steps the current unit of kind nKind backward or forward; other kinds do nothing.
    void stepUnit(bool bBackward, int nKind);
    // Makes nIndex the current unit of kind nKind (CIndexError outside the group's range);
    // other kinds do nothing.
    void setCurrentUnit(int nIndex, int nKind);

    // "<program folder>/tremor_qs.ini"; empty when the program's folder is not known.
    static QString defaultFilePath();

private:
    CUnitGroup* groupOfKind(int nKind);
    const CUnitGroup* groupOfKind(int nKind) const;

    bool bLoaded = false;
    std::vector<SkippedLine> vecSkippedLines;
    CAccelerationUnitGroup accelerationUnits;
    CDisplacementUnitGroup displacementUnits;
    CVelocityUnitGroup velocityUnits;
    CFrequencyUnitGroup frequencyUnits;
    CPeriodUnitGroup periodUnits;
    CTimeUnitGroup timeUnits;
};
