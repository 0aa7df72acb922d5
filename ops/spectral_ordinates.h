#pragma once
// Spectral ordinates of an accelerogram as a calculation profile chooses them: the routine of
// the oscillator library that the profile names (SP_PSA, SP_SA, SP_PSA_Z with the profile's
// SP_STEP values), or the own routine sdofPeakResponse for a profile that names none.
//
// The library is reached through its re-entrant entries (the settings as an argument), so the
// process-wide SP_STEP values of another caller (the synthesis) are neither used nor changed,
// and the ordinates may be computed on several threads.
#include "ops/spectrum_calc_profiles.h"
#include "platform/oscresp/osc_ordinate.h"

#include <cstddef>
#include <vector>

struct OpResult;

// The library's routine of a profile's algorithm id; SP_PSA for an id that names none.
OscOrdinateKind ordinateKind(int nAlgorithm);

// One ordinate, one oscillator at a time: the samples are widened to double, and dt, the
// frequency (Hz) and the damping ratio (a fraction) too. In the units of the samples.
float spectralOrdinate(const float* pAcc, float fDt, int n, float fFreq, float fDampingFraction,
                       const CSpectrumCalcProfile& profile);

struct COrdinateRequest {
    double dFreq = 0.0;            // Hz
    double dDampingFraction = 0.0; // 0.05 is 5 %
};

// The ordinates of every request, in request order, each bit-identical to spectralOrdinate
// with the same arguments (widened from single precision): the samples are widened once and
// the library's oscillators advance side by side (COscillatorBank); the own routine, which
// works from single-precision arguments, runs one request per loop pass. nThreads: 1 the
// calling thread, 0 CWorkTeam::defaultTeamSize(), more that many; the results do not depend
// on it.
std::vector<double> spectralOrdinates(const float* pAcc, double dDt, int n,
                                      const std::vector<COrdinateRequest>& vecRequests,
                                      const CSpectrumCalcProfile& profile, int nThreads);

// A profile that names no routine of the library has its ordinates computed by the own routine,
// and each ordinate says so: the console WARNING "Unknown name of the algorithm", once for each
// of the nOrdinates. Nothing for a profile that names a routine.
void warnOfUnknownAlgorithm(OpResult& result, const CSpectrumCalcProfile& profile, std::size_t nOrdinates);
