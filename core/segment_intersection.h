#pragma once
// Where two straight line segments of the plane cross, and how. The spectrum operations find
// the crossings of curves with it (the upper envelope, and through it peak broadening, and the
// crossing records).

// A point of the plane.
struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

struct SegmentIntersection {
    // How the two segments meet.
    enum Kind : int {
        kParallel = 0,
        kCollinear = 1,
        kTouching = 2,     // the crossing lies on both segments and at an end of at least one
        kInside = 3,       // the crossing lies strictly inside both segments
        kLinesOnly = 4     // the infinite lines cross outside at least one segment
    };
    int kind = kParallel;
    // The crossing of the two lines; 0 for parallel and collinear segments.
    double x = 0.0;
    double y = 0.0;
};

// Segment A runs from p1 to p2, segment B from p3 to p4. The tests for parallel and collinear
// use the double machine epsilon as an absolute bound, so they suit coordinates of ordinary
// magnitude. A degenerate segment (both ends equal) gives parallel or collinear. When A is
// vertical the crossing is computed along B, otherwise along A.
[[nodiscard]] SegmentIntersection intersectSegments(const PlanePoint& p1, const PlanePoint& p2,
                                                    const PlanePoint& p3, const PlanePoint& p4);
