// Every exported function called with counts and values it cannot use: no count, negative and
// huge counts, NaN and infinities. The caller's arrays sit against pages that are not mapped, so
// a read or write outside them ends the test program. A function with an error argument refuses
// with its code and message; the others write nothing.
#include "accsyn_shared/generation_fixture.h"

#include <gmock/gmock.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace accsyn_test {

namespace {

// A quiet NaN makes every ordered comparison false, so it fails any check that needs a comparison
// to hold. It also never equals itself, which is why the cases below compare outputs with their -1
// fill and never with the NaN they passed.
constexpr double kHostileNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHostileInf = std::numeric_limits<double>::infinity();
// The most negative 32-bit count. Its negation cannot be represented in std::int32_t, so a count
// that is negated, or used as the size of a subtraction, overflows here.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// Counts of the caller's own arrays that name no element.
constexpr std::int32_t kNoElementCounts[] = {0, -1, -2, kIntMin};
// Sizes the library would have to allocate for: no count, and counts no grid can have.
constexpr std::int32_t kUnusableSizes[] = {0, -1, kIntMin, std::int32_t{1} << 27, kIntMax};
// std::isfinite is false for each of the three, and each is passed wherever a case loops over
// non-finite values.
constexpr double kNotFinite[] = {kHostileNaN, kHostileInf, -kHostileInf};

// Doubles placed so that nothing around them is mapped: four pages, of which only the third may
// be read and written. n values end where that page ends; no values start on the second page,
// with the first page before it, so that the element before an empty array faults too.
class GuardedArray {
public:
    // Maps four inaccessible pages and then opens only the third for reading and writing. The
    // program aborts if the mapping or the protection fails, or if the values need more than one
    // page; on 4096-byte pages that is more than 512 doubles.
    explicit GuardedArray(const std::vector<double>& values = {})
        : nPage(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)))
    {
        // PROT_NONE over all four pages means the first, second and fourth pages fault on any
        // access for the life of the object.
        pBase = static_cast<char*>(
            ::mmap(nullptr, 4 * nPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // The size test runs before mprotect; a result of MAP_FAILED must be caught before pBase
        // is offset.
        if (pBase == MAP_FAILED || values.size() * sizeof(double) > nPage
            || ::mprotect(pBase + 2 * nPage, nPage, PROT_READ | PROT_WRITE) != 0)
            std::abort();
        // An empty array points at the start of the second page. Reading pData[0] faults, and so
        // does reading pData[-1], which lies on the first page.
        if (values.empty()) {
            pData = reinterpret_cast<double*>(pBase + nPage);
        } else {
            // The values end exactly at the end of the third page. Three values on 4096-byte pages
            // start at pBase + 3*4096 - 24, so pData[3] is the first byte of the fourth page and
            // faults.
            pData = reinterpret_cast<double*>(pBase + 3 * nPage) - values.size();
            std::memcpy(pData, values.data(), values.size() * sizeof(double));
        }
        // nSize stays 0 for an empty array, so values() then returns an empty vector.
        nSize = values.size();
    }
    // Copying is deleted because the destructor unmaps the pages; two copies would unmap the same
    // range twice.
    GuardedArray(const GuardedArray&) = delete;
    GuardedArray& operator=(const GuardedArray&) = delete;
    // All four pages go at once; any pointer from data() is invalid after this.
    ~GuardedArray() { ::munmap(pBase, 4 * nPage); }

    double* data() { return pData; }
    // Reads back the nSize doubles that were copied in. For an empty array the range [pData,
    // pData) is empty, so nothing on the guarded page is read.
    std::vector<double> values() const { return {pData, pData + nSize}; }

private:
    // The system page size, read once; every offset in the constructor and destructor is a
    // multiple of it.
    std::size_t nPage;
    char* pBase = nullptr;
    double* pData = nullptr;
    std::size_t nSize = 0;
};

// One hostile call, named for SCOPED_TRACE. The first test runs all of them in one process, in the
// order hostileCases adds them.
struct HostileCase {
    std::string name;
    // Makes the call and its checks. ASSERT macros inside it return only from this lambda, so the
    // loop goes on to the next case.
    std::function<void()> callAndCheck;
};

// std::to_string formats like %f, so the non-finite values print in their nan and inf forms, and
// 1e300 prints with all of its digits.
std::string withValue(const char* pName, double dValue)
{
    return std::string(pName) + " " + std::to_string(dValue);
}

// The ASSERT_NE returns from this helper only, not from the calling case; that case's own later
// EXPECTs still run. The text must be non-empty, and strlen needs it to be non-null.
void expectRefusal(const ASY_ERROR* pError, std::int32_t nCode)
{
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->code, nCode);
    EXPECT_GT(std::strlen(pError->text), 0u);
}

// The target of the broadband run as guarded arrays, one of them changed.
struct GuardedTarget {
    // The broadband target's frequencies with one element replaced, ending against an unmapped
    // page, so a check that reads past the last frequency faults.
    GuardedArray frequencies;
    GuardedArray values;
    // The members are built in declaration order: the frequencies (changed) first, then the values
    // (unchanged).
    GuardedTarget(const TargetSpectrum& target, std::size_t nChanged, double dFrequency)
        : frequencies(changed(target.vecFrequencies, nChanged, dFrequency)), values(target.vecValues)
    {
    }
    // The vector is taken by value, so run.target keeps its valid frequencies. n must be a valid
    // index.
    static std::vector<double> changed(std::vector<double> vec, std::size_t n, double dValue)
    {
        vec[n] = dValue;
        return vec;
    }
};

// For each count that names no element, and for each non-finite frequency or count, a case for
// ASY_SET_PAR, ASY_CHK_TRS, ASY_SET_SCALE and ASY_SET_TRS. Each case uses a fresh GenerationRun.
void addTargetCalls(std::vector<HostileCase>& cases)
{
    // The caller's arrays in these cases are empty GuardedArrays, so reading even the first
    // element ends the program.
    for (std::int32_t nA : kNoElementCounts) {
        const std::string strCount = " nA " + std::to_string(nA);
        // nA is captured by value because the lambda runs after this loop, and after this
        // function, has returned.
        cases.push_back({"ASY_SET_PAR" + strCount, [nA] {
            GenerationRun run;
            GuardedArray fA, vA;
            // The functions take every argument by pointer, so the count is given as the address
            // of a local copy.
            std::int32_t nCount = nA;
            // A grid count no check produces, which the refusal must leave as it is.
            run.nGrid = -5;
            ASY_SET_PAR(&nCount, &run.dDamping, fA.data(), vA.data(), &run.nGrid, &run.dFmin,
                        &run.dFmax, &run.nInterp, &run.dTd, run.envelope, &run.dDt, &run.dCutoff,
                        &run.dFftPeriod, &run.dZpa, &run.dLowCut, &run.nFlags, &run.nSeed,
                        &run.nIterations, &run.pError);
            // Every target-page refusal in this block is expected with code 0.
            expectRefusal(run.pError, 0);
            EXPECT_EQ(run.nGrid, -5);
        }});
        cases.push_back({"ASY_CHK_TRS" + strCount, [nA] {
            GenerationRun run;
            // propose fills the run with a valid set, so the count is the only value the call
            // cannot use.
            ASSERT_TRUE(run.propose());
            GuardedArray fA;
            std::int32_t nCount = nA;
            // The minimum frequency is kept so the case can show that a refused count clamps
            // nothing.
            const double dFmin = run.dFmin;
            ASY_CHK_TRS(&nCount, &run.dDamping, fA.data(), &run.nGrid, &run.dFmin, &run.dFmax,
                        &run.dCutoff, &run.dLowCut, &run.pError);
            expectRefusal(run.pError, 0);
            EXPECT_EQ(run.dFmin, dFmin);
        }});
        cases.push_back({"ASY_SET_SCALE" + strCount, [nA] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray fA, vA;
            std::int32_t nCount = nA, nUser = 1;
            // A user scale that passes against the broadband target, so only the count can cause
            // the refusal, and the scale must come back unchanged.
            double scale[3] = {0.5, 40.0, 2.0};
            ASY_SET_SCALE(&nUser, scale, &nCount, &run.dDamping, fA.data(), vA.data(),
                          &run.nInterp, &run.pError);
            expectRefusal(run.pError, 0);
            EXPECT_THAT(scale, ::testing::ElementsAre(0.5, 40.0, 2.0));
        }});
        cases.push_back({"ASY_SET_TRS" + strCount, [nA] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            // The outputs hold three elements filled with -1, the last of them against the fourth
            // page. A fourth write faults, and any write in range shows as a value other than -1.
            GuardedArray fA, vA, fT({-1, -1, -1}), tT({-1, -1, -1});
            // The grid count matches the three elements of fT and tT, so only nA is out of range.
            std::int32_t nCount = nA, nGrid = 3;
            // ASY_SET_TRS has no error argument; a refusal shows only as outputs left at -1.
            ASY_SET_TRS(&nCount, fA.data(), vA.data(), &nGrid, &run.dFmin, &run.dFmax, fT.data(),
                        tT.data(), &run.nInterp);
            EXPECT_THAT(fT.values(), ::testing::Each(-1.0));
            EXPECT_THAT(tT.values(), ::testing::Each(-1.0));
        }});
    }
    // A target frequency that is not a number, at either end the checks read.
    for (double dValue : kNotFinite) {
        // The first and the last target frequency, the two ends the checks read.
        for (std::size_t nAt : {std::size_t{0}, broadbandTarget().vecFrequencies.size() - 1}) {
            cases.push_back({withValue("ASY_CHK_TRS target frequency", dValue) + " at "
                                 + std::to_string(nAt),
                             [dValue, nAt] {
                GenerationRun run;
                ASSERT_TRUE(run.propose());
                // Only the frequency array is guarded here; ASY_CHK_TRS is given no values array.
                GuardedTarget target(run.target, nAt, dValue);
                const double dFmin = run.dFmin, dFmax = run.dFmax;
                // The call uses run.nA, the run's own valid count, so only the one changed
                // frequency is hostile.
                ASY_CHK_TRS(&run.nA, &run.dDamping, target.frequencies.data(), &run.nGrid,
                            &run.dFmin, &run.dFmax, &run.dCutoff, &run.dLowCut, &run.pError);
                expectRefusal(run.pError, 0);
                // Both bounds keep their proposed values, so a non-finite target frequency clamps
                // neither of them.
                EXPECT_EQ(run.dFmin, dFmin);
                EXPECT_EQ(run.dFmax, dFmax);
            }});
        }
        // The damping goes in through a local copy, so run.dDamping stays valid for anything run
        // reads later.
        cases.push_back({withValue("ASY_SET_SCALE damping", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            std::int32_t nUser = 1;
            double dDamping = dValue;
            double scale[3] = {0.5, 40.0, 2.0};
            ASY_SET_SCALE(&nUser, scale, &run.nA, &dDamping, run.target.vecFrequencies.data(),
                          run.target.vecValues.data(), &run.nInterp, &run.pError);
            expectRefusal(run.pError, 0);
            EXPECT_THAT(scale, ::testing::ElementsAre(0.5, 40.0, 2.0));
        }});
        // Unlike the other values here, non-finite cut-off and low-cut frequencies are not
        // refused: both quietly take dFmin, and no error is set.
        cases.push_back({withValue("ASY_CHK_TRS cut-off", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            run.dCutoff = dValue;
            run.dLowCut = dValue;
            ASY_CHK_TRS(&run.nA, &run.dDamping, run.target.vecFrequencies.data(), &run.nGrid,
                        &run.dFmin, &run.dFmax, &run.dCutoff, &run.dLowCut, &run.pError);
            EXPECT_EQ(run.pError, nullptr);
            EXPECT_EQ(run.dCutoff, run.dFmin);
            EXPECT_EQ(run.dLowCut, run.dFmin);
        }});
        // A non-finite minimum frequency must leave both three-element outputs unwritten.
        cases.push_back({withValue("ASY_SET_TRS minimum frequency", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray fT({-1, -1, -1}), tT({-1, -1, -1});
            std::int32_t nGrid = 3;
            double dFmin = dValue;
            ASY_SET_TRS(&run.nA, run.target.vecFrequencies.data(), run.target.vecValues.data(),
                        &nGrid, &dFmin, &run.dFmax, fT.data(), tT.data(), &run.nInterp);
            EXPECT_THAT(fT.values(), ::testing::Each(-1.0));
            EXPECT_THAT(tT.values(), ::testing::Each(-1.0));
        }});
    }
    // Grid counts that are zero, negative, or beyond any grid. At 1 << 27 or at kIntMax, a write
    // past the three elements reaches the unmapped fourth page.
    for (std::int32_t nGrid : kUnusableSizes) {
        cases.push_back({"ASY_SET_TRS nT " + std::to_string(nGrid), [nGrid] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray fT({-1, -1, -1}), tT({-1, -1, -1});
            std::int32_t nCount = nGrid;
            ASY_SET_TRS(&run.nA, run.target.vecFrequencies.data(), run.target.vecValues.data(),
                        &nCount, &run.dFmin, &run.dFmax, fT.data(), tT.data(), &run.nInterp);
            EXPECT_THAT(fT.values(), ::testing::Each(-1.0));
            EXPECT_THAT(tT.values(), ::testing::Each(-1.0));
        }});
    }
}

// Duration, FFT period, T1 and output counts given to ASY_CHK_ENV and ASY_SET_ENV.
void addEnvelopeCalls(std::vector<HostileCase>& cases)
{
    // 1e300 is finite but far beyond the longest duration, so it is refused like the non-finite
    // values.
    for (double dValue : {kHostileNaN, kHostileInf, -kHostileInf, 1e300}) {
        cases.push_back({withValue("ASY_CHK_ENV duration", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            run.dTd = dValue;
            // Code 1 is the duration check. Whatever the check leaves in the duration, the FFT
            // period, T1 and T2 must be finite afterwards.
            ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
            expectRefusal(run.pError, 1);
            EXPECT_TRUE(std::isfinite(run.dTd));
            EXPECT_TRUE(std::isfinite(run.dFftPeriod));
            // envelope[1] and envelope[2] are T1 and T2, as the parameter checks' messages name
            // them.
            EXPECT_TRUE(std::isfinite(run.envelope[1]));
            EXPECT_TRUE(std::isfinite(run.envelope[2]));
        }});
        cases.push_back({withValue("ASY_SET_ENV duration", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray t({-1, -1, -1}), e({-1, -1, -1});
            std::int32_t nCount = 3;
            run.dTd = dValue;
            ASY_SET_ENV(&run.dTd, run.envelope, &nCount, t.data(), e.data());
            // Only non-finite durations must leave the outputs at -1. At 1e300 the function may
            // write within its three elements, and the guard pages still catch any write beyond
            // them.
            if (!std::isfinite(dValue)) {
                EXPECT_THAT(t.values(), ::testing::Each(-1.0));
                EXPECT_THAT(e.values(), ::testing::Each(-1.0));
            }
        }});
    }
    for (double dValue : kNotFinite) {
        cases.push_back({withValue("ASY_CHK_ENV FFT period", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            run.dFftPeriod = dValue;
            ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
            // A non-finite FFT period is no error: it takes the duration's value.
            EXPECT_EQ(run.pError, nullptr);
            EXPECT_EQ(run.dFftPeriod, run.dTd);
        }});
        cases.push_back({withValue("ASY_SET_ENV T1", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray t({-1, -1, -1}), e({-1, -1, -1});
            std::int32_t nCount = 3;
            // With T1 non-finite only e is checked; t may still be written, within its three
            // elements.
            run.envelope[1] = dValue;
            ASY_SET_ENV(&run.dTd, run.envelope, &nCount, t.data(), e.data());
            EXPECT_THAT(e.values(), ::testing::Each(-1.0));
        }});
    }
    // Envelope sample counts that name no element, with empty outputs. These cases have no
    // expectations: they pass if the call reads and writes nothing.
    for (std::int32_t nCount : kNoElementCounts) {
        cases.push_back({"ASY_SET_ENV nE " + std::to_string(nCount), [nCount] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray t, e;
            std::int32_t nSamples = nCount;
            ASY_SET_ENV(&run.dTd, run.envelope, &nSamples, t.data(), e.data());
        }});
    }
}

// ASY_CHK_GEN on the broadband run with its working grid given as fT and nT.
ASY_ERROR* checkGenerationOn(GenerationRun& run, std::int32_t nGrid, double* pGrid)
{
    // A positive seed, since the seed check refuses 0 (code 6 in the generation-page cases).
    run.nSeed = 7;
    // The same array is passed for the grid frequencies and the grid targets, so one guarded array
    // covers both reads.
    ASY_CHK_GEN(&nGrid, &run.dDamping, pGrid, pGrid, &run.dTd, &run.dDt, &run.dCutoff,
                &run.dFftPeriod, &run.dZpa, &run.dLowCut, &run.nFlags, &run.nSeed,
                &run.nIterations, &run.nOut, &run.pError);
    // run.pError is what the call left; the generation-page cases read it as null when every check
    // passes.
    return run.pError;
}

// ASY_CHK_GEN cases with unusable working-grid sizes and with a non-finite first grid frequency or
// duration.
void addGenerationChecks(std::vector<HostileCase>& cases)
{
    // Every unusable size is refused with code 9, the working-grid check. The grid array is empty,
    // so a read of any element faults.
    for (std::int32_t nGrid : kUnusableSizes) {
        cases.push_back({"ASY_CHK_GEN nT " + std::to_string(nGrid), [nGrid] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            GuardedArray fT;
            // -5 stands for an output sample count that must not be written when the call refuses.
            run.nOut = -5;
            expectRefusal(checkGenerationOn(run, nGrid, fT.data()), 9);
            EXPECT_EQ(run.nOut, -5);
        }});
    }
    for (double dValue : kNotFinite) {
        cases.push_back({withValue("ASY_CHK_GEN first grid frequency", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            // A non-finite first frequency is refused with the same code 9 as a bad size, and the
            // cut-off, which is checked against the grid, is left as it was.
            run.vecGridFrequencies[0] = dValue;
            const double dCutoff = run.dCutoff;
            run.nOut = -5;
            expectRefusal(checkGenerationOn(run, run.nGrid, run.vecGridFrequencies.data()), 9);
            EXPECT_EQ(run.dCutoff, dCutoff);
            EXPECT_EQ(run.nOut, -5);
        }});
        cases.push_back({withValue("ASY_CHK_GEN duration", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            run.dTd = dValue;
            const double dFftPeriod = run.dFftPeriod;
            run.nOut = -5;
            // A non-finite duration passes the earlier checks and is refused with code 8, the
            // record-size check, leaving the FFT period and nOut untouched.
            expectRefusal(checkGenerationOn(run, run.nGrid, run.vecGridFrequencies.data()), 8);
            EXPECT_EQ(run.dFftPeriod, dFftPeriod);
            EXPECT_EQ(run.nOut, -5);
        }});
    }
}

// One ASY_GEN_ACC on a prepared broadband run after change; nothing may be written.
void expectGenerationUntouched(const std::function<void(GenerationRun&)>& change)
{
    // Propose, prepare, and then one change. Apart from that change every argument is valid, so a
    // write by ASY_GEN_ACC can come only from a missing check on the changed value.
    GenerationRun run;
    ASSERT_TRUE(run.propose());
    run.nSeed = 7;
    // propose must succeed first; prepare(3) is then asserted to succeed as well.
    ASSERT_TRUE(run.prepare(3));
    run.nIterations = 1;
    // Every element the generator could write starts at -1, so any write shows.
    std::fill(run.vecAcc.begin(), run.vecAcc.end(), -1.0);
    std::fill(run.vecComputed.begin(), run.vecComputed.end(), -1.0);
    // The change comes after prepare, so the prepared arrays already exist and only the hostile
    // value differs.
    change(run);
    // The total is kept so the case can show that a refused call does not advance it.
    const std::int32_t nTotal = run.nTotal;
    ASY_GEN_ACC(&run.nGrid, &run.dDamping, run.vecGridFrequencies.data(), run.vecGridTarget.data(),
                run.vecComputed.data(), &run.dDt, &run.dCutoff, &run.dZpa, &run.dLowCut,
                run.envelope, &run.nFlags, &run.nSeed, &run.nIterations, &run.nTotal, &run.nOut,
                run.vecAcc.data());
    EXPECT_EQ(run.nTotal, nTotal);
    EXPECT_THAT(run.vecAcc, ::testing::Each(-1.0));
    EXPECT_THAT(run.vecComputed, ::testing::Each(-1.0));
}

void addGenerationCalls(std::vector<HostileCase>& cases)
{
    using Change = std::function<void(GenerationRun&, double)>;
    // Each entry sets one value ASY_GEN_ACC reads, including element 3 of the prepared grid
    // arrays.
    const std::pair<const char*, Change> values[] = {
        {"ZPA", [](GenerationRun& r, double x) { r.dZpa = x; }},
        {"low-cut", [](GenerationRun& r, double x) { r.dLowCut = x; }},
        {"cut-off", [](GenerationRun& r, double x) { r.dCutoff = x; }},
        {"damping", [](GenerationRun& r, double x) { r.dDamping = x; }},
        {"T1", [](GenerationRun& r, double x) { r.envelope[1] = x; }},
        {"shape", [](GenerationRun& r, double x) { r.envelope[0] = x; }},
        {"grid frequency", [](GenerationRun& r, double x) { r.vecGridFrequencies[3] = x; }},
        {"grid target", [](GenerationRun& r, double x) { r.vecGridTarget[3] = x; }},
    };
    // A named copy, not a structured binding: clang 14 cannot capture those.
    for (const auto& value : values)
        for (double dValue : kNotFinite)
            cases.push_back({withValue("ASY_GEN_ACC", dValue) + " " + value.first, [change = value.second, dValue] {
                // The outer lambda holds its own copy of change. The inner lambda captures by
                // reference, which is sound because expectGenerationUntouched calls it before
                // returning.
                expectGenerationUntouched([&](GenerationRun& r) { change(r, dValue); });
            }});
    // Negative pass counts, including the one whose negation overflows.
    for (std::int32_t nPasses : {-1, kIntMin})
        cases.push_back({"ASY_GEN_ACC passes " + std::to_string(nPasses), [nPasses] {
            expectGenerationUntouched([nPasses](GenerationRun& r) { r.nIterations = nPasses; });
        }});
    // A total already at the top of std::int32_t, which cannot be advanced without overflow.
    cases.push_back({"ASY_GEN_ACC total at the top of the range", [] {
        expectGenerationUntouched([](GenerationRun& r) { r.nTotal = kIntMax; });
    }});
    // The same address is passed as nT and as nOut, so both counts are unusable at once. All four
    // arrays are empty and guarded.
    for (std::int32_t nCount : kUnusableSizes) {
        cases.push_back({"ASY_GEN_ACC nT and nOut " + std::to_string(nCount), [nCount] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            run.nSeed = 7;
            ASSERT_TRUE(run.prepare(3));
            GuardedArray fT, tT, cT, acc;
            // nTotal starts at 0 and must still be 0 after the refusal.
            std::int32_t nSize = nCount, nTotal = 0;
            ASY_GEN_ACC(&nSize, &run.dDamping, fT.data(), tT.data(), cT.data(), &run.dDt,
                        &run.dCutoff, &run.dZpa, &run.dLowCut, run.envelope, &run.nFlags,
                        &run.nSeed, &run.nIterations, &nTotal, &nSize, acc.data());
            EXPECT_EQ(nTotal, 0);
        }});
    }
}

// ASY_A2VD with counts that name no element or with non-finite inputs, and ASY_INFO with
// non-finite computed values and unusable counts.
void addRecordCalls(std::vector<HostileCase>& cases)
{
    // Counts of zero or less with empty arrays. There is no expectation: the case passes if
    // nothing is read or written.
    for (std::int32_t nCount : kNoElementCounts) {
        cases.push_back({"ASY_A2VD n " + std::to_string(nCount), [nCount] {
            GuardedArray acc, vel, disp;
            std::int32_t n = nCount;
            // A valid time step, so the count is the only hostile value.
            double dDt = 0.01;
            ASY_A2VD(&n, &dDt, acc.data(), vel.data(), disp.data());
        }});
    }
    for (double dValue : kNotFinite) {
        cases.push_back({withValue("ASY_A2VD time step", dValue), [dValue] {
            // Three valid accelerations with both outputs filled with -1; a non-finite step must
            // leave both outputs unwritten.
            GuardedArray acc({1, 2, 3}), vel({-1, -1, -1}), disp({-1, -1, -1});
            std::int32_t n = 3;
            double dDt = dValue;
            ASY_A2VD(&n, &dDt, acc.data(), vel.data(), disp.data());
            EXPECT_THAT(vel.values(), ::testing::Each(-1.0));
            EXPECT_THAT(disp.values(), ::testing::Each(-1.0));
        }});
        // A non-finite middle sample; only the velocity output is required to stay at -1.
        cases.push_back({withValue("ASY_A2VD acceleration", dValue), [dValue] {
            GuardedArray acc({1, dValue, 3}), vel({-1, -1, -1}), disp({-1, -1, -1});
            std::int32_t n = 3;
            double dDt = 0.01;
            ASY_A2VD(&n, &dDt, acc.data(), vel.data(), disp.data());
            EXPECT_THAT(vel.values(), ::testing::Each(-1.0));
        }});
        cases.push_back({withValue("ASY_INFO computed value", dValue), [dValue] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            // Every computed value is 1.0 except element 2, so the non-finite value is the only
            // one ASY_INFO cannot use.
            run.vecComputed.assign(run.vecComputed.size(), 1.0);
            run.vecComputed[2] = dValue;
            // Seven intptr_t slots at -1; none may be set when the call refuses.
            intptr_t slots[7] = {-1, -1, -1, -1, -1, -1, -1};
            run.info(slots);
            EXPECT_THAT(slots, ::testing::Each(-1));
        }});
    }
    // The default scale (mode 0) is set first with null target arrays, then ASY_INFO gets an
    // unusable grid count with empty arrays.
    for (std::int32_t nGrid : kUnusableSizes) {
        cases.push_back({"ASY_INFO nT " + std::to_string(nGrid), [nGrid] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            std::int32_t nDefault = 0;
            double scale[3] = {};
            ASY_SET_SCALE(&nDefault, scale, &run.nA, &run.dDamping, nullptr, nullptr,
                          &run.nInterp, &run.pError);
            GuardedArray fT, tT, cT, acc;
            std::int32_t nCount = nGrid, nOut = 0;
            intptr_t slots[7] = {-1, -1, -1, -1, -1, -1, -1};
            ASY_INFO(&nCount, &run.dDamping, fT.data(), tT.data(), cT.data(), &nOut, &run.dDt,
                     acc.data(), slots);
            EXPECT_THAT(slots, ::testing::Each(-1));
        }});
    }
    // A user scale that passes, followed by ASY_INFO with an output sample count naming no
    // element.
    for (std::int32_t nOut : kNoElementCounts) {
        cases.push_back({"ASY_INFO on a user scale, nOut " + std::to_string(nOut), [nOut] {
            GenerationRun run;
            ASSERT_TRUE(run.propose());
            std::int32_t nUser = 1;
            double scale[3] = {0.5, 40.0, 2.0};
            ASY_SET_SCALE(&nUser, scale, &run.nA, &run.dDamping, run.target.vecFrequencies.data(),
                          run.target.vecValues.data(), &run.nInterp, &run.pError);
            // The scale must be taken, or the refusal could come from the scale and not from nOut.
            ASSERT_EQ(run.pError, nullptr);
            GuardedArray acc;
            std::int32_t nSamples = nOut;
            intptr_t slots[7] = {-1, -1, -1, -1, -1, -1, -1};
            ASY_INFO(&run.nGrid, &run.dDamping, run.vecGridFrequencies.data(),
                     run.vecGridTarget.data(), run.vecComputed.data(), &nSamples, &run.dDt,
                     acc.data(), slots);
            EXPECT_THAT(slots, ::testing::Each(-1));
            // Called on the path where every assertion passes.
            ASY_CLEAR();
        }});
    }
}

// Collects every case in a fixed order. The ASY_SET_LANG case comes last and sets English again
// before it returns.
std::vector<HostileCase> hostileCases()
{
    std::vector<HostileCase> cases;
    addTargetCalls(cases);
    addEnvelopeCalls(cases);
    addGenerationChecks(cases);
    addGenerationCalls(cases);
    addRecordCalls(cases);
    // ASY_SET_LANG takes any flag; ASY_GET_SCALE, ASY_NEW_SEED, ASY_VERSION and ASY_CLEAR take
    // no count and no value.
    cases.push_back({"ASY_SET_LANG with a flag of no language keeps the English texts", [] {
        // The most negative flag, which names no language.
        std::int32_t nFlag = kIntMin;
        ASY_SET_LANG(&nFlag);
        GenerationRun run;
        ASSERT_TRUE(run.propose());
        // A NaN time step fails the first generation check, whose English text is compared
        // exactly.
        run.dDt = kHostileNaN;
        ASY_ERROR* pError = checkGenerationOn(run, run.nGrid, run.vecGridFrequencies.data());
        ASSERT_NE(pError, nullptr);
        EXPECT_STREQ(pError->text, "Time step must be in range from 0.00001 to 0.01 s");
        // English is set again so whatever runs next starts from flag 0.
        std::int32_t nEnglish = 0;
        ASY_SET_LANG(&nEnglish);
    }});
    return cases;
}

TEST(HostileInputs, EveryExportRefusesCountsAndValuesItCannotUseWithoutTouchingOtherMemory)
{
    // English is set before any case runs; the language case compares an exact English text.
    std::int32_t nEnglish = 0;
    ASY_SET_LANG(&nEnglish);
    // The vector returned by hostileCases lives until the loop ends, as range-for extends a
    // temporary's lifetime.
    for (const HostileCase& c : hostileCases()) {
        // Any failure inside this case is reported together with the case's name.
        SCOPED_TRACE(c.name);
        c.callAndCheck();
    }
    ASY_CLEAR();
}

TEST(HostileInputs, RefusalsNameTheirLimitsInBothLanguages)
{
    // One refusal, with the language flag set before the call, the expected code, and the exact
    // message text.
    struct MessageCase {
        const char* name;
        std::int32_t nLanguage;
        std::function<ASY_ERROR*(GenerationRun&)> call;
        std::int32_t nCode;
        const char* expectedText;
    };
    // Declared before the cases, so it outlives the two lambdas that capture it by reference.
    GuardedArray noGrid;
    // A grid of no points gives code 9 in both languages, and the second text is compared byte for
    // byte.
    const MessageCase cases[] = {
        {"working grid of no points", 0,
         [&](GenerationRun& r) { return checkGenerationOn(r, 0, noGrid.data()); }, 9,
         "Number of points of the working grid must be in range from 1 to 1048576"},
        {"working grid of no points, Russian", 1,
         [&](GenerationRun& r) { return checkGenerationOn(r, 0, noGrid.data()); }, 9,
         "\xD7\xE8\xF1\xEB\xEE \xF2\xEE\xF7\xE5\xEA \xF0\xE0\xE1\xEE\xF7\xE5\xE9 \xF1\xE5\xF2\xEA\xE8 "
         "\xE4\xEE\xEB\xE6\xED\xEE \xE1\xFB\xF2\xFC \xE2 \xE4\xE8\xE0\xEF\xE0\xE7\xEE\xED\xE5 "
         "\xEE\xF2 1 \xE4\xEE 1048576"},
        {"working grid starting at no frequency", 0,
         [](GenerationRun& r) {
             // These lambdas capture nothing and change only the run they are given.
             r.vecGridFrequencies[0] = kHostileNaN;
             return checkGenerationOn(r, r.nGrid, r.vecGridFrequencies.data());
         },
         9, "Frequencies of the working grid must be finite and greater than zero"},
        {"duration beyond the longest record", 0,
         [](GenerationRun& r) {
             // An infinite duration fails the duration check, code 1, whose text names the longest
             // allowed record.
             r.dTd = kHostileInf;
             ASY_CHK_ENV(&r.dTd, r.envelope, &r.dFftPeriod, &r.pError);
             return r.pError;
         },
         1, "Duration of accelerogram (Td) must be in range from 5 to 671088 s"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own language before proposing, so the order of the cases does not
        // matter.
        std::int32_t nLanguage = c.nLanguage;
        ASY_SET_LANG(&nLanguage);
        GenerationRun run;
        ASSERT_TRUE(run.propose());
        const ASY_ERROR* pError = c.call(run);
        ASSERT_NE(pError, nullptr);
        EXPECT_EQ(pError->code, c.nCode);
        EXPECT_STREQ(pError->text, c.expectedText);
    }
    // English again, for the tests that follow.
    std::int32_t nEnglish = 0;
    ASY_SET_LANG(&nEnglish);
}

// The exact upper limit named by the duration message is accepted and kept unchanged.
TEST(HostileInputs, DurationAtTheLongestRecordIsAccepted)
{
    GenerationRun run;
    ASSERT_TRUE(run.propose());
    run.dTd = 671088.0;
    ASY_CHK_ENV(&run.dTd, run.envelope, &run.dFftPeriod, &run.pError);
    EXPECT_EQ(run.pError, nullptr);
    EXPECT_EQ(run.dTd, 671088.0);
}

} // namespace
} // namespace accsyn_test
