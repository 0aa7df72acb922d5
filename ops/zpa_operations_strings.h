#pragma once
// Ids of the texts of the change of ZPA and the cut-off frequency in
// res/strings/zpa_operations.tsv. The 61xxx ids are the string-table ids the program has always
// used; the 259xx ids are texts that had none.

constexpr unsigned kStrZpaNotDefined = 61337;
constexpr unsigned kStrZpaIncorrect = 61338;
constexpr unsigned kStrCutoffLevel11 = 61432;           // %s 1.1 × ZPA with its unit
constexpr unsigned kStrCutoffLevel13 = 61433;           // %s 1.3 × ZPA with its unit
constexpr unsigned kStrCutoffNoSpectrum = 61434;
constexpr unsigned kStrCutoffFailed = 61435;
constexpr unsigned kStrCutoffFactorTooHigh = 61436;
constexpr unsigned kStrCutoffInvalidLevel = 61437;
constexpr unsigned kStrCutoffFrequencyLine = 61438;     // %f frequency in Hz

constexpr unsigned kStrChangeZpaCaption = 25950;
constexpr unsigned kStrZpaSelectedSpectra = 25951;
constexpr unsigned kStrZpaNewValue = 25952;
constexpr unsigned kStrZpaSetDefault = 25953;
constexpr unsigned kStrZpaApply = 25954;
constexpr unsigned kStrCutoffCaption = 25956;
constexpr unsigned kStrCutoffCurveName = 25957;         // %.2f frequency in Hz
constexpr unsigned kStrCutoffUserLevel = 25959;
