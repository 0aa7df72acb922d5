/*
 * Finds how two segments meet with the parametric line formula: d, the cross product of the two
 * directions, separates parallel and collinear pairs from crossing ones, and the parameters ua
 * along A and ub along B place the crossing on both segments, at an end or only on the extended
 * lines.
 */
#include "core/segment_intersection.h"

#include <cfloat>
#include <cmath>

SegmentIntersection intersectSegments(const PlanePoint& p1, const PlanePoint& p2,
                                      const PlanePoint& p3, const PlanePoint& p4)
{
    const double d = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    const double na = (p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x);
    const double nb = (p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x);

    SegmentIntersection result;
    if (std::fabs(d) < DBL_EPSILON && std::fabs(na) < DBL_EPSILON && std::fabs(nb) < DBL_EPSILON) {
        result.kind = SegmentIntersection::kCollinear;
        return result;
    }
    if (std::fabs(d) < DBL_EPSILON) {
        result.kind = SegmentIntersection::kParallel;
        return result;
    }

    const double ua = na / d; // 0 at p1, 1 at p2
    const double ub = nb / d; // 0 at p3, 1 at p4
    if (std::fabs(p1.x - p2.x) < DBL_EPSILON) {
        result.x = p3.x + ub * (p4.x - p3.x);
        result.y = p3.y + ub * (p4.y - p3.y);
    } else {
        result.x = p1.x + ua * (p2.x - p1.x);
        result.y = p1.y + ua * (p2.y - p1.y);
    }

    // With p1 (0,0), p2 (2,2), p3 (0,2), p4 (2,0): d = -8 and na = nb = -4, so ua = ub = 0.5, and
    // the crossing (1,1) is kInside.
    if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0) {
        // The ends are tested by exact equality, so a crossing that rounding moves slightly off an
        // end counts as kInside or kLinesOnly.
        const bool bAtEnd = ua == 0.0 || ua == 1.0 || ub == 0.0 || ub == 1.0;
        result.kind = bAtEnd ? SegmentIntersection::kTouching : SegmentIntersection::kInside;
    } else {
        result.kind = SegmentIntersection::kLinesOnly;
    }
    return result;
}
