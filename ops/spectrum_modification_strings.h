#pragma once
// Ids of the texts of the removal of narrow valleys and the modification of spectra by a
// reference spectrum in res/strings/spectrum_modification.tsv. "Create", "Cancel", "Help...", "%",
// the interpolation groups and the range message of a whole-number field are shared with the
// other spectrum operations.

constexpr unsigned kStrValleyNotFinite = 26030;       // %s curve name
constexpr unsigned kStrValleyCaption = 26031;
constexpr unsigned kStrValleyWidthBefore = 26032;
constexpr unsigned kStrValleyWidthAfter = 26034;
constexpr unsigned kStrModifyCaption = 26035;
constexpr unsigned kStrModifyReference = 26036;
constexpr unsigned kStrModifyMultiply = 26037;
constexpr unsigned kStrModifyDivide = 26038;
constexpr unsigned kStrModifyPointsSkipped = 26039;   // %s curve name, %d points left out
