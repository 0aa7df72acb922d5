// The shared library's exported names and its small entry points.
#include "accsyn_shared/generation_fixture.h"
#include "support/number_compare.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace accsyn_test {

using testsupport::isNear;

namespace {

// Names of the defined dynamic symbols of a shared object, as nm lists them.
std::set<std::string> exportedNames(const std::string& strLibrary)
{
    std::set<std::string> names;
    // --defined-only drops the symbols the library imports, so the set holds only what it provides
    // itself.
    const std::string strCommand = "nm -D --defined-only '" + strLibrary + "'";
    // pclose closes the pipe on every return; a failed popen yields the empty set.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(strCommand.c_str(), "r"), pclose);
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe.get()) != nullptr) {
        std::string strLine(line);
        while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r'))
            strLine.pop_back();
        // nm prints address, type and name, so the name is the text after the last space; a line
        // without one is kept whole.
        const std::size_t nSpace = strLine.rfind(' ');
        names.insert(nSpace == std::string::npos ? strLine : strLine.substr(nSpace + 1));
    }
    return names;
}

TEST(ExportedInterface, LibraryExportsExactlyTheFifteenFunctions)
{
    const std::set<std::string> names = exportedNames(ACCSYN_LIBRARY_PATH);
    // Every listed name must appear and no other symbol may be exported; order does not matter.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre(
                           "ASY_SET_LANG", "ASY_SET_PAR", "ASY_CHK_TRS", "ASY_SET_TRS", "ASY_CHK_ENV",
                           "ASY_SET_ENV", "ASY_CHK_GEN", "ASY_GEN_ACC", "ASY_A2VD", "ASY_INFO",
                           "ASY_GET_SCALE", "ASY_SET_SCALE", "ASY_NEW_SEED", "ASY_VERSION",
                           "ASY_CLEAR"));
}

TEST(ExportedInterface, IntegrationOfAConstantAccelerationIsExact)
{
    constexpr double a = 2.5;
    std::int32_t n = 101;
    double dt = 0.01;
    // Velocity and displacement start at -1 so that any element the call leaves unwritten fails
    // the check.
    std::vector<double> acc(n, a), vel(n, -1.0), disp(n, -1.0);
    // For a constant acceleration the integrals are exact: at i = 100, t = 1 s, velocity is 2.5
    // and displacement 1.25.
    ASY_A2VD(&n, &dt, acc.data(), vel.data(), disp.data());
    for (std::int32_t i = 0; i < n; ++i) {
        const double t = i * dt;
        EXPECT_TRUE(isNear(vel[i], a * t, 1e-13, 1e-15));
        EXPECT_TRUE(isNear(disp[i], a * t * t / 2.0, 1e-12, 1e-15));
    }

    std::int32_t nSingle = 1;
    vel[0] = disp[0] = -1.0;
    // With a single sample the record starts at rest, so both outputs are zero.
    ASY_A2VD(&nSingle, &dt, acc.data(), vel.data(), disp.data());
    EXPECT_EQ(vel[0], 0.0);
    EXPECT_EQ(disp[0], 0.0);
}

TEST(ExportedInterface, WorkingGridOfTwoPointsIsItsEnds)
{
    std::vector<double> fA = {0.5, 1, 5, 10, 30}, vA = {1, 2, 3, 2, 1};
    std::int32_t nA = 5, nGrid = 2, nInterp = 2;
    double dFmin = 0.7, dFmax = 30.0;
    double fT[2] = {}, tT[2] = {};
    // With two grid points the grid is just its two ends, and the target at 30 Hz is the table's
    // value 1.
    ASY_SET_TRS(&nA, fA.data(), vA.data(), &nGrid, &dFmin, &dFmax, fT, tT, &nInterp);
    EXPECT_EQ(fT[0], 0.7);
    EXPECT_EQ(fT[1], 30.0);
    EXPECT_EQ(tT[1], 1.0);

    std::int32_t nOne = 1;
    fT[0] = -1.0;
    // A grid of one point is left alone: the sentinel in fT[0] survives.
    ASY_SET_TRS(&nA, fA.data(), vA.data(), &nOne, &dFmin, &dFmax, fT, tT, &nInterp);
    EXPECT_EQ(fT[0], -1.0);
}

TEST(ExportedInterface, EnvelopeSamplesCoverTheDuration)
{
    double dTd = 10.0;
    double envelope[7] = {1.0, 2.0, 6.0, 2.0, 0.05, 0.2, 0.05};
    std::int32_t nCount = 11;
    std::vector<double> t(11), e(11);
    // Eleven samples over 10 s give a 1 s step, so t[5] is 5 s.
    ASY_SET_ENV(&dTd, envelope, &nCount, t.data(), e.data());
    EXPECT_THAT(e, ::testing::ElementsAre(0.0, 0.5, 1.0, 1.0, 1.0, 1.0, 1.0, 0.75, 0.5, 0.25, 0.0));
    EXPECT_EQ(t[5], 5.0);

    envelope[0] = 0.0;  // stationary
    ASY_SET_ENV(&dTd, envelope, &nCount, t.data(), e.data());
    EXPECT_THAT(e, ::testing::Each(1.0));
}

TEST(ExportedInterface, NewSeedsArePositiveAndChange)
{
    std::set<std::int32_t> seeds;
    for (int i = 0; i < 1000; ++i) {
        std::int32_t nSeed = 0;
        ASY_NEW_SEED(&nSeed);
        EXPECT_GT(nSeed, 0);
        seeds.insert(nSeed);
    }
    // Up to nine repeats among 1000 draws are tolerated.
    EXPECT_GT(seeds.size(), 990u);
}

} // namespace
} // namespace accsyn_test
