#pragma once
// When two points of a spectrum stand at one frequency. The points of a vertical step, or of a
// run through several values (a spike up and back), share one abscissa as the point editor and
// the readers store it, and every rule that reads such a run as the steep ramp it stands for
// (ramp_shares.h) finds its points by that abscissa: which points form the run, whether a segment
// is one of its steps, whether a crossing lies at the frequency of a peak. Abscissae one float
// step apart are two frequencies with a segment between them, however steep.

[[nodiscard]] constexpr bool atOneFrequency(float fA, float fB) noexcept
{
    return fA == fB;
}
