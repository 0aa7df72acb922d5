/*
 * Moves values between the remembered settings, the dialog fields and the frequency-set functions.
 * Defaults fill values that are not set. The count text and the OK check call the same count
 * functions the set builders use, so a set the check accepts is one that can be built. The damping
 * list is kept as text items, and every item is read back through itemValue.
 */
#include "ops/frequency_range_rules.h"

#include "core/spectrum_calc_settings.h"
#include "io/message_format.h"
#include "ops/frequency_lists.h"
#include "ops/response_spectra_strings.h"

namespace {

float orDefault(float fValue, float fDefault)
{
    // A value at or below the epsilon, including 0 and negatives, takes the default.
    return fValue > kFrequencyEpsilon ? fValue : fDefault;
}

// The number an item's text holds, as the list's texts are read back.
float itemValue(const QString& strItem)
{
    return strItem.trimmed().toFloat();
}

} // namespace

CFrequencyRangeFields fieldsFromSettings(const CSpectrumCalcSettings& settings)
{
    CFrequencyRangeFields fields;
    fields.fMin = orDefault(settings.fMin, 0.1f);
    fields.fMax = orDefault(settings.fMax, 50.0f);
    fields.fStep = orDefault(settings.step, 1.01f);
    // A negative stored kind falls back to the uniform set.
    fields.nKind = settings.kind >= 0 ? settings.kind : kKindUniformSet;
    fields.nPrototype = settings.prototypeIndex;
    return fields;
}

unsigned stepCaptionId(int nKind)
{
    return nKind == kKindLinearRange ? kStrCaptionFrequencyStep : kStrCaptionScaleFactor;
}

QString frequencyCountText(const CFrequencyRangeFields& fields)
{
    const float fMin = fields.fMin;
    const float fMax = fields.fMax;
    const float fStep = fields.fStep;
    if (!(fStep > 0.0f && fMin > 0.0f && fMax > 0.0f && fMin < fMax))
        return {};
    int nCount = -1;
    // The automatic, SRP, prototype and last-used kinds keep -1 here, so they show no count.
    if (fields.nKind == kKindLinearRange && fMax - fMin > fStep)
        nCount = linearFrequencyCount(fMin, fMax, fStep);
    else if (fields.nKind == kKindUniformSet && fStep > 1.0f)
        nCount = uniformFrequencyCount(fMin, fMax, fStep);
    return nCount > 0 ? formatStringId(kStrFrequencyCount, nCount) : QString();
}

unsigned frequencyRangeError(const CFrequencyRangeFields& fields)
{
    const float fMin = fields.fMin;
    const float fMax = fields.fMax;
    const float fStep = fields.fStep;
    // The linear, uniform and automatic kinds all share this limit test.
    const bool bLimits = fMin < fMax && fMax > 0.0f && fMin >= 0.0f;
    switch (fields.nKind) {
    case kKindLinearRange:
        // The count call catches a step that passes the comparisons but is lost against fMin in
        // single precision.
        if (!bLimits || !(fMin + fStep <= fMax) || !(fStep > 0.0f) || linearFrequencyCount(fMin, fMax, fStep) < 1)
            return kStrInvalidParameters;
        return 0;
    case kKindUniformSet:
        if (!bLimits || !(fMin * fStep <= fMax) || !(fStep > 1.0f) || uniformFrequencyCount(fMin, fMax, fStep) < 1)
            return kStrInvalidParameters;
        return 0;
    case kKindAutomaticSet:
        return bLimits ? 0 : kStrInvalidParameters;
    case kKindPrototype:
        return fields.nPrototype < 0 ? kStrNoPrototypeSelected : 0;
    default:
        return 0;
    }
}

QString storedDampingText(float fDamping)
{
    // For example, 2.5 becomes "02.50" and 12.5 becomes "12.50".
    return fDamping < 10.0f ? QString::asprintf("0%2.2f", static_cast<double>(fDamping))
                            : QString::asprintf("%3.2f", static_cast<double>(fDamping));
}

int insertDamping(QStringList& items, double dDamping)
{
    const QString strText = QString::asprintf("%.2f", dDamping);
    const float fValue = itemValue(strText);
    // Duplicates are found by exact text, not by value.
    if (items.contains(strText))
        return -1;
    int nPlace = 0;
    // Items of equal or smaller value are passed over, so the new one goes after them. For
    // example, 3 goes into "2.00", "5.00" at index 1.
    while (nPlace < items.size() && !(itemValue(items[nPlace]) > fValue))
        ++nPlace;
    items.insert(nPlace, strText);
    return nPlace;
}

std::vector<float> dampingValues(const QStringList& items)
{
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& strItem : items)
        values.push_back(itemValue(strItem));
    return values;
}
