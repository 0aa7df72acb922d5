#pragma once
// The record every accelerogram reader builds (text files and VM files): one curve of the
// samples read, kind 1, named after its file, damping 0, times in seconds and the values in
// whatever unit the file uses (no reader converts units). Also the shared helpers of the
// readers.
#include <QString>

#include <cstddef>
#include <vector>

class CRecord;
class CTremorDoc;

// The samples a reader has read: times in seconds and values, equally long.
struct AccelerogramData {
    std::vector<float> times;
    std::vector<float> values;
    // File line (from 1) of each sample, kept by the readers whose messages name lines.
    std::vector<int> lines;

    int size() const { return static_cast<int>(values.size()); }
};

// A step in seconds that the readers accept: greater than 0 and finite.
bool isUsableAccelStep(double dStep);

// Whether the nCount times 0, dt, 2·dt, ... that evenTimes makes are all finite floats: the
// last of them, (nCount - 1) × dt, within 3.4E+38 s (so a step beyond the float range passes
// only for a single sample, which stands at 0 whatever the step). A step that fails makes no
// record: the readers refuse it, naming the file.
[[nodiscard]] bool evenTimesFitFloat(std::size_t nCount, double dStep);

// nCount times 0, dt, 2·dt, ...: i × dt computed in double precision and stored as float. The
// caller has checked the step with evenTimesFitFloat.
std::vector<float> evenTimes(std::size_t nCount, double dStep);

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
