#pragma once

#include <cstdint>
#include <span>

// The steps that finish every generated record (after the initial synthesis and after every
// correction pass), each on a plain array: ZPA limiting, the Tukey taper, the integration to
// velocity and displacement, and the pre-event pulse that starts the record at rest.
namespace accsyn {

// Limits the record to the ZPA dZpa (> 0): leading exact zeros are skipped; the rest is split
// into segments of one sign (a segment runs while the product of its first sample and the
// current one is not negative); a segment whose peak exceeds dZpa times the weight at the peak
// is scaled down to it; finally the segment with the largest peak (the first on a tie) is
// scaled up so that the record's peak equals dZpa. A record without a non-zero segment is left
// as it is. weights has the record's size.
void limitToZpa(std::span<double> record, std::span<const double> weights, double dZpa);

// Tukey taper with the fraction dFraction of the record: m = round((n - 1) * dFraction / 2) + 1;
// when m >= 2 the first and last samples become 0 and the j-th from each end (j = 1 .. m - 2)
// is multiplied by (1 + cos(π (j - (m - 1)) / (m - 1))) / 2.
void tukeyTaper(std::span<double> record, double dFraction);

// Velocity and displacement of an acceleration that is linear within each step dDt, starting
// at rest: vel[0] = disp[0] = 0, vel[i+1] = vel[i] + dDt (acc[i] + acc[i+1]) / 2 and
// disp[i+1] = disp[i] + dDt vel[i] + dDt² (2 acc[i] + acc[i+1]) / 6. Nothing for nCount < 1.
void integrateAcceleration(std::int32_t nCount, double dDt, const double* pAcc, double* pVel,
                           double* pDisp);

// The pre-event pulse: series holds the padded record whose first record sample is at index
// nFirst; the nPulse (>= 3, <= nFirst) samples before it are replaced by a pulse that starts
// at 0 and brings a body at rest to the velocity and displacement that integrating the series
// from index 0 gives at nFirst, ending at the value of the first record sample.
void preEventPulse(std::span<double> series, std::size_t nFirst, std::size_t nPulse, double dDt);

// The pulse of the pre-event pulse: pulse (its size, >= 3, the pulse's length in samples)
// receives a pulse that starts at 0 and, followed by one sample of dEnd, brings a body at rest
// to the velocity dVel and the displacement dDisp at that sample, integrated as
// integrateAcceleration does (to the rounding of the arithmetic): a cubic in time shaped to
// these four conditions. With dEnd 0 it can be added to any series without a step at either end.
void restPulse(std::span<double> pulse, double dVel, double dDisp, double dEnd, double dDt);

} // namespace accsyn
