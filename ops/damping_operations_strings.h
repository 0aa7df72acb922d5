#pragma once
// Ids of the texts of the damping interpolation, the setting of the damping and the
// frequency-dependent damping in res/strings/damping_operations.tsv. The 61xxx ids are the
// string-table ids the program has always used; the 259xx ids are new texts. "Error",
// "Warning", "Insert >>", "<<  Remove", "%" and "To remove the damping select it from the list."
// are in io/spectrum_import_strings.h and ops/response_spectra_strings.h.

constexpr unsigned kStrTwoSpectraRequired = 61207;
constexpr unsigned kStrDifferentDampingsRequired = 61208;
constexpr unsigned kStrHigherDampingExceedsLower = 61211;
constexpr unsigned kStrNewDampingNotDefined = 61221;
constexpr unsigned kStrNewDampingIncorrect = 61222;
constexpr unsigned kStrAsceQuestion = 61224;
constexpr unsigned kStrDampingAlreadyExists = 61235; // %d ratio in percent
constexpr unsigned kStrInterpolatedDampingName = 61271; // %.2f ratio in percent

constexpr unsigned kStrDampingInterpolationCaption = 25930;
constexpr unsigned kStrDampingClearList = 25931;
constexpr unsigned kStrDampingCreate = 25932;
constexpr unsigned kStrNewDampingsLabel = 25933;
constexpr unsigned kStrSetDampingCaption = 25934;
constexpr unsigned kStrSelectedSpectra = 25935;
constexpr unsigned kStrNewDampingValueLabel = 25936;
constexpr unsigned kStrFrequencyDependentDampingCaption = 25937;
constexpr unsigned kStrSpectraLabel = 25939;
// A new ratio typed with a decimal part: the list takes whole percent.
constexpr unsigned kStrDampingWholePercent = 25454;
