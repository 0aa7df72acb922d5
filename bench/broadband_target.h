#pragma once
// The benchmarks' target spectrum: broadband at 5 % damping, in g, rising to 0.75 g at 2.5 Hz,
// flat to 9 Hz, falling to the ZPA of 0.3 g at 33 Hz, flat to 50 Hz; frequencies rounded to
// 1e-4 Hz and values to 1e-5 g, so the library's six-digit rounding keeps them.
#include <cmath>
#include <vector>

template <typename Value>
void broadbandTarget(std::vector<Value>& vecFrequencies, std::vector<Value>& vecValues)
{
    for (double f = 0.2; f < 50.0; f *= 1.12) {
        double dValue = 0.3;
        if (f <= 2.5)
            dValue = 0.75 * f / 2.5;
        else if (f <= 9.0)
            dValue = 0.75;
        else if (f <= 33.0)
            dValue = 0.75 * std::pow(0.4, std::log(f / 9.0) / std::log(33.0 / 9.0));
        vecFrequencies.push_back(static_cast<Value>(std::round(f * 1e4) / 1e4));
        vecValues.push_back(static_cast<Value>(std::round(dValue * 1e5) / 1e5));
    }
    vecFrequencies.push_back(static_cast<Value>(50.0));
    vecValues.push_back(static_cast<Value>(0.3));
}
