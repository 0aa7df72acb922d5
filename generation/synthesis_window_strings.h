#pragma once
// Ids of the texts of the synthesis window, its save dialog and its target spectra in
// res/strings/synthesis_window.tsv. 61421 to 61426 are the string-table ids the program has
// always used; the 2637x to 2639x ids are texts that had none. "Cancel" is in
// ops/response_spectra_strings.h.

constexpr unsigned kStrContinue = 61421;
constexpr unsigned kStrSynthesisGenerate = 61422;
constexpr unsigned kStrNumberOfPoints = 61423;
constexpr unsigned kStrPrototypeTimeStep = 61424;
constexpr unsigned kStrAccelerogramsGroup = 61425;
constexpr unsigned kStrResponseSpectraGroup = 61426;
constexpr unsigned kStrSynthesisCaption = 26370;
constexpr unsigned kStrPrototypeGroup = 26371;
constexpr unsigned kStrTimeLimitField = 26372;
constexpr unsigned kStrTimeLimitLabel = 26373;
constexpr unsigned kStrIterationLimitField = 26374;
constexpr unsigned kStrIterationLimitLabel = 26375;
constexpr unsigned kStrPreinterpolate = 26376;
constexpr unsigned kStrGridCoarse = 26377;
constexpr unsigned kStrGridOptimal = 26378;
constexpr unsigned kStrGridFine = 26379;
constexpr unsigned kStrSave = 26380;
constexpr unsigned kStrStop = 26382;
constexpr unsigned kStrSpectraGroup = 26383;
constexpr unsigned kStrResidualGroup = 26384;
constexpr unsigned kStrTimeLimitDone = 26385;      // %d seconds, %c '+'
constexpr unsigned kStrIterationLimitDone = 26386; // %d steps, %c '+'
constexpr unsigned kStrSaveCaption = 26387;
constexpr unsigned kStrSaveInNewTab = 26388;
constexpr unsigned kStrTabNameLabel = 26389;
constexpr unsigned kStrSaveResultsFor = 26390;
constexpr unsigned kStrDefaultTabName = 26391;
constexpr unsigned kStrTargetDampingNotRefined = 26392;   // %s curve, %g damping (%)
constexpr unsigned kStrTargetFrequencyNotRefined = 26393; // %s curve
constexpr unsigned kStrTargetGridTooLarge = 26394;        // %s curve, %d most grid values
constexpr unsigned kStrSynthesisSetupFailed = 26395;
