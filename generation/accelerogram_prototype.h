#pragma once
// One accelerogram curve offered to the synthesis as its prototype: a copy of its name, its
// abscissae and its ordinates, and the record (by id) and curve it came from. The synthesis
// window keeps these copies, so records that change or go while it is open do not reach it.
#include "core/curve_ref.h"

#include <QString>

#include <vector>

class CPageList;
class CRecord;

class CAccelerogramPrototype {
public:
    CAccelerogramPrototype() = default;
    // Curve nCurve of record (as many points as both its arrays hold). A curve of fewer than two
    // points, or whose time step is not above FLT_EPSILON, gives an empty prototype that keeps
    // its name and source.
    CAccelerogramPrototype(const CRecord& record, int nCurve);

    // Stores nCount and fTimeStep and nCount zero samples, only for nCount >= 1 and a step above
    // FLT_EPSILON; otherwise the prototype becomes empty.
    void allocate(int nCount, float fTimeStep);

    bool isEmpty() const { return vecSamples.empty(); }
    int count() const { return static_cast<int>(vecSamples.size()); }

    QString strName;
    // The curve's step (accelerogramStep: its duration over its number of steps, not the
    // difference of its first two single-precision times), s, single precision; the synthetic
    // accelerogram lasts as long as its prototype wherever that starts.
    float fTimeStep = 0.0f;
    std::vector<float> vecSamples;
    // The curve's abscissae, s (as many as the samples), for the check of a regular step.
    std::vector<float> vecTimes;
    CurveRef source;
};

// Every accelerogram curve (records of kind 1) of every page in page order, the current page's
// from the document's chain pCurrentFirst, each page's records and curves in order.
std::vector<CAccelerogramPrototype> collectAccelerograms(const CPageList& pages, const CRecord* pCurrentFirst);
