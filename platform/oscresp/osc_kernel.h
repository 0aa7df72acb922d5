#pragma once
// The recurrence over a record for W oscillators side by side (internal to the library).
// W = 1 is the one-at-a-time path; a larger W advances independent oscillators in the same
// sub-step so that their latency-bound chains overlap and the lanes go into vector registers.
// Each lane performs exactly the operations of the W = 1 path in the same order, and the
// library is built without contraction into fused multiply-adds, so every lane's result is
// bit-identical to the one-at-a-time result. Include only from this library's sources.
#include "platform/oscresp/osc_ordinate_plan.h"

#include <cmath>

// The interleaved path is compiled once per vector instruction set and picked at load time
// (GCC and Clang on x86-64); the kernel must then be inlined into each copy to profit.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#define OSC_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#define OSC_FORCE_INLINE [[gnu::always_inline]] inline
// The same for a lambda (after its parameter list): GCC otherwise may leave a sub-step out of
// line once a source holds several kernels.
#define OSC_LAMBDA_INLINE __attribute__((always_inline))
#else
#define OSC_VECTOR_CLONES
#define OSC_FORCE_INLINE inline
#define OSC_LAMBDA_INLINE
#endif

// The lanes' loops ask for vectorisation (OSC_SIMD_LANES before the loop), except under
// clang's UndefinedBehaviorSanitizer: its bounds and pointer checks in the loop body forbid
// vectorising it, and clang would warn for every kernel that it cannot do as asked. The
// results are the same either way: each lane is computed alone.
#if defined(__has_feature)
#if __has_feature(undefined_behavior_sanitizer)
#define OSC_SIMD_LANES
#endif
#endif
#ifndef OSC_SIMD_LANES
#define OSC_SIMD_LANES _Pragma("omp simd")
#endif

template <int W>
struct COscLanes
{
    double dUU[W], dUV[W], dVU[W], dVV[W];
    double dUG0[W], dUG1[W], dVG0[W], dVG1[W];
    double dAbsWeight[W];
    double dU[W], dV[W], dPeak[W];

    void setLane(int l, const COscOrdinatePlan& plan)
    {
        const COscCoefficients& c = plan.step;
        dUU[l] = c.dUU;
        dUV[l] = c.dUV;
        dVU[l] = c.dVU;
        dVV[l] = c.dVV;
        dUG0[l] = c.dUG0;
        dUG1[l] = c.dUG1;
        dVG0[l] = c.dVG0;
        dVG1[l] = c.dVG1;
        dAbsWeight[l] = plan.dAbsWeight;
        dU[l] = 0.0;
        dV[l] = 0.0;
        dPeak[l] = 0.0;
    }
};

// Advances every lane over the n samples (n >= 2) with k sub-steps per sample interval, from
// rest, keeping in dPeak the largest |U| (bAbsolute false) or |U + 2ζ·V| (true) at the end of
// every sub-step.
template <int W, bool bAbsolute>
OSC_FORCE_INLINE void advanceLanes(const double* pAcc, int n, int k, COscLanes<W>& lanes)
{
    double cUU[W], cUV[W], cVU[W], cVV[W], cUG0[W], cUG1[W], cVG0[W], cVG1[W], cW[W];
    double u[W], v[W], peak[W];
    for (int l = 0; l < W; ++l) {
        cUU[l] = lanes.dUU[l];
        cUV[l] = lanes.dUV[l];
        cVU[l] = lanes.dVU[l];
        cVV[l] = lanes.dVV[l];
        cUG0[l] = lanes.dUG0[l];
        cUG1[l] = lanes.dUG1[l];
        cVG0[l] = lanes.dVG0[l];
        cVG1[l] = lanes.dVG1[l];
        cW[l] = lanes.dAbsWeight[l];
        u[l] = lanes.dU[l];
        v[l] = lanes.dV[l];
        peak[l] = lanes.dPeak[l];
    }

    // The ground terms do not depend on the state, so they sit off its dependency chain: the
    // chain is one multiply and two adds per sub-step.
    auto subStep = [&](double g0, double g1) OSC_LAMBDA_INLINE {
        OSC_SIMD_LANES
        for (int l = 0; l < W; ++l) {
            const double dUn = (cUU[l] * u[l] + cUV[l] * v[l]) + (cUG0[l] * g0 + cUG1[l] * g1);
            const double dVn = (cVU[l] * u[l] + cVV[l] * v[l]) + (cVG0[l] * g0 + cVG1[l] * g1);
            u[l] = dUn;
            v[l] = dVn;
            const double dR = bAbsolute ? std::fabs(dUn + cW[l] * dVn) : std::fabs(dUn);
            peak[l] = dR > peak[l] ? dR : peak[l];
        }
    };

    if (k == 1) {
        for (int i = 0; i + 1 < n; ++i)
            subStep(pAcc[i], pAcc[i + 1]);
    } else {
        // The ground acceleration at the sub-step ends lies on the line between the samples;
        // the fractions j/k are worked out once (a division per sub-step would cost more
        // than the sub-step itself).
        double dFraction[COscStepSettings::kMaxSubSteps];
        const double dK = k;
        for (int j = 1; j < k; ++j)
            dFraction[j] = j / dK;
        for (int i = 0; i + 1 < n; ++i) {
            const double dA = pAcc[i];
            const double dB = pAcc[i + 1];
            const double dRise = dB - dA;
            double g0 = dA;
            for (int j = 1; j < k; ++j) {
                const double g1 = dA + dRise * dFraction[j];
                subStep(g0, g1);
                g0 = g1;
            }
            subStep(g0, dB);
        }
    }

    for (int l = 0; l < W; ++l) {
        lanes.dU[l] = u[l];
        lanes.dV[l] = v[l];
        lanes.dPeak[l] = peak[l];
    }
}

// Sub-step counts up to this may share a group (advanceMixedLanes); its tables grow with it.
constexpr int kMaxMixedSubSteps = 16;

// Lanes whose sub-step counts k differ (each at most nTicks <= kMaxMixedSubSteps) side by
// side: every sample interval takes nTicks ticks, and a lane stands still through the first
// nTicks - k of them (an identity step, so its state and peak keep their values) and takes its
// own k sub-steps in the last k, so that every lane's last sub-step ends on the sample. A
// lane's ground values and operations on its real sub-steps are those of advanceLanes, so its
// ordinate is the same bit for bit: a still tick can at most turn a zero of the state from -0
// into +0 (u + 0·v), which neither a peak nor the finiteness check can tell apart.
template <int W, bool bAbsolute>
OSC_FORCE_INLINE void advanceMixedLanes(const double* pAcc, int n, int nTicks, const int* pSubSteps,
                                        COscLanes<W>& lanes)
{
    // Per tick and lane: the coefficients, and the fraction of the interval at the tick's end
    // (0 while the lane stands still, which keeps its ground value at the interval's start).
    double cUU[kMaxMixedSubSteps][W], cUV[kMaxMixedSubSteps][W], cVU[kMaxMixedSubSteps][W];
    double cVV[kMaxMixedSubSteps][W], cUG0[kMaxMixedSubSteps][W], cUG1[kMaxMixedSubSteps][W];
    double cVG0[kMaxMixedSubSteps][W], cVG1[kMaxMixedSubSteps][W], cFraction[kMaxMixedSubSteps][W];
    for (int t = 0; t < nTicks; ++t) {
        for (int l = 0; l < W; ++l) {
            const int nStill = nTicks - pSubSteps[l];
            const bool bStill = t < nStill;
            cUU[t][l] = bStill ? 1.0 : lanes.dUU[l];
            cUV[t][l] = bStill ? 0.0 : lanes.dUV[l];
            cVU[t][l] = bStill ? 0.0 : lanes.dVU[l];
            cVV[t][l] = bStill ? 1.0 : lanes.dVV[l];
            cUG0[t][l] = bStill ? 0.0 : lanes.dUG0[l];
            cUG1[t][l] = bStill ? 0.0 : lanes.dUG1[l];
            cVG0[t][l] = bStill ? 0.0 : lanes.dVG0[l];
            cVG1[t][l] = bStill ? 0.0 : lanes.dVG1[l];
            cFraction[t][l] = bStill ? 0.0 : (t - nStill + 1) / static_cast<double>(pSubSteps[l]);
        }
    }
    double cW[W], u[W], v[W], peak[W], g0[W];
    for (int l = 0; l < W; ++l) {
        cW[l] = lanes.dAbsWeight[l];
        u[l] = lanes.dU[l];
        v[l] = lanes.dV[l];
        peak[l] = lanes.dPeak[l];
        g0[l] = pAcc[0];
    }

    auto tick = [&](int t, const double* g1) OSC_LAMBDA_INLINE {
        OSC_SIMD_LANES
        for (int l = 0; l < W; ++l) {
            const double dUn = (cUU[t][l] * u[l] + cUV[t][l] * v[l]) + (cUG0[t][l] * g0[l] + cUG1[t][l] * g1[l]);
            const double dVn = (cVU[t][l] * u[l] + cVV[t][l] * v[l]) + (cVG0[t][l] * g0[l] + cVG1[t][l] * g1[l]);
            u[l] = dUn;
            v[l] = dVn;
            const double dR = bAbsolute ? std::fabs(dUn + cW[l] * dVn) : std::fabs(dUn);
            peak[l] = dR > peak[l] ? dR : peak[l];
            g0[l] = g1[l];
        }
    };

    const int nLast = nTicks - 1;
    double g1[W];
    for (int i = 0; i + 1 < n; ++i) {
        const double dA = pAcc[i];
        const double dB = pAcc[i + 1];
        const double dRise = dB - dA;
        for (int t = 0; t < nLast; ++t) {
            OSC_SIMD_LANES
            for (int l = 0; l < W; ++l)
                g1[l] = dA + dRise * cFraction[t][l];
            tick(t, g1);
        }
        for (int l = 0; l < W; ++l)
            g1[l] = dB;
        tick(nLast, g1);
    }

    for (int l = 0; l < W; ++l) {
        lanes.dU[l] = u[l];
        lanes.dV[l] = v[l];
        lanes.dPeak[l] = peak[l];
    }
}
