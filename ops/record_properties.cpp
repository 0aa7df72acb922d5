/*
 * Fills and writes back the fields of the spectrum and accelerogram properties dialogs, and builds
 * their read-only texts. Reads go through valueAt and pointCountOf, which bound the curve index
 * and the point count by what the record's arrays hold. Writes go through setTextAt, which grows
 * name and comment arrays, and setValueAt, which writes numeric arrays only in range. Unit names
 * come from propertyUnitNames, from the loaded unit tables or the built-in strings, in the
 * interface language. The folder variants keep the folder's text in the comment of curve 0.
 */
#include "ops/record_properties.h"

#include "core/kept_digits.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/string_resources.h"
#include "core/units.h"
#include "io/message_format.h"
#include "ops/record_properties_strings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Damping offered for a spectrum whose damping is not given, percent.
constexpr float kDefaultOfferedDamping = 2.0f;
// Decimals of the point listing; a value they would show with fewer than three significant
// digits (a displacement of 4.35e-4 m) gets more.
constexpr int kPointTableDecimals = 3;

int unitLanguage() { return isInterfaceEnglish() ? kLanguageEnglish : kLanguageRussian; }

template <typename T>
T valueAt(const std::vector<T>& vec, int nIndex, T fallback)
{
    // A negative or too large index gives the fallback; callers pass -1 to mean "not given" for
    // damping and quantity, and -1 or 0 for ZPA.
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < vec.size() ? vec[static_cast<std::size_t>(nIndex)]
                                                                          : fallback;
}

// The points in use of a curve: never more than its arrays hold.
int pointCountOf(const CRecord& record, int nCurve)
{
    // Example: pNumPoints says 500, but the curve holds 480 x and 490 y values, so 480 points are
    // used; a curve index past either array gives 0.
    const int nPoints = valueAt(record.pNumPoints, nCurve, 0);
    const std::size_t nCurveIndex = static_cast<std::size_t>(nCurve);
    if (nPoints <= 0 || nCurveIndex >= record.ppX.size() || nCurveIndex >= record.ppY.size())
        return 0;
    const std::size_t nHeld = std::min(record.ppX[nCurveIndex].size(), record.ppY[nCurveIndex].size());
    return static_cast<int>(std::min(static_cast<std::size_t>(nPoints), nHeld));
}

void setTextAt(std::vector<QString>& vec, int nIndex, const QString& strText)
{
    if (nIndex < 0)
        return;
    // Grows with empty strings, so a name or comment can be set for a curve beyond the array's
    // current length.
    if (static_cast<std::size_t>(nIndex) >= vec.size())
        vec.resize(static_cast<std::size_t>(nIndex) + 1);
    vec[static_cast<std::size_t>(nIndex)] = strText;
}

// A folder's own description is held as the comment of its first curve, which is what both
// project formats store; a record without curves has nowhere to hold it.
void setFolderComment(CRecord& record, const QString& strText)
{
    if (record.nCurveCount > 0)
        setTextAt(record.curveComments, 0, strText);
}

template <typename T>
void setValueAt(std::vector<T>& vec, int nIndex, T value)
{
    // Unlike setTextAt this never grows the array: an index out of range leaves it unchanged.
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < vec.size())
        vec[static_cast<std::size_t>(nIndex)] = value;
}

// One line of the point table: three texts right-aligned in 7, 20 and 20 characters. Padding
// counts characters, so "№" takes one place as "#" does.
QString tableLine(const QString& strFirst, const QString& strSecond, const QString& strThird)
{
    return strFirst.rightJustified(7) + strSecond.rightJustified(20) + strThird.rightJustified(20)
           + QStringLiteral("\r\n");
}

} // namespace

bool recordHasLink(const CRecord& record) { return !record.strLinkFile.isEmpty() && record.nLinkType > 0; }

void setRecordLinkFile(CRecord& record, const QString& strLinkFile)
{
    // The same path again keeps bLinkLoadFailed as it was.
    if (strLinkFile != record.strLinkFile)
        record.bLinkLoadFailed = false;
    record.strLinkFile = strLinkFile;
}

PropertyUnitNames propertyUnitNames(const CUnits& units, int nQuantity)
{
    PropertyUnitNames names;
    // The frequency name is always filled; a quantity outside 0..2 leaves only strOrdinate empty.
    const bool bQuantity = nQuantity >= 0 && nQuantity <= 2;
    if (units.isLoaded()) {
        names.strFrequency = units.frequency().baseUnitName(unitLanguage());
        // Indexed by quantity: 0 acceleration, 1 velocity, 2 displacement.
        const CUnitGroup* const ordinateGroups[] = {&units.acceleration(), &units.velocity(), &units.displacement()};
        if (bQuantity)
            names.strOrdinate = ordinateGroups[nQuantity]->baseUnitName(unitLanguage());
    } else {
        names.strFrequency = loadString(kStrBuiltInFrequencyUnit);
        if (bQuantity)
            names.strOrdinate = loadString(kStrBuiltInAccelerationUnit + static_cast<unsigned>(nQuantity));
    }
    return names;
}

QString shownOrdinateUnitName(const CUnits& units, int nQuantity)
{
    const int nKind = nQuantity >= 0 && nQuantity <= 2 ? nQuantity : 0;
    if (units.isLoaded()) {
        const CUnitGroup* const ordinateGroups[] = {&units.acceleration(), &units.velocity(), &units.displacement()};
        const CUnitGroup& group = *ordinateGroups[nKind];
        // The unit currently chosen in the group, not its base unit; an empty name falls through
        // to the built-in base-unit text, as it does without unit tables.
        const QString strName = group.unitName(group.currentIndex(), unitLanguage());
        if (!strName.isEmpty())
            return strName;
    }
    return loadString(kStrBuiltInAccelerationUnit + static_cast<unsigned>(nKind));
}

QString spectrumPointTable(const SpectrumPropertyFields& fields, const CUnits& units)
{
    // Folder mode stops after the point count line.
    QString strTable = formatStringId(kStrSpectrumPointCount, fields.nPointCount);
    if (fields.bFolderMode)
        return strTable;
    if (units.isLoaded()) {
        const PropertyUnitNames names = propertyUnitNames(units, fields.nTypeIndex);
        // The heading appears only when both names are known, which with loaded tables means a
        // quantity in 0..2.
        if (!names.strFrequency.isEmpty() && !names.strOrdinate.isEmpty())
            strTable += tableLine(loadString(kStrPointNumberHeading), names.strFrequency, names.strOrdinate);
    }
    // Null arrays come from a curve without points (spectrumCurveFields leaves them null), so only
    // the count line and heading remain.
    if (fields.pX == nullptr || fields.pY == nullptr)
        return strTable;
    for (int i = 0; i < fields.nPointCount; ++i)
        strTable += tableLine(QString::number(i + 1), keptDigitsText(static_cast<double>(fields.pX[i]), kPointTableDecimals),
                              keptDigitsText(static_cast<double>(fields.pY[i]), kPointTableDecimals));
    return strTable;
}

void fillUnsetZpa(CRecord& record, int nCurve)
{
    const int nPoints = pointCountOf(record, nCurve);
    // An index past pZpa reads the fallback 0.0, which is not negative, so nothing is written.
    if (nPoints > 0 && valueAt(record.pZpa, nCurve, 0.0f) < 0.0f)
        setValueAt(record.pZpa, nCurve, record.ppY[static_cast<std::size_t>(nCurve)][static_cast<std::size_t>(nPoints - 1)]);
}

QString spectrumDescription(const CRecord& record, int nCurve, const CUnits& units)
{
    const PropertyUnitNames names = propertyUnitNames(units, valueAt(record.pQuantity, nCurve, -1));
    const int nPoints = pointCountOf(record, nCurve);
    // x needs something to bind to when the curve has no points; it is then never indexed.
    const std::vector<float> noPoints;
    const std::vector<float>& x = nPoints > 0 ? record.ppX[static_cast<std::size_t>(nCurve)] : noPoints;
    const double dMinimum = nPoints > 0 ? x.front() : 0.0;
    // The range is the first and the last point's frequency, so it follows the order in which the
    // points are held.
    const double dMaximum = nPoints > 0 ? x[static_cast<std::size_t>(nPoints - 1)] : 0.0;
    const float fZpa = valueAt(record.pZpa, nCurve, -1.0f);
    // An unset (negative) ZPA is shown as 0.
    return formatStringId(kStrSpectrumDescription, record.strSourceFile, dMinimum, names.strFrequency, dMaximum,
                          names.strFrequency, fZpa < 0.0f ? 0.0 : static_cast<double>(fZpa), names.strOrdinate);
}

SpectrumPropertyFields spectrumCurveFields(const CRecord& record, int nCurve, const CUnits& units)
{
    SpectrumPropertyFields fields;
    const float fDamping = valueAt(record.pDamping, nCurve, -1.0f);
    // Damping counts as not given when it equals -1 within FLT_EPSILON, including when the index
    // is past pDamping and the fallback -1 is read.
    fields.bDampingGiven = !(std::fabs(fDamping + 1.0f) < FLT_EPSILON);
    fields.fDamping = fields.bDampingGiven ? fDamping : kDefaultOfferedDamping;
    fields.strName = record.curveName(nCurve);
    fields.nTypeIndex = valueAt(record.pQuantity, nCurve, -1);
    fields.nPointCount = pointCountOf(record, nCurve);
    // pX and pY stay null for a curve without points.
    if (fields.nPointCount > 0) {
        fields.pX = record.ppX[static_cast<std::size_t>(nCurve)].data();
        fields.pY = record.ppY[static_cast<std::size_t>(nCurve)].data();
    }
    fields.strComment = record.curveComment(nCurve);
    fields.strDescription = spectrumDescription(record, nCurve, units);
    if (recordHasLink(record)) {
        fields.strLinkFile = record.strLinkFile;
        fields.bHasLink = true;
    }
    return fields;
}

SpectrumPropertyFields spectrumFolderFields(const CRecord& record)
{
    SpectrumPropertyFields fields;
    fields.bFolderMode = true;
    fields.strName = record.strShortName;
    fields.strComment = record.curveComment(0);
    if (recordHasLink(record)) {
        fields.strLinkFile = record.strLinkFile;
        fields.bHasLink = true;
    }
    return fields;
}

void applySpectrumFields(CRecord& record, int nCurve, const SpectrumPropertyFields& fields)
{
    // The link is written before the folder or curve branch, so both modes change it. A record
    // without a link never gains one here.
    if (recordHasLink(record))
        setRecordLinkFile(record, fields.strLinkFile);
    if (fields.bFolderMode) {
        record.strShortName = fields.strName;
        setFolderComment(record, fields.strComment);
        return;
    }
    // A curve out of range leaves every curve field unchanged, though the link path above may
    // already be written.
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return;
    setTextAt(record.curveNames, nCurve, fields.strName);
    // An offered damping that nobody typed is not written back.
    if (fields.bDampingGiven)
        setValueAt(record.pDamping, nCurve, fields.fDamping);
    setValueAt(record.pQuantity, nCurve, fields.nTypeIndex);
    setTextAt(record.curveComments, nCurve, fields.strComment);
}

QString accelerogramSummary(const CRecord& record, int nCurve, const CUnits& units)
{
    const int nPoints = pointCountOf(record, nCurve);
    float fStep = 0.0f;
    float fDuration = 0.0f;
    float fMax = 0.0f;
    float fMin = 0.0f;
    if (nPoints > 0) {
        const std::vector<float>& t = record.ppX[static_cast<std::size_t>(nCurve)];
        const std::vector<float>& y = record.ppY[static_cast<std::size_t>(nCurve)];
        fStep = static_cast<float>(timeStepStats(record, nCurve).meanStep);
        // The duration shown is the last time; the steps span from the first time to the last,
        // which is the duration only for a record that starts at 0.
        fDuration = t[static_cast<std::size_t>(nPoints - 1)];
        // Example: 1001 points from 0 s to 10 s with a mean step of 0.02 s gives 1001 × 0.02 =
        // 20.02, more than 1 s from the 10 s span, so the step becomes 10 / 1000 = 0.01 s. With a
        // mean step of 0.01 s the difference is 0.01 and the mean is kept.
        const float fSpan = fDuration - t[0];
        // The mean step misses the span when the times are uneven; n - 1 steps must span it.
        if (nPoints > 1 && std::fabs(static_cast<float>(nPoints) * fStep - fSpan) > 1.0f)
            fStep = fSpan / static_cast<float>(nPoints - 1);
        // Start values that any held ordinate replaces.
        fMax = -9e30f;
        fMin = 9e30f;
        for (int i = 0; i < nPoints; ++i) {
            fMax = std::max(fMax, y[static_cast<std::size_t>(i)]);
            fMin = std::min(fMin, y[static_cast<std::size_t>(i)]);
        }
    }
    const QString strUnit = propertyUnitNames(units, valueAt(record.pQuantity, nCurve, -1)).strOrdinate;
    QString strSummary = formatStringId(kStrAccelerogramSummary, record.strSourceFile, nPoints,
                                        static_cast<double>(fStep), static_cast<double>(fDuration),
                                        static_cast<double>(fMax), strUnit, static_cast<double>(fMin), strUnit);
    // Each pass strips one trailing zero before the seconds text. Example: "10.000, sec" becomes
    // "10.00, sec", then "10., sec", and the ".," replacement below gives "10, sec". The isEmpty
    // test stops an endless loop, since contains() always finds an empty string.
    const QString strZeroSeconds = loadString(kStrTrailingZeroSeconds);
    const QString strSeconds = strZeroSeconds.mid(1);
    while (!strZeroSeconds.isEmpty() && strSummary.contains(strZeroSeconds))
        strSummary.replace(strZeroSeconds, strSeconds);
    // This applies anywhere in the summary, to any number left ending in a bare point.
    strSummary.replace(QStringLiteral(".,"), QStringLiteral(","));
    return strSummary;
}

AccelerogramPropertyFields accelerogramFields(const CRecord& record, int nCurve, const CUnits& units)
{
    AccelerogramPropertyFields fields;
    // nCurve -1 (any negative) describes the record itself: the summary stays empty and nDataType
    // stays -1.
    if (nCurve < 0) {
        fields.strName = record.strShortName;
        fields.strComment = record.curveComment(0);
        return fields;
    }
    fields.strName = record.curveName(nCurve);
    fields.nDataType = valueAt(record.pQuantity, nCurve, -1);
    fields.strComment = record.curveComment(nCurve);
    fields.strSummary = accelerogramSummary(record, nCurve, units);
    return fields;
}

void applyAccelerogramFields(CRecord& record, int nCurve, const AccelerogramPropertyFields& fields)
{
    if (nCurve < 0) {
        record.strShortName = fields.strName;
        setFolderComment(record, fields.strComment);
        return;
    }
    // Negative indices are handled above; a curve past the count changes nothing.
    if (nCurve >= record.nCurveCount)
        return;
    setTextAt(record.curveNames, nCurve, fields.strName);
    // The quantity is written only within pQuantity's length; names and comments may grow their
    // arrays.
    setValueAt(record.pQuantity, nCurve, fields.nDataType);
    setTextAt(record.curveComments, nCurve, fields.strComment);
}
