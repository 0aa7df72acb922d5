#pragma once
// The units of one quantity (acceleration, displacement, velocity, frequency, period, time):
// the bilingual axis name, the units in display order with the base unit first, and the
// current unit. Filled from the lines of the unit file (tremor_qs.ini); each quantity reads
// its own pair of tags there.
#include "core/unit.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class CUnitGroup
{
public:
    virtual ~CUnitGroup() = default;

    // Reads this group's units and axis names from the file's lines; true when the group then
    // holds at least one unit.
    virtual bool loadFromLines(const QStringList& lines) = 0;

    // The grammar of the unit file for one pair of tags:
    //  - a line containing strUnitTag, with no ";" before the tag's first occurrence, is a
    //    unit line "<tag> <English> <Russian> <factor> ..." (blanks or tabs between fields;
    //    further fields are ignored). Names lose leading and trailing "`" and "'"; "sec2"
    //    becomes "sec²" and "сек2" "сек²". The factor is read as the C library reads a
    //    number with a "." point and must be that number alone ("1,5" is no factor) or be
    //    followed by a comment ("1;base"). Lines with fewer than four fields, an empty name or
    //    a factor that is not a finite number above 0 are skipped.
    //  - otherwise a line containing strAxisTag likewise is an axis line "<tag> <English>
    //    <Russian>"; the last one wins.
    // After the last line the kept units are appended: a single one as it is; of two or more,
    // the last whose factor is 1 (within the double epsilon) comes first and the others follow
    // in file order, and when none has the factor 1 nothing is appended.
    void parseLines(const QStringList& lines, QStringView strUnitTag, QStringView strAxisTag);

    // The line belongs to the tag: it holds the tag and no ";" stands before the tag's first
    // occurrence.
    static bool isTaggedLine(const QString& strLine, QStringView strTag);
    // The unit of a unit line; false for a line the grammar skips (too few fields, an empty
    // name, a factor that is not a finite number above 0 or has anything but a comment after
    // its number).
    static bool readUnitLine(const QString& strLine, CUnit& unit);
    // The names of an axis line; false, names untouched, for fewer than three fields.
    static bool readAxisLine(const QString& strLine, QString& strEnglish, QString& strRussian);

    int count() const { return static_cast<int>(vecUnits.size()); }
    int currentIndex() const { return nCurrent; }
    // Makes unit nIndex current; an index outside 0..count-1 throws CIndexError and keeps the
    // current unit.
    void setCurrentIndex(int nIndex);
    // Factor of the current unit; 0.0 when the current index is not a unit's.
    double currentFactor() const;
    // Factor of unit nIndex; throws CIndexError outside 0..count-1.
    double factorAt(int nIndex) const;
    // English name for nLanguage 1, Russian otherwise; empty outside 0..count-1.
    QString unitName(int nIndex, int nLanguage) const;
    // The name (English for nLanguage 1, Russian otherwise) of the first unit whose factor is
    // exactly 1.0; empty when there is none.
    QString baseUnitName(int nLanguage) const;
    // Next (wrapping to 0 after the last) or previous (wrapping to the last before 0) unit.
    // An empty group has nothing to step to.
    void step(bool bNext);
    // "<axis name>, <current unit name>", both Russian for nLanguage 0 and both English
    // otherwise.
    QString axisTitle(int nLanguage) const;

    QString russianAxisName() const { return strRussianAxisName; }
    QString englishAxisName() const { return strEnglishAxisName; }

protected:
    CUnitGroup() = default;
    CUnitGroup(const CUnitGroup&) = default;
    CUnitGroup& operator=(const CUnitGroup&) = default;

private:
    QString strRussianAxisName = QStringLiteral("Не задано!");
    QString strEnglishAxisName = QStringLiteral("Undefined");
    std::vector<CUnit> vecUnits;
    int nCurrent = 0;
};

// The concrete group of one quantity; Tags names its unit tag and axis tag in the file.
template <class Tags>
class CTaggedUnitGroup final : public CUnitGroup
{
public:
    bool loadFromLines(const QStringList& lines) override
    {
        parseLines(lines, Tags::strUnitTag, Tags::strAxisTag);
        return count() > 0;
    }
};

namespace detail
{
struct AccelerationTags
{
    static constexpr QStringView strUnitTag = u"$UNIT_ACC";
    static constexpr QStringView strAxisTag = u"$AXIS_ACC";
};
struct DisplacementTags
{
    static constexpr QStringView strUnitTag = u"$UNIT_DSP";
    static constexpr QStringView strAxisTag = u"$AXIS_DSP";
};
struct VelocityTags
{
    static constexpr QStringView strUnitTag = u"$UNIT_VEL";
    static constexpr QStringView strAxisTag = u"$AXIS_VEL";
};
struct FrequencyTags
{
    static constexpr QStringView strUnitTag = u"$UNIT_FRQ";
    static constexpr QStringView strAxisTag = u"$AXIS_FRQ";
};
struct PeriodTags
{
    static constexpr QStringView strUnitTag = u"$UNIT_PRD";
    static constexpr QStringView strAxisTag = u"$AXIS_PRD";
};
struct TimeTags
{
    static constexpr QStringView strUnitTag = u"$UNIT_TME";
    static constexpr QStringView strAxisTag = u"$AXIS_TME";
};
} // namespace detail

using CAccelerationUnitGroup = CTaggedUnitGroup<detail::AccelerationTags>;
using CDisplacementUnitGroup = CTaggedUnitGroup<detail::DisplacementTags>;
using CVelocityUnitGroup = CTaggedUnitGroup<detail::VelocityTags>;
using CFrequencyUnitGroup = CTaggedUnitGroup<detail::FrequencyTags>;
using CPeriodUnitGroup = CTaggedUnitGroup<detail::PeriodTags>;
using CTimeUnitGroup = CTaggedUnitGroup<detail::TimeTags>;
