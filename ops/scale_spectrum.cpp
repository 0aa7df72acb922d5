/*
 * Scales curve ordinates into new one-curve records. scaleCurves looks each CurveRef up in the
 * chain and derives the factor: the given value, or for ConvertZpa the target over the last
 * ordinate. It scales a copy of the used ordinates, drops curves whose results are not finite, and
 * builds each record with copyOfCurve. readScaleNumber and scaleTextAccepted check the dialog's
 * fields. scalableCurves and scaleListPosition map chain curves to list rows with the same kind
 * test, isPageKind.
 */
#include "ops/scale_spectrum.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/scale_spectrum_strings.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

bool isPageKind(const CRecord& record, bool bTimeSeries)
{
    return record.nKind == (bTimeSeries ? CRecord::kAccelerograms : CRecord::kSpectra);
}

// The new record of curve c of source, its ordinates still to be scaled: every per-curve field
// but the comment, dash, ZPA and sub-type, which take those of a new curve.
std::unique_ptr<CRecord> copyOfCurve(const CRecord& source, int c, const QString& strName)
{
    // A negative point count is taken as 0.
    const int nPoints = std::max(source.pNumPoints[static_cast<std::size_t>(c)], 0);
    auto pRecord = std::make_unique<CRecord>(source.nKind);
    (void)pRecord->appendCurveFrom(source, c);
    pRecord->nPointCount = nPoints;
    // The vectors are cut or extended to the stated count so that the scaled ordinates, exactly
    // nPoints of them, fill ppY[0].
    pRecord->ppX[0].resize(static_cast<std::size_t>(nPoints));
    pRecord->ppY[0].resize(static_cast<std::size_t>(nPoints));
    pRecord->pNumPoints[0] = nPoints;
    pRecord->curveNames[0] = strName;
    pRecord->curveComments[0].clear();
    pRecord->pLineDash[0] = 0;
    // -FLT_MAX marks the ZPA as unset.
    pRecord->pZpa[0] = -FLT_MAX;
    pRecord->pSubType[0] = 0;
    pRecord->strSourceFile = formatStringId(kStrScaleSource, source.curveName(c));
    pRecord->strShortName = source.strShortName;
    pRecord->nImportFormat = source.nImportFormat;
    return pRecord;
}

} // namespace

std::optional<float> readScaleNumber(const QString& strText)
{
    // A comma is the decimal point, as in the program's number fields.
    QString strDotted = strText.trimmed();
    strDotted.replace(u',', u'.');
    const QByteArray bytes = strDotted.toLatin1();
    const char* pBegin = bytes.constData();
    const char* pEnd = pBegin + bytes.size();
    // std::from_chars takes no leading '+', so one is skipped here; a sign after it still fails.
    if (pBegin != pEnd && *pBegin == '+')
        ++pBegin;
    float fValue = 0.0f;
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, fValue, std::chars_format::general);
    // Trailing text such as "2abc" leaves pStop short of the end; "inf", "nan" and values out of
    // the float range are refused as well.
    if (error != std::errc() || pStop != pEnd || !std::isfinite(fValue))
        return std::nullopt;
    return fValue;
}

bool scaleTextAccepted(ScaleMode mode, const QString& strText)
{
    const std::optional<float> value = readScaleNumber(strText);
    // A divisor of -0 also equals 0.0f and is refused.
    return value && !(mode == ScaleMode::Divide && *value == 0.0f);
}

std::vector<CurveRef> scalableCurves(const CRecord* pFirst, bool bTimeSeries)
{
    std::vector<CurveRef> curves;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        if (isPageKind(*p, bTimeSeries))
            for (int c = 0; c < p->nCurveCount; ++c)
                curves.push_back({p->nId, c});
    return curves;
}

// Ordinals count curves of every kind, while list positions count only the page's kind. With
// spectra A (2 curves), accelerograms B (3) and spectra C (1) on the spectra page, ordinal 5 gives
// position 2 and ordinal 3 gives -1.
int scaleListPosition(const CRecord* pFirst, bool bTimeSeries, int nOrdinal)
{
    if (nOrdinal < 0)
        return -1;
    int nOrdinalHere = 0;
    int nListed = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c, ++nOrdinalHere) {
            const bool bListed = isPageKind(*p, bTimeSeries);
            if (nOrdinalHere == nOrdinal)
                return bListed ? nListed : -1;
            if (bListed)
                ++nListed;
        }
    return -1;
}

CScaleResult scaleCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves, const CScaleParams& params)
{
    CScaleResult result;
    // A divisor of 0 returns an empty result before any curve is looked at.
    if (params.mode == ScaleMode::Divide && params.fValue == 0.0f)
        return result;
    for (const CurveRef& ref : vecCurves) {
        const CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        if (pSource == nullptr || ref.nCurve < 0 || ref.nCurve >= pSource->completeCurveCount())
            continue;
        const auto k = static_cast<std::size_t>(ref.nCurve);
        const int nPoints = std::max(pSource->pNumPoints[k], 0);
        const std::vector<float>& y = pSource->ppY[k];
        float fFactor = params.fValue;
        if (params.mode == ScaleMode::ConvertZpa) {
            if (nPoints == 0 || y[static_cast<std::size_t>(nPoints - 1)] == 0.0f) {
                result.addMessage(OpMessage::Target::Messages, kStrScaleZpaOfZero,
                                  formatStringId(kStrScaleZpaOfZero, pSource->curveName(ref.nCurve)));
                continue;
            }
            // The last ordinate is taken as the ZPA: a target of 0.3 over a last ordinate of 0.15
            // gives a factor of 2.
            fFactor = params.fValue / y[static_cast<std::size_t>(nPoints - 1)];
        }
        std::vector<float> yNew(y.begin(), y.begin() + nPoints);
        for (float& fValue : yNew)
            fValue = params.mode == ScaleMode::Divide ? fValue / fFactor : fValue * fFactor;
        // A result beyond the float range is no value: the curve gets no record.
        if (!std::all_of(yNew.begin(), yNew.end(), [](float f) { return std::isfinite(f); })) {
            result.addMessage(OpMessage::Target::Messages, kStrScaleOverflow,
                              formatStringId(kStrScaleOverflow, pSource->curveName(ref.nCurve)));
            continue;
        }
        // When sources are removed, the new curve takes the source's name, since the source will
        // go. Otherwise the name is made unique over the chain and the records made before.
        const QString strName = params.bRemoveSources ? pSource->curveName(ref.nCurve)
                                                      : result.uniqueCurveName(pSource->curveName(ref.nCurve), pFirst);
        std::unique_ptr<CRecord> pRecord = copyOfCurve(*pSource, ref.nCurve, strName);
        std::copy(yNew.begin(), yNew.end(), pRecord->ppY[0].begin());
        // Without points, the ordinate range stays as copied from the source.
        if (nPoints > 0) {
            const auto [itMin, itMax] = std::minmax_element(yNew.begin(), yNew.end());
            pRecord->pAccelMinimum[0] = *itMin;
            pRecord->pAccelMaximum[0] = *itMax;
        }
        CRecord& made = result.addRecord(std::move(pRecord), true);
        // The flag goes on the entry just added, so this record keeps its copied style and range
        // when it joins.
        result.records.back().bKeepStyle = true;
        result.addZeroValueWarnings(made);
        if (params.bRemoveSources)
            result.vecToRemove.push_back(ref);
    }
    return result;
}
