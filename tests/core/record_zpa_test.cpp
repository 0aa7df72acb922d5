/*
 * Checks how CRecord::zpa picks the value for a curve. A stored value of zero or more is returned
 * as it is. A negative stored value counts as unset. A spectra record then takes the last ordinate
 * of the curve and stores it in pZpa. Accelerogram records, curve indices outside the record and
 * curves without points give 0 and leave the stored value as it was.
 */
#include "core/record.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace {

// The case fields are: stored value; curve asked for; value zpa returns; what pZpa[0] holds after
// the call.
TEST(RecordZpa, UnsetZpaBecomesTheLastOrdinateAndStays)
{
    struct Case {
        const char* szName;
        int nKind;
        float fStored;
        int nCurve;
        float fExpected;
        float fStoredAfter;
    };
    const Case cases[] = {
        {"set value is returned", CRecord::kSpectra, 0.3f, 0, 0.3f, 0.3f},
        {"zero counts as set", CRecord::kSpectra, 0.0f, 0, 0.0f, 0.0f},
        {"unset takes the last ordinate", CRecord::kSpectra, -FLT_MAX, 0, 4.0f, 4.0f},
        {"negative counts as unset", CRecord::kSpectra, -1.0f, 0, 4.0f, 4.0f},
        {"accelerogram record", CRecord::kAccelerograms, -1.0f, 0, 0.0f, -1.0f},
        {"index below the curves", CRecord::kSpectra, -1.0f, -1, 0.0f, -1.0f},
        {"index past the curves", CRecord::kSpectra, -1.0f, 1, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The one curve has abscissas 1, 10, 33 and ordinates 9, 7, 4, so an unset value on a
        // spectra record resolves to 4.
        std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(c.nKind, {{{1.0f, 10.0f, 33.0f}, {9.0f, 7.0f, 4.0f}}}));
        // Only the first slot is written. The out-of-range cases also check this slot, to show it
        // was left untouched.
        pRecord->pZpa[0] = c.fStored;

        EXPECT_EQ(pRecord->zpa(c.nCurve), c.fExpected);
        EXPECT_EQ(pRecord->pZpa[0], c.fStoredAfter);
    }
}

TEST(RecordZpa, ACurveWithoutPointsGivesZeroAndStaysUnset)
{
    // The buffer holds one point, but the point count is forced to 0 below, so zpa finds nothing
    // to take.
    std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kSpectra, {{{1.0f}, {2.0f}}}));
    pRecord->pNumPoints[0] = 0;
    pRecord->pZpa[0] = -FLT_MAX;

    EXPECT_EQ(pRecord->zpa(0), 0.0f);
    EXPECT_EQ(pRecord->pZpa[0], -FLT_MAX);
}

// The record is built with two points, and the count is then set far past them.
TEST(RecordZpa, APointCountBeyondTheBufferReadsItsLastPoint)
{
    std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {5.0f, 6.0f}}}));
    pRecord->pNumPoints[0] = 50;
    pRecord->pZpa[0] = -1.0f;

    // The result is 6, the second and last ordinate in the buffer, not anything past it.
    EXPECT_EQ(pRecord->zpa(0), 6.0f);
}

} // namespace
