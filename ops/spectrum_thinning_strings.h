#pragma once
// Ids of the texts of the zero-value correction and of the spectrum decimation in
// res/strings/spectrum_thinning.tsv. 61267 is the string-table id the program has always used;
// the 259xx ids are the dialogs' texts, which had none. "Cancel" and "Help..." are those of
// ops/response_spectra_strings.h.

constexpr unsigned kStrDecimationReport = 61267; // %d points before, %d removed, %d remaining

constexpr unsigned kStrDecimationCaption = 25970;
constexpr unsigned kStrDecimationRelativeError = 25971;
constexpr unsigned kStrDecimationPercent = 25972;
constexpr unsigned kStrDecimationCreate = 25973;
constexpr unsigned kStrZeroCaption = 25974;
constexpr unsigned kStrZeroReplaceOriginal = 25975;
constexpr unsigned kStrZeroCorrectionMode = 25976;
// The texts of the correction modes 0, 1 and 2, in that order.
constexpr unsigned kStrZeroModeRemove = 25977;
constexpr unsigned kStrZeroModeAverage = 25978;
constexpr unsigned kStrZeroModeFactor = 25979;
constexpr unsigned kStrZeroAveragingFactor = 25980;
constexpr unsigned kStrZeroFactorUnit = 25981;
constexpr unsigned kStrZeroApply = 25982;
// A curve the correction would leave fewer than two points is kept as it was; %s its name.
constexpr unsigned kStrZeroTooFewPoints = 22100;
