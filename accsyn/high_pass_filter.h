#pragma once

#include <cstddef>
#include <span>

// Zero-phase Butterworth high-pass filter of the generator library.
namespace accsyn {

// Filters series in place with nSections second-order sections (a Butterworth high-pass of
// order 2 nSections, bilinear transform with the cut-off prewarped), run forward over the
// samples from nFirst to the end and then backward over the whole series, each pass from a
// zero state. The result has no phase shift and the magnitude response of the filter squared:
// 1/2 at dCutoff. dCutoff in Hz, dDt in s, 0 < dCutoff < 0.5 / dDt; nFirst <= series.size().
// Throws InternalError when these do not hold.
void highPassFilter(std::span<double> series, std::size_t nFirst, double dCutoff, double dDt,
                    int nSections);

// The reach of a low-cut filter of nSections sections (or passes) on each side of a record, in
// samples of dDt: dXpad periods of the cut-off per section, ceil(nSections dXpad / (dCutoff
// dDt)). The generator pads its record by this much (the settings' FLTR XPAD and NROLL), and
// the program's own frequency-domain filter takes its XPAD the same way. dCutoff > 0, dDt > 0.
double filterReach(int nSections, double dXpad, double dCutoff, double dDt);

} // namespace accsyn
