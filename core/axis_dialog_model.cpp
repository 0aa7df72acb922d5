#include "core/axis_dialog_model.h"

#include "core/nice_range.h"
#include "core/numeric_field.h"
#include "core/numeric_field_rules.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Shown in place of an unset document limit.
constexpr double kUnsetMinimumShown = 0.0;
constexpr double kUnsetMaximumShown = 1.0;

QString displayText(double dValue)
{
    QString strText;
    (void)DDX_TextDoubleDigits(FieldExchange::Show, strText, dValue, CAxisDialogModel::kDisplayDigits);
    return strText;
}

// The number of a field's text as the exchange reads it, a comma taken for a point.
std::optional<double> textValue(const QString& strText)
{
    QString strCopy = strText.trimmed();
    strCopy.replace(u',', u'.');
    double dValue = 0.0;
    if (DDX_TextDoubleDigits(FieldExchange::Save, strCopy, dValue, CAxisDialogModel::kDisplayDigits) != 0)
        return std::nullopt;
    return dValue;
}

// The smallest step as a refusal names it: the range message writes a single-precision number
// shortest, which can lie below the step (0.011845 for 0.0118450003); the first such number at
// or above it is named, so that the step named is taken when typed and keeps the grid within
// its number of lines.
double stepLimitAsWritten(double dLowestStep)
{
    auto fLimit = static_cast<float>(dLowestStep);
    for (;;) {
        const double dWritten = fieldRangeAsWritten(NumericFieldKind::Float, {fLimit, FLT_MAX}).dMin;
        if (dWritten >= dLowestStep || !(fLimit < FLT_MAX))
            return fLimit;
        fLimit = std::nextafter(fLimit, FLT_MAX);
    }
}

// A limit as the document holds it: a float, the largest of its sign for a value the check
// took at the written end of the range (a few units of the last place beyond the largest float).
float documentLimit(double dValue)
{
    return static_cast<float>(std::clamp(dValue, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

void takeDocumentLimits(CAxisRange& range, float fMinimum, float fMaximum)
{
    const double dMinimum = fMinimum == CTremorDoc::kUnsetMinimum ? kUnsetMinimumShown : fMinimum;
    const double dMaximum = fMaximum == CTremorDoc::kUnsetMaximum ? kUnsetMaximumShown : fMaximum;
    if (!range.minimum.isAuto)
        range.minimum.value = dMinimum;
    if (!range.maximum.isAuto)
        range.maximum.value = dMaximum;
}

} // namespace

int nAxisDialogAxis = 0;

double minimumAxisStep(std::optional<double> dFixedMinimum, std::optional<double> dFixedMaximum)
{
    double dStep = CAxisDialogModel::kMinimumStep;
    if (dFixedMinimum && dFixedMaximum) {
        const double dSpan = std::fabs(*dFixedMaximum - *dFixedMinimum);
        if (std::isfinite(dSpan))
            dStep = std::max(dStep, dSpan / CAxisDialogModel::kMaxGridLines);
    }
    return dStep;
}

CAxisDialogModel::CAxisDialogModel(const CTremorDoc& doc, const PlotState& plotState, int nPlotQuantity,
                                   bool bAbscissaAutoZoom, bool bOrdinateAutoZoom, int nFirst)
    : nPlotKind(doc.displayMode() == CTremorDoc::kDisplaySpectra ? 0 : 1),
      nQuantity(nPlotQuantity),
      nFirstAxis(nFirst == kOrdinate ? kOrdinate : kAbscissa),
      settingsWork(doc.axisSettings())
{
    bEnglishTitles = plotState.nAxisTitleLanguage != 0;
    strOrdinateTitle = doc.axisLabel(bEnglishTitles, CTremorDoc::kLabelAcceleration);
    strAbscissaTitle =
        doc.axisLabel(bEnglishTitles, nPlotKind == 0 ? CTremorDoc::kLabelFrequency : CTremorDoc::kLabelTime);

    const bool bSpectra = nPlotKind == 0;
    if (!bAbscissaAutoZoom) {
        takeDocumentLimits(settingsWork.abscissaRef(nPlotKind), bSpectra ? doc.fAxisFMinimum : doc.fAxisFMinimumAccel,
                           bSpectra ? doc.fAxisFMaximum : doc.fAxisFMaximumAccel);
    }
    if (!bOrdinateAutoZoom) {
        takeDocumentLimits(settingsWork.ordinateRef(nPlotKind), bSpectra ? doc.fAxisAMinimum : doc.fAxisAMinimumAccel,
                           bSpectra ? doc.fAxisAMaximum : doc.fAxisAMaximumAccel);
    }
    bLogX = (bSpectra ? plotState.nLogXSpectra : plotState.nLogXAccel) == 1;
    bLogY = (bSpectra ? plotState.nLogYSpectra : plotState.nLogYAccel) == 1;
}

double CAxisDialogModel::displayFactor(int nAxis) const
{
    return nAxis == kOrdinate ? shownOrdinateFactor(CSettings::instance().units, nQuantity) : 1.0;
}

NumericFieldRange CAxisDialogModel::fieldRange(int nAxis) const
{
    // The largest float as the message writes it (3.4028235e+38, which rounds to it), brought
    // into the shown unit.
    const NumericFieldRange floatRange{-FLT_MAX, FLT_MAX};
    const double dLargest = fieldRangeAsWritten(NumericFieldKind::Float, floatRange).dMax * displayFactor(nAxis);
    return fieldRangeAsWritten(NumericFieldKind::Float, {-dLargest, dLargest});
}

const CAxisValue& CAxisDialogModel::valueOf(const CAxisRange& range, int nField) const
{
    switch (nField) {
    case kMinimum:
        return range.minimum;
    case kMaximum:
        return range.maximum;
    case kMajor:
        return range.major;
    default:
        return range.minor;
    }
}

CAxisDialogModel::AxisInput CAxisDialogModel::showAxis(int nAxis)
{
    nShownAxis = nAxis == kOrdinate ? kOrdinate : kAbscissa;
    const CAxisRange& range = rangeOf(nShownAxis);
    const double dFactor = displayFactor(nShownAxis);
    AxisInput input;
    for (int i = 0; i < kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const CAxisValue& value = valueOf(range, i);
        shownStored[k] = value.value;
        shownValue[k] = value.value * dFactor;
        shownText[k] = displayText(shownValue[k]);
        input[k] = FieldInput{shownText[k], value.isAuto};
    }
    return input;
}

std::optional<double> CAxisDialogModel::fieldValue(int nField, const FieldInput& field) const
{
    const auto k = static_cast<std::size_t>(nField);
    if (nShownAxis >= 0 && field.strText == shownText[k])
        return shownValue[k];
    return textValue(field.strText);
}

std::optional<CAxisDialogModel::Refusal> CAxisDialogModel::check(const AxisInput& input) const
{
    std::array<double, kFieldCount> values{};
    for (int i = 0; i < kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::optional<double> dValue = fieldValue(i, input[k]);
        if (!dValue)
            return Refusal{i, loadString(kIdsPromptNumber)};
        values[k] = *dValue;
    }

    // The limits go to the document in single precision, in the base unit. Checked against the
    // range as the message writes it: the limit the message names is taken when typed.
    const NumericFieldRange shownRange = fieldRange(nShownAxis);
    for (int i : {kMinimum, kMaximum}) {
        const auto k = static_cast<std::size_t>(i);
        if (!input[k].bAuto && !(values[k] >= shownRange.dMin && values[k] <= shownRange.dMax))
            return Refusal{i, fieldRangeText(NumericFieldKind::Float, shownRange)};
    }
    const bool bMinimumFixed = !input[kMinimum].bAuto;
    const bool bMaximumFixed = !input[kMaximum].bAuto;
    if (bMinimumFixed && bMaximumFixed && values[kMinimum] == values[kMaximum])
        return Refusal{kMaximum, loadString(kIdsFieldOutOfRange)};

    const double dLowestStep = minimumAxisStep(bMinimumFixed ? std::optional<double>(values[kMinimum]) : std::nullopt,
                                               bMaximumFixed ? std::optional<double>(values[kMaximum]) : std::nullopt);
    const double dNamedStep = stepLimitAsWritten(dLowestStep);
    for (int i : {kMajor, kMinor}) {
        const auto k = static_cast<std::size_t>(i);
        if (input[k].bAuto)
            continue;
        // Written so that NaN fails as well.
        if (!(values[k] >= dLowestStep && values[k] <= shownRange.dMax))
            return Refusal{i, fieldRangeText(NumericFieldKind::Float, NumericFieldRange{dNamedStep, shownRange.dMax})};
    }
    return std::nullopt;
}

void CAxisDialogModel::storeShownAxis(const AxisInput& input, bool bLogScale)
{
    if (nShownAxis < 0)
        return;
    CAxisRange& range = rangeOf(nShownAxis);
    const double dFactor = displayFactor(nShownAxis);
    CAxisValue* values[kFieldCount] = {&range.minimum, &range.maximum, &range.major, &range.minor};
    for (int i = 0; i < kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        values[k]->isAuto = input[k].bAuto;
        // An untouched field keeps the value it was given bit for bit (no round trip through
        // the display factor or the three digits).
        if (input[k].strText == shownText[k]) {
            values[k]->value = shownStored[k];
            continue;
        }
        if (const std::optional<double> dValue = textValue(input[k].strText)) {
            values[k]->value = *dValue / dFactor;
            shownText[k] = input[k].strText;
            shownValue[k] = *dValue;
            shownStored[k] = values[k]->value;
        }
    }
    (nShownAxis == kOrdinate ? bLogY : bLogX) = bLogScale;
}

std::optional<QString> CAxisDialogModel::automaticLimit(int nField, const AxisInput& input,
                                                        const CRecord* pFirstRecord)
{
    if ((nField != kMinimum && nField != kMaximum) || nShownAxis < 0)
        return std::nullopt;
    const bool bMaximum = nField == kMaximum;
    const bool bOrdinate = nShownAxis == kOrdinate;

    // Paired with the other limit where that is fixed, as OK fits it; with the curves' own other
    // extreme where that is automatic too.
    const double dFactor = displayFactor(nShownAxis);
    const int nOther = bMaximum ? kMinimum : kMaximum;
    const auto kOther = static_cast<std::size_t>(nOther);
    std::optional<float> fOther;
    if (!input[kOther].bAuto) {
        const std::optional<double> dOtherShown = fieldValue(nOther, input[kOther]);
        fOther = documentLimit(dOtherShown ? *dOtherShown / dFactor : shownValue[kOther] / dFactor);
    }
    const double dStored =
        CTremorDoc::automaticLimit(pFirstRecord, nPlotKind, nQuantity, bOrdinate, bMaximum, fOther);
    const double dShown = dStored * dFactor;

    const auto k = static_cast<std::size_t>(nField);
    shownStored[k] = dStored;
    shownValue[k] = dShown;
    shownText[k] = displayText(dShown);
    return shownText[k];
}

void CAxisDialogModel::apply(CTremorDoc& doc, PlotStateProvider* pPlotState, const QString& strNewOrdinateTitle,
                             const QString& strNewAbscissaTitle) const
{
    doc.setAxisSettings(settingsWork);
    doc.zoomHistory(CTremorDoc::kZoomPush);

    // The limits of an axis with a fixed limit become the axis' limits. An automatic limit
    // beside a fixed one is fitted to the curves on show (whatever its field held: the value
    // stored with the setting, or one computed by its Auto button before the fixed limit
    // changed) and lies beyond the fixed one, so that the axis runs forwards; the setting keeps
    // the fitted value, which its field shows next time. An axis with both limits automatic
    // keeps the limits on show: its fields hold whatever was stored with the setting (0 in a
    // new project), no view the user had; the fitting that follows OK sets such axes, and
    // Rollback returns to the view before the dialog, never to a range of zeros.
    CAxisSettings settings = settingsWork;
    const bool bSpectra = nPlotKind == 0;
    const auto takeAxis = [&](float& fMinimum, float& fMaximum, CAxisRange& range, bool bOrdinate) {
        if (range.minimum.isAuto && range.maximum.isAuto)
            return;
        fMinimum = documentLimit(range.minimum.value);
        fMaximum = documentLimit(range.maximum.value);
        if (range.minimum.isAuto == range.maximum.isAuto)
            return;
        const bool bMaximumAuto = range.maximum.isAuto;
        const float fLimit = CTremorDoc::automaticLimit(doc.pFirstRecord, nPlotKind, nQuantity, bOrdinate,
                                                        bMaximumAuto, bMaximumAuto ? fMinimum : fMaximum);
        (bMaximumAuto ? fMaximum : fMinimum) = fLimit;
        (bMaximumAuto ? range.maximum : range.minimum).value = fLimit;
    };
    takeAxis(bSpectra ? doc.fAxisAMinimum : doc.fAxisAMinimumAccel, bSpectra ? doc.fAxisAMaximum : doc.fAxisAMaximumAccel,
             settings.ordinateRef(nPlotKind), true);
    takeAxis(bSpectra ? doc.fAxisFMinimum : doc.fAxisFMinimumAccel, bSpectra ? doc.fAxisFMaximum : doc.fAxisFMaximumAccel,
             settings.abscissaRef(nPlotKind), false);
    if (settings != settingsWork)
        doc.setAxisSettings(settings);

    if (pPlotState != nullptr) {
        PlotState state = pPlotState->plotState();
        (bSpectra ? state.nLogXSpectra : state.nLogXAccel) = bLogX ? 1 : 0;
        (bSpectra ? state.nLogYSpectra : state.nLogYAccel) = bLogY ? 1 : 0;
        pPlotState->setPlotState(state);
    }
    doc.updateLabel(bEnglishTitles, CTremorDoc::kLabelAcceleration, strNewOrdinateTitle);
    doc.updateLabel(bEnglishTitles, bSpectra ? CTremorDoc::kLabelFrequency : CTremorDoc::kLabelTime, strNewAbscissaTitle);
}
