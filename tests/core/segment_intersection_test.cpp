/*
 * Checks that intersectSegments sorts two segments into one kind. The kinds are: crossing inside
 * both, touching at an end, parallel, collinear, or lines that meet only outside the segments. For
 * the kinds with a crossing point the test checks that point. The parallel, collinear and
 * degenerate kinds report (0, 0).
 */
#include "core/segment_intersection.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

namespace {

TEST(SegmentIntersection, ClassifiesCrossingsAsTheirKind)
{
    struct Case {
        const char* szName;
        PlanePoint p1, p2, p3, p4;
        int nKind;
        double dX, dY;
    };
    // A segment of zero length counts as parallel. A vertical first segment still yields the point
    // (1, 1), found along the second segment. The lines through (0,0)-(1,1) and (3,0)-(2,1) meet
    // at (1.5, 1.5), beyond both segments.
    const Case cases[] = {
        {"crossing inside both", {0, 0}, {2, 2}, {0, 2}, {2, 0}, SegmentIntersection::kInside, 1, 1},
        {"touching at shared end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, SegmentIntersection::kTouching, 1, 1},
        {"parallel", {0, 0}, {1, 1}, {2, 0}, {3, 1}, SegmentIntersection::kParallel, 0, 0},
        {"collinear", {0, 0}, {1, 1}, {2, 2}, {3, 3}, SegmentIntersection::kCollinear, 0, 0},
        {"lines cross outside", {0, 0}, {1, 1}, {3, 0}, {2, 1}, SegmentIntersection::kLinesOnly, 1.5, 1.5},
        {"vertical A taken along B", {1, 0}, {1, 2}, {0, 1}, {2, 1}, SegmentIntersection::kInside, 1, 1},
        {"degenerate A", {1, 1}, {1, 1}, {0, 0}, {2, 1}, SegmentIntersection::kParallel, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const SegmentIntersection r = intersectSegments(c.p1, c.p2, c.p3, c.p4);
        EXPECT_EQ(r.kind, c.nKind);
        // isNear is used with its default tolerances, because the point is computed in floating
        // point.
        EXPECT_TRUE(testsupport::isNear(r.x, c.dX));
        EXPECT_TRUE(testsupport::isNear(r.y, c.dY));
    }
}

} // namespace
