/*
 * Tests the Bluestein transform for prime lengths against direct long-double sums. Planning
 * chooses a convolution length m and its factor list. The complex and real row transforms are
 * compared in both directions, and the multi-row helpers and radix-pass wrappers are checked
 * against references. Plans made from the largest down share one scratch buffer, and a later plan
 * larger than that scratch is refused. The fixture drops the cached real-transform plan before and
 * after each test, so no earlier plan still holds the scratch.
 */
#include "accsyn/fft.h"
#include "accsyn/fft_bluestein.h"
#include "accsyn/internal_error.h"

#include "fft_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace accsyn;
using accsyn_test::kFftTolerance;
using accsyn_test::LComplex;
using accsyn_test::matchesWithin;

// The named inline namespace gives these helpers linkage names of their own, apart from same-named
// helpers in other test files, while the tests still call them unqualified.
inline namespace fft_bluestein_test {

// The real transform's cached plan may hold Bluestein plans and with them the shared scratch;
// every test here starts without it.
class BluesteinTest : public ::testing::Test {
protected:
    void SetUp() override { fftPlan(0); }
    void TearDown() override { fftPlan(0); }
};

std::vector<LComplex> toComplex(const std::vector<double>& v)
{
    // Interleaved real and imaginary doubles become one complex value per pair; an odd trailing
    // element would be dropped.
    std::vector<LComplex> z(v.size() / 2);
    for (std::size_t j = 0; j < z.size(); ++j)
        z[j] = LComplex(v[2 * j], v[2 * j + 1]);
    return z;
}

std::vector<long double> toDoubles(const std::vector<LComplex>& z)
{
    // Flattened back to interleaved form, in long double, for matchesWithin.
    std::vector<long double> v;
    for (const LComplex& c : z) {
        v.push_back(c.real());
        v.push_back(c.imag());
    }
    return v;
}

// The half-complex spectrum (forward) of a real row, or the real row (backward) of a
// half-complex spectrum, by direct sums.
std::vector<long double> realRowReference(const std::vector<double>& row, bool bBackward)
{
    const int p = static_cast<int>(row.size());
    // Forward: the real row is promoted to complex, summed with sign −1 and packed into
    // half-complex order.
    if (!bBackward) {
        std::vector<LComplex> z(row.begin(), row.end());
        return accsyn_test::encodeHalfComplex(accsyn_test::directDft(z, -1));
    }
    // Backward: the p half-complex values are unpacked to a full spectrum, summed with sign +1,
    // and only the real parts are kept. Neither direction divides by p, so forward then backward
    // gives p times the row.
    const std::vector<LComplex> x = accsyn_test::directDft(accsyn_test::decodeHalfComplex(row.data(), p), 1);
    std::vector<long double> out;
    for (const LComplex& c : x)
        out.push_back(c.real());
    return out;
}

} // namespace

TEST_F(BluesteinTest, ConvolutionLengthAndFactorsFollowTheGoodSizes)
{
    struct Case {
        int p;
        int m;
        std::vector<int> vecFactors;
    };
    // Each m is the smallest length made of 2s, 3s and 5s not below 2(p − 1). For 17, 19 and 101
    // that is exactly 2(p − 1); for 103 it is 216, because 204 = 4·3·17 is not such a length. The
    // factor lists match complexFactorize's lists for m.
    const Case cases[] = {{17, 32, {2, 4, 4}}, {19, 36, {4, 3, 3}}, {101, 200, {2, 4, 5, 5}}, {103, 216, {4, 3, 3, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        std::shared_ptr<BluesteinPlan> plan = bluesteinCreate(c.p);
        EXPECT_EQ(plan->n, c.p);
        EXPECT_EQ(plan->m, c.m);
        EXPECT_EQ(plan->vecFactors, c.vecFactors);
        bluesteinRelease(plan);
        // bluesteinRelease takes the pointer itself and empties it, as well as dropping the plan.
        EXPECT_EQ(plan, nullptr);
    }
}

TEST_F(BluesteinTest, ComplexRowsMatchTheDirectSumsInBothDirections)
{
    for (int p : {17, 19, 101, 103}) {
        SCOPED_TRACE(p);
        std::shared_ptr<BluesteinPlan> plan = bluesteinCreate(p);
        // Seeding with p keeps each length's input reproducible.
        const std::vector<double> input = accsyn_test::randomSamples(2 * static_cast<std::size_t>(p), static_cast<std::uint64_t>(p));
        for (int nSign : {-1, 1}) {
            std::vector<double> row = input;
            // Sign −1 is forward and +1 backward, both unnormalised, so each is compared with the
            // direct sum of the same sign.
            if (nSign < 0)
                dftComplexForward(*plan, row.data());
            else
                dftComplexBackward(*plan, row.data());
            EXPECT_TRUE(matchesWithin(row.data(), toDoubles(accsyn_test::directDft(toComplex(input), nSign)), 1e-13L))
                << "sign " << nSign;
        }
    }
}

TEST_F(BluesteinTest, RealRowsMatchTheDirectSumsOneAndTwoAtATime)
{
    for (int p : {17, 101}) {
        SCOPED_TRACE(p);
        std::shared_ptr<BluesteinPlan> plan = bluesteinCreate(p);
        const std::vector<double> in1 = accsyn_test::randomSamples(static_cast<std::size_t>(p), 1);
        const std::vector<double> in2 = accsyn_test::randomSamples(static_cast<std::size_t>(p), 2);
        // Two rows at a time must give each row exactly what it gets when transformed alone.
        for (bool bBackward : {false, true}) {
            SCOPED_TRACE(bBackward ? "backward" : "forward");
            std::vector<double> single = in1;
            std::vector<double> row1 = in1;
            std::vector<double> row2 = in2;
            if (bBackward) {
                dftRealBackward1(*plan, single.data());
                dftRealBackward2(*plan, row1.data(), row2.data());
            } else {
                dftRealForward1(*plan, single.data());
                dftRealForward2(*plan, row1.data(), row2.data());
            }
            EXPECT_TRUE(matchesWithin(single.data(), realRowReference(in1, bBackward), kFftTolerance));
            EXPECT_TRUE(matchesWithin(row1.data(), realRowReference(in1, bBackward), kFftTolerance));
            EXPECT_TRUE(matchesWithin(row2.data(), realRowReference(in2, bBackward), kFftTolerance));
        }
    }
}

TEST_F(BluesteinTest, RowRoutinesRunPairsAndAnOddLastRow)
{
    const int p = 17;
    const int nRows = 3;
    std::shared_ptr<BluesteinPlan> plan = bluesteinCreate(p);
    const std::vector<double> input = accsyn_test::randomSamples(static_cast<std::size_t>(p) * nRows, 4);
    std::vector<double> rows = input;
    // Three rows take the two-row path once and then the single-row path for the odd last row.
    bluesteinRealForwardRows(p, nRows, rows.data(), *plan);
    for (int r = 0; r < nRows; ++r) {
        const std::vector<double> one(input.begin() + r * p, input.begin() + (r + 1) * p);
        EXPECT_TRUE(matchesWithin(rows.data() + r * p, realRowReference(one, false), kFftTolerance)) << "row " << r;
    }
    bluesteinRealBackwardRows(p, nRows, rows.data(), *plan);
    std::vector<double> expected = input;
    for (double& d : expected)
        d *= p;
    // Backward after forward scales every value by p = 17, as the references above do.
    EXPECT_TRUE(matchesWithin(rows.data(), expected, kFftTolerance));

    // Two complex rows of 17 points, 2p doubles each.
    std::vector<double> complexRows = accsyn_test::randomSamples(2 * static_cast<std::size_t>(p) * 2, 5);
    const std::vector<double> complexInput = complexRows;
    bluesteinComplexForwardRows(p, 2, complexRows.data(), *plan);
    bluesteinComplexBackwardRows(p, 2, complexRows.data(), *plan);
    expected = complexInput;
    for (double& d : expected)
        d *= p;
    EXPECT_TRUE(matchesWithin(complexRows.data(), expected, kFftTolerance));
}

TEST_F(BluesteinTest, PassesMatchTheRadixPassDefinitions)
{
    const int p = 17;
    std::shared_ptr<BluesteinPlan> plan = bluesteinCreate(p);
    for (int ido : {1, 3, 5}) {
        for (int l1 : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "ido " << ido << ", l1 " << l1);
            // Each pass handles l1 groups of p sub-rows of ido values, so its buffer holds ido · p
            // · l1 doubles.
            const std::size_t nSize = static_cast<std::size_t>(ido) * p * l1;
            const std::vector<double> wa = accsyn_test::passRegion(ido, p, false);
            const std::vector<double> input = accsyn_test::randomSamples(nSize, static_cast<std::uint64_t>(ido * 10 + l1));
            std::vector<double> cc = input;
            std::vector<double> ch(nSize);
            forwardPassBluestein(ido, p, l1, cc.data(), ch.data(), wa.data(), *plan);
            // The pass result is read from cc; ch is only its work area.
            EXPECT_TRUE(matchesWithin(cc.data(), accsyn_test::forwardPassReference(ido, p, l1, input), kFftTolerance));
            cc = input;
            backwardPassBluestein(ido, p, l1, cc.data(), ch.data(), wa.data(), *plan);
            EXPECT_TRUE(matchesWithin(cc.data(), accsyn_test::backwardPassReference(ido, p, l1, input), kFftTolerance));
        }
    }
}

TEST_F(BluesteinTest, LargerPlanThanTheSharedScratchIsRefused)
{
    std::shared_ptr<BluesteinPlan> small = bluesteinCreate(17); // scratch of 32
    try {
        // 101 needs a scratch of 200, larger than the 32 already shared, so the plan is refused
        // with this message.
        std::shared_ptr<BluesteinPlan> large = bluesteinCreate(101);
        FAIL() << "no exception";
    } catch (const InternalError& e) {
        EXPECT_EQ(std::string(e.what()), "BFFT_INIT");
    }
    // Made from the largest down, plans share the scratch; it lives as long as any of them.
    bluesteinRelease(small);
    std::shared_ptr<BluesteinPlan> large = bluesteinCreate(103);
    std::shared_ptr<BluesteinPlan> medium = bluesteinCreate(101);
    EXPECT_EQ(large->pScratch, medium->pScratch);
    EXPECT_EQ(large->pScratch->nLength, 216);
    // Releasing the plan that made the scratch leaves it alive for medium, which the transform
    // below still uses.
    bluesteinRelease(large);
    std::vector<double> row = accsyn_test::randomSamples(2 * 101, 6);
    const std::vector<double> input = row;
    dftComplexForward(*medium, row.data());
    EXPECT_TRUE(matchesWithin(row.data(), toDoubles(accsyn_test::directDft(toComplex(input), -1)), kFftTolerance));
}
