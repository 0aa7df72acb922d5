#pragma once
// The line widths and marker sizes a curve or a plot template item may hold: those the line
// setting dialog offers and the program itself writes. The readers of every file that stores
// them bring a value outside these ranges into range (with a message) before it reaches a curve
// or a template: a pen two billion pixels wide paints the whole plot in one colour.
#include <algorithm>

inline constexpr int kMinCurveLineWidth = 1;
inline constexpr int kMaxCurveLineWidth = 15;
inline constexpr int kMinCurveMarkerSize = 1;
inline constexpr int kMaxCurveMarkerSize = 50;

[[nodiscard]] constexpr bool isCurveLineWidth(long long nWidth)
{
    return nWidth >= kMinCurveLineWidth && nWidth <= kMaxCurveLineWidth;
}

[[nodiscard]] constexpr bool isCurveMarkerSize(long long nSize)
{
    return nSize >= kMinCurveMarkerSize && nSize <= kMaxCurveMarkerSize;
}

// The nearest width, or size, of the range.
[[nodiscard]] constexpr int curveLineWidthInRange(long long nWidth)
{
    return static_cast<int>(std::clamp<long long>(nWidth, kMinCurveLineWidth, kMaxCurveLineWidth));
}

[[nodiscard]] constexpr int curveMarkerSizeInRange(long long nSize)
{
    return static_cast<int>(std::clamp<long long>(nSize, kMinCurveMarkerSize, kMaxCurveMarkerSize));
}
