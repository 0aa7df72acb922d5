#pragma once
// An accelerogram whose velocity does not come back: a burst over a slow swing and a steady
// offset, as an uncorrected record's baseline leaves it. A low cut far below its content must
// leave it nearly as it is. Standard C++ only, like the number comparison, so that every test
// program can use it.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace testsupport {

// The step of the record, s.
inline constexpr double kSlowOffsetDt = 0.01;

// dSeconds / 0.01 samples, t = i·0.01 s, m/s²: a burst of 1.3 Hz of 3 m/s² at its middle
// (Gaussian, a quarter of the record wide) over a sine of 0.12 Hz and 0.4 m/s², plus dOffset.
// With 20 s and no offset it is det20 (as a file holds it to six decimals; here the nearest
// float): peak 3.39 m/s², ending at 1.0 m/s and 10.2 m.
inline std::vector<float> slowOffsetRecord(double dSeconds, double dOffset)
{
    const auto n = static_cast<std::size_t>(std::lround(dSeconds / kSlowOffsetDt));
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kSlowOffsetDt;
        const double dBurst = (t - dSeconds / 2.0) / (dSeconds / 4.0);
        values[i] = static_cast<float>(3.0 * std::sin(2.0 * std::numbers::pi * 1.3 * t) * std::exp(-dBurst * dBurst) +
                                       0.4 * std::sin(2.0 * std::numbers::pi * 0.12 * t + 0.3) + dOffset);
    }
    return values;
}

} // namespace testsupport
