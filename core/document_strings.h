#pragma once
// Ids of the document's texts in res/strings/document.tsv. The 61xxx ids are the string-table
// ids the program has always used; the 20xxx ids are texts that had none.

constexpr unsigned kStrWarnCoincidentPoint = 61249;  // "WARNING: Coincidence of ... %d string  of %d branch."
constexpr unsigned kStrReshuffleCount = 61256;       // "The number of reshuffle - %d"
constexpr unsigned kStrNoReshuffle = 61257;          // "No reshuffle occurred."
constexpr unsigned kStrCoincidentFrequencies = 61268;

constexpr unsigned kStrZeroBothAxes = 20000;         // "%s" curve name, "%d" point index
constexpr unsigned kStrZeroAbscissa = 20001;
constexpr unsigned kStrZeroOrdinate = 20002;
constexpr unsigned kStrUnitIndexNotInTables = 20003; // "%d" unit index, "%s" record short name
constexpr unsigned kStrAskSaveChanges = 20004;       // "%1" document title
constexpr unsigned kStrProgramCaption = 20005;
// Values of an import that leave the float range in the base unit: "%s" file, unit, base unit.
constexpr unsigned kStrConversionOutOfRange = 25460;
// The same for one record of a file of several: "%s" record, file, unit, base unit.
constexpr unsigned kStrRecordConversionOutOfRange = 25461;
// The same for the file of a linked record read again: "%s" file, unit, base unit.
constexpr unsigned kStrReloadConversionOutOfRange = 25462;
constexpr unsigned kStrResultNotFinite = 25468;     // "%s" the curves whose values are not finite, joined by ", "
constexpr unsigned kStrReadRecordNotFinite = 25469; // the same for a record read by an import
