#include "platform/oscresp/osc_step_settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultPfrac = 20;
constexpr int kFieldBits = 21;
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;

// A product of decimal inputs rounded to binary (float or double) lies within about 1.2e-7
// of its decimal value; 1e-6 covers that and changes no meaningful count.
constexpr double kCountTolerance = 1e-6;

int clampSetting(int nValue, int nLow)
{
    return std::clamp(nValue, nLow, COscStepSettings::kMaxValue);
}

} // namespace

COscStepSettings COscStepSettings::normalised() const
{
    COscStepSettings result;
    result.nPfrac = nPfrac <= 0 ? kDefaultPfrac : clampSetting(nPfrac, 1);
    result.nSubStepMax = nSubStepMax <= 0 ? 0 : clampSetting(nSubStepMax, 1);
    result.nFreePeriods = nFreePeriods <= 0 ? 1 : clampSetting(nFreePeriods, 1);
    return result;
}

int COscStepSettings::subStepCount(double dFreq, double dDt) const
{
    const COscStepSettings s = normalised();
    const double dPerSample = static_cast<double>(s.nPfrac) * dFreq * dDt;
    if (!(dPerSample > 1.0))
        return 1;
    // The count is clamped while still a double, so a huge product never meets the int.
    double dCount = std::ceil(dPerSample * (1.0 - kCountTolerance));
    dCount = std::clamp(dCount, 1.0, static_cast<double>(kMaxSubSteps));
    int nCount = static_cast<int>(dCount);
    if (s.nSubStepMax > 0)
        nCount = std::min(nCount, s.nSubStepMax);
    return nCount;
}

std::uint64_t COscStepSettings::packed() const
{
    const COscStepSettings s = normalised();
    return static_cast<std::uint64_t>(s.nPfrac)
           | (static_cast<std::uint64_t>(s.nSubStepMax) << kFieldBits)
           | (static_cast<std::uint64_t>(s.nFreePeriods) << (2 * kFieldBits));
}

COscStepSettings COscStepSettings::unpacked(std::uint64_t uWord)
{
    COscStepSettings s;
    s.nPfrac = static_cast<int>(uWord & kFieldMask);
    s.nSubStepMax = static_cast<int>((uWord >> kFieldBits) & kFieldMask);
    s.nFreePeriods = static_cast<int>((uWord >> (2 * kFieldBits)) & kFieldMask);
    // A stored zero in nSubStepMax means "no cap" and normalises to itself.
    return s.normalised();
}
