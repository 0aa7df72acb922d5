#pragma once
// Shared by the oscillator-library tests: small records built in memory and their checks. The
// number comparison is the one of support/number_compare.h.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

// Same bits (NaN included): the promise between the interleaved and one-at-a-time paths.
inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A·sin(2π·f·t) at t = i·dt, i = 0 .. n-1.
inline std::vector<double> sineRecord(double dAmp, double dFreq, double dDt, int n)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = dAmp * std::sin(2.0 * std::numbers::pi * dFreq * i * dDt);
    return v;
}

// 0 at the first sample, then dAmp: a constant reached in one step.
inline std::vector<double> stepRecord(double dAmp, int n)
{
    std::vector<double> v(n, dAmp);
    v[0] = 0.0;
    return v;
}

// A reproducible rough record (a linear congruential generator, so no library version can
// change it), smoothed a little so that it has content over the whole band.
inline std::vector<double> roughRecord(int n, unsigned uSeed)
{
    std::vector<double> v(n);
    unsigned u = uSeed;
    double dLow = 0.0;
    for (int i = 0; i < n; ++i) {
        u = u * 1664525u + 1013904223u;
        const double dNoise = static_cast<double>(u >> 8) / 16777216.0 - 0.5;
        dLow += 0.5 * (dNoise - dLow);
        v[i] = dLow;
    }
    return v;
}

inline double peakAbs(const std::vector<double>& v)
{
    double d = 0.0;
    for (double x : v)
        d = std::max(d, std::fabs(x));
    return d;
}
