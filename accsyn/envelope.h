#pragma once

#include <cstdint>
#include <span>

// Time envelopes of the generated records: the trapezoid (shape 1), the power rise with
// exponential decay (shape 2) and the Saragoni-Hart window (shape 3), with the tail taper
// of shapes 2 and 3. Used for the displayed envelope (ASY_SET_ENV), for the initial
// synthesis and for the ZPA weights.
namespace accsyn {

// Number of envelope parameters the library reads: shape (a real, truncated), T1 and T2 in s,
// POWER, ALPHA, EPS, NU.
inline constexpr int kEnvelopeParameterCount = 7;

// Multiplies samples x[i], taken at times i * dStep (s), by the envelope of the shape in
// pEnvelope[0]; the envelope ends at Tend = (n - 1) * dStep. Shapes other than 1, 2 and 3 leave
// the samples unchanged. Shape 2 keeps its decay rate between calls: when T2 is not below Tend
// the rate of the previous call stays (it is never used then, since no sample lies past T2).
// dTrim is the tail-taper fraction (ENVELOP TRIM), used by shapes 2 and 3 when in (0, 1].
void applyEnvelope(std::span<double> x, double dStep, const double* pEnvelope, double dTrim);

// Samples the envelope for display: t[i] = i * dTd / (nCount - 1) and e[i] the envelope at
// t[i] (1 where the shape is not 1, 2 or 3). nCount below 1, a duration that is not finite or an
// envelope that is not (envelopeIsFinite) writes nothing; a single sample is taken at time 0.
void sampleEnvelope(double dTd, const double* pEnvelope, std::int32_t nCount, double* pTimes,
                    double* pValues, double dTrim);

// The shape number of pEnvelope[0] truncated towards zero: 1, 2 or 3, else 0.
[[nodiscard]] int envelopeShape(const double* pEnvelope);

// True when the shape number and every parameter its shape reads (T1 and T2 for shape 1, T1 to
// ALPHA for shape 2, EPS and NU for shape 3) are finite.
[[nodiscard]] bool envelopeIsFinite(const double* pEnvelope);

// Decay rate of shape 2 kept from the last call that computed it (1/s, 0 at library load).
[[nodiscard]] double envelopeDecayRate();

} // namespace accsyn
