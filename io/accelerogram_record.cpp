#include "io/accelerogram_record.h"

#include "core/curve_colors.h"
#include "core/finite_values.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/tremor_doc.h"
#include "io/accel_import_strings.h"
#include "io/message_format.h"
#include "io/spectrum_text_import.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <new>

bool isUsableAccelStep(double dStep) { return dStep > 0.0 && std::isfinite(dStep); }

bool evenTimesFitFloat(std::size_t nCount, double dStep)
{
    // The times grow with i (the step is positive): the last one decides.
    return nCount < 2 || fitsFloat(static_cast<double>(nCount - 1) * dStep);
}

EvenTimesFit checkEvenTimes(std::size_t nCount, double dStep)
{
    if (!evenTimesFitFloat(nCount, dStep))
        return EvenTimesFit::BeyondFloat;
    if (nCount > kMaxIncreasingEvenTimes)
        return EvenTimesFit::NotIncreasing;
    // Rounding to float never puts a later time before an earlier one, but it gives i × dt and
    // (i + 1) × dt one value where the spacing of floats there reaches dt: among subnormal
    // times (spaced 2^-149) for a step not above that spacing, and otherwise (a float t is
    // spaced at most t × 2^-23) not before 2^23 steps. Before that the times increase; from
    // there on they are formed as evenTimes forms them and compared.
    const std::size_t nFrom = dStep >= 2.0 * static_cast<double>(FLT_TRUE_MIN) ? std::size_t(1) << 22 : 1;
    if (nFrom >= nCount)
        return EvenTimesFit::Fit;
    float fBefore = evenTime(nFrom - 1, dStep);
    for (std::size_t i = nFrom; i < nCount; ++i) {
        const float fTime = evenTime(i, dStep);
        if (!(fTime > fBefore))
            return EvenTimesFit::NotIncreasing;
        fBefore = fTime;
    }
    return EvenTimesFit::Fit;
}

QString stepDialogRefusal(std::size_t nCount, double dStep)
{
    const int nSamples = static_cast<int>(std::min<std::size_t>(nCount, INT_MAX));
    switch (checkEvenTimes(nCount, dStep)) {
    case EvenTimesFit::Fit: return {};
    case EvenTimesFit::BeyondFloat: return formatStringId(kStrEnterSmallerStep, dStep, nSamples);
    case EvenTimesFit::NotIncreasing:
        return nCount > kMaxIncreasingEvenTimes ? QString() : formatStringId(kStrEnterAnotherStep, dStep, nSamples);
    }
    return {};
}

std::vector<float> evenTimes(std::size_t nCount, double dStep)
{
    std::vector<float> times(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        times[i] = evenTime(i, dStep);
    return times;
}

std::optional<std::vector<float>> evenRecordTimes(std::size_t nCount, double dStart, double dStep)
{
    std::vector<float> times(nCount);
    for (std::size_t i = 0; i < nCount; ++i) {
        // From 0 exactly as evenTime forms it (0 + i × dt is i × dt).
        const double dTime = dStart + static_cast<double>(i) * dStep;
        if (!fitsFloat(dTime))
            return std::nullopt;
        times[i] = static_cast<float>(dTime);
        if (i > 0 && !(times[i] > times[i - 1]))
            return std::nullopt;
    }
    return times;
}

CRecord* makeAccelerogramRecord(const CTremorDoc& doc, const QString& strSourceFile, const QString& strShortName,
                                const AccelerogramData& data)
{
    const int n = data.size();
    auto* pRecord = new CRecord(CRecord::kAccelerograms);
    pRecord->allocate(n, 2);
    if (pRecord->nCurveCount != 1) {
        delete pRecord;
        throw std::bad_alloc();
    }
    pRecord->strSourceFile = strSourceFile;
    pRecord->strShortName = strShortName;
    pRecord->curveNames[0] = makeUniqueCurveName(strShortName, doc.pFirstRecord);
    pRecord->pDamping[0] = 0.0f;
    std::copy(data.times.begin(), data.times.begin() + n, pRecord->ppX[0].begin());
    std::copy(data.values.begin(), data.values.end(), pRecord->ppY[0].begin());
    return pRecord;
}

bool appendAccelerogramRecord(CTremorDoc& doc, CRecord* pRecord)
{
    CTremorDoc::updateRecordRanges(pRecord);
    assignCurveColors(*pRecord, doc.pFirstRecord);
    return appendToChain(doc, pRecord);
}

bool replaceFirstCurve(CRecord& record, const AccelerogramData& data)
{
    if (record.nCurveCount < 1)
        return true;
    // The file holds the values in the unit the record was imported in; they are brought into
    // the base unit in a copy of the curve, so that a refusal leaves the record as it was.
    const int n = data.size();
    CRecord curve(CRecord::kAccelerograms);
    curve.allocate(n, 2);
    if (curve.nCurveCount != 1)
        throw std::bad_alloc();
    curve.nUnitIndex = record.nUnitIndex;
    curve.pQuantity[0] = record.pQuantity[0];
    std::copy(data.values.begin(), data.values.begin() + n, curve.ppY[0].begin());
    if (!convertReadValuesToBaseUnit(curve, 1))
        return false;
    record.ppX[0].assign(data.times.begin(), data.times.begin() + n);
    record.ppY[0] = std::move(curve.ppY[0]);
    record.pNumPoints[0] = n;
    int nCapacity = n;
    for (int c = 1; c < record.nCurveCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        nCapacity = std::max({nCapacity, static_cast<int>(record.ppX[k].size()), static_cast<int>(record.ppY[k].size())});
    }
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        record.ppX[k].resize(static_cast<std::size_t>(nCapacity), 0.0f);
        record.ppY[k].resize(static_cast<std::size_t>(nCapacity), 0.0f);
    }
    record.nPointCount = nCapacity;
    CTremorDoc::updateRecordRanges(&record);
    return true;
}
