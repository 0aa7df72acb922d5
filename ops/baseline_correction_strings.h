#pragma once
// Ids of the texts of the baseline correction in res/strings/baseline_correction.tsv; the
// dialog's texts and the lines of the fit had none. "Apply" is that of
// ops/scale_spectrum_strings.h, "Cancel" and "Help..." those of ops/response_spectra_strings.h.

constexpr unsigned kStrBaselineCaption = 26190;
constexpr unsigned kStrBaselineSplineOrder = 26191;
constexpr unsigned kStrBaselineFailed = 26192;   // %s curve name, %d error code
constexpr unsigned kStrBaselineTooShort = 26193; // %s curve name
// The refusal of an order a record cannot carry: %d the order, %s the lines below, one a curve.
constexpr unsigned kStrBaselineOrderRefused = 22400;
constexpr unsigned kStrBaselineOrderAboveSteps = 22401; // %s curve name, %d points, %d highest order
constexpr unsigned kStrBaselinePeakMultiplied = 22402;  // %s curve name, %.3g corrected peak over the source's

// The lines of the three stages and of the fit, fixed in English in both languages.
constexpr unsigned kStrBaselineOutOfMemory = 26194;
constexpr unsigned kStrBaselineAvdFailed = 26195; // %i code
constexpr unsigned kStrBaselineDsdFailed = 26196; // %i code
constexpr unsigned kStrBaselineDvaFailed = 26197; // %i code
constexpr unsigned kStrBaselineWrongOrder = 26198;
constexpr unsigned kStrBaselineGoalInitError = 26199;
constexpr unsigned kStrBaselineSearchInit = 26200;
constexpr unsigned kStrBaselineOk = 26201;
constexpr unsigned kStrBaselineSearchResume = 26202;
constexpr unsigned kStrBaselineSearchStop = 26203;
constexpr unsigned kStrBaselineGoalPrintError = 26204;
constexpr unsigned kStrBaselineSearchSteps = 26205;   // %d improved coordinates
constexpr unsigned kStrBaselineSearchResult = 26206;  // %g goal at the exploratory point
constexpr unsigned kStrBaselinePatternStop = 26207;   // %i accepted steps, %g goal reached
constexpr unsigned kStrBaselineStopByCounter = 26208;
constexpr unsigned kStrBaselineStopByTolerance = 26209;
