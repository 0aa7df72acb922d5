/*
 * Turns the dialog's option into target frequencies, appends the source curve's own frequencies
 * and adds one record resampled onto them. makeFrequencySetSpectrum fills the targets by option,
 * then passes them to pickedFrequencyKeys, refuseUnresampleable and addResampledRecord in that
 * order; each refusal leaves only a message in the result.
 */
#include "ops/change_frequency_set.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/common_frequency_set.h"
#include "ops/frequency_lists.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the range of the option passes its rules; the ratio of AutomaticUniformSet is checked
// apart, before.
bool rangeAccepted(FrequencySetOption option, float a, float b, float s)
{
    // Shared rules: 0 to 10 passes, while 5 to 5 and -1 to 10 fail.
    if (!(a < b && b > 0.0f && a >= 0.0f))
        return false;
    switch (option) {
    case FrequencySetOption::LinearRange:
        // The first step must fit: 1 to 10 by 0.5 passes, but by 20 it fails, as 21 > 10.
        return a + s <= b && s > 0.0f;
    case FrequencySetOption::UniformSet:
        // The ratio must grow and fit once: 1 to 10 by 2 passes, but 8 to 10 by 2 fails, as 16 >
        // 10.
        return a * s <= b && s > 1.0f;
    default:
        return true;
    }
}

} // namespace

const std::vector<float>& snipFrequencies()
{
    // Built once, on the first call, from runs of 30, 4, 7, 12, 14 and 10 values, 77 in all. Each
    // run starts above the last, so the table ascends.
    static const std::vector<float> vecTable = [] {
        std::vector<double> vecValues;
        for (int i = 1; i <= 30; ++i)
            vecValues.push_back(i / 10.0);
        for (double d : {3.15, 3.3, 3.45, 3.6})
            vecValues.push_back(d);
        for (int i = 19; i <= 25; ++i)
            vecValues.push_back(i / 5.0);
        for (int i = 21; i <= 32; ++i)
            vecValues.push_back(i / 4.0);
        for (int i = 17; i <= 30; ++i)
            vecValues.push_back(i / 2.0);
        for (double d : {16.0, 17.0, 18.0, 20.0, 22.0, 25.0, 28.0, 31.0, 34.0, 40.0})
            vecValues.push_back(d);
        // Each the float of its decimal.
        return std::vector<float>(vecValues.begin(), vecValues.end());
    }();
    return vecTable;
}

float curveFrequencyRatio(float fDamping)
{
    // The -1 of an unset damping, or any other damping whose sum with 1 is not above
    // kFrequencyEpsilon, is taken as 2.
    return automaticFrequencyRatio(fDamping + 1.0f > kFrequencyEpsilon ? fDamping : 2.0f);
}

OpResult makeFrequencySetSpectrum(const CRecord* pFirst, const CurveRef& source, const ChangeFrequencySetParams& params)
{
    OpResult result;
    const std::vector<PickedCurve> vecSource = findPickedCurves(pFirst, {source});
    const auto refuse = [&result](unsigned nStringId) {
        refuseWrongData(result, nStringId, loadString(nStringId));
        return std::move(result);
    };

    std::vector<float> vecTargets;
    const float a = params.fLower;
    const float b = params.fUpper;
    switch (params.option) {
    case FrequencySetOption::LinearRange:
    case FrequencySetOption::UniformSet:
        if (!rangeAccepted(params.option, a, b, params.fStep))
            return refuse(kStrInvalidParameters);
        vecTargets = params.option == FrequencySetOption::LinearRange ? linearFrequencySet(a, b, params.fStep)
                                                                      : uniformFrequencySet(a, b, params.fStep);
        break;
    case FrequencySetOption::AutomaticUniformSet: {
        if (vecSource.empty())
            return refuse(kStrNoPrototypeSelected);
        // The ratio comes from the curve, so this option checks for a source before its range.
        const float fRatio = curveFrequencyRatio(vecSource.front().damping());
        // The negated test refuses a NaN ratio as well.
        if (!(fRatio > 1.0f)) {
            // The warning line's text serves the message box without its "WARNING: ".
            refuseWrongData(result, kStrDampingNotSet,
                            loadString(kStrDampingNotSet).remove(QStringLiteral("WARNING: ")));
            return result;
        }
        if (!rangeAccepted(params.option, a, b, fRatio))
            return refuse(kStrInvalidParameters);
        vecTargets = uniformFrequencySet(a, b, fRatio);
        break;
    }
    case FrequencySetOption::SnipTable:
        vecTargets = snipFrequencies();
        break;
    case FrequencySetOption::Prototype:
        if (params.nPrototype < 0)
            return refuse(kStrNoPrototypeSelected);
        // A position past the last prototype returns the empty result with no message.
        if (params.nPrototype >= prototypeCurveNames(pFirst).size())
            return result;
        vecTargets = prototypeFrequencySet(pFirst, params.nPrototype);
        break;
    }
    // For the other options the source is checked only here, after their own refusals.
    if (vecSource.empty())
        return refuse(kStrNoPrototypeSelected);

    const PickedCurve& picked = vecSource.front();
    vecTargets.insert(vecTargets.end(), picked.samples.x.begin(), picked.samples.x.end());
    // On a logarithmic frequency axis every target, the source's own included, must be above 0;
    // NaN fails too.
    if (!params.axes.bLinearX
        && std::any_of(vecTargets.begin(), vecTargets.end(), [](float f) { return !(f > 0.0f); })) {
        refuseWrongData(result, kStrResampleNotPositive, formatStringId(kStrResampleNotPositive, picked.name()));
        return result;
    }
    const std::vector<ResampleKey> vecKeys = pickedFrequencyKeys(vecTargets, vecSource, params.axes.bLinearX);
    // With no keys, the lowest key passed on is 0.
    if (refuseUnresampleable(result, picked, vecKeys.empty() ? 0.0f : vecKeys.front().fKey, params.axes))
        return result;
    addResampledRecord(result, pFirst, picked, vecKeys, params.axes);
    return result;
}
