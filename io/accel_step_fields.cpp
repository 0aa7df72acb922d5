#include "io/accel_step_fields.h"

#include "core/numeric_field_rules.h"
#include "io/number_text.h"

#include <cmath>
#include <string>

namespace {

// The fields read a comma as a decimal point, as every numeric field of the program does: the
// decimal key of a Russian keyboard types one.
std::string dottedText(const QString& strText)
{
    QString strDotted = strText;
    strDotted.replace(u',', u'.');
    return strDotted.toStdString();
}

// True when characters typed at the end of the text can still make it a number: blanks, a
// sign, a point or an exponent not yet followed by its digits ("-", "0,", "1e", "1e-"). A
// blank after the last character ends what was typed.
bool isNumberOnItsWay(const QString& strText)
{
    if (!strText.isEmpty() && (strText.back() == u' ' || strText.back() == u'\t'))
        return strText.trimmed().isEmpty();
    const NumericFieldKind kind = NumericFieldKind::Float;
    return checkFieldForm(kind, strText) == FieldCheck::Accepted &&
           canGrowIntoRange(kind, strText, defaultFieldRange(kind));
}

// "%g" of the single-precision result, trailing zeros after a point and then the point cut.
QString coupledText(float fValue)
{
    std::string strText;
    numtext::appendG(strText, fValue);
    if (strText.find('.') != std::string::npos) {
        while (!strText.empty() && strText.back() == '0')
            strText.pop_back();
        if (!strText.empty() && strText.back() == '.')
            strText.pop_back();
    }
    return QString::fromLatin1(strText);
}

CoupledFieldUpdate coupledUpdate(const QString& strTyped, int nPointCount, bool bTypedStep)
{
    CoupledFieldUpdate update;
    float fTyped = 0.0f;
    if (!numtext::parseWholeFloat(dottedText(strTyped), fTyped)) {
        // An empty text or one still on its way to a number empties the other field.
        update.bValid = isNumberOnItsWay(strTyped);
        return update;
    }
    if (nPointCount <= 0)
        return update;
    const float fCount = static_cast<float>(nPointCount);
    update.strOther = coupledText(bTypedStep ? fCount * fTyped : fTyped / fCount);
    return update;
}

} // namespace

CoupledFieldUpdate durationForStepText(const QString& strStep, int nPointCount)
{
    return coupledUpdate(strStep, nPointCount, true);
}

CoupledFieldUpdate stepForDurationText(const QString& strDuration, int nPointCount)
{
    return coupledUpdate(strDuration, nPointCount, false);
}

std::optional<double> acceptedAccelStep(const QString& strStep)
{
    const std::string strText = dottedText(strStep);
    std::size_t nUsed = 0;
    const double dStep = numtext::parseLeadingDouble(strText, nUsed);
    if (nUsed == 0 || !(dStep > 0.0) || !std::isfinite(dStep))
        return std::nullopt;
    for (std::size_t i = nUsed; i < strText.size(); ++i)
        if (strText[i] != ' ' && strText[i] != '\t')
            return std::nullopt;
    return dStep;
}
