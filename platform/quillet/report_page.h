#pragma once
// The page both report formats lay out: A4 portrait with the same margin on every side.
inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
inline constexpr double kPageMarginMm = 20.0;
// Body text, captions, tables and the header and footer tables.
inline constexpr int kFontPoints = 10;
