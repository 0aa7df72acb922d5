/*
 * Reads the tagged lines of the unit file into one quantity's units and axis names, then answers
 * lookups of factors, names and titles by index or for the current unit. parseLines sends each
 * line through isTaggedLine to readUnitLine or readAxisLine, and only after the last line moves
 * the kept units into vecUnits with the base unit first. parseLines appends and never clears
 * vecUnits or resets nCurrent, so a second call adds to the units already held. Lookups check the
 * index against count(): setCurrentIndex and factorAt throw CIndexError, while currentFactor,
 * unitName and baseUnitName fall back to 0.0 or an empty name.
 */
#include "core/unit_group.h"

#include "core/index_error.h"
#include "core/leading_number.h"

#include <cfloat>
#include <cmath>

namespace
{
QStringList fieldsOf(QString strLine)
{
    // Turning tabs into blanks lets SkipEmptyParts treat any run of blanks and tabs as one
    // separator.
    strLine.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return strLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString stripQuotes(const QString& strName)
{
    // Only runs at either end are removed, and quotes inside a name stay. A name made only of
    // quotes becomes empty, which readUnitLine then rejects.
    auto isQuote = [](QChar ch) { return ch == u'`' || ch == u'\''; };
    qsizetype nBegin = 0;
    qsizetype nEnd = strName.size();
    while (nBegin < nEnd && isQuote(strName[nBegin]))
        ++nBegin;
    while (nEnd > nBegin && isQuote(strName[nEnd - 1]))
        --nEnd;
    return strName.mid(nBegin, nEnd - nBegin);
}
} // namespace

bool CUnitGroup::isTaggedLine(const QString& strLine, QStringView strTag)
{
    const qsizetype nTag = strLine.indexOf(strTag);
    if (nTag < 0)
        return false;
    // Only the first tag and the first ";" are compared: "; $UNIT_ACC a b 1" is a comment, while
    // "$UNIT_ACC a b 1 ;note" is a unit line.
    const qsizetype nComment = strLine.indexOf(QLatin1Char(';'));
    return nComment < 0 || nComment > nTag;
}

bool CUnitGroup::readUnitLine(const QString& strLine, CUnit& unit)
{
    const QStringList fields = fieldsOf(strLine);
    if (fields.size() < 4)
        return false;
    // Field 0 is taken to be the tag and is not checked.
    QString strEnglish = stripQuotes(fields[1]);
    QString strRussian = stripQuotes(fields[2]);
    // The replacements act anywhere in the name, so "m/sec2" becomes "m/sec²".
    strRussian.replace(QStringLiteral("сек2"), QStringLiteral("сек²"));
    strEnglish.replace(QStringLiteral("sec2"), QStringLiteral("sec²"));
    qsizetype nUsed = 0;
    const double dFactor = parseLeadingDouble(fields[3], &nUsed);
    // A factor with anything after its number ("1,5", "1x0") is not the number it shows, unless
    // what follows is a comment ("1;base"). An infinite factor would show every value as
    // infinity and bring every entry to 0.
    const bool bWholeFactor = nUsed == fields[3].size() || (nUsed > 0 && fields[3][nUsed] == u';');
    // The negated comparison also turns away a NaN factor. With nUsed 0, ";" right after the
    // field's start does not count as a comment.
    if (strEnglish.isEmpty() || strRussian.isEmpty() || !bWholeFactor || !(dFactor > 0.0) ||
        !std::isfinite(dFactor))
        return false;
    unit = CUnit(strRussian, strEnglish, dFactor);
    return true;
}

bool CUnitGroup::readAxisLine(const QString& strLine, QString& strEnglish, QString& strRussian)
{
    const QStringList fields = fieldsOf(strLine);
    if (fields.size() < 3)
        return false;
    // Axis names are stripped of quotes but get no "²" replacement and may be empty.
    strEnglish = stripQuotes(fields[1]);
    strRussian = stripQuotes(fields[2]);
    return true;
}

void CUnitGroup::parseLines(const QStringList& lines, QStringView strUnitTag, QStringView strAxisTag)
{
    std::vector<CUnit> vecKept;
    for (const QString& strLine : lines)
    {
        // The unit tag is tried first, so a line holding both tags is read only as a unit line.
        if (isTaggedLine(strLine, strUnitTag))
        {
            CUnit unit;
            if (readUnitLine(strLine, unit))
                vecKept.push_back(unit);
        }
        else if (isTaggedLine(strLine, strAxisTag))
        {
            (void)readAxisLine(strLine, strEnglishAxisName, strRussianAxisName);
        }
    }

    // A lone unit is kept even when its factor is not 1.
    if (vecKept.size() == 1)
    {
        vecUnits.push_back(vecKept.front());
        return;
    }
    // nBase ends on the last unit whose factor is within epsilon of 1. Factors 1, 0.5, 1 give the
    // order third, first, second. An empty list also ends here with nothing appended.
    std::size_t nBase = vecKept.size();
    for (std::size_t i = 0; i < vecKept.size(); ++i)
    {
        if (std::fabs(vecKept[i].dFactor - 1.0) < DBL_EPSILON)
            nBase = i;
    }
    if (nBase == vecKept.size())
        return;
    vecUnits.push_back(vecKept[nBase]);
    for (std::size_t i = 0; i < vecKept.size(); ++i)
    {
        if (i != nBase)
            vecUnits.push_back(vecKept[i]);
    }
}

void CUnitGroup::setCurrentIndex(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        throw CIndexError();
    nCurrent = nIndex;
}

double CUnitGroup::currentFactor() const
{
    // An empty group still has nCurrent 0, which this check answers with 0.0.
    if (nCurrent < 0 || nCurrent >= count())
        return 0.0;
    return vecUnits[static_cast<std::size_t>(nCurrent)].dFactor;
}

double CUnitGroup::factorAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= count())
        throw CIndexError();
    return vecUnits[static_cast<std::size_t>(nIndex)].dFactor;
}

QString CUnitGroup::unitName(int nIndex, int nLanguage) const
{
    if (nIndex < 0 || nIndex >= count())
        return {};
    const CUnit& unit = vecUnits[static_cast<std::size_t>(nIndex)];
    return nLanguage == 1 ? unit.strEnglishName : unit.strRussianName;
}

QString CUnitGroup::baseUnitName(int nLanguage) const
{
    for (const CUnit& unit : vecUnits)
    {
        // The comparison is exact, unlike parseLines, so a base unit whose factor is only within
        // epsilon of 1 is not found here.
        if (unit.dFactor == 1.0)
            return nLanguage == 1 ? unit.strEnglishName : unit.strRussianName;
    }
    return {};
}

void CUnitGroup::step(bool bNext)
{
    if (vecUnits.empty())
        return;
    // With three units, forward from 2 goes to 0 and backward from 0 goes to 2.
    if (bNext)
        nCurrent = nCurrent + 1 < count() ? nCurrent + 1 : 0;
    else
        nCurrent = nCurrent > 0 ? nCurrent - 1 : count() - 1;
}

QString CUnitGroup::axisTitle(int nLanguage) const
{
    const bool bRussian = nLanguage == 0;
    const QString strAxis = bRussian ? strRussianAxisName : strEnglishAxisName;
    // When nCurrent is not a unit's index the unit name is empty and the title ends in ", ".
    const QString strUnit = unitName(nCurrent, bRussian ? 0 : 1);
    return strAxis + QStringLiteral(", ") + strUnit;
}
