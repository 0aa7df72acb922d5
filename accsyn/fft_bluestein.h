#pragma once

#include <memory>
#include <vector>

// Bluestein's algorithm for the prime factors of the real transform at or above the prime
// limit: a DFT of prime length p becomes a cyclic convolution of length m = fftGoodSize(2p-2)
// with the chirp c(k) = e^(iπk²/p), done with the complex transform of fft_complex.h. Rows are
// transformed unscaled: forward Σj z(j)·e^(-2πijk/p), backward with e^(+2πijk/p).

namespace accsyn {

// The two work arrays that all Bluestein plans share: made, with the m of the plan being
// built, by the first plan made while none exists; they live as long as some plan uses them.
struct BluesteinScratch {
    int nLength = 0;             // complex values in each array
    std::vector<double> vecA;    // 2·nLength doubles
    std::vector<double> vecB;
};

struct BluesteinPlan {
    int n = 0;                         // the prime p
    int m = 0;                         // convolution length
    std::vector<double> vecChirp;      // c(k), k < p: 2p doubles
    std::vector<double> vecFilter;     // spectrum of the filter c(k)/m wrapped cyclically: 2m doubles
    std::vector<int> vecFactors;       // factor list of m
    std::vector<double> vecTwiddles;   // twiddle table of m: 2m doubles
    std::shared_ptr<BluesteinScratch> pScratch;
};

// Builds the plan for the prime (or any odd length) p >= 3. Throws InternalError("BFFT_INIT")
// when the shared scratch exists and is shorter than this plan's m: plans must be made from
// the largest prime down.
[[nodiscard]] std::shared_ptr<BluesteinPlan> bluesteinCreate(int p);

// Drops the caller's reference; the plan goes with its last reference, the shared scratch with
// the last plan that uses it.
void bluesteinRelease(std::shared_ptr<BluesteinPlan>& plan);

// DFT of one row of p complex values (2p doubles, real part first) in place.
void dftComplexForward(const BluesteinPlan& plan, double* row);
void dftComplexBackward(const BluesteinPlan& plan, double* row);

// Forward DFT of p real values in place into half-complex order (X(0), Re X(1), Im X(1), ...);
// the two-row form shares one complex convolution between the rows.
void dftRealForward1(const BluesteinPlan& plan, double* row);
void dftRealForward2(const BluesteinPlan& plan, double* row1, double* row2);

// Backward DFT of half-complex rows into real rows, in place.
void dftRealBackward1(const BluesteinPlan& plan, double* row);
void dftRealBackward2(const BluesteinPlan& plan, double* row1, double* row2);

// count real rows of p doubles lying one after another: rows 0 and 1, 2 and 3, ... go through
// the two-row routine, the last row of an odd count through the one-row routine.
void bluesteinRealForwardRows(int p, int count, double* rows, const BluesteinPlan& plan);
void bluesteinRealBackwardRows(int p, int count, double* rows, const BluesteinPlan& plan);

// count complex rows of p values (2p doubles each) lying one after another.
void bluesteinComplexForwardRows(int p, int count, double* rows, const BluesteinPlan& plan);
void bluesteinComplexBackwardRows(int p, int count, double* rows, const BluesteinPlan& plan);

// The passes of the real transform for a factor p with a Bluestein plan, with the layout and
// meaning of the radix passes (fft_radix.h; ido odd). Unlike those they leave the result in
// cc and use ch (ido·p·l1 doubles) as scratch.
void forwardPassBluestein(int ido, int p, int l1, double* cc, double* ch, const double* wa,
                          const BluesteinPlan& plan);
void backwardPassBluestein(int ido, int p, int l1, double* cc, double* ch, const double* wa,
                           const BluesteinPlan& plan);

} // namespace accsyn
