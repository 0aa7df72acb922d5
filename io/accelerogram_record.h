#pragma once
// The record every accelerogram reader builds (text files and VM files): one curve of the
// samples read, kind 1, named after its file, damping 0, times in seconds and the values in
// whatever unit the file uses (no reader converts units). Also the shared helpers of the
// readers.
#include "core/record_units.h"
#include "core/written_times.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class CRecord;
class CTremorDoc;

// The samples a reader has read: times in seconds and values, equally long.
struct AccelerogramData {
    std::vector<float> times;
    std::vector<float> values;
    // File line (from 1) of each sample, kept by the readers whose messages name lines.
    std::vector<int> lines;
    // Kept by the reader of a time column (Time - Acceleration), which judges the step on the
    // times as the file writes them (CWrittenTimes): their steps in double precision (far from 0
    // single precision spaces even times unevenly and hides a gap smaller than its spacing),
    // tallied as they are read rather than kept (a million lines would hold 8 MB more); where
    // those vary beyond the tolerance, the even record that explains the decimals each line
    // prints, when one does, read from the text again. Then the first sample whose
    // single-precision time is not above the one before it, if any.
    CWrittenTimes::Judged writtenTimes;
    // The times read were replaced by those of the even record that explains them: rounded to
    // the decimals the file prints they were uneven beyond what single precision holds (times
    // that single precision holds evenly are kept as read).
    bool bTimesMadeEven = false;
    struct TimeNotAfter {
        std::size_t nSample = 0;
        double dWritten = 0.0;         // its time as the file writes it
        bool bWrittenIncreases = false; // the written time is above the one before it
    };
    std::optional<TimeNotAfter> firstTimeNotAfter;

    int size() const { return static_cast<int>(values.size()); }
};

// A step in seconds that the readers accept: greater than 0 and finite.
bool isUsableAccelStep(double dStep);

// Whether the nCount times 0, dt, 2·dt, ... that evenTimes makes are all finite floats: the
// last of them, (nCount - 1) × dt, within 3.4E+38 s (so a step beyond the float range passes
// only for a single sample, which stands at 0 whatever the step). A step that fails makes no
// record: the readers refuse it, naming the file.
[[nodiscard]] bool evenTimesFitFloat(std::size_t nCount, double dStep);

// What the nCount times 0, dt, 2·dt, ... are as evenTimes makes them: all finite floats, each
// greater than the one before (Fit); the last beyond 3.4E+38 s (BeyondFloat, as
// evenTimesFitFloat finds); or two neighbours the same float (NotIncreasing): a step below the
// spacing of single precision at the times it reaches, such as 1e-45 s, or 0.001 s over more
// than about sixteen million samples. A step that does not fit makes no record: the readers and
// the step dialogs refuse it.
enum class EvenTimesFit { Fit, BeyondFloat, NotIncreasing };
[[nodiscard]] EvenTimesFit checkEvenTimes(std::size_t nCount, double dStep);

// The most samples whose even times single precision keeps apart, whatever the step: 0 to 2^24
// at the step 1 (or any power of two). Of more samples two always meet, so a step dialog does
// not ask for another step then (the reader refuses the file).
constexpr std::size_t kMaxIncreasingEvenTimes = (std::size_t(1) << 24) + 1;

// What a step dialog says on OK to a step greater than 0 for nCount samples (checkEvenTimes):
// that it puts the times beyond the float range ("... Please enter a smaller step.") or makes
// two of them one ("... Please enter another step."); empty when the times fit, and also for
// more than kMaxIncreasingEvenTimes samples, which no step keeps apart: the reader refuses
// that file, and the raw file's dialog, which cannot be cancelled, does not hold the user.
[[nodiscard]] QString stepDialogRefusal(std::size_t nCount, double dStep);

// Time i of an even record from 0: i × dt computed in double precision and stored as float.
// The readers that rebuild times from a step (a TH header, the "time_step" of a project's record)
// and the project writer, which asks whether a step gives the record's times back, all take it
// so.
[[nodiscard]] inline float evenTime(std::size_t i, double dStep)
{
    return static_cast<float>(static_cast<double>(i) * dStep);
}

// nCount times 0, dt, 2·dt, ... (evenTime). The caller has checked the step with
// checkEvenTimes.
std::vector<float> evenTimes(std::size_t nCount, double dStep);

// The times of an even record, t0 + i × dt computed in double precision and stored as float
// (from t0 = 0, evenTime): nullopt when one of them is no finite float or is not greater than the
// one before (a step below the spacing of single precision there).
[[nodiscard]] std::optional<std::vector<float>> evenRecordTimes(std::size_t nCount, double dStart, double dStep);

// A new accelerogram record of the samples, not yet in the chain: source file strSourceFile,
// short name strShortName, the curve named strShortName made unique over the document's chain,
// damping 0. Throws std::bad_alloc when the record cannot be sized.
CRecord* makeAccelerogramRecord(const CTremorDoc& doc, const QString& strSourceFile, const QString& strShortName,
                                const AccelerogramData& data);

// Gives the record its per-curve ranges and a colour and line style against the chain as it
// stands, then links it at the end of the document's chain (appendToChain: a record holding a
// time or value that is not a finite number is refused there, deleted, and false returned).
[[nodiscard]] bool appendAccelerogramRecord(CTremorDoc& doc, CRecord* pRecord);

// Replaces the first curve of a linked record with the samples, read in the unit the record was
// imported in and brought into the base unit as its import did (convertReadValuesToBaseUnit):
// its arrays get the new length and its point count; every other field stays (name, unit,
// colours, place in the chain). The record's point count becomes the new length for a record of
// one curve; with further curves it becomes the largest length of all curves, every array
// widened to it (the added places 0) so that every buffer holds the record's point count. Then
// the per-curve ranges.
// False, with the record unchanged, when a sample brought into the base unit would leave the
// float range.
[[nodiscard]] bool replaceFirstCurve(CRecord& record, const AccelerogramData& data);
