/*
 * Tests COscillatorBank, which evaluates many oscillator ordinates over one record, against
 * oscOrdinate called once per request. expectBankMatchesOneAtATime builds the bank from a request
 * list and computes the expected values one at a time. It then runs the bank with 1, 3 and 8
 * threads and requires identical bits, NaN included. mixedRequests covers every ordinate kind with
 * unusable frequencies and damping, and denseRequests spreads sub-step counts so that groups pack
 * differently. The tests feed short, NaN, infinite, signed-zero and unevenly sized records, and
 * check that a second run keeps nothing from the first.
 */
#include "platform/oscresp/oscillator_bank.h"

#include "osc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every routine, unusable arguments among them, damping from none to overdamped, and
// frequencies whose sub-step counts run from 1 to 14 at dt = 0.005 s, so the groups come in
// all widths and some are padded.
std::vector<COscOrdinateRequest> mixedRequests()
{
    // With pfrac 20 at 0.005 s, 0.05 Hz gives 1 sub-step and 133 Hz gives ceil(13.3) = 14. The
    // entries 0, -1 and NaN are unusable frequencies.
    const double dFreqs[] = {0.05, 0.3, 1.0, 7.5, 9.99, 10.01, 25.0, 60.0, 133.0, 0.0, -1.0,
                             std::numeric_limits<double>::quiet_NaN()};
    // -0.1 is an unusable damping; 1.0 and 1.5 are critical and overdamped.
    const double dZetas[] = {0.0, 0.02, 0.05, 0.2, 1.0, 1.5, -0.1};
    std::vector<COscOrdinateRequest> vec;
    // 3 kinds times 12 frequencies times 7 dampings make 252 requests.
    for (OscOrdinateKind eKind : {OscOrdinateKind::PseudoAcceleration, OscOrdinateKind::AbsoluteAcceleration,
                                  OscOrdinateKind::PseudoAccelerationFreeEnd})
        for (double f : dFreqs)
            for (double z : dZetas)
                vec.push_back({eKind, f, z});
    return vec;
}

// Many ordinates over sub-step counts 1 to 20 at dt = 0.005 s: the low counts fill whole groups
// and leave remainders, the counts up to 16 share packed groups, the higher ones do not.
std::vector<COscOrdinateRequest> denseRequests()
{
    std::vector<COscOrdinateRequest> vec;
    for (OscOrdinateKind eKind : {OscOrdinateKind::PseudoAcceleration, OscOrdinateKind::AbsoluteAcceleration})
        for (int i = 0; i < 60; ++i)
            for (double z : {0.0, 0.05, 0.3})
                vec.push_back({eKind, 0.1 * std::pow(2000.0, i / 59.0), z});
    return vec;
}

void expectBankMatchesOneAtATime(const std::vector<double>& acc, int n, const COscStepSettings& settings,
                                 const std::vector<COscOrdinateRequest>& req = mixedRequests())
{
    const double dDt = 0.005;
    // The bank is built once and const, so each later run must start from scratch.
    const COscillatorBank bank(req, dDt, settings);
    ASSERT_EQ(bank.count(), static_cast<int>(req.size()));
    std::vector<double> expected(req.size());
    for (std::size_t i = 0; i < req.size(); ++i)
        expected[i] = oscOrdinate(req[i].eKind, acc.data(), n, dDt, req[i].dFreq, req[i].dZeta, settings);
    for (int nThreads : {1, 3, 8}) {
        SCOPED_TRACE(nThreads);
        // Each thread count gets a fresh buffer, so values from an earlier run cannot pass for
        // this one.
        std::vector<double> got(req.size(), -1.0);
        bank.run(acc.data(), n, got.data(), nThreads);
        for (std::size_t i = 0; i < req.size(); ++i) {
            SCOPED_TRACE(i);
            // Comparing raw bits makes NaN equal to NaN and tells -0.0 from 0.0.
            EXPECT_TRUE(sameBits(got[i], expected[i])) << got[i] << " vs " << expected[i];
        }
    }
}

} // namespace

TEST(OscillatorBank, InterleavedResultsAreBitIdenticalToOneAtATime)
{
    const std::vector<double> acc = roughRecord(1200, 11u);
    expectBankMatchesOneAtATime(acc, static_cast<int>(acc.size()), {20, -1, -1});
    // A second set with a non-default pfrac, a cap of 3 sub-steps and 2 free periods.
    expectBankMatchesOneAtATime(acc, static_cast<int>(acc.size()), {7, 3, 2});
}

TEST(OscillatorBank, ShortAndBadRecordsMatchOneAtATime)
{
    std::vector<double> acc = roughRecord(40, 3u);
    // The counts below 40 use only the first n samples of the same vector.
    for (int n : {0, 1, 2, 40}) {
        SCOPED_TRACE(n);
        expectBankMatchesOneAtATime(acc, n, {20, -1, -1});
    }
    // The NaN at index 17 lies past every shorter count, so only the full 40-sample run meets it.
    acc[17] = std::numeric_limits<double>::quiet_NaN();
    expectBankMatchesOneAtATime(acc, 40, {20, -1, -1});
}

TEST(OscillatorBank, PackedGroupsOfDifferentSubStepCountsMatchOneAtATime)
{
    struct Case
    {
        const char* szName;
        std::vector<double> vecAcc;
    };
    std::vector<double> quietStart = roughRecord(600, 7u);
    for (int i = 0; i < 200; ++i)
        quietStart[i] = i % 2 == 0 ? -0.0 : 0.0;
    std::vector<double> withNaN = roughRecord(600, 8u);
    withNaN[300] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> infiniteEnd = roughRecord(600, 9u);
    infiniteEnd.back() = -std::numeric_limits<double>::infinity();
    // dA + (dB - dA) is not dB when the two differ greatly in size: the sample at an
    // interval's end must be taken as it is.
    std::vector<double> unevenSizes = roughRecord(600, 5u);
    for (std::size_t i = 0; i < unevenSizes.size(); i += 2)
        unevenSizes[i] *= 1.0e-9;
    const Case cases[] = {
        {"rough record", roughRecord(600, 4u)},
        {"neighbours of very different size", unevenSizes},
        {"signed zeros before the motion", quietStart},
        {"a NaN sample", withNaN},
        {"an infinite last sample", infiniteEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The dense requests make sub-step counts from 1 to 20 meet each of these records.
        expectBankMatchesOneAtATime(c.vecAcc, static_cast<int>(c.vecAcc.size()), {20, -1, -1}, denseRequests());
    }
}

TEST(OscillatorBank, RunsAgainOnAnotherRecordWithoutCarryingState)
{
    const std::vector<COscOrdinateRequest> req = {{OscOrdinateKind::PseudoAcceleration, 2.0, 0.05},
                                                  {OscOrdinateKind::AbsoluteAcceleration, 30.0, 0.02}};
    const COscillatorBank bank(req, 0.01, {20, -1, -1});
    const std::vector<double> loud = roughRecord(500, 5u);
    const std::vector<double> quiet(500, 0.0);
    std::vector<double> out(2);
    // run is called without a thread count here.
    bank.run(loud.data(), 500, out.data());
    EXPECT_GT(out[0], 0.0);
    bank.run(quiet.data(), 500, out.data());
    // A silent record must give exactly zero for both ordinates, so no state from the loud run
    // remains.
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
}
