/*
 * Computes the Fourier amplitude spectrum of one accelerogram curve and formats it as text.
 * fourierSpectrum copies the curve's samples into doubles and lets SP_FAS work on them in place.
 * It then reads back m amplitudes with frequencies spaced 1/(n·dt). fourierListing prints each
 * pair, scaling the amplitudes by the caller's unit factor.
 */
#include "ops/fourier_spectrum.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/accel_resample_strings.h"
#include "ops/accelerogram_samples.h"
#include "platform/numaux/numaux.h"

#include <cmath>
#include <cstddef>

CFourierSpectrum fourierSpectrum(const CRecord& record, int nCurve)
{
    CFourierSpectrum spectrum;
    const AccelerogramSamples samples = accelerogramSamples(record, nCurve);
    if (samples.nPoints < 2) {
        spectrum.bTooShort = true;
        return spectrum;
    }
    const auto fDt = static_cast<float>(samples.step());
    // The test is negated so that NaN is rejected as well. The spectrum comes back empty with
    // bTooShort left false.
    if (!(fDt > 0.0f) || !std::isfinite(fDt))
        return spectrum;
    spectrum.fDamping = record.pDamping[static_cast<std::size_t>(nCurve)];
    if (static_cast<std::size_t>(nCurve) < record.pQuantity.size()) {
        const int nQuantity = record.pQuantity[static_cast<std::size_t>(nCurve)];
        // A quantity outside 0–2, or a curve with no quantity entry, stays at acceleration (0).
        spectrum.nQuantity = nQuantity >= 0 && nQuantity <= 2 ? nQuantity : 0;
    }

    std::vector<double> vecValues(samples.values(), samples.values() + samples.nPoints);
    int n = samples.nPoints;
    // n and m are passed by address and read back after the call: n as the transform length for
    // fStep, m as the number of amplitudes kept.
    int m = -1;
    SP_FAS(&n, &m, vecValues.data());
    if (m <= 0)
        return spectrum;
    // For example, n = 1024 and dt = 0.01 s give a step of 1/10.24 ≈ 0.0977 Hz.
    spectrum.fStep = 1.0f / (static_cast<float>(n) * fDt);
    const auto nCount = static_cast<std::size_t>(m);
    spectrum.vecFrequency.resize(nCount);
    spectrum.vecAmplitude.resize(nCount);
    for (std::size_t k = 0; k < nCount; ++k) {
        spectrum.vecFrequency[k] = static_cast<float>(k) * spectrum.fStep;
        spectrum.vecAmplitude[k] = static_cast<float>(vecValues[k]);
    }
    return spectrum;
}

QString fourierListing(const CFourierSpectrum& spectrum, double dFactor, const QString& strUnit)
{
    if (spectrum.empty())
        return {};
    QString strText = strUnit.isEmpty() ? loadString(kStrFourierListingHeader)
                                        : formatStringId(kStrFourierListingHeaderUnit, strUnit);
    // The reserve of about 32 characters per line avoids repeated growth while appending.
    strText.reserve(strText.size() + 32 * spectrum.pointCount());
    for (int k = 0; k < spectrum.pointCount(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Scaled in double, as the plot scales its ordinates: the float amplitude times the
        // unit's factor.
        strText += QString::asprintf("  %.6f    \t  %.6f\r\n", static_cast<double>(spectrum.vecFrequency[i]),
                                     static_cast<double>(spectrum.vecAmplitude[i]) * dFactor);
    }
    return strText;
}
