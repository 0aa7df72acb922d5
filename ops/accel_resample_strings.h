#pragma once
// Ids of the texts of the Fourier spectra, the sinc interpolation and the thinning of
// accelerograms in res/strings/accel_fourier_resample.tsv. "Apply" is that of
// ops/scale_spectrum_strings.h, "Cancel" and "Help..." those of ops/response_spectra_strings.h,
// the caption "Incorrect value" that of core/numeric_field_rules.h.

constexpr unsigned kStrFourierCaption = 26320;
constexpr unsigned kStrFourierOnlyActive = 26321;
constexpr unsigned kStrFourierDigitization = 26322;
constexpr unsigned kStrFourierGraphic = 26323;
constexpr unsigned kStrFourierClose = 26324;
// The header line of the listing, in the interface language; with the unit of the values.
constexpr unsigned kStrFourierListingHeader = 26325;
constexpr unsigned kStrFourierListingHeaderUnit = 27520; // %s unit of the values
constexpr unsigned kStrFourierTooShort = 26326; // %s curve name

// An ERROR line of the Messages pane for a curve the operation refuses.
constexpr unsigned kStrAccelNoMemory = 26328;  // %s curve name

constexpr unsigned kStrSincCaption = 26329;
constexpr unsigned kStrSincUseMultiplier = 26330;
constexpr unsigned kStrSincFactor = 26331;
constexpr unsigned kStrSincPointCount = 26332;
constexpr unsigned kStrSincListEntry = 26333;       // %d point count, %s curve name
constexpr unsigned kStrSincFactorError = 26334;
constexpr unsigned kStrSincPointCountError = 26335;
constexpr unsigned kStrSincCountRefused = 26336;    // %s curve name, %lld count, %d limit

constexpr unsigned kStrThinCaption = 26337;
constexpr unsigned kStrThinKeepEvery = 26338;
constexpr unsigned kStrThinPoints = 26339;
constexpr unsigned kStrThinOk = 26340;
constexpr unsigned kStrThinFailed = 26341;          // %s curve name, %d error code of DECIMT
constexpr unsigned kStrThinSource = 61326;          // %s curve name
constexpr unsigned kStrThinShortName = 61327;       // %d N
