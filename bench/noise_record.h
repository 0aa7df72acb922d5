#pragma once
// The benchmarks' accelerogram: band-limited noise (a first-order low pass of white noise)
// under a rise-hold-decay envelope, reproducible from a fixed seed. The envelope rises linearly
// for dRise seconds, holds to dHoldEnd and decays with the time constant dDecay (s).
#include <cmath>
#include <random>
#include <vector>

template <typename Value>
std::vector<Value> noiseRecord(int nSamples, double dDt, double dRise, double dHoldEnd, double dDecay)
{
    std::mt19937_64 gen(20240611);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<Value> v(nSamples);
    double dLow = 0.0;
    for (int i = 0; i < nSamples; ++i) {
        dLow += 0.3 * (noise(gen) - dLow);
        const double t = i * dDt;
        const double dEnv = t < dRise ? t / dRise : (t < dHoldEnd ? 1.0 : std::exp(-(t - dHoldEnd) / dDecay));
        v[i] = static_cast<Value>(dEnv * dLow);
    }
    return v;
}
