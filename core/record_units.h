#pragma once
// What the program does with the units and values of a record: bringing its ordinates into the
// base unit of their quantity, telling the main frame which unit to show, warning of zero
// values in spectra, measuring the time step of accelerograms and renaming curves in bulk.
// Importers and operations call them on fresh records before the records join the document.
//
// Record ordinates are held in the base unit (factor 1) of their quantity; a unit factor says
// how many of the unit make one base unit, so data that came in a unit is divided by its
// factor once, and the record remembers the unit's index (nUnitIndex).
#include "core/curve_ref.h"
#include "core/even_record_tally.h"
#include "core/user_questions.h"

#include <QString>

#include <functional>
#include <vector>

class CRecord;
class CTremorDoc;
class CUnitGroup;
class MainFrameLink;

// The records a unit choice applies to together (one import).
using RecordGroup = std::vector<CRecord*>;

// Converts the record, or every record of pGroup when it is given (the record itself then only
// when it is in the group), from unit nUnitIndex of quantity nQuantityKind (0 acceleration,
// 1 velocity, 2 displacement) into the base unit: every ordinate, the ordinate ranges and, for
// spectra, the ZPA are divided by the unit's factor; every curve gets the quantity and the
// record the unit index. Unit 0 changes no value. A unit index the current unit tables do not
// hold converts nothing and prints a WARNING line.
// A record whose values, divided in double precision, would not all be finite floats (a value of
// 3e38 in g is about 2.9e39 m/s²) keeps every value as it was: it only gets the unit index and
// the quantity, so that its unit can be named, and is returned with the others refused, in
// order. The caller makes no record of them (discardRecordsOutOfRange).
[[nodiscard]] RecordGroup convertUnits(CRecord& record, int nQuantityKind, int nUnitIndex, const RecordGroup* pGroup);

// Takes each record out of the document's chain (where it is in it), writes one ERROR line per
// record to the Messages pane, in its language, that names its file (strSourceFile),
// the record too when it is not named after its file (one of several of a VM file), and the
// units of the conversion that left the float range; then deletes the record.
void discardRecordsOutOfRange(CTremorDoc& doc, const RecordGroup& records);

// The ERROR line of a linked record whose values, read again from strFile in the record's unit,
// would leave the float range in the base unit; the record keeps the values it has.
QString reloadOutOfRangeText(const CRecord& record, const QString& strFile);

// Values read again from the file of a linked record are in the unit of that file, which is the
// unit the record was given when it was imported (its unit index, with the quantity of each
// curve): brings curves 0 to nCurves - 1 into the base unit as convertUnits brought the
// imported values, so that a reload gives the values the import gave. Unit 0 changes nothing;
// a unit index the current tables do not hold changes nothing and prints the WARNING line of
// convertUnits. The ranges are the caller's to compute afterwards.
// False, with no value changed, when a converted value would not be a finite float.
[[nodiscard]] bool convertReadValuesToBaseUnit(CRecord& record, int nCurves);

// Stores nIndex as the record's unit index when it is above 0; 0 and below keep it.
void setUnitIndex(CRecord& record, int nIndex);

// What setUnitsByName did with the record.
enum class NamedUnits {
    // A name is empty or the ordinate name is unknown: the record is unchanged.
    kNotNamed,
    kConverted,
    // The named unit was found, but the record's values would leave the float range in the base
    // unit: its values are unchanged (convertUnits), and no record is to be made of it.
    kOutOfRange,
};

// The units named in a VM file of Kelvar: the ordinate unit's name, looked up in the
// acceleration, velocity and displacement groups in that order, selects quantity and unit;
// the factors and the abscissa name only have to be present.
[[nodiscard]] NamedUnits setUnitsByName(CRecord& record, const QString& strOrdinateUnit, double dOrdinateFactor,
                                        const QString& strAbscissaUnit, double dAbscissaFactor);

// The first unit of the group whose English or Russian name equals strName, ignoring letter
// case, with "sec2" and "сек2" in strName read as the tables show them ("sec²", "сек²"); true
// and its index in nIndex when found.
bool findUnitByName(const CUnitGroup& group, const QString& strName, int& nIndex);

// Asks the user for the quantity and unit of freshly imported data (the units dialog) and
// converts the record or the group; the records refused as convertUnits refuses them. Nothing
// happens while the unit tables are not loaded.
[[nodiscard]] RecordGroup defineUnits(CRecord& record, UserQuestions& questions, const RecordGroup* pGroup);

// Called when curve nCurve of the record was made visible: when it is the only visible curve
// of its quantity among the records of its kind on the page (chain from pFirst), the record's
// unit becomes the current unit of that quantity and the plot switches to the quantity
// (pFrame may be null). A unit index the tables do not hold is left alone with a WARNING line.
void updateCurrentUnit(CRecord& record, const CRecord* pFirst, int nCurve, MainFrameLink* pFrame);

// One WARNING line in the Messages pane per point of a spectra record whose abscissa or
// ordinate is zero (magnitude below FLT_EPSILON), in the interface language. Accelerogram
// records are not checked.
void warnZeroValues(const CRecord& record);
// The lines of warnZeroValues, in the same order, handed to fnWarning with their string ids
// instead of being written.
void forEachZeroValueWarning(const CRecord& record,
                             const std::function<void(unsigned nStringId, const QString& strText)>& fnWarning);

// The time step of one accelerogram curve.
struct TimeStepStats {
    // (t[n-1] - t[0]) / (n - 1).
    double meanStep = 0.0;
    // The largest deviation of a step from the mean, in percent of the mean: the larger of
    // (longest step - meanStep) and (meanStep - shortest step), over |meanStep|, times 100. Each
    // step is taken as near the mean as rounding the times to their type can have moved it
    // (half the type's spacing at each of its two times), and a step that differs from the
    // mean by no more than the mean's own rounding counts as the mean; never below 0.
    // Single-precision times written evenly give 0 wherever floats hold them (near 1000 s,
    // 0.001 s apart, their spacing is 6 % of the step).
    double maxDeviationPercent = 0.0;
    // A step is zero or negative (a repeated or backward time), or the curve has fewer than
    // two points (both values are then 0).
    bool bIrregular = false;

    // " DT = %g, VAR = %0.2lf" with the mean step and the deviation.
    QString text() const;
};

// Both values 0 for a curve index out of range or a spectra record.
TimeStepStats timeStepStats(const CRecord& record, int nCurve);
// The same for nCount single-precision times.
TimeStepStats timeStepStats(const float* pTimes, int nCount);
// The same for nCount times as a file writes them, read in double precision (the readers of a
// time column judge the step on these): each step within half the spacing of doubles at each
// of its two times, the mean within its own rounding, so times written evenly give 0 at any
// start and any gap or short step the text holds counts, however far from 0 it lies.
TimeStepStats timeStepStats(const double* pTimes, int nCount);

// The statistics of timeStepStats gathered one time at a time (Time float or double), so that
// a reader need not keep the times it judges: add each time in order, then stats().
template <typename Time>
class CTimeStepTally {
public:
    void add(Time time);
    [[nodiscard]] TimeStepStats stats() const;

private:
    int nCount = 0;
    Time first = 0;
    Time last = 0;
    double dSpacingBefore = 0.0;
    // The longest and the shortest step, each less and plus its rounding (see TimeStepStats).
    double dLongest = 0.0;
    double dShortest = 0.0;
    bool bIrregular = false;
};

// Mean of the nCount - 1 steps of the times, in single precision; bIrregular unless an even
// record with a step above 0 gives every time when rounded to single precision
// (evenRecordOfFloats), and with fewer than two times (the result is then 0).
float meanTimeStep(const float* pTimes, int nCount, bool& bIrregular);
// The same, with that even record (bExplained false: irregular).
float meanTimeStep(const float* pTimes, int nCount, EvenRecord& even);

// Record types of replaceCurveNames.
constexpr int kReplaceInAnyRecord = 0;
constexpr int kReplaceInSpectra = 1;
constexpr int kReplaceInAccelerograms = 2;

// Replaces every occurrence of strFind by strReplace in the names of the record's curves,
// case-sensitively or, with bCaseInsensitive, matching the letters A to Z in either case while
// every other letter, Cyrillic included, must match exactly (replaceNoCase). nRecordType 1 or 2
// skips records of the other kind; other values than 0, 1, 2 do nothing. With pSelected only
// the selected curves are renamed. An empty find text changes nothing.
void replaceCurveNames(CRecord& record, const QString& strFind, const QString& strReplace, int nRecordType,
                       bool bCaseInsensitive, const CurveSelection* pSelected);
