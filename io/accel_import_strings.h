#pragma once
// Ids of the texts of the accelerogram formats, the VM files and the reload of links in
// res/strings/accel_import.tsv. The 61xxx ids are the string-table ids the program has always
// used; the 255xx ids are texts that had none (new messages, dialog texts). The texts shared
// with the spectrum import ("Error", "Error opening the file.", ...) are in
// io/spectrum_import_strings.h.

constexpr unsigned kStrStepInvalid = 61232;
constexpr unsigned kStrDurationInvalid = 61233;
constexpr unsigned kStrImportAccelFromFile = 61264;    // %s path
constexpr unsigned kStrReadCountMismatch = 61265;      // %d read, %d expected
constexpr unsigned kStrPointsReadAskStep = 61270;      // %d points
constexpr unsigned kStrVmFilter = 61304;
constexpr unsigned kStrNotAllAccelsLoaded = 61318;     // % s path
constexpr unsigned kStrAccelsAdded = 61319;            // %s short name or path
constexpr unsigned kStrStepVariationExceeds = 61439;   // %s name, %.2lf tolerance, %g DT, %.2lf VAR

constexpr unsigned kStrFewerThanTwoSamples = 25500;    // %s path
constexpr unsigned kStrLineNotANumber = 25501;         // %s path, %d line
constexpr unsigned kStrLineSkippedNotANumber = 25502;  // %s path, %d line
constexpr unsigned kStrTimeNotIncreasing = 25503;      // %s path, %d line
// Times that increase in the file but not once held in single precision.
constexpr unsigned kStrTimeTooCloseForFloat = 25572;   // %s path, %d line, %.10g time, %g spacing
// Times rounded to the printed decimals read as the even record they round from.
constexpr unsigned kStrTimesReadAsEvenRecord = 22300;  // %s name, %.2lf VAR as written, %g DT
constexpr unsigned kStrExtraValuesIgnored = 25504;     // %s path, %d line
constexpr unsigned kStrVmCannotOpen = 25505;           // %s path
constexpr unsigned kStrVmMalformed = 25506;            // %s path, %d byte offset
constexpr unsigned kStrStepNotPositive = 25507;        // %s path
constexpr unsigned kStrEnterPositiveStepOrDuration = 25508;
constexpr unsigned kStrEnterPositiveTimeStep = 25509;
constexpr unsigned kStrExtraSingleValuesIgnored = 25510; // %s path, %d line
constexpr unsigned kStrVmUnknownAttribute = 25511;     // %s path, %s element, %s name, %s attribute
constexpr unsigned kStrVmAttributeNotANumber = 25512;  // %s path, %s attribute, %s element, %s name
constexpr unsigned kStrVmSpectrumPointsDamaged = 25513; // %s path, %s spectrum name
constexpr unsigned kStrVmAccelNotReadable = 25514;     // %s path, %s accelerogram name
constexpr unsigned kStrVmAccelValuesDamaged = 25515;   // %s path, %s accelerogram name, %d points
constexpr unsigned kStrVmVersionUnknown = 25516;       // %s path, %s version
constexpr unsigned kStrVmUnpairedValue = 25517;        // %s path, %s spectrum name
constexpr unsigned kStrNoSamples = 25518;               // %s path
constexpr unsigned kStrLineNotFinite = 25519;           // %s path, %d line
// A time step whose times leave the float range: read from a file's line, typed for a file,
// read from a VM accelerogram, and the step dialogs' refusal.
constexpr unsigned kStrLineStepBeyondFloat = 25535;     // %s path, %d line, %g step, %d samples
constexpr unsigned kStrStepBeyondFloat = 25536;         // %s path, %g step, %d samples
constexpr unsigned kStrVmAccelStepBeyondFloat = 25537;  // %s path, %g step, %d points, %s accelerogram name
constexpr unsigned kStrEnterSmallerStep = 25538;        // %g step, %d samples
// The same for a step whose times do not increase in single precision.
constexpr unsigned kStrLineStepTimesRepeat = 25560;     // %s path, %d line, %g step, %d samples
constexpr unsigned kStrStepTimesRepeat = 25561;         // %s path, %g step, %d samples
constexpr unsigned kStrVmAccelStepTimesRepeat = 25562;  // %s path, %g step, %d points, %s accelerogram name
constexpr unsigned kStrEnterAnotherStep = 25563;        // %g step, %d samples
// A VM spectrum whose damping (a fraction) gives a percent no float holds.
constexpr unsigned kStrVmDampingBeyondFloat = 25548;    // %s path, %s spectrum name, %s damp as written
// A VM spectrum whose pen width lies outside what the program draws, brought into range.
constexpr unsigned kStrVmPenWidthOutOfRange = 27600;    // %s path, %s spectrum name, %s the width's note

constexpr unsigned kStrAccelTypeCaption = 25520;
constexpr unsigned kStrAccelTypeGroup = 25521;
constexpr unsigned kStrAccelTypeSingle = 25522;
constexpr unsigned kStrAccelTypeTimeAccel = 25523;
constexpr unsigned kStrAccelTypeRaw = 25524;
constexpr unsigned kStrAccelExampleGroup = 25525;
constexpr unsigned kStrAccelUnitsGroup = 25526;
constexpr unsigned kStrUnitMetresPerSecond2 = 25527;
constexpr unsigned kStrUnitG = 25528;
constexpr unsigned kStrUnitCentimetresPerSecond2 = 25529;
constexpr unsigned kStrUnitMillimetresPerSecond2 = 25530;
constexpr unsigned kStrAccelButtonHelp = 25531;
constexpr unsigned kStrAccelButtonOpen = 25532;
constexpr unsigned kStrAccelButtonCancel = 25533;
constexpr unsigned kStrAccelButtonOk = 25534;
constexpr unsigned kStrAccelStepCaption = 25540;
constexpr unsigned kStrAccelStepLabel = 25541;
constexpr unsigned kStrAccelDurationLabel = 25542;
constexpr unsigned kStrInsertStepCaption = 25545;
constexpr unsigned kStrInsertStepLabel = 25546;
constexpr unsigned kStrExportTypeCaption = 25550;
constexpr unsigned kStrExportTypeGroup = 25551;
constexpr unsigned kStrExportTypeTh = 25552;
constexpr unsigned kStrExportTypeTimeAccel = 25553;
constexpr unsigned kStrExportPatternGroup = 25554;
// "Export accelerogram...": a curve its format cannot hold so that the import reads it back.
constexpr unsigned kStrThExportNoSamples = 25564;         // %s curve
constexpr unsigned kStrThExportStepNotPositive = 25565;   // %s curve, %g step
constexpr unsigned kStrThExportStepBeyondFloat = 25566;   // %s curve, %g step
constexpr unsigned kStrThExportTimesBeyondFloat = 25567;  // %s curve, %g step, %d samples
constexpr unsigned kStrThExportTimesRepeat = 25568;       // %s curve, %g step, %d samples
constexpr unsigned kStrTimeAccExportTooFewSamples = 25569; // %s curve, %d samples
constexpr unsigned kStrTimeAccExportTimeRepeats = 25570;  // %s curve, %d line, %s time as written
constexpr unsigned kStrTimeAccExportStepVaries = 25571;   // %s curve, %.2f VAR, %g DT, %.2f tolerance
