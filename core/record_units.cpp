#include "core/record_units.h"

#include "core/console_output.h"
#include "core/document_strings.h"
#include "core/even_record_tally.h"
#include "core/file_helpers.h"
#include "core/finite_values.h"
#include "core/index_error.h"
#include "core/main_frame_link.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {

CUnitGroup* groupOfQuantity(CUnits& units, int nQuantityKind)
{
    switch (nQuantityKind) {
    case 0: return &units.acceleration();
    case 1: return &units.velocity();
    case 2: return &units.displacement();
    default: return nullptr;
    }
}

int consoleLanguage()
{
    return CSettings::instance().isEnglish() ? kLanguageEnglish : kLanguageRussian;
}

// A printf-style text of the string table with an int and a name, in the "C" locale.
QString formatted(unsigned nId, int nNumber, const QString& strName)
{
    return QString::asprintf(loadString(nId, consoleLanguage()).toUtf8().constData(), nNumber,
                             strName.toUtf8().constData());
}

void warnUnitIndexNotHeld(const CRecord& record, int nUnitIndex)
{
    consoleWrite(formatted(kStrUnitIndexNotInTables, nUnitIndex, record.strShortName));
}

// The factor of unit nUnitIndex of the quantity; none, with the WARNING line for the record,
// when the current tables do not hold it.
std::optional<float> unitFactorFor(const CRecord& record, int nQuantityKind, int nUnitIndex)
{
    CUnitGroup* pUnitGroup = groupOfQuantity(CSettings::instance().units, nQuantityKind);
    if (pUnitGroup == nullptr)
        return std::nullopt;
    try {
        return static_cast<float>(pUnitGroup->factorAt(nUnitIndex));
    } catch (const CIndexError&) {
        warnUnitIndexNotHeld(record, nUnitIndex);
        return std::nullopt;
    }
}

// An unset ZPA (any negative value) stays the unset marker: divided by a factor below 1 the
// marker would leave the float range.
bool dividesZpa(const CRecord& record, std::size_t i)
{
    return record.nKind == CRecord::kSpectra && record.pZpa[i] >= 0.0f;
}

int pointsToDivide(const CRecord& record, std::size_t i)
{
    return std::min<int>(record.pNumPoints[i], static_cast<int>(record.ppY[i].size()));
}

// The quotient as it is stored; a float quotient computed in double and rounded once is the
// float division's own result, so the check below sees exactly what is stored.
bool quotientFits(float fValue, float fFactor)
{
    return fitsFloat(static_cast<double>(fValue) / static_cast<double>(fFactor));
}

// True when every value divideCurveOrdinates would divide stays a finite float (a not-a-number
// fails too).
bool curveFitsFactor(const CRecord& record, int c, float fFactor)
{
    const auto i = static_cast<std::size_t>(c);
    if (!quotientFits(record.pAccelMinimum[i], fFactor) || !quotientFits(record.pAccelMaximum[i], fFactor))
        return false;
    if (dividesZpa(record, i) && !quotientFits(record.pZpa[i], fFactor))
        return false;
    const std::vector<float>& y = record.ppY[i];
    const int nPoints = pointsToDivide(record, i);
    for (int j = 0; j < nPoints; ++j)
        if (!quotientFits(y[static_cast<std::size_t>(j)], fFactor))
            return false;
    return true;
}

bool recordFitsFactor(const CRecord& record, float fFactor)
{
    for (int c = 0; c < record.nCurveCount; ++c)
        if (!curveFitsFactor(record, c, fFactor))
            return false;
    return true;
}

// Brings curve c, read in a unit of the given factor, into the base unit of its quantity.
void divideCurveOrdinates(CRecord& record, int c, int nQuantityKind, float fFactor)
{
    const auto i = static_cast<std::size_t>(c);
    record.pQuantity[i] = nQuantityKind;
    record.pAccelMinimum[i] /= fFactor;
    record.pAccelMaximum[i] /= fFactor;
    if (dividesZpa(record, i))
        record.pZpa[i] /= fFactor;
    std::vector<float>& y = record.ppY[i];
    const int nPoints = pointsToDivide(record, i);
    for (int j = 0; j < nPoints; ++j)
        y[static_cast<std::size_t>(j)] /= fFactor;
}

void setQuantity(CRecord& record, int nQuantityKind)
{
    for (int c = 0; c < record.nCurveCount; ++c)
        record.pQuantity[static_cast<std::size_t>(c)] = nQuantityKind;
}

} // namespace

void setUnitIndex(CRecord& record, int nIndex)
{
    if (nIndex > 0)
        record.nUnitIndex = nIndex;
}

RecordGroup convertUnits(CRecord& record, int nQuantityKind, int nUnitIndex, const RecordGroup* pGroup)
{
    std::vector<CRecord*> targets;
    if (pGroup != nullptr)
        targets = *pGroup;
    else
        targets.push_back(&record);

    if (nUnitIndex == 0) {
        for (CRecord* p : targets) {
            setQuantity(*p, nQuantityKind);
            if (pGroup != nullptr)
                setUnitIndex(*p, 0); // keeps the record's unit index, as it always has
            else
                p->nUnitIndex = 0;
        }
        return {};
    }

    const std::optional<float> factor = unitFactorFor(record, nQuantityKind, nUnitIndex);
    if (!factor)
        return {};
    RecordGroup refused;
    for (CRecord* p : targets) {
        setUnitIndex(*p, nUnitIndex);
        if (!recordFitsFactor(*p, *factor)) {
            setQuantity(*p, nQuantityKind);
            refused.push_back(p);
            continue;
        }
        for (int c = 0; c < p->nCurveCount; ++c)
            divideCurveOrdinates(*p, c, nQuantityKind, *factor);
    }
    return refused;
}

bool convertReadValuesToBaseUnit(CRecord& record, int nCurves)
{
    // Unit 0 is the base unit of every quantity: convertUnits changed no value for it.
    if (record.nUnitIndex == 0)
        return true;
    const int nLast = std::min(nCurves, record.nCurveCount);
    std::vector<float> factors;
    for (int c = 0; c < nLast; ++c) {
        const std::optional<float> factor =
            unitFactorFor(record, record.pQuantity[static_cast<std::size_t>(c)], record.nUnitIndex);
        if (!factor)
            break;
        // Every curve is checked before any is divided: a refusal leaves the values as read.
        if (!curveFitsFactor(record, c, *factor))
            return false;
        factors.push_back(*factor);
    }
    for (std::size_t c = 0; c < factors.size(); ++c)
        divideCurveOrdinates(record, static_cast<int>(c), record.pQuantity[c], factors[c]);
    return true;
}

namespace {

// "m/sec²" and such, in the language of the Messages pane; the index as a number when the tables do not
// hold the unit.
QString unitNameFor(int nQuantityKind, int nUnitIndex)
{
    const CUnitGroup* pGroup = groupOfQuantity(CSettings::instance().units, nQuantityKind);
    const QString strName = pGroup != nullptr ? pGroup->unitName(nUnitIndex, consoleLanguage()) : QString();
    return strName.isEmpty() ? QString::number(nUnitIndex) : strName;
}

int firstQuantity(const CRecord& record)
{
    return record.nCurveCount >= 1 && !record.pQuantity.empty() ? record.pQuantity[0] : 0;
}

// The ERROR text nId, formatted with the record's name when one is given, then the file, the
// record's unit and the base unit of its quantity.
QString outOfRangeText(unsigned nId, const CRecord& record, const QString& strFile, const QString& strName = {})
{
    const int nQuantity = firstQuantity(record);
    const QByteArray format = loadString(nId, consoleLanguage()).toUtf8();
    const QByteArray file = strFile.toUtf8();
    const QByteArray unit = unitNameFor(nQuantity, record.nUnitIndex).toUtf8();
    const QByteArray baseUnit = unitNameFor(nQuantity, 0).toUtf8();
    if (strName.isEmpty())
        return QString::asprintf(format.constData(), file.constData(), unit.constData(), baseUnit.constData());
    return QString::asprintf(format.constData(), strName.toUtf8().constData(), file.constData(), unit.constData(),
                             baseUnit.constData());
}

void unlinkFromChain(CTremorDoc& doc, const CRecord* pRecord)
{
    for (CRecord** pp = &doc.pFirstRecord; *pp != nullptr; pp = &(*pp)->pNext) {
        if (*pp == pRecord) {
            *pp = pRecord->pNext;
            return;
        }
    }
}

} // namespace

void discardRecordsOutOfRange(CTremorDoc& doc, const RecordGroup& records)
{
    for (CRecord* p : records) {
        unlinkFromChain(doc, p);
        p->pNext = nullptr;
        // A record of a file of one record is named after the file; the records of a VM file
        // are named after its spectra and accelerograms, and the message names which.
        const QString strFile = p->strSourceFile.isEmpty() ? p->strShortName : p->strSourceFile;
        if (p->strShortName.isEmpty() || p->strShortName == CTremorDoc::fileNameOf(strFile))
            doc.flushMessage(outOfRangeText(kStrConversionOutOfRange, *p, strFile));
        else
            doc.flushMessage(outOfRangeText(kStrRecordConversionOutOfRange, *p, strFile, p->strShortName));
        p->clear();
        delete p;
    }
}

QString reloadOutOfRangeText(const CRecord& record, const QString& strFile)
{
    return outOfRangeText(kStrReloadConversionOutOfRange, record, strFile);
}

bool findUnitByName(const CUnitGroup& group, const QString& strName, int& nIndex)
{
    // The tables show "sec2" as "sec²" (and "сек2" as "сек²"); names written in files keep
    // the plain digit, so they are compared as the tables write them.
    QString strShown = strName;
    strShown.replace(QStringLiteral("sec2"), QStringLiteral("sec²"), Qt::CaseInsensitive);
    strShown.replace(QStringLiteral("сек2"), QStringLiteral("сек²"), Qt::CaseInsensitive);
    for (int i = 0; i < group.count(); ++i) {
        if (strShown.compare(group.unitName(i, kLanguageEnglish), Qt::CaseInsensitive) == 0 ||
            strShown.compare(group.unitName(i, kLanguageRussian), Qt::CaseInsensitive) == 0) {
            nIndex = i;
            return true;
        }
    }
    return false;
}

NamedUnits setUnitsByName(CRecord& record, const QString& strOrdinateUnit, double /*dOrdinateFactor*/,
                          const QString& strAbscissaUnit, double /*dAbscissaFactor*/)
{
    if (strOrdinateUnit.isEmpty() || strAbscissaUnit.isEmpty())
        return NamedUnits::kNotNamed;
    CUnits& units = CSettings::instance().units;
    for (int nKind = 0; nKind < 3; ++nKind) {
        int nIndex = -1;
        if (findUnitByName(*groupOfQuantity(units, nKind), strOrdinateUnit, nIndex))
            return convertUnits(record, nKind, nIndex, nullptr).empty() ? NamedUnits::kConverted
                                                                         : NamedUnits::kOutOfRange;
    }
    return NamedUnits::kNotNamed;
}

RecordGroup defineUnits(CRecord& record, UserQuestions& questions, const RecordGroup* pGroup)
{
    if (!CSettings::instance().units.isLoaded())
        return {};
    const UserQuestions::UnitChoice choice = questions.askUnits();
    return convertUnits(record, choice.nSignalType, choice.nUnitIndex, pGroup);
}

void updateCurrentUnit(CRecord& record, const CRecord* pFirst, int nCurve, MainFrameLink* pFrame)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return;
    const int nQuantity = record.pQuantity[static_cast<std::size_t>(nCurve)];
    int nVisible = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != record.nKind)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (p->pVisible[i] != 0 && p->pQuantity[i] == nQuantity)
                ++nVisible;
        }
    }
    CUnits& units = CSettings::instance().units;
    if (nVisible != 1 || record.pVisible[static_cast<std::size_t>(nCurve)] == 0 || !units.isLoaded())
        return;
    try {
        units.setCurrentUnit(record.nUnitIndex, nQuantity);
    } catch (const CIndexError&) {
        warnUnitIndexNotHeld(record, record.nUnitIndex);
    }
    if (pFrame != nullptr)
        pFrame->setPlotQuantity(nQuantity);
}

void warnZeroValues(const CRecord& record)
{
    forEachZeroValueWarning(record, [](unsigned, const QString& strText) { consoleWrite(strText); });
}

void forEachZeroValueWarning(const CRecord& record,
                             const std::function<void(unsigned nStringId, const QString& strText)>& fnWarning)
{
    if (record.nKind != CRecord::kSpectra)
        return;
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::vector<float>& x = record.ppX[i];
        const std::vector<float>& y = record.ppY[i];
        const int nPoints = std::min<int>(record.pNumPoints[i], static_cast<int>(std::min(x.size(), y.size())));
        for (int j = 0; j < nPoints; ++j) {
            const auto k = static_cast<std::size_t>(j);
            const bool bZeroX = std::fabs(x[k]) < FLT_EPSILON;
            const bool bZeroY = std::fabs(y[k]) < FLT_EPSILON;
            if (!bZeroX && !bZeroY)
                continue;
            const unsigned nId = bZeroX && bZeroY ? kStrZeroBothAxes : bZeroX ? kStrZeroAbscissa : kStrZeroOrdinate;
            fnWarning(nId, QString::asprintf(loadString(nId, consoleLanguage()).toUtf8().constData(),
                                             record.curveName(c).toUtf8().constData(), j));
        }
    }
}

QString TimeStepStats::text() const
{
    return QString::asprintf(" DT = %g, VAR = %0.2lf", meanStep, maxDeviationPercent);
}

TimeStepStats timeStepStats(const CRecord& record, int nCurve)
{
    TimeStepStats stats;
    if (nCurve < 0 || nCurve >= static_cast<int>(record.curveNames.size()) || nCurve >= record.nCurveCount ||
        record.nKind == CRecord::kSpectra)
        return stats;
    const auto i = static_cast<std::size_t>(nCurve);
    return timeStepStats(record.ppX[i].data(),
                         std::min<int>(record.pNumPoints[i], static_cast<int>(record.ppX[i].size())));
}

namespace {

double spacingAt(float fTime)
{
    return floatSpacing(fTime);
}

double spacingAt(double dTime)
{
    return doubleSpacing(dTime);
}

template <typename Time>
TimeStepStats stepStatsOf(const Time* t, int n)
{
    CTimeStepTally<Time> tally;
    for (int k = 0; t != nullptr && k < n; ++k)
        tally.add(t[static_cast<std::size_t>(k)]);
    return tally.stats();
}

} // namespace

// The longest step less what the rounding of its two times to that type may have added (half
// its spacing at each), the shortest plus what it may have taken away, and the mean step
// within its own rounding: times written evenly vary by no more than that.
template <typename Time>
void CTimeStepTally<Time>::add(Time time)
{
    const double dSpacing = spacingAt(time);
    if (nCount == 0) {
        first = time;
    } else {
        const double dStep = static_cast<double>(time) - static_cast<double>(last);
        if (dStep <= 0.0)
            bIrregular = true;
        const double dRounding = (dSpacingBefore + dSpacing) / 2.0;
        if (nCount == 1) {
            dLongest = dStep - dRounding;
            dShortest = dStep + dRounding;
        } else {
            dLongest = std::max(dLongest, dStep - dRounding);
            dShortest = std::min(dShortest, dStep + dRounding);
        }
    }
    last = time;
    dSpacingBefore = dSpacing;
    ++nCount;
}

template <typename Time>
TimeStepStats CTimeStepTally<Time>::stats() const
{
    TimeStepStats stats;
    if (nCount < 2) {
        stats.bIrregular = true;
        return stats;
    }
    stats.bIrregular = bIrregular;
    stats.meanStep = (static_cast<double>(last) - static_cast<double>(first)) / (nCount - 1);
    const double dMeanRounding =
        (spacingAt(first) + spacingAt(last)) / 2.0 / (nCount - 1) + doubleSpacing(stats.meanStep);
    // All times equal: no step to compare with; the flag says so. A step shorter than the mean
    // deviates from it as much as one as much longer: one step of 0.005 s among steps of
    // 0.01 s is 50 %, not the 0.13 % by which the others exceed the mean.
    if (stats.meanStep != 0.0) {
        // A step beyond the mean by no more than the mean's own rounding is the mean.
        double dLong = dLongest;
        double dShort = dShortest;
        if (stats.meanStep > 0.0 && dLong <= stats.meanStep + dMeanRounding)
            dLong = stats.meanStep;
        if (stats.meanStep > 0.0 && dShort >= stats.meanStep - dMeanRounding)
            dShort = stats.meanStep;
        const double dDeviation = std::max({dLong - stats.meanStep, stats.meanStep - dShort, 0.0});
        stats.maxDeviationPercent = dDeviation / std::fabs(stats.meanStep) * 100.0;
    }
    return stats;
}

template class CTimeStepTally<float>;
template class CTimeStepTally<double>;

TimeStepStats timeStepStats(const float* t, int n)
{
    // A file's evenly written times read into floats differ in step by up to one float
    // spacing, 6 % of a step of 0.001 s near 1000 s: what the record holds tells no more.
    return stepStatsOf(t, n);
}

TimeStepStats timeStepStats(const double* t, int n)
{
    // The times as a file writes them differ from their text by the rounding of doubles
    // alone (1.1e-13 s near 1000 s), so every gap the text holds is seen wherever the record
    // starts, and times written evenly give 0.
    return stepStatsOf(t, n);
}

float meanTimeStep(const float* pTimes, int nCount, bool& bIrregular)
{
    EvenRecord even;
    const float fMean = meanTimeStep(pTimes, nCount, even);
    bIrregular = !even.bExplained;
    return fMean;
}

float meanTimeStep(const float* pTimes, int nCount, EvenRecord& even)
{
    even = EvenRecord{};
    if (pTimes == nullptr || nCount < 2)
        return 0.0f;
    float fSum = 0.0f;
    for (int k = 1; k < nCount; ++k)
        fSum += pTimes[k] - pTimes[k - 1];
    // Irregular unless an even record gives every time when rounded to single precision: the
    // steps are one but for that rounding (no ratio of steps: times 0, 1, 1.99 are not even).
    even = evenRecordOfFloats(pTimes, static_cast<std::size_t>(nCount));
    return fSum / static_cast<float>(nCount - 1);
}

void replaceCurveNames(CRecord& record, const QString& strFind, const QString& strReplace, int nRecordType,
                       bool bCaseInsensitive, const CurveSelection* pSelected)
{
    if (nRecordType < kReplaceInAnyRecord || nRecordType > kReplaceInAccelerograms || strFind.isEmpty())
        return;
    if ((nRecordType == kReplaceInSpectra && record.nKind == CRecord::kAccelerograms) ||
        (nRecordType == kReplaceInAccelerograms && record.nKind == CRecord::kSpectra))
        return;
    for (int c = 0; c < record.nCurveCount && c < static_cast<int>(record.curveNames.size()); ++c) {
        QString& strName = record.curveNames[static_cast<std::size_t>(c)];
        int nCount = 0;
        QString strNew;
        if (bCaseInsensitive) {
            strNew = replaceNoCase(strName, strFind, strReplace, nCount);
        } else {
            nCount = strName.contains(strFind) ? 1 : 0;
            strNew = strName;
            strNew.replace(strFind, strReplace);
        }
        if (nCount > 0 && (pSelected == nullptr || selectionContains(*pSelected, CurveRef{record.nId, c})))
            strName = strNew;
    }
}
