#pragma once
// A strong-motion accelerogram with long-period content: the record a low-cut filter must not
// turn into drift. Standard C++ only, like the number comparison, so that every test program
// can use it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace testsupport {

// The record's step, s, and length: 52 s at 50 samples a second.
inline constexpr float kLongPeriodDt = 0.02f;
inline constexpr int kLongPeriodPoints = 2600;

// The ground displacement is built of smooth pieces that start and end at rest and then
// differentiated twice: 60 decaying oscillations of 0.05 to 5 Hz (amplitudes falling off above
// 0.8 Hz in displacement, as recorded ground motion does, random phases and onsets) scaled to a
// peak of 0.45 g, plus a displacement pulse of 0.15 m at 14 s that lasts about 6 s. Finally a
// smooth c1·t + c2·t² brings the record to rest at its end (its velocity and displacement
// there 0 to the rounding of the samples), as a processed record is. m/s²; about 0.66 m/s peak
// velocity and 0.37 m peak displacement.
inline std::vector<float> longPeriodRecord(unsigned nSeed = 1)
{
    constexpr double g = 9.80665;
    constexpr int n = kLongPeriodPoints;
    const double dt = kLongPeriodDt;
    const double dEnd = (n - 1) * dt;
    std::uint32_t nState = nSeed;
    const auto uniform = [&nState] {
        nState = nState * 1664525u + 1013904223u;
        return static_cast<double>(nState >> 8) / 16777216.0;
    };
    // Displacement one step before the first sample to one after the last.
    std::vector<double> waves(n + 2, 0.0);
    std::vector<double> pulse(n + 2, 0.0);
    for (int k = 0; k < 60; ++k) {
        const double f = 0.05 * std::pow(100.0, k / 59.0);
        const double dOnset = 1.0 + 6.0 * uniform();
        const double dDecay = 2.0 + 5.0 * uniform();
        const double dAmplitude =
            1.0 / (f * f + 0.64) / (1.0 + (f / 5.0) * (f / 5.0)) / (4.0 * std::numbers::pi * std::numbers::pi);
        const double dPhase = 2.0 * std::numbers::pi * uniform();
        for (int i = 0; i < n + 2; ++i) {
            const double t = (i - 1) * dt;
            if (t <= dOnset || t > dEnd)
                continue;
            const double x = t - dOnset;
            const double dEnvelope = (x / dDecay) * (x / dDecay) * std::exp(-x / dDecay) * 0.25 * std::exp(2.0);
            // The last 4 s close smoothly.
            const double dClose =
                t > dEnd - 4.0 ? std::pow(std::cos(std::numbers::pi / 2.0 * (t - (dEnd - 4.0)) / 4.0), 2.0) : 1.0;
            waves[static_cast<std::size_t>(i)] +=
                dAmplitude * dEnvelope * dClose * std::sin(2.0 * std::numbers::pi * f * x + dPhase);
        }
    }
    for (int i = 0; i < n + 2; ++i) {
        const double u = ((i - 1) * dt - 14.0) / 3.0;
        pulse[static_cast<std::size_t>(i)] = u * std::exp(-u * u); // peak 0.43
    }
    std::vector<double> a(n), aPulse(n);
    double dPeak = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = (waves[i + 2] - 2.0 * waves[i + 1] + waves[i]) / (dt * dt);
        aPulse[i] = (pulse[i + 2] - 2.0 * pulse[i + 1] + pulse[i]) / (dt * dt);
        dPeak = std::max(dPeak, std::fabs(a[i]));
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = a[i] * 0.45 * g / dPeak + aPulse[i] * 0.15 / 0.43;

    const auto endOf = [dt](const std::vector<double>& y) {
        double v = 0.0;
        double d = 0.0;
        for (std::size_t i = 0; i + 1 < y.size(); ++i) {
            d += dt * v + dt * dt / 6.0 * (2.0 * y[i] + y[i + 1]);
            v += dt / 2.0 * (y[i] + y[i + 1]);
        }
        return std::pair<double, double>{v, d};
    };
    std::vector<double> linear(n), square(n);
    for (int i = 0; i < n; ++i) {
        linear[static_cast<std::size_t>(i)] = i * dt;
        square[static_cast<std::size_t>(i)] = (i * dt) * (i * dt);
    }
    const auto [av, ad] = endOf(a);
    const auto [lv, ld] = endOf(linear);
    const auto [qv, qd] = endOf(square);
    const double dDet = lv * qd - qv * ld;
    const double c1 = (av * qd - qv * ad) / dDet;
    const double c2 = (lv * ad - av * ld) / dDet;
    std::vector<float> values(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        values[i] = static_cast<float>(a[i] - c1 * linear[i] - c2 * square[i]);
    return values;
}

} // namespace testsupport
