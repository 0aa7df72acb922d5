/*
 * Keeps the single process-wide switch that the passes read to choose between FourLanes and
 * OneLane; it starts enabled.
 */
#include "accsyn/fft_lanes.h"

namespace accsyn::lanes {
namespace {

bool& fourLanesFlag()
{
    static bool bEnabled = true;
    return bEnabled;
}

} // namespace

void setFourLanesEnabled(bool bEnabled)
{
    fourLanesFlag() = bEnabled;
}

bool fourLanesEnabled()
{
    return fourLanesFlag();
}

} // namespace accsyn::lanes
