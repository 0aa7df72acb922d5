#pragma once

#include "accsyn/fft_bluestein.h"
#include "accsyn/fft_complex.h" // kMaxFftFactors
#include "accsyn/unit_roots.h" // fftGoodSize

#include <memory>
#include <vector>

// The library's real Fourier transform. For a length n the forward transform replaces the n
// samples x[0..n-1] by n trigonometric coefficients in the same array:
//   x[0]            a0 = (1/n)·Σ x[j], the mean;
//   x[2k-1], x[2k]  ak = (2/n)·Σ x[j]·cos(2πjk/n), bk = (2/n)·Σ x[j]·sin(2πjk/n), k = 1 .. (n-1)/2;
//   x[n-1]          a(n/2) = (1/n)·Σ x[j]·(-1)^j, only for even n.
// The backward transform takes the same layout and returns
//   x[j] = a0 + Σk (ak·cos(2πjk/n) + bk·sin(2πjk/n)) + a(n/2)·(-1)^j,
// the exact inverse, with no further scaling by the caller. So a cosine of amplitude A at
// k/n cycles per sample shows as ak = A, and d·cos(2πjk/n + φ) as ak = d·cos φ, bk = -d·sin φ.
//
// One plan (the factors of the length, the twiddles of every stage, a Bluestein plan for each
// prime factor at or above the prime limit, a work array) is cached between calls; all state
// is process-global and the functions are not re-entrant.

namespace accsyn {

// The cached plan. Factors: n = 2^t·r with r odd gives a 2 when t is odd, then t/2 fours,
// then the primes of r in ascending order by multiplicity (8 -> 2 4, 12 -> 4 3, 202 -> 2 101).
struct RealFftPlan {
    int nLength = 0;                                          // 0: no plan
    std::vector<int> vecFactors;                              // at most kMaxFftFactors
    std::vector<std::shared_ptr<BluesteinPlan>> vecBluestein; // per factor; empty below the limit
    std::vector<double> vecTwiddles;                          // n doubles, one region per factor
    std::vector<double> vecWork;                              // n doubles, the second buffer of the passes
};

// Makes the plan for the length n current: nothing happens when it already is; otherwise the
// old plan is released and, for n > 1, a new one built (n of 0 or 1 releases it). Throws
// InternalError when n has more than kMaxFftFactors factors (the smallest such is 2·3^16) and
// std::bad_alloc when memory runs out; either way no plan is left.
void fftPlan(int n);

// Forward transform of the n doubles of x in place into the coefficient layout above. n <= 1
// leaves x unchanged; another length than the plan's first makes its plan.
void fftForward(int n, double* x);

// Backward transform of the coefficients in x in place into n samples; same rules.
void fftBackward(int n, double* x);

// A prime factor at or above the prime limit (initially 101) is transformed with Bluestein's
// algorithm; a factor above 13 and below it with the generic radix pass. A positive limit
// becomes max(limit, 17); 0 disables Bluestein's algorithm; a negative limit restores 101.
// Takes effect at the next plan that is built.
void fftSetPrimeLimit(int limit);
[[nodiscard]] int fftPrimeLimit();

// The factor list of the plan for n >= 2. Throws InternalError when it would exceed
// kMaxFftFactors places.
void fftFactorize(int n, std::vector<int>& factors);

// The cached plan, and how many plans have been built since the process started: for checks
// that a plan is reused.
[[nodiscard]] const RealFftPlan& fftCurrentPlan();
[[nodiscard]] long fftPlanBuildCount();

} // namespace accsyn
