#pragma once
// Ids of the texts of the peak broadening in res/strings/peak_broadening.tsv. 61430 is the
// string-table id the program has always used; the 260xx ids are new texts. "Error" is in
// io/spectrum_import_strings.h, "%" in ops/response_spectra_strings.h, "Create" in
// ops/damping_operations_strings.h.

constexpr unsigned kStrNoPeaks = 61430;
constexpr unsigned kStrPeakBroadeningNotFinite = 26010; // %s curve name
constexpr unsigned kStrPeakBroadeningCaption = 26011;
constexpr unsigned kStrFrequencyShiftLabel = 26012;
constexpr unsigned kStrShiftLeftLabel = 26013;
constexpr unsigned kStrShiftRightLabel = 26014;
constexpr unsigned kStrUseReduction = 26015;
constexpr unsigned kStrLoweringOptions = 26016;
constexpr unsigned kStrShiftDownLabel = 26017;
