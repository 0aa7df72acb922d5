/*
 * Finishes records on plain arrays. limitToZpa scales one-sign segments against weighted ZPA
 * limits. tukeyTaper zeroes and cosine-ramps both ends. integrateAcceleration steps motion through
 * advanceMotion, and preEventPulse reads the motion at the record's start through endMotion. It
 * then has restPulse overwrite only the nPulse samples just before nFirst.
 */
#include "accsyn/record_finishing.h"

#include "accsyn/motion_step.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace accsyn {

void limitToZpa(std::span<double> record, std::span<const double> weights, double dZpa)
{
    const std::size_t n = record.size();
    std::size_t i = 0;
    // Skipping leading zeros makes every segment start on a non-zero sample; a first sample of 0
    // would give a product of 0 with everything and swallow the rest of the record. For 2, -1, 0,
    // 3 the segments are [2], [-1, 0] and [3].
    while (i < n && record[i] == 0.0)
        ++i;

    bool bAny = false;
    double dLargest = 0.0;
    std::size_t nLargestBegin = 0;
    std::size_t nLargestEnd = 0;
    while (i < n) {
        const std::size_t nBegin = i;
        const double dFirst = record[i];
        std::size_t nPeak = i;
        double dPeak = std::fabs(record[i]);
        // The first sample always belongs to its segment, so the scan moves on whatever it holds.
        for (++i; i < n && dFirst * record[i] >= 0.0; ++i) {
            if (std::fabs(record[i]) > dPeak) {
                dPeak = std::fabs(record[i]);
                nPeak = i;
            }
        }
        // weights is indexed at the segment's peak, so it must be at least as long as record.
        const double dAllowed = dZpa * weights[nPeak];
        if (dAllowed < dPeak) {
            // dPeak is at least the magnitude of the segment's non-zero first sample, so this
            // division is defined. A weight of 0 zeroes the whole segment.
            const double dFactor = dAllowed / dPeak;
            for (std::size_t k = nBegin; k < i; ++k)
                record[k] *= dFactor;
            dPeak = std::fabs(record[nPeak]);
        }
        // A strict comparison keeps the first segment on a tie.
        if (!bAny || dPeak > dLargest) {
            bAny = true;
            dLargest = dPeak;
            nLargestBegin = nBegin;
            nLargestEnd = i;
        }
    }
    // An all-zero record (or one whose every segment was limited to 0) has nothing to scale up.
    if (bAny && dLargest > 0.0 && dZpa > dLargest) {
        // Only the largest segment is scaled up, the others keep their values. With dZpa 1 and a
        // largest peak of 0.8, the factor is 1.25.
        const double dFactor = dZpa / dLargest;
        for (std::size_t k = nLargestBegin; k < nLargestEnd; ++k)
            record[k] *= dFactor;
    }
}

void tukeyTaper(std::span<double> record, double dFraction)
{
    const std::size_t n = record.size();
    if (n == 0)
        return;
    // For n = 101 and fraction 0.1, the half-width is round(100 · 0.1 / 2) = 5, so m = 6. Samples
    // j = 1 .. 4 from each end get factors of about 0.095, 0.345, 0.655 and 0.905.
    const double dHalfWidth = std::round(static_cast<double>(n - 1) * dFraction / 2.0);
    // The negated test also returns for a NaN or negative fraction, leaving the record untouched.
    if (!(dHalfWidth >= 1.0))
        return;
    // A fraction above 1 would reach past the record; the taper then covers it whole.
    const std::size_t m = static_cast<std::size_t>(std::min(dHalfWidth, static_cast<double>(n))) + 1;
    const double dRamp = static_cast<double>(m - 1);
    record[0] = 0.0;
    record[n - 1] = 0.0;
    for (std::size_t j = 1; j + 2 <= m && j < n; ++j) {
        const double dFactor =
            0.5 * (1.0 + std::cos(std::numbers::pi * (static_cast<double>(j) - dRamp) / dRamp));
        record[j] *= dFactor;
        record[n - 1 - j] *= dFactor;
    }
}

void integrateAcceleration(std::int32_t nCount, double dDt, const double* pAcc, double* pVel,
                           double* pDisp)
{
    if (nCount < 1)
        return;
    pVel[0] = 0.0;
    pDisp[0] = 0.0;
    MotionState motion;
    for (std::int32_t i = 0; i + 1 < nCount; ++i) {
        advanceMotion(motion, pAcc[i], pAcc[i + 1], dDt);
        pVel[i + 1] = motion.dVelocity;
        pDisp[i + 1] = motion.dDisplacement;
    }
}

void preEventPulse(std::span<double> series, std::size_t nFirst, std::size_t nPulse, double dDt)
{
    // Velocity and displacement at the first record sample, integrated as integrateAcceleration
    // does over the nFirst + 1 samples from the start of the padded series.
    const MotionState motion = endMotion(series.data(), nFirst + 1, dDt);
    // nPulse must not exceed nFirst, or the subspan's start wraps below 0. The pulse ends just
    // before nFirst, whose sample is passed as dEnd.
    restPulse(series.subspan(nFirst - nPulse, nPulse), motion.dVelocity, motion.dDisplacement,
              series[nFirst], dDt);
}

void restPulse(std::span<double> pulse, double dVel, double dDisp, double dEnd, double dDt)
{
    const std::size_t nPulse = pulse.size();
    const double dN = static_cast<double>(nPulse);
    const double dTau = dN * dDt;
    const double q = dN * dN;
    // w vanishes for nPulse 1 or 2, hence the least size of 3.
    const double w = (q - 4.0) * (q - 1.0);
    const double cF = (3.0 * q + 4.0) * (q + 1.0) / w;
    const double cG = -12.0 * q * (q + 1.0) / w;
    const double cH = 10.0 * q * q / w;
    const double cO = 12.0 * q * (7.0 * q + 2.0) / w;

    double* pPulse = pulse.data();
    pPulse[0] = 0.0;
    for (std::size_t k = 1; k < nPulse; ++k) {
        const double s = static_cast<double>(k) / dN;
        const double s2 = s * s;
        const double s3 = s2 * s;
        // At s = 1 the displacement and velocity terms cancel and the dEnd coefficients sum to 1,
        // so the cubic meets the first record sample there. That sample is not written here.
        pPulse[k] = dDisp * (-18.0 * cH * s2 + 6.0 * cH * s + 12.0 * cH * s3) / (dTau * dTau)
                    + dVel * (cO * s2 + 2.0 * cG * s - 6.0 * cH * s3) / dTau
                    + dEnd * (cG * s2 + cF * s + cH * s3);
    }
}

} // namespace accsyn
