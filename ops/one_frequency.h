#pragma once
// When two points of a spectrum stand at one frequency.
//
// Within one curve: the points of a vertical step, or of a run through several values (a spike up
// and back), share one abscissa as the point editor and the readers store it, and every rule that
// reads such a run as the steep ramp it stands for (ramp_shares.h) finds its points by that
// abscissa: which points form the run, whether a segment is one of its steps, whether a crossing
// lies at the frequency of a peak. Abscissae one float step apart are two frequencies with a
// segment between them, however steep.
//
// Where curves are merged (the envelope spectrum, the widened pieces of peak broadening), the
// merge writes no two points closer than kCollapseDistance in abscissa: abscissae that close are
// one frequency of the merge. A period turned into a frequency beside a typed one, or a widening
// that divides a gap, leaves such hairs; the points there make a step of the merge as points at
// one abscissa do, each curve's own points in their order. A frequency of the merge is measured
// from its first abscissa, so a chain of hairs makes no frequency wider than the distance, and is
// decided once over all the curves merged, so however many of them meet in a hair it is one
// frequency, where every point stands at that first abscissa.

[[nodiscard]] constexpr bool atOneFrequency(float fA, float fB) noexcept
{
    return fA == fB;
}

// Abscissae of a merge closer than this are one frequency.
inline constexpr double kCollapseDistance = 1e-5;

// Where the frequency of a merge that starts at the abscissa dFirst ends (the end excluded).
[[nodiscard]] constexpr double frequencyEnd(double dFirst) noexcept
{
    return dFirst + kCollapseDistance;
}

// Whether the abscissa dX, not below dFirst, belongs to the frequency of a merge that starts at
// dFirst.
[[nodiscard]] constexpr bool mergesIntoFrequency(double dX, double dFirst) noexcept
{
    return dX < frequencyEnd(dFirst);
}
