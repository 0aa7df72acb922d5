#pragma once
// Ids of the texts of the response-spectrum calculation, its dialogs, the velocity and
// displacement spectra and the RG 1.61 spectra in res/strings/response_spectra.tsv. The 61xxx
// ids are the string-table ids the program has always used; the 256xx ids are texts that had
// none (texts the code held in both languages, new messages, dialog texts). Texts shared with
// the imports ("Error", "Warning", "Spectrum %s added in the project.", ...) are in
// io/spectrum_import_strings.h and io/accel_import_strings.h.

constexpr unsigned kStrCaptionWrongData = 61209;
constexpr unsigned kStrDefineResultType = 61213;
constexpr unsigned kStrLowMemorySpectrum = 61220;
constexpr unsigned kStrSelectDampingToRemove = 61223;
constexpr unsigned kStrInvalidParameters = 61227;
constexpr unsigned kStrNoPrototypeSelected = 61228;
constexpr unsigned kStrNoDampingDefined = 61231;
constexpr unsigned kStrSpectrumCalculationFailed = 61255;
constexpr unsigned kStrAccelStepVaried = 61266;
constexpr unsigned kStrCaptionMinFrequency = 61279;
constexpr unsigned kStrCaptionMaxFrequency = 61280;
constexpr unsigned kStrCaptionFrequencyStep = 61281;
constexpr unsigned kStrCaptionScaleFactor = 61282;
constexpr unsigned kStrFrequencyCount = 61283;            // %d count

constexpr unsigned kStrUnknownAlgorithm = 25600;
constexpr unsigned kStrRg161CannotStep = 25601;           // %s curve name
constexpr unsigned kStrSpectrumPointSkipped = 25602;      // %s curve name, %g frequency
constexpr unsigned kStrSpectraNotCalculated = 25603;      // %s accelerogram file path

constexpr unsigned kStrRangeCaption = 25610;
constexpr unsigned kStrRangeFrequencyGroup = 25611;
constexpr unsigned kStrRangeOptions = 25612;
constexpr unsigned kStrKindLinear = 25613;                // six kinds in order, 25613 .. 25618
constexpr unsigned kStrRangePrototype = 25619;
constexpr unsigned kStrRangeDampingGroup = 25620;
constexpr unsigned kStrRangeNewDamping = 25621;
constexpr unsigned kStrRangePercent = 25622;
constexpr unsigned kStrRangeInsert = 25623;
constexpr unsigned kStrRangeRemove = 25624;
constexpr unsigned kStrRangeClearAll = 25625;
constexpr unsigned kStrButtonOkText = 25626;
constexpr unsigned kStrButtonCancelText = 25627;
constexpr unsigned kStrButtonHelpText = 25628;
constexpr unsigned kStrEnterNumberInRange = 25629;      // %1 minimum, %2 maximum

constexpr unsigned kStrVdCaption = 25630;
constexpr unsigned kStrVdVelocity = 25631;
constexpr unsigned kStrVdDisplacement = 25632;
constexpr unsigned kStrVdGenerate = 25633;

// The RG 1.61 dialog exists with Russian texts only; both columns of these entries hold them.
constexpr unsigned kStrRgCaption = 25640;
constexpr unsigned kStrRgOnlyPlotted = 25641;
constexpr unsigned kStrRgFrequencyGroup = 25642;
constexpr unsigned kStrRgOptions = 25643;
constexpr unsigned kStrRgPrototype = 25644;
constexpr unsigned kStrRgBuild = 25645;
constexpr unsigned kStrRgCancel = 25646;
constexpr unsigned kStrRgListItem = 25647;                // %d points, %.4f step, %.2f length, %s name
constexpr unsigned kStrRgKindLinear = 25650;              // six kinds in order, 25650 .. 25655
