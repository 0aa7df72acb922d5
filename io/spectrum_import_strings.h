#pragma once
// Ids of the texts of the spectrum text import and the curve exports in
// res/strings/spectrum_import.tsv. The 61xxx ids are the string-table ids the program has
// always used; the 254xx ids are texts that had none (dialog texts, new warnings).

#include "io/project_io_strings.h"

constexpr unsigned kStrCaptionError = 61206;           // "Error"
constexpr unsigned kStrCaptionWarning = 61210;         // "Warning"
constexpr unsigned kStrErrorOpeningFile = 61216;
constexpr unsigned kStrZpaQuestion = 61218;
constexpr unsigned kStrZpaCaption = 61219;
constexpr unsigned kStrSelectSpectraToCopy = 61229;
constexpr unsigned kStrCouldNotCreateFile = 61230;
constexpr unsigned kStrSpectraFilter = 61241;
constexpr unsigned kStrImportFromFile = 61242;         // %s path
constexpr unsigned kStrFileLoadFailed = 61243;         // %s path
constexpr unsigned kStrDampingNotDefined = 61245;
constexpr unsigned kStrSpectrumAdded = 61246;          // %s short name
constexpr unsigned kStrFrequencyCountNote = 61247;
constexpr unsigned kStrColumnCountNote = 61248;
constexpr unsigned kStrNegativeFrequency = 61250;      // %d line
constexpr unsigned kStrNegativeAcceleration = 61251;   // %d line
constexpr unsigned kStrCoincidentInRow = 61252;        // %d line, %f frequency
constexpr unsigned kStrWrongOrder = 61253;             // %d line
constexpr unsigned kStrFixed = 61254;
constexpr unsigned kStrZpaMismatch = 61258;            // %d spectrum
constexpr unsigned kStrDampingUnset = 61259;           // %d spectrum
constexpr unsigned kStrZpaScaled = 61261;
constexpr unsigned kStrImportFromClipboard = 61262;
constexpr unsigned kStrClipboardLoadFailed = 61263;
constexpr unsigned kStrAccelerogramFilter = 61269;
constexpr unsigned kStrCommentLinesExplanation = 61274;
constexpr unsigned kStrDatFilter = 61285;
constexpr unsigned kStrVarnikFilter = 61286;
constexpr unsigned kStrKorundFilter = 61287;
constexpr unsigned kStrSolviaFilter = 61288;
constexpr unsigned kStrAddAsLink = 61401;
constexpr unsigned kStrInvalidFormat = 61416;

constexpr unsigned kStrFileTypeCaption = 25400;
constexpr unsigned kStrFileTypeGroup = 25401;
constexpr unsigned kStrTypeNormalDat = 25402;
constexpr unsigned kStrTypeMulticolumnRs = 25403;
constexpr unsigned kStrTypeVarnikRs = 25404;
constexpr unsigned kStrTypeKorund = 25405;
constexpr unsigned kStrExampleGroup = 25406;
constexpr unsigned kStrButtonOpen = 25407;
constexpr unsigned kStrButtonCancel = 25408;
constexpr unsigned kStrButtonHelp = 25409;
constexpr unsigned kStrCommentLinesCaption = 25410;
constexpr unsigned kStrButtonOk = 25411;
constexpr unsigned kStrCoincidentCaption = 25420;
constexpr unsigned kStrCoincidentExplanation = 25421;
constexpr unsigned kStrCoincidentGroup = 25422;
constexpr unsigned kStrCoincidentModeRefuse = 25423;
constexpr unsigned kStrCoincidentModeMinimum = 25424;
constexpr unsigned kStrCoincidentModeMaximum = 25425;
constexpr unsigned kStrCoincidentModeMean = 25426;
constexpr unsigned kStrSingleColumnNotLinked = 25430;  // %s path
constexpr unsigned kStrLinesBeyondRecord = 25431;      // %d lines, %d points
constexpr unsigned kStrValuesBeyondColumns = 25432;    // %d line, %d columns, %d columns
constexpr unsigned kStrDampingLabelsUnread = 25433;    // %d line, %d spectra
constexpr unsigned kStrDataLineNotFinite = 25434;      // %d line
constexpr unsigned kStrLineSkippedNotFinite = 25435;   // %s path, %d line
constexpr unsigned kStrAccelerogramAdded = 25487;      // %s name
