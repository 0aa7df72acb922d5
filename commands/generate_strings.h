#pragma once
// Ids of the texts of the Generate command and of its question "Save results..." in
// res/strings/generate_command.tsv. 61395, 61396 and 61398 are the string-table ids the program
// has always used; the 2617x and 2618x ids are new texts. "Cancel" is in
// ops/response_spectra_strings.h.

constexpr unsigned kStrResultSizeNotPositive = 61395;
constexpr unsigned kStrResultArrayMissing = 61396;
constexpr unsigned kStrOtherSpectrumRunning = 61398;
constexpr unsigned kStrSaveResultsCaption = 26170;
constexpr unsigned kStrSaveToNewPage = 26171;
constexpr unsigned kStrKeepDataFor = 26172;
constexpr unsigned kStrKeepAcceleration = 26173;
constexpr unsigned kStrKeepVelocity = 26174;
constexpr unsigned kStrKeepDisplacement = 26175;
constexpr unsigned kStrKeepCalculatedSpectra = 26176;
constexpr unsigned kStrKeepTargetSpectra = 26177;
constexpr unsigned kStrPageNameLabel = 26178;
constexpr unsigned kStrSaveResultsButton = 26179;
constexpr unsigned kStrResultsPageName = 26180; // %s target curve name
constexpr unsigned kStrTargetNotAcceleration = 26181; // %s curve name
