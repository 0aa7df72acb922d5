#include "io/accel_step_fields.h"

#include "io/number_text.h"

#include <cmath>
#include <string>

namespace {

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
    if (strTyped.isEmpty() || strTyped == u".")
        return update;
    float fTyped = 0.0f;
    if (!numtext::parseWholeFloat(strTyped.toStdString(), fTyped)) {
        update.bValid = false;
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
    const std::string strText = strStep.toStdString();
    std::size_t nUsed = 0;
    const double dStep = numtext::parseLeadingDouble(strText, nUsed);
    if (nUsed == 0 || !(dStep > 0.0) || !std::isfinite(dStep))
        return std::nullopt;
    for (std::size_t i = nUsed; i < strText.size(); ++i)
        if (strText[i] != ' ' && strText[i] != '\t')
            return std::nullopt;
    return dStep;
}
