/*
 * Checks the entry points SP_PSA, SP_SA and SP_PSA_Z, which take every argument by pointer,
 * against oscOrdinate and against the process-wide step settings that SP_STEP sets. Each test sets
 * those settings through SP_STEP, computes reference values with oscOrdinate and an explicit
 * COscStepSettings, and compares them bit for bit with sameBits. The settings outlive a single
 * test, so the fixture puts them back in TearDown.
 */
#include "platform/oscresp/oscresp.h"

#include "platform/oscresp/osc_ordinate.h"

#include "osc_test_support.h"

#include <gtest/gtest.h>
#include <omp.h>

inline namespace oscresp_test {

// SP_STEP reads all three settings through pointers, so this wrapper copies its arguments into
// locals that it can pass by address.
void setStep(int nPfrac, int nNsmax, int nNmmax)
{
    SP_STEP(&nPfrac, &nNsmax, &nNmmax);
}

// Leaves the process-wide settings at the profile default for the next test.
class OscrespEntries : public ::testing::Test
{
protected:
    void TearDown() override { setStep(20, -1, -1); }
};

using Entry = double (*)(const int*, const double*, const double*, const double*, const double*);

} // namespace

TEST_F(OscrespEntries, SettingsOfSpStepReachCallsOnOtherThreads)
{
    // As the synthesis does: SP_STEP once, then the ordinates from an OpenMP loop. pfrac 50
    // and nsmax 3 change the sub-steps of most of these frequencies, nmmax 2 the free tail.
    const int n = 800;
    const double dDt = 0.005;
    const double z = 0.05;
    const std::vector<double> acc = roughRecord(n, 21u);
    // The fields are nPfrac, nSubStepMax and nFreePeriods, in the order that the setStep call
    // below reads them back. The same values go both to SP_STEP and to oscOrdinate, so both paths
    // should compute with the same settings.
    const COscStepSettings profile{50, 3, 2};
    const struct
    {
        const char* pszName;
        Entry pEntry;
        OscOrdinateKind eKind;
    } entries[] = {
        {"SP_PSA", SP_PSA, OscOrdinateKind::PseudoAcceleration},
        {"SP_SA", SP_SA, OscOrdinateKind::AbsoluteAcceleration},
        {"SP_PSA_Z", SP_PSA_Z, OscOrdinateKind::PseudoAccelerationFreeEnd},
    };
    std::vector<double> freqs;
    // These are 24 frequencies in a geometric series, 0.2 * 1.3^i, running from 0.2 up to about
    // 0.2 * 417.5 ≈ 83.5 at i = 23.
    for (int i = 0; i < 24; ++i)
        freqs.push_back(0.2 * std::pow(1.3, i));

    setStep(profile.nPfrac, profile.nSubStepMax, profile.nFreePeriods);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.pszName);
        // This counts the frequencies where the profile gives another result than the default
        // settings {}. Without enough of them, a matching result would prove nothing, because an
        // entry that ignored SP_STEP would still match.
        int nDiffersFromDefault = 0;
        std::vector<double> expected(freqs.size());
        for (std::size_t i = 0; i < freqs.size(); ++i) {
            expected[i] = oscOrdinate(e.eKind, acc.data(), n, dDt, freqs[i], z, profile);
            if (!sameBits(expected[i], oscOrdinate(e.eKind, acc.data(), n, dDt, freqs[i], z, {})))
                ++nDiffersFromDefault;
        }
        EXPECT_GT(nDiffersFromDefault, 5);
        // With 8 threads the entries run on OpenMP workers other than the thread that called
        // SP_STEP, so the settings must be visible across threads.
        for (int nThreads : {1, 8}) {
            SCOPED_TRACE(nThreads);
            std::vector<double> got(freqs.size());
            const int nFreqs = static_cast<int>(freqs.size());
#pragma omp parallel for num_threads(nThreads) schedule(static)
            for (int i = 0; i < nFreqs; ++i)
                got[i] = e.pEntry(&n, &dDt, acc.data(), &freqs[i], &z);
            for (std::size_t i = 0; i < freqs.size(); ++i)
                EXPECT_TRUE(sameBits(got[i], expected[i])) << i;
        }
    }
}

TEST_F(OscrespEntries, AnswerTheCallersConventions)
{
    const int n = 3;
    const int nOne = 1;
    const double dDt = 0.01;
    const double acc[] = {-0.6, 0.2, 0.1};
    const double f = 3.0;
    const double fZero = 0.0;
    const double z = 0.05;
    // At frequency 0 every entry is expected to answer 0.0.
    EXPECT_EQ(SP_PSA(&n, &dDt, acc, &fZero, &z), 0.0);
    EXPECT_EQ(SP_SA(&n, &dDt, acc, &fZero, &z), 0.0);
    EXPECT_EQ(SP_PSA_Z(&n, &dDt, acc, &fZero, &z), 0.0);
    // With a single sample SP_SA is expected to give 0.6, the magnitude of acc[0] = -0.6, while
    // both pseudo-acceleration entries give 0.
    EXPECT_EQ(SP_SA(&nOne, &dDt, acc, &f, &z), 0.6);
    EXPECT_EQ(SP_PSA(&nOne, &dDt, acc, &f, &z), 0.0);
    EXPECT_EQ(SP_PSA_Z(&nOne, &dDt, acc, &f, &z), 0.0);
    // A null pointer in any argument is expected to give 0.0 rather than be read.
    EXPECT_EQ(SP_PSA(nullptr, &dDt, acc, &f, &z), 0.0);
    EXPECT_EQ(SP_SA(&n, &dDt, nullptr, &f, &z), 0.0);
    EXPECT_EQ(SP_PSA_Z(&n, &dDt, acc, &f, nullptr), 0.0);
}

TEST_F(OscrespEntries, SpStepWithANullPointerKeepsTheSettings)
{
    const std::vector<double> acc = roughRecord(300, 4u);
    const int n = 300;
    const double dDt = 0.005;
    const double f = 60.0;
    const double z = 0.05;
    // nsmax is set to 1 first, so a null nsmax is checked against a value that is not the default.
    setStep(20, 1, -1);
    const double dBefore = SP_PSA(&n, &dDt, acc.data(), &f, &z);
    const int nOther = 20;
    // A null nsmax must make the whole call change nothing. nOther is 20 for both pfrac and nmmax,
    // so if nmmax were taken, 20 free periods would replace -1 and the result would differ from
    // the {20, 1, -1} reference.
    SP_STEP(&nOther, nullptr, &nOther);
    EXPECT_TRUE(sameBits(SP_PSA(&n, &dDt, acc.data(), &f, &z), dBefore));
    EXPECT_TRUE(sameBits(dBefore, oscOrdinate(OscOrdinateKind::PseudoAcceleration, acc.data(), n, dDt, f, z,
                                               {20, 1, -1})));
}
