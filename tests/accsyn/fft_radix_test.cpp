/*
 * Checks each real radix pass against long-double evaluations of its definition. The table pairs
 * every radix with its dedicated forward and backward functions, or with null entries that send
 * radices 17 and 19 to the generic pass. runForward and runBackward dispatch on those entries.
 * Each test builds random input and a twiddle region with passRegion, with the roots appended only
 * for the generic pass, then compares the output within kFftTolerance. The tests cover each pass
 * alone, a forward-then-backward round trip scaled by ip, untouched input and constant input.
 */
#include "accsyn/fft_radix.h"

#include "fft_reference.h"

#include <gtest/gtest.h>

#include <vector>

using namespace accsyn;
using accsyn_test::kFftTolerance;
using accsyn_test::matchesWithin;

namespace {

using PassFunction = void (*)(int ido, int l1, const double* cc, double* ch, const double* wa);

// ip is the radix itself; the generic passes take it as an explicit argument because they have no
// fixed radix.
struct Radix {
    int ip;
    PassFunction forward;   // nullptr: the generic pass
    PassFunction backward;
};

// Only 17 and 19 lack dedicated passes, so only these two rows exercise forwardPassGeneric and
// backwardPassGeneric, and only their twiddle regions carry roots.
const Radix kRadices[] = {{2, forwardPass2, backwardPass2},    {3, forwardPass3, backwardPass3},
                          {4, forwardPass4, backwardPass4},    {5, forwardPass5, backwardPass5},
                          {7, forwardPass7, backwardPass7},    {11, forwardPass11, backwardPass11},
                          {13, forwardPass13, backwardPass13}, {17, nullptr, nullptr},
                          {19, nullptr, nullptr}};

// cc is taken by value, so the pass gets a copy and the caller's vector is left as it was whatever
// the pass does with it.
void runForward(const Radix& r, int ido, int l1, std::vector<double> cc, double* ch, const double* wa)
{
    if (r.forward)
        r.forward(ido, l1, cc.data(), ch, wa);
    else
        forwardPassGeneric(ido, r.ip, l1, cc.data(), ch, wa);
}

void runBackward(const Radix& r, int ido, int l1, std::vector<double> cc, double* ch, const double* wa)
{
    if (r.backward)
        r.backward(ido, l1, cc.data(), ch, wa);
    else
        backwardPassGeneric(ido, r.ip, l1, cc.data(), ch, wa);
}

// The odd passes need an odd ido; radix 2 and 4 take any.
std::vector<int> idoValues(int ip)
{
    // For ido 1 and 2, (ido-1)/2 is 0, so passRegion writes no twiddles and the pass runs on roots
    // alone.
    if (ip == 2 || ip == 4)
        return {1, 2, 3, 4, 6, 7, 8, 16};
    return {1, 3, 5, 9};
}

} // namespace

TEST(RealRadixPassTest, ForwardPassesMatchTheirDefinition)
{
    for (const Radix& r : kRadices) {
        for (int ido : idoValues(r.ip)) {
            for (int l1 : {1, 3}) {
                SCOPED_TRACE(::testing::Message() << "radix " << r.ip << ", ido " << ido << ", l1 " << l1);
                // For example, radix 5 with ido 3 and l1 3 gives 45 doubles, the same count for
                // input and output.
                const std::size_t nSize = static_cast<std::size_t>(ido) * r.ip * l1;
                // The seed ip·100+ido differs for each radix and ido pair, for example 503, and
                // the backward test's ip·200+ido keeps its inputs different from these.
                const std::vector<double> cc = accsyn_test::randomSamples(nSize, static_cast<std::uint64_t>(r.ip * 100 + ido));
                // The roots are appended exactly when the table has no dedicated pass, because
                // only the generic pass reads them after the ip-1 twiddle blocks.
                const std::vector<double> wa = accsyn_test::passRegion(ido, r.ip, r.forward == nullptr);
                std::vector<double> ch(nSize, 0.0);
                runForward(r, ido, l1, cc, ch.data(), wa.data());
                EXPECT_TRUE(matchesWithin(ch.data(), accsyn_test::forwardPassReference(ido, r.ip, l1, cc), kFftTolerance));
            }
        }
    }
}

TEST(RealRadixPassTest, BackwardPassesMatchTheirDefinition)
{
    for (const Radix& r : kRadices) {
        for (int ido : idoValues(r.ip)) {
            for (int l1 : {1, 3}) {
                SCOPED_TRACE(::testing::Message() << "radix " << r.ip << ", ido " << ido << ", l1 " << l1);
                const std::size_t nSize = static_cast<std::size_t>(ido) * r.ip * l1;
                const std::vector<double> cc = accsyn_test::randomSamples(nSize, static_cast<std::uint64_t>(r.ip * 200 + ido));
                const std::vector<double> wa = accsyn_test::passRegion(ido, r.ip, r.backward == nullptr);
                std::vector<double> ch(nSize, 0.0);
                runBackward(r, ido, l1, cc, ch.data(), wa.data());
                EXPECT_TRUE(matchesWithin(ch.data(), accsyn_test::backwardPassReference(ido, r.ip, l1, cc), kFftTolerance));
            }
        }
    }
}

// Neither pass scales its result, so applying the backward pass to the forward output gives ip
// times the original.
TEST(RealRadixPassTest, BackwardOfForwardReturnsRadixTimesTheInput)
{
    for (const Radix& r : kRadices) {
        for (int ido : idoValues(r.ip)) {
            SCOPED_TRACE(::testing::Message() << "radix " << r.ip << ", ido " << ido);
            // l1 = 2 checks that the two groups do not leak into each other.
            const int l1 = 2;
            const std::size_t nSize = static_cast<std::size_t>(ido) * r.ip * l1;
            const std::vector<double> x = accsyn_test::randomSamples(nSize, 99);
            // The same twiddle region serves both directions.
            const std::vector<double> wa = accsyn_test::passRegion(ido, r.ip, r.forward == nullptr);
            std::vector<double> spectrum(nSize);
            std::vector<double> back(nSize);
            runForward(r, ido, l1, x, spectrum.data(), wa.data());
            runBackward(r, ido, l1, spectrum, back.data(), wa.data());
            std::vector<double> expected(x);
            for (double& d : expected)
                d *= r.ip;
            EXPECT_TRUE(matchesWithin(back.data(), expected, kFftTolerance));
        }
    }
}

// Only dedicated passes are checked here, and they are called directly, so the vector handed in is
// the one compared afterwards.
TEST(RealRadixPassTest, DedicatedPassesLeaveTheirInputUnchanged)
{
    for (const Radix& r : kRadices) {
        if (!r.forward)
            continue;
        SCOPED_TRACE(r.ip);
        // ido = 3 gives each block exactly one twiddle pair.
        const int ido = 3;
        const int l1 = 2;
        const std::size_t nSize = static_cast<std::size_t>(ido) * r.ip * l1;
        const std::vector<double> cc = accsyn_test::randomSamples(nSize, 5);
        const std::vector<double> wa = accsyn_test::passRegion(ido, r.ip, false);
        std::vector<double> input = cc;
        std::vector<double> ch(nSize);
        r.forward(ido, l1, input.data(), ch.data(), wa.data());
        // Exact equality: any write into the input, even of the same value's rounding, fails.
        EXPECT_EQ(input, cc);
        r.backward(ido, l1, input.data(), ch.data(), wa.data());
        EXPECT_EQ(input, cc);
    }
}

// With ido = 1 and all ones, each group's forward block holds ip at its first position and zeros
// after it. For example, ip 3 and l1 2 give {3,0,0,3,0,0}.
TEST(RealRadixPassTest, OnesInEveryColumnGiveOnlyTheSum)
{
    for (const Radix& r : kRadices) {
        SCOPED_TRACE(r.ip);
        const int l1 = 2;
        const std::size_t nSize = static_cast<std::size_t>(r.ip) * l1;
        const std::vector<double> wa = accsyn_test::passRegion(1, r.ip, r.forward == nullptr);
        // Filling with -1 makes any position the pass never writes fail the check.
        std::vector<double> ch(nSize, -1.0);
        runForward(r, 1, l1, std::vector<double>(nSize, 1.0), ch.data(), wa.data());
        for (std::size_t i = 0; i < nSize; ++i)
            EXPECT_NEAR(ch[i], i % static_cast<std::size_t>(r.ip) == 0 ? r.ip : 0.0, 1e-13) << "position " << i;
    }
}
