#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What the generator library remembers between calls besides its settings, its generation
// buffers and its random stream: the references of the checks and the check scale of INFO.
namespace accsyn {

// Duration and strong-motion limits last proposed or accepted, s. ASY_CHK_ENV moves T1 and T2
// with the duration while the user has left them at these values.
struct EnvelopeReference {
    double dTd = 0.0;
    double dT1 = 0.0;
    double dT2 = 0.0;
};

// The frequency scale on which ASY_INFO compares the record with the target.
struct CheckScale {
    std::int32_t nMode = 0;   // 0 = the working grid; otherwise the value given to ASY_SET_SCALE
    double dMin = 0.0;        // Hz
    double dMax = 0.0;        // Hz
    double dSpacing = 0.0;    // percent between neighbouring points
    std::int32_t nCount = 0;  // points of the scale as last set
    // Points held by the three arrays for the current target; 0 while they hold none (a new
    // target, ASY_CLEAR, or a user scale whose first setting failed its checks).
    std::int32_t nFilled = 0;
    std::vector<double> vecFrequencies;  // Hz
    std::vector<double> vecTarget;       // target interpolated onto vecFrequencies
    std::vector<double> vecComputed;     // response spectrum of the record at vecFrequencies
};

// Sizes of the INFO texts, NUL included.
inline constexpr std::size_t kRangeTextSize = 80;
inline constexpr std::size_t kStatisticsTextSize = 256;

// What ASY_INFO hands out; the addresses stay valid until the next ASY_INFO, ASY_SET_SCALE or
// ASY_CLEAR.
struct InfoOutputs {
    std::vector<double> vecDeviations;  // percent; grows, never shrinks until ASY_CLEAR
    std::array<char, kRangeTextSize> rangeText{};
    std::array<char, kStatisticsTextSize> statisticsText{};
};

struct ModuleState {
    EnvelopeReference envelope;
    double dZpaReference = 0.0;  // the last target value, proposed as ZPA by ASY_SET_PAR
    CheckScale scale;
    InfoOutputs info;
};

// The library's single state (process-global; the library is not re-entrant).
[[nodiscard]] ModuleState& moduleState();

} // namespace accsyn
