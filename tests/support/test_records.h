#pragma once
// Small records built in memory and the walk along a record chain. Every record made here is
// the caller's to delete (or to hand to a document's chain).
#include "core/record.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class CTremorDoc;

namespace testsupport {

// The points of one curve.
struct CurvePoints {
    std::vector<float> x;
    std::vector<float> y;
};

// A record of the given kind with one curve per entry, named "C1", "C2", ..., visible and
// active; the point capacity is the largest curve's.
CRecord* makeRecord(int nKind, std::initializer_list<CurvePoints> curves);
// The same for a number of curves known only at run time.
CRecord* makeRecord(int nKind, const std::vector<CurvePoints>& curves);

// A record of one hidden curve of the (x, y) points, the curve and the record named strName.
CRecord* makeCurveRecord(int nKind, const QString& strName, const std::vector<std::pair<float, float>>& points);

// An accelerogram record of one visible curve named strName with the values at times i·fDt
// and a damping of 0.
CRecord* accelerogramRecord(const QString& strName, const std::vector<float>& values, float fDt);

// The points of curve c as (x, y) pairs.
std::vector<std::pair<float, float>> curvePoints(const CRecord& record, int c);

// Links the record at the end of the document's chain.
void appendRecord(CTremorDoc& doc, CRecord* pRecord);
// Links the record at the end of the chain that starts at pFirst (nullptr: the record starts it).
void appendRecord(CRecord*& pFirst, CRecord* pRecord);
int recordCount(const CRecord* pFirst);
// The structure of a chain, for comparing what a file gave back: per record its kind, link
// type, curve count and each curve's point count.
std::vector<std::vector<int>> chainShape(const CRecord* pFirst);
// The records of the chain, in order.
std::vector<const CRecord*> chainRecords(const CRecord* pFirst);
// The last record of the chain; nullptr for an empty one.
CRecord* lastRecord(CRecord* pFirst);

} // namespace testsupport
