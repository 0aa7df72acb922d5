/*
 * Tests drive CGenerationSession through init, the target, envelope and generation checks, start,
 * stop, info, save and clear, against CScriptedLibrary. That library logs the name of each call it
 * receives and lets a test change its answers, spoil its output or hold a run. The fixture owns
 * one session bound to a spectra record and curve 0, with a CListener registered in SetUp that
 * records each progress report, failure and save, and TearDown clears the session. The listener
 * hears of a run only while QCoreApplication events are processed, so generate() and waitUntil()
 * pump events while they poll. Results are read from publishedHistory and publishedSpectrum under
 * the session's own lock, either through lock_guard or explicit lock and unlock.
 */
#include "generation/generation_session.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "generation/generation_listener.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/scripted_generation_library.h"
#include "support/step_ramps.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <mutex>
#include <random>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::CScriptedLibrary;

// Records every callback so tests can count progress reports, failures and saves, and compare what
// was handed over; onCloseGeneration is ignored.
class CListener final : public GenerationListener {
public:
    // One onGenerationProgress report: nDone is the running total of iterations of the record,
    // nRequested the iterations of that batch, so a second batch of 2 reports nDone 4 and
    // nRequested 2.
    struct Progress {
        int nDone;
        int nRequested;
    };
    // Kept in order of arrival; generate() compares its size before and after a run to tell that
    // this run was heard.
    std::vector<Progress> vecProgress;
    int nSaves = 0;
    // The saved spectrum and history are held by value here, so a test can compare them after the
    // session moves on.
    CGeneratedSpectrum savedSpectrum;
    CGeneratedTimeHistory savedHistory;
    std::uint64_t nSavedRecordId = 0;
    // Starts at -1 so that a save for curve 0 differs from no save at all.
    int nSavedCurve = -1;

    // Counts onGenerationFailed calls; generate() and the non-finite record test wait for this as
    // the other way a run can end.
    int nFailures = 0;

    void onGenerationProgress(int nDone, int nRequested) override { vecProgress.push_back({nDone, nRequested}); }
    void onGenerationFailed() override { ++nFailures; }
    void onSaveGenerationResults(const CGeneratedSpectrum& spectrum, const CGeneratedTimeHistory& history,
                                 std::uint64_t nRecordId, int nCurve) override
    {
        ++nSaves;
        savedSpectrum = spectrum;
        savedHistory = history;
        nSavedRecordId = nRecordId;
        nSavedCurve = nCurve;
    }
    void onCloseGeneration() override {}
};

// A target at 5 % damping, in g: rising to 0.75 g at 2.5 Hz, flat to 9 Hz, down to the ZPA of
// 0.3 g at 33 Hz.
const std::vector<float> kTargetFrequencies = {0.2f, 0.5f, 1.0f, 2.5f, 9.0f, 20.0f, 33.0f, 50.0f};
// Paired by index with kTargetFrequencies: eight points with strictly ascending frequencies.
const std::vector<float> kTargetValues = {0.06f, 0.15f, 0.3f, 0.75f, 0.75f, 0.45f, 0.3f, 0.3f};

class GenerationSessionTest : public ::testing::Test {
protected:
    // Creates the QCoreApplication only when none exists yet, so the suite can share one with
    // other suites. The argument count, the argument array and the application are function-local
    // statics, because a Qt application needs its argc and argv to stay valid for its whole life.
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char szName[] = "test_generation";
            static char* argv[] = {szName, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    // The session member is built before SetUp runs, so the listener is registered on the very
    // session each test uses, and the interface language starts as English in every test.
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        session.addListener(&listener);
    }
    // Runs after every test, including one that left early on a failed ASSERT, so no run or
    // library state outlives the test.
    void TearDown() override { session.clear(); }

    // Reads the current vecFrequencies and vecValues at call time with 5 % damping, so a test that
    // spoils one point before calling hands that spoiled target to init.
    bool initSession()
    {
        return session.init(static_cast<int>(vecFrequencies.size()), 5.0f, vecFrequencies.data(), vecValues.data());
    }
    // A short record keeps the tests quick.
    bool initShortRecord()
    {
        if (!initSession())
            return false;
        session.envelope.dDuration = 8.0;
        session.envelope.dParameters[1] = 1.0;
        session.envelope.dParameters[2] = 5.0;
        session.result.nIterations = 2;
        session.result.nSeed = 4711;
        return session.checkEnvelope();
    }
    // Checks and starts a run and waits until the listener hears of it; false when the run
    // failed.
    bool generate()
    {
        // Snapshots both counters before starting, so only reports from this run count as hearing
        // of it.
        const std::size_t nHeard = listener.vecProgress.size();
        const int nFailed = listener.nFailures;
        // checkGeneration runs first and start is skipped by the short circuit when the check
        // refuses.
        if (!session.checkGeneration(true, true) || !session.start(true, true))
            return false;
        // Waits for either outcome, then succeeds only when a progress report came; a failure
        // report or a timeout both give false.
        return waitUntil([&] { return listener.vecProgress.size() > nHeard || listener.nFailures > nFailed; })
               && listener.vecProgress.size() > nHeard;
    }
    // Polls the predicate, processing queued events and sleeping 1 ms between tries, for at most
    // 60000 ms. The predicate is tested before the deadline, so a condition that is already true
    // returns true at once.
    static bool waitUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(60000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testsupport::LanguageScope language{kLanguageEnglish};
    // Per-test copies of the target, so a case may spoil one point without touching
    // kTargetFrequencies or kTargetValues.
    std::vector<float> vecFrequencies = kTargetFrequencies;
    std::vector<float> vecValues = kTargetValues;
    // The session is bound to this record and to curve 0, which SaveResults checks through
    // nSavedRecordId and isForSpectrum.
    CRecord record{CRecord::kSpectra};
    CScriptedLibrary library;
    CListener listener;
    // Declared after record, library and listener, because it takes them at construction: they are
    // built before it and destroyed after it.
    CGenerationSession session{record, 0, library};
};

// Init alone issues setLang, setPar, setTrs, version and setEnv. Each later check asks the library
// (chkTrs, chkEnv) and then sets what it accepted. The run adds chkGen, genAcc and a2vd, and info
// and clear close the list. Any extra, missing or reordered call fails the comparison.
TEST_F(GenerationSessionTest, CallsTheLibraryInOrderFromSetUpToClear)
{
    ASSERT_TRUE(initSession());
    ASSERT_TRUE(session.checkTargetSpectrum());
    ASSERT_TRUE(session.checkEnvelope());
    ASSERT_TRUE(generate());
    EXPECT_TRUE(session.info());
    session.clear();

    const std::vector<std::string> vecExpected = {"setLang", "setPar", "setTrs", "version", "setEnv", "chkTrs",
                                                  "setTrs",  "chkEnv", "setEnv", "chkGen",  "genAcc", "a2vd",
                                                  "info",    "clear"};
    EXPECT_EQ(library.calls(), vecExpected);
}

TEST_F(GenerationSessionTest, InitTakesTheRecommendedValues)
{
    ASSERT_TRUE(initSession());

    EXPECT_GE(session.working.nCount, 1);
    EXPECT_EQ(session.working.vecFrequencies.size(), static_cast<std::size_t>(session.working.nCount));
    // The recommended duration is 24 s; with the 0.01 s step that gives the 2401 samples checked
    // next.
    EXPECT_TRUE(testsupport::isNear(session.envelope.dDuration, 24.0));
    // ceil(24 / 0.01) + 1 samples
    EXPECT_EQ(session.envelope.nCount, 2401);
    // The last sample time equals the duration, so the times run from 0 to 24 s inclusive.
    EXPECT_TRUE(testsupport::isNear(session.envelope.vecTimes.back(), 24.0));
    EXPECT_TRUE(session.versionText().startsWith(" v"));
    EXPECT_TRUE(session.zpaCorrectionAvailable());
    EXPECT_TRUE(session.highPassAvailable());
}

// English in the settings gives library language 0, while both Russian and an unset setting (-1)
// give 1. The library hears of it through the setLang call made by init.
TEST_F(GenerationSessionTest, InitChoosesTheLibraryLanguageFromTheSettings)
{
    struct Case {
        const char* szName;
        int nSettingsLanguage;
        int nExpected;
    } const cases[] = {
        {"English", kLanguageEnglish, 0},
        {"Russian", kLanguageRussian, 1},
        {"not chosen", -1, 1},
    };
    // Each case runs init again inside its own LanguageScope, so the language the library sees
    // comes from that case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testsupport::LanguageScope scope(c.nSettingsLanguage);
        ASSERT_TRUE(initSession());
        EXPECT_EQ(library.nLanguageSeen, c.nExpected);
    }
}

// Each case pushes one field past what the library accepts and runs that page's check. It expects
// a refusal, errorNumber naming the field (1 for damping, duration and time step, 7 for
// iterations), and the library's last code and text carried over unchanged.
TEST_F(GenerationSessionTest, LibraryRefusalCarriesItsCodeTextAndField)
{
    struct Case {
        const char* szName;
        std::function<void(CGenerationSession&)> edit;
        std::function<bool(CGenerationSession&)> check;
        int nField;
    } const cases[] = {
        {"damping of the target page", [](CGenerationSession& s) { s.target.dDamping = 50.0; },
         [](CGenerationSession& s) { return s.checkTargetSpectrum(); }, 1},
        {"duration of the envelope page", [](CGenerationSession& s) { s.envelope.dDuration = 1.0; },
         [](CGenerationSession& s) { return s.checkEnvelope(); }, 1},
        {"time step of the generation page", [](CGenerationSession& s) { s.result.dTimeStep = 0.5; },
         [](CGenerationSession& s) { return s.checkGeneration(false, false); }, 1},
        {"iterations of the generation page", [](CGenerationSession& s) { s.result.nIterations = 0; },
         [](CGenerationSession& s) { return s.checkGeneration(false, false); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Init again before each case, so the field spoiled by the previous case is back at its
        // recommended value.
        ASSERT_TRUE(initSession());
        c.edit(session);

        EXPECT_FALSE(c.check(session));

        EXPECT_EQ(session.errorNumber(), c.nField);
        EXPECT_EQ(session.lastError.nCode, library.nLastCode);
        EXPECT_FALSE(session.lastErrorText().isEmpty());
        EXPECT_EQ(session.lastErrorText(), QString::fromLatin1(library.strLastText.c_str()));
    }
}

TEST_F(GenerationSessionTest, InitRefusesATargetThatIsNotANumberWithTheLibrarysText)
{
    struct NonFiniteTargetCase {
        const char* szName;
        std::size_t nPoint;
        bool bFrequency;
        float fValue;
        const char* szText;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const NonFiniteTargetCase cases[] = {
        {"NaN value", 2, false, fNaN, "Spectral acceleration must be greater than zero"},
        {"+inf value", 3, false, fInf, "Spectral acceleration must be greater than zero"},
        {"-inf value", 0, false, -fInf, "Spectral acceleration must be greater than zero"},
        {"NaN frequency", 2, true, fNaN, "Frequencies must be in ascending order"},
    };
    // Init must refuse a NaN or infinite frequency or value and show the library's own message. It
    // must also leave the working grid empty.
    for (const NonFiniteTargetCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Both vectors are restored first, so each case spoils exactly one point.
        vecFrequencies = kTargetFrequencies;
        vecValues = kTargetValues;
        (c.bFrequency ? vecFrequencies : vecValues)[c.nPoint] = c.fValue;

        EXPECT_FALSE(initSession());

        EXPECT_EQ(session.lastErrorText(), QString::fromLatin1(c.szText));
        EXPECT_EQ(session.working.nCount, 0);
    }
}

// Refusals raised by the session itself carry kOwnErrorKind shifted left 28 and the sub-code
// shifted left 16. Their text is string resource 26109 plus the sub-code, in the interface
// language. The code must not change with the language, but the text must.
TEST_F(GenerationSessionTest, OwnRefusalCarriesItsCodeAndTextInBothLanguages)
{
    struct Case {
        const char* szName;
        std::function<bool(CGenerationSession&, CScriptedLibrary&)> act;
        std::int32_t nSub;
    } const cases[] = {
        {"empty working grid",
         [this](CGenerationSession&, CScriptedLibrary& lib) {
             // Makes the library report a working grid of zero points, so init has to refuse with
             // kEmptyGrid; the override is removed at once so later cases see normal counts.
             lib.overrideGridCount = [](std::int32_t* nT) { *nT = 0; };
             const bool bDone = initSession();
             lib.overrideGridCount = nullptr;
             return bDone;
         },
         CGenerationSession::kEmptyGrid},
        {"envelope without samples",
         [this](CGenerationSession& s, CScriptedLibrary& lib) {
             // Returning true when init itself fails makes the EXPECT_FALSE below report the case
             // instead of passing it silently.
             if (!initSession())
                 return true;
             // The library is told to accept any envelope with no error, so the negative duration
             // reaches the session's own check for an envelope without samples.
             lib.scriptedCheckEnvelope = [](double*, ASY_ERROR** err) { *err = nullptr; };
             s.envelope.dDuration = -1.0;
             const bool bDone = s.checkEnvelope();
             lib.scriptedCheckEnvelope = nullptr;
             return bDone;
         },
         CGenerationSession::kNoEnvelopeSamples},
        {"generation without a working grid",
         [this](CGenerationSession& s, CScriptedLibrary& lib) {
             lib.overrideGridCount = [](std::int32_t* nT) { *nT = 0; };
             (void)initSession();
             lib.overrideGridCount = nullptr;
             // Passes only when checkGeneration refuses without calling chkGen at all; a library
             // call counts as a failure through the ||.
             return s.checkGeneration(false, false) || lib.callCount("chkGen") != 0;
         },
         CGenerationSession::kEmptyGrid},
    };
    for (const int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        // The language is set before the cases run, so all three of them are checked once in
        // English and once in Russian.
        setInterfaceLanguage(nLanguage);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (nLanguage == kLanguageEnglish ? " (en)" : " (ru)"));
            EXPECT_FALSE(c.act(session, library));

            EXPECT_EQ(session.lastError.nCode, (CGenerationSession::kOwnErrorKind << 28) | (c.nSub << 16));
            EXPECT_FALSE(session.lastErrorText().isEmpty());
            EXPECT_EQ(session.lastErrorText(), loadString(26109 + static_cast<unsigned>(c.nSub), nLanguage));
        }
    }
}

// The second generate() continues the record: checkGeneration does not call chkGen again, and
// nTotal and nDone grow from 2 to 4. Each report's nRequested stays at the batch size of 2.
TEST_F(GenerationSessionTest, ContinuationAddsIterationsWithoutCheckingAgain)
{
    ASSERT_TRUE(initShortRecord());
    const int nIterations = session.result.nIterations;

    ASSERT_TRUE(generate());
    ASSERT_TRUE(generate());

    EXPECT_EQ(library.callCount("chkGen"), 1);
    EXPECT_EQ(session.result.nTotal, 2 * nIterations);
    ASSERT_EQ(listener.vecProgress.size(), 2u);
    EXPECT_EQ(listener.vecProgress[0].nDone, nIterations);
    EXPECT_EQ(listener.vecProgress[1].nDone, 2 * nIterations);
    EXPECT_EQ(listener.vecProgress[1].nRequested, nIterations);
    EXPECT_FALSE(session.isRunning());
}

TEST_F(GenerationSessionTest, SameSeedGivesTheSameRecordTwice)
{
    ASSERT_TRUE(initShortRecord());
    // stop() ends the previous record before each run, so every run starts a new record from the
    // given seed instead of continuing the last one.
    auto recordOfSeed = [&](std::int32_t nSeed) {
        session.stop();
        session.result.nSeed = nSeed;
        EXPECT_TRUE(generate());
        // The session is a lockable with lock and unlock, so lock_guard holds its mutex while the
        // vector is copied out.
        std::lock_guard<CGenerationSession> guard(session);
        return session.publishedHistory.vecAcceleration;
    };

    const std::vector<double> vecFirst = recordOfSeed(4711);
    const std::vector<double> vecSecond = recordOfSeed(4711);
    const std::vector<double> vecOther = recordOfSeed(4712);

    ASSERT_FALSE(vecFirst.empty());
    EXPECT_EQ(vecFirst, vecSecond);
    EXPECT_NE(vecFirst, vecOther);
}

// A target with two or more points at one frequency must generate exactly what its twin produces,
// where each run is opened into a narrow ramp. That covers the frequencies as kept, the target on
// the grid and the acceleration record.
TEST_F(GenerationSessionTest, SteppedTargetGeneratesAsItsRampTwin)
{
    struct SteppedTargetCase {
        const char* szName;
        std::vector<float> vecF;
        std::vector<float> vecV;  // m/s²
        // The width of the twin's ramps: 1e-4 Hz, or one unit of the sixth digit per point
        // where that is wider (the generator keeps six digits of a frequency).
        double dTwinWidth;
        // The twin where it is not the target with its runs opened upward that wide: a run at the
        // last frequency opens downward, points a hair apart open from the first of them.
        std::vector<float> vecTwinF = {};
    };
    // The widths are 1e-4 Hz, or 2e-4 Hz where a run has three points or a point lies close by.
    // Near 100 Hz the width is 1e-3, where a unit of the sixth digit is itself 1e-4.
    const SteppedTargetCase cases[] = {
        // Typed with the point editor in cm/s²: 150, 900, 900 / 600 at 10 Hz, 450, 350, 350.
        {"step down at 10 Hz", {0.5f, 1.5f, 10.0f, 10.0f, 20.0f, 33.0f, 50.0f},
         {1.5f, 9.0f, 9.0f, 6.0f, 4.5f, 3.5f, 3.5f}, 1e-4},
        {"step up at 1.5 Hz", {0.5f, 1.0f, 1.5f, 1.5f, 9.0f, 33.0f, 50.0f}, {0.5f, 1.0f, 1.2f, 2.4f, 2.4f, 1.0f, 1.0f}, 1e-4},
        {"spike of three points at 20 Hz", {0.5f, 2.0f, 5.0f, 20.0f, 20.0f, 20.0f, 33.0f, 50.0f},
         {0.5f, 2.0f, 2.0f, 1.5f, 3.0f, 1.5f, 1.0f, 1.0f}, 2e-4},
        {"step at the first frequency", {0.5f, 0.5f, 2.0f, 10.0f, 33.0f, 50.0f}, {0.4f, 0.8f, 2.0f, 2.0f, 1.0f, 1.0f}, 1e-4},
        {"step at the last frequency", {0.5f, 2.0f, 10.0f, 33.0f, 50.0f, 50.0f}, {0.5f, 2.0f, 2.0f, 1.0f, 1.0f, 0.8f}, 1e-4,
         {0.5f, 2.0f, 10.0f, 33.0f, 49.9999f, 50.0f}},
        // Opened upward the ramp would end beyond 100 Hz, the highest last frequency taken.
        {"step at the last frequency of 100 Hz", {0.5f, 2.0f, 10.0f, 33.0f, 100.0f, 100.0f},
         {0.5f, 2.0f, 2.0f, 1.0f, 1.0f, 0.8f}, 1e-3, {0.5f, 2.0f, 10.0f, 33.0f, 99.999f, 100.0f}},
        // 10.000005 and 10 are one frequency to six digits: the generator refused them as out of
        // order.
        {"step a hair wide at 10 Hz", {0.5f, 1.5f, 10.0f, 10.000005f, 20.0f, 33.0f, 50.0f},
         {1.5f, 9.0f, 9.0f, 6.0f, 4.5f, 3.5f, 3.5f}, 1e-4, {0.5f, 1.5f, 10.0f, 10.0001f, 20.0f, 33.0f, 50.0f}},
        // Opened alone, the step's ramp would end where the next point stands to six digits.
        {"step at 10 Hz with a point 1.2e-4 Hz above it", {0.5f, 1.5f, 10.0f, 10.0f, 10.00012f, 20.0f, 33.0f, 50.0f},
         {1.5f, 9.0f, 9.0f, 7.0f, 6.0f, 4.5f, 3.5f, 3.5f}, 2e-4,
         {0.5f, 1.5f, 10.0f, 10.0001f, 10.0002f, 20.0f, 33.0f, 50.0f}},
        {"step a hair wide at the last frequency", {0.5f, 2.0f, 10.0f, 33.0f, 49.99995f, 50.0f},
         {0.5f, 2.0f, 2.0f, 1.0f, 1.0f, 0.8f}, 1e-4, {0.5f, 2.0f, 10.0f, 33.0f, 49.9999f, 50.0f}},
        // Opened downward alone, the step's ramp would reach below the point before it.
        {"step at the last frequency with a point 7e-5 Hz below it", {0.5f, 2.0f, 10.0f, 33.0f, 49.99993f, 50.0f, 50.0f},
         {0.5f, 2.0f, 2.0f, 1.0f, 1.0f, 0.9f, 0.8f}, 2e-4, {0.5f, 2.0f, 10.0f, 33.0f, 49.9998f, 49.9999f, 50.0f}},
        {"step within the sixth digit at 20 Hz", {0.5f, 1.5f, 10.0f, 20.0f, 20.00005f, 33.0f, 50.0f},
         {1.5f, 9.0f, 9.0f, 4.5f, 6.0f, 3.5f, 3.5f}, 1e-4, {0.5f, 1.5f, 10.0f, 20.0f, 20.0001f, 33.0f, 50.0f}},
    };
    struct GenerationOutcome {
        bool bInit = false;
        QString strError;
        std::vector<double> vecTarget;
        std::vector<double> vecGridTarget;
        std::vector<double> vecAcceleration;
    };
    // Uses a fresh session and listener for each call, sharing only record and library. It copies
    // the target as kept and the target on the grid right after init, then makes one short run
    // with the same settings as initShortRecord. The session is cleared even when init failed.
    const auto generateFrom = [&](const std::vector<float>& vecF, const std::vector<float>& vecV) {
        GenerationOutcome outcome;
        CListener runListener;
        CGenerationSession twinSession(record, 0, library);
        twinSession.addListener(&runListener);
        outcome.bInit = twinSession.init(static_cast<int>(vecF.size()), 5.0f, vecF.data(), vecV.data());
        outcome.strError = twinSession.lastErrorText();
        if (outcome.bInit) {
            outcome.vecTarget = twinSession.target.vecFrequencies;
            outcome.vecGridTarget = twinSession.working.vecTargetValues;
            twinSession.envelope.dDuration = 8.0;
            twinSession.envelope.dParameters[1] = 1.0;
            twinSession.envelope.dParameters[2] = 5.0;
            twinSession.result.nIterations = 2;
            twinSession.result.nSeed = 4711;
            EXPECT_TRUE(twinSession.checkEnvelope());
            EXPECT_TRUE(twinSession.checkGeneration(true, true) && twinSession.start(true, true));
            EXPECT_TRUE(waitUntil([&] { return !runListener.vecProgress.empty(); }));
            // The acceleration is copied under the session's lock, since the run publishes into
            // publishedHistory.
            std::lock_guard<CGenerationSession> guard(twinSession);
            outcome.vecAcceleration = twinSession.publishedHistory.vecAcceleration;
        }
        twinSession.clear();
        return outcome;
    };
    for (const SteppedTargetCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // An empty vecTwinF means the twin is the target with its runs opened upward by dTwinWidth
        // through rampedFrequencies.
        const std::vector<float> vecTwinF =
            c.vecTwinF.empty() ? testsupport::rampedFrequencies(c.vecF, c.dTwinWidth) : c.vecTwinF;
        // Guards against a vacuous case in which the twin would be the stepped target itself.
        ASSERT_NE(vecTwinF, c.vecF);

        const GenerationOutcome stepped = generateFrom(c.vecF, c.vecV);
        const GenerationOutcome twin = generateFrom(vecTwinF, c.vecV);

        ASSERT_TRUE(twin.bInit) << twin.strError.toStdString();
        ASSERT_TRUE(stepped.bInit) << stepped.strError.toStdString();
        // Both as the generator keeps them, rounded to six digits.
        EXPECT_EQ(stepped.vecTarget, twin.vecTarget);
        // With less_equal, equal neighbours count as out of order (less_equal(10, 10) is true), so
        // this asserts the kept frequencies are strictly ascending.
        EXPECT_TRUE(std::is_sorted(stepped.vecTarget.begin(), stepped.vecTarget.end(), std::less_equal<double>()));
        EXPECT_EQ(stepped.vecGridTarget, twin.vecGridTarget);
        ASSERT_FALSE(stepped.vecAcceleration.empty());
        EXPECT_EQ(stepped.vecAcceleration, twin.vecAcceleration);
    }
}

TEST_F(GenerationSessionTest, RandomTargetsWithRunsAndNearPointsAreTakenOnceOpened)
{
    // Targets in ascending order with runs at one frequency and points a hair, a few units of the
    // sixth digit or a few ramp widths apart, many of them about 1 and 10 Hz, where the unit of the
    // sixth digit grows tenfold, and at the last frequency: the generator keeps six digits and
    // refuses frequencies out of order, and takes every one of them once their runs are opened.
    std::mt19937 rng(20261217);
    // In one case of four it adds nothing, making a run at one frequency. Otherwise it adds up to
    // 19e-6, 29e-5 or 9e-4, so gaps fall below, near and above one unit of the sixth digit.
    const auto nearStep = [&rng](double& x) {
        switch (rng() % 4) {
        case 0: break;
        case 1: x += (rng() % 20) * 1e-6; break;
        case 2: x += (rng() % 30) * 1e-5; break;
        default: x += (rng() % 10) * 1e-4; break;
        }
    };
    for (int nTarget = 0; nTarget < 3000; ++nTarget) {
        // The generator's lowest frequency lies between 0.1 and 1 Hz, its highest between 25 and
        // 100 Hz.
        std::vector<float> vecF = {0.5f};
        // One target in three starts between 0.9999 and 0.9999999 Hz, one between 9.999 and
        // 9.999999 Hz, and the rest between 0.6 and 20.59 Hz. The first two kinds straddle 1 and
        // 10 Hz.
        double x = nTarget % 3 == 0   ? 0.9999 + (rng() % 1000) * 1e-7
                   : nTarget % 3 == 1 ? 9.999 + (rng() % 1000) * 1e-6
                                      : 0.6 + (rng() % 2000) / 100.0;
        // The loop adds between 3 and 11 points. One step in five is a jump of 0.01 to 5.0 Hz; the
        // others are near steps.
        for (int k = 2 + static_cast<int>(rng() % 9); k >= 0; --k) {
            if (rng() % 5 == 0)
                x += (rng() % 500) / 100.0 + 0.01;
            else
                nearStep(x);
            vecF.push_back(static_cast<float>(x));
        }
        // The last group starts at least 0.5 Hz above the previous point and at no less than 25 to
        // 29.99 Hz. It then adds 1 to 4 near steps there, which may form a run at the last
        // frequency.
        x = std::max(x + 0.5, 25.0 + (rng() % 500) / 100.0);
        for (int k = static_cast<int>(rng() % 4); k >= 0; --k) {
            nearStep(x);
            vecF.push_back(static_cast<float>(x));
        }
        std::vector<float> vecV;
        // The values cycle through 1.0, 1.1, 1.2 and 1.3. Only the frequencies are under test.
        for (std::size_t k = 0; k < vecF.size(); ++k)
            vecV.push_back(1.0f + 0.1f * static_cast<float>(k % 4));

        // A session without a listener and never started: only init is checked, and clear ends
        // each of the 3000 targets.
        CGenerationSession randomSession(record, 0, library);
        const bool bInit =
            randomSession.init(static_cast<int>(vecF.size()), 5.0f, vecF.data(), vecV.data());
        ::testing::Message target;
        for (const float f : vecF)
            target << std::setprecision(9) << f << ' ';
        ASSERT_TRUE(bInit) << target << randomSession.lastErrorText().toStdString();
        randomSession.clear();
    }
}

TEST_F(GenerationSessionTest, ExponentialEnvelopeNearItsLatestPeakGivesAFiniteRecord)
{
    // EPS 0.9 with these NU turned the envelope and the whole record into NaN, reported as a
    // finished run with Save offered.
    for (const double dNu : {0.001, 0.01, 0.02}) {
        SCOPED_TRACE(::testing::Message() << "NU " << dNu);
        ASSERT_TRUE(initShortRecord());
        // Parameters 0, 5 and 6 are set, where the comment above calls parameter 5 EPS and
        // parameter 6 NU.
        session.envelope.dParameters[0] = 3.0;
        session.envelope.dParameters[5] = 0.9;
        session.envelope.dParameters[6] = dNu;
        ASSERT_TRUE(session.checkEnvelope());
        // 8 s at the 0.01 s step gives 801 samples.
        ASSERT_EQ(session.envelope.vecValues.size(), 801u);
        EXPECT_TRUE(std::all_of(session.envelope.vecValues.begin(), session.envelope.vecValues.end(),
                                [](double e) { return std::isfinite(e) && e >= 0.0 && e <= 1.0; }));
        // Sample 720 sits at 7.2 s, which is 0.9 of the 8 s duration. There the envelope must
        // reach exactly 1.
        EXPECT_TRUE(testsupport::isNear(session.envelope.vecValues[720], 1.0, 1e-12, 0.0));
        // The envelope must end at NU itself, within 1e-11.
        EXPECT_TRUE(testsupport::isNear(session.envelope.vecValues.back(), dNu, 1e-11, 0.0));

        // A fresh listener for each NU, so failures and reports of the previous loop do not count.
        listener = CListener{};
        ASSERT_TRUE(generate());

        EXPECT_EQ(listener.nFailures, 0);
        {
            std::lock_guard<CGenerationSession> guard(session);
            const CGeneratedTimeHistory& history = session.publishedHistory;
            ASSERT_GT(history.nCount, 0);
            for (const std::vector<double>* pValues :
                 {&history.vecAcceleration, &history.vecVelocity, &history.vecDisplacement})
                EXPECT_TRUE(std::all_of(pValues->begin(), pValues->end(), [](double x) { return std::isfinite(x); }));
            EXPECT_GT(*std::max_element(history.vecAcceleration.begin(), history.vecAcceleration.end()), 0.0);
            EXPECT_TRUE(std::all_of(session.publishedSpectrum.vecValues.begin(), session.publishedSpectrum.vecValues.end(),
                                    [](double x) { return std::isfinite(x) && x > 0.0; }));
        }
        // Ends the record, so the next NU starts from init rather than continuing this run.
        session.stop();
    }
}

TEST_F(GenerationSessionTest, RecordThatIsNotFiniteIsNeitherPublishedNorOfferedForSaving)
{
    struct NonFiniteRecordCase {
        const char* szName;
        int nLanguage;
        double dSpoiled;
        const char* szWord;  // a word of the message in that language
    };
    const NonFiniteRecordCase cases[] = {
        {"NaN, English", kLanguageEnglish, std::numeric_limits<double>::quiet_NaN(), "finite"},
        {"infinity, Russian", kLanguageRussian, std::numeric_limits<double>::infinity(), "конечными"},
    };
    for (const NonFiniteRecordCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Sets the interface language for this case only, so the failure message comes in that
        // language.
        testsupport::InterfaceLanguageScope scope(c.nLanguage);
        ASSERT_TRUE(initShortRecord());
        listener = CListener{};
        // The scripted library spoils the middle acceleration sample (index nOut / 2) of every
        // record it generates while this hook is set.
        library.changeGeneratedRecord = [&c](std::int32_t nOut, double* pAcc) { pAcc[nOut / 2] = c.dSpoiled; };
        // Snapshots chkGen, since earlier cases of the loop also ran checks.
        const int nChecks = library.callCount("chkGen");

        ASSERT_TRUE(session.checkGeneration(true, true) && session.start(true, true));
        ASSERT_TRUE(waitUntil([&] { return listener.nFailures > 0 || !listener.vecProgress.empty(); }));

        // A record with a non-finite sample must be reported as one failure, with no progress and
        // nothing added to nTotal.
        EXPECT_EQ(listener.nFailures, 1);
        EXPECT_TRUE(listener.vecProgress.empty());
        EXPECT_EQ(session.result.nTotal, 0);
        EXPECT_FALSE(session.isRunning());
        // The message is string resource 22500 in the case's language; the word check shows it
        // really is that language's text.
        EXPECT_EQ(session.lastErrorText(), loadString(22500, c.nLanguage));
        EXPECT_TRUE(session.lastErrorText().contains(QString::fromUtf8(c.szWord))) << session.lastErrorText().toStdString();
        {
            std::lock_guard<CGenerationSession> guard(session);
            EXPECT_EQ(session.publishedHistory.nCount, 0);
            EXPECT_EQ(session.publishedSpectrum.nCount, 0);
        }
        // With nothing published, saveResults must hand the listener nothing.
        session.saveResults();
        EXPECT_EQ(listener.nSaves, 0);

        // The next Generate starts a new record, checked again.
        library.changeGeneratedRecord = nullptr;
        ASSERT_TRUE(generate());
        // Two more checks show that generate() checked again: the spoiled run left no record to
        // continue.
        EXPECT_EQ(library.callCount("chkGen"), nChecks + 2);
        EXPECT_EQ(session.result.nTotal, session.result.nIterations);
        session.stop();
    }
}

TEST_F(GenerationSessionTest, CancelDuringARunAddsNothingAndTheNextGenerateChecksAgain)
{
    ASSERT_TRUE(initShortRecord());
    // bHoldGeneration makes the library stop inside generation. entered is released when the
    // worker gets there, and release lets it go on, so stop() lands while the batch is running.
    library.bHoldGeneration = true;
    ASSERT_TRUE(session.checkGeneration(true, true));
    ASSERT_TRUE(session.start(true, true));
    library.entered.acquire();

    session.stop();
    library.release.release();
    // Cleared before the next run, so that run is not held.
    library.bHoldGeneration = false;
    // The next Generate checks again, which waits for the cancelled worker.
    ASSERT_TRUE(session.checkGeneration(true, true));
    // Delivers anything the cancelled worker queued; it must be dropped rather than reported.
    QCoreApplication::processEvents();

    EXPECT_TRUE(listener.vecProgress.empty());
    EXPECT_EQ(session.result.nTotal, 0);
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(session.accelerationBounds().xMin, CurveBounds::kNoData);
    // One check before the cancelled run and one after it: a cancelled run leaves no record to
    // continue.
    EXPECT_EQ(library.callCount("chkGen"), 2);

    ASSERT_TRUE(session.start(true, true));
    ASSERT_TRUE(waitUntil([&] { return !listener.vecProgress.empty(); }));
    EXPECT_EQ(session.result.nTotal, session.result.nIterations);
}

TEST_F(GenerationSessionTest, ResultQueuedBeforeCancelIsDiscarded)
{
    ASSERT_TRUE(initShortRecord());
    ASSERT_TRUE(session.checkGeneration(true, true));
    ASSERT_TRUE(session.start(true, true));
    // Waits for the worker, whose result is then on its way.
    session.newSeed();

    // The worker's result may already be queued, so the events processed right after stop() must
    // not add it.
    session.stop();
    QCoreApplication::processEvents();

    EXPECT_TRUE(listener.vecProgress.empty());
    EXPECT_EQ(session.result.nTotal, 0);
    std::lock_guard<CGenerationSession> guard(session);
    EXPECT_EQ(session.publishedHistory.nCount, 0);
}

// The running batch works from values taken at start. Changing time step, seed, iterations and
// grid while the library is held must leave what the library saw unchanged.
TEST_F(GenerationSessionTest, EditsDuringARunNeverReachTheRunningBatch)
{
    ASSERT_TRUE(initShortRecord());
    const double dTimeStep = session.result.dTimeStep;
    const std::int32_t nSeed = session.result.nSeed;
    const std::int32_t nIterations = session.result.nIterations;
    const double dFirstFrequency = session.working.vecFrequencies[0];
    library.bHoldGeneration = true;
    ASSERT_TRUE(session.checkGeneration(true, true));
    ASSERT_TRUE(session.start(true, true));
    library.entered.acquire();

    session.result.dTimeStep = 0.002;
    session.result.nSeed = nSeed + 1;
    session.result.nIterations = nIterations + 3;
    // Every working frequency becomes -1, so a batch reading the session's own vector would report
    // -1 as its first frequency.
    session.working.vecFrequencies.assign(session.working.vecFrequencies.size(), -1.0);
    session.working.vecFrequencies.shrink_to_fit();
    library.release.release();
    ASSERT_TRUE(waitUntil([&] { return !listener.vecProgress.empty(); }));

    EXPECT_EQ(library.dSeenTimeStep, dTimeStep);
    EXPECT_EQ(library.nSeenSeed, nSeed);
    EXPECT_EQ(library.nSeenIterations, nIterations);
    EXPECT_EQ(library.dSeenFirstFrequency, dFirstFrequency);
    // The progress report carries the iterations the batch started with, not the 3 added later.
    EXPECT_EQ(listener.vecProgress[0].nRequested, nIterations);
}

TEST_F(GenerationSessionTest, PublishedSpectrumKeepsItsGridWhenTheWorkingGridChanges)
{
    ASSERT_TRUE(initShortRecord());
    ASSERT_TRUE(generate());
    const std::int32_t nPublished = session.working.nCount;
    const double dFirst = session.working.vecFrequencies.front();
    const double dLast = session.working.vecFrequencies.back();

    // Asks for three quarters as many points and applies them, which changes the working grid
    // after a record was published.
    session.working.nCount = nPublished * 3 / 4;
    ASSERT_TRUE(session.checkTargetSpectrum());
    ASSERT_NE(session.working.nCount, nPublished);

    session.lock();
    EXPECT_EQ(session.publishedSpectrum.nCount, nPublished);
    EXPECT_EQ(session.publishedSpectrum.vecFrequencies.size(), static_cast<std::size_t>(nPublished));
    session.unlock();
    const CurveBounds bounds = session.spectrumBounds(true);
    EXPECT_EQ(bounds.xMin, dFirst);
    EXPECT_EQ(bounds.xMax, dLast);
    // The new grid ends the record, so the next Generate checks again.
    EXPECT_EQ(session.result.nTotal, 0);
}

// The grid changes only when an Apply is accepted: a point count being edited, or one the
// library refused and replaced by its proposal, leaves the target on the grid in force.
TEST_F(GenerationSessionTest, TargetOnTheGridSpansTheGridInForceWhileACountIsNotApplied)
{
    ASSERT_TRUE(initSession());
    const std::vector<double> vecGrid = session.working.vecFrequencies;
    ASSERT_EQ(vecGrid.size(), static_cast<std::size_t>(session.working.nCount));
    // Taken before any edit, as the bounds of the grid in force.
    const CurveBounds inForce = session.spectrumBounds(false);
    struct UnappliedCountCase {
        const char* szName;
        bool bApply;
    } const cases[] = {
        {"ten points typed", false},
        {"ten points refused", true},
    };
    for (const UnappliedCountCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Ten points is below what the library accepts for this target.
        session.working.nCount = 10;
        if (c.bApply) {
            ASSERT_FALSE(session.checkTargetSpectrum());
            EXPECT_EQ(session.errorNumber(), 2);
            // The library proposes a count of its own, which the field shows until it is applied.
            EXPECT_GT(session.working.nCount, 10);
            EXPECT_LT(static_cast<std::size_t>(session.working.nCount), vecGrid.size());
        }

        EXPECT_EQ(session.working.vecFrequencies, vecGrid);
        const CurveBounds bounds = session.spectrumBounds(false);
        EXPECT_EQ(bounds.xMin, inForce.xMin);
        EXPECT_EQ(bounds.xMax, inForce.xMax);
        EXPECT_EQ(bounds.yMin, inForce.yMin);
        EXPECT_EQ(bounds.yMax, inForce.yMax);
    }
}

// A session that was never initialised has no data for any curve. Every bound of every curve, all
// four fields, must be kNoData.
TEST_F(GenerationSessionTest, BoundsWithoutDataAreTheNoDataValue)
{
    struct Case {
        const char* szName;
        // A plain function pointer is enough because none of these lambdas captures anything.
        CurveBounds (*bounds)(const CGenerationSession&);
    } const cases[] = {
        {"target", [](const CGenerationSession& s) { return s.targetBounds(); }},
        {"envelope", [](const CGenerationSession& s) { return s.envelopeBounds(); }},
        {"target on the grid", [](const CGenerationSession& s) { return s.spectrumBounds(false); }},
        {"computed spectrum", [](const CGenerationSession& s) { return s.spectrumBounds(true); }},
        {"acceleration", [](const CGenerationSession& s) { return s.accelerationBounds(); }},
        {"velocity", [](const CGenerationSession& s) { return s.velocityBounds(); }},
        {"displacement", [](const CGenerationSession& s) { return s.displacementBounds(); }},
        {"deviation", [](const CGenerationSession& s) { return s.errorBounds(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CurveBounds bounds = c.bounds(session);
        for (const double dValue : {bounds.xMin, bounds.xMax, bounds.yMin, bounds.yMax})
            EXPECT_EQ(dValue, CurveBounds::kNoData);
    }
}

// The time axis starts at 0 and ends at (nCount - 1) times the time step, for example 800 × 0.01 =
// 8 s for 801 samples. The value bounds are the extremes of the acceleration.
TEST_F(GenerationSessionTest, BoundsOfAPublishedRecordSpanItsTimeAndValues)
{
    ASSERT_TRUE(initShortRecord());
    ASSERT_TRUE(generate());

    const CurveBounds bounds = session.accelerationBounds();

    // The history is copied under the lock and compared after unlocking.
    session.lock();
    const CGeneratedTimeHistory history = session.publishedHistory;
    session.unlock();
    ASSERT_GE(history.nCount, 2);
    EXPECT_EQ(bounds.xMin, 0.0);
    EXPECT_TRUE(testsupport::isNear(bounds.xMax, (history.nCount - 1) * session.result.dTimeStep));
    EXPECT_EQ(bounds.yMin, *std::min_element(history.vecAcceleration.begin(), history.vecAcceleration.end()));
    EXPECT_EQ(bounds.yMax, *std::max_element(history.vecAcceleration.begin(), history.vecAcceleration.end()));
}

TEST_F(GenerationSessionTest, InfoSplitsTheStatisticsIntoNamesAndValues)
{
    ASSERT_TRUE(initShortRecord());
    ASSERT_TRUE(generate());
    // Statistics come as lines of name, tab, value: "a\tb\nc\td" splits into names a and c and
    // values b and d.
    library.szStatistics = "a\tb\nc\td";

    EXPECT_TRUE(session.info());

    session.lock();
    EXPECT_EQ(session.infoBlock.vecNames, (std::vector<QString>{"a", "c"}));
    EXPECT_EQ(session.infoBlock.vecValues, (std::vector<QString>{"b", "d"}));
    EXPECT_GE(session.infoBlock.nCount, 1);
    EXPECT_FALSE(session.infoBlock.strRange.isEmpty());
    session.unlock();
    // After info, the deviation curve has data, so its bounds leave kNoData.
    EXPECT_NE(session.errorBounds().xMin, CurveBounds::kNoData);
}

TEST_F(GenerationSessionTest, SaveResultsHandsCopiesOnlyOfCompleteResults)
{
    ASSERT_TRUE(initShortRecord());
    // Before any run there is nothing complete to save.
    session.saveResults();
    EXPECT_EQ(listener.nSaves, 0);
    // The mutex is free again.
    session.lock();
    session.unlock();

    // After a run, the listener gets one save, for this record and curve 0. It carries the working
    // grid and the result as they are.
    ASSERT_TRUE(generate());
    session.saveResults();

    ASSERT_EQ(listener.nSaves, 1);
    EXPECT_EQ(listener.nSavedRecordId, record.nId);
    EXPECT_EQ(listener.nSavedCurve, 0);
    EXPECT_EQ(listener.savedSpectrum.nCount, session.working.nCount);
    EXPECT_EQ(listener.savedSpectrum.vecFrequencies, session.working.vecFrequencies);
    EXPECT_EQ(listener.savedHistory.nCount, session.result.nCount);
    EXPECT_EQ(listener.savedHistory.vecAcceleration, session.result.vecAcceleration);
    EXPECT_TRUE(session.isForSpectrum(record, 0));
    // The session answers only for the record and curve it was built with.
    EXPECT_FALSE(session.isForSpectrum(record, 1));
}

TEST_F(GenerationSessionTest, RemovedListenerHearsNothingEvenWhenRemovedWhileOthersAreTold)
{
    // The first listener removes the second while it hears of the run, as a window does when a
    // page's handler cancels it.
    class CRemovingListener final : public GenerationListener {
    public:
        CGenerationSession* pSession = nullptr;
        GenerationListener* pRemoved = nullptr;
        // Removes the second listener from inside the first one's progress callback, in the middle
        // of telling the listeners.
        void onGenerationProgress(int, int) override { pSession->removeListener(pRemoved); }
        void onSaveGenerationResults(const CGeneratedSpectrum&, const CGeneratedTimeHistory&, std::uint64_t,
                                     int) override
        {
        }
        void onCloseGeneration() override {}
    };
    CGenerationSession ownSession{record, 0, library};
    CRemovingListener first;
    CListener second;
    first.pSession = &ownSession;
    first.pRemoved = &second;
    ownSession.addListener(&first);
    ownSession.addListener(&second);
    ASSERT_TRUE(ownSession.init(static_cast<int>(vecFrequencies.size()), 5.0f, vecFrequencies.data(),
                                vecValues.data()));
    // One iteration keeps the run short.
    ownSession.result.nIterations = 1;
    ASSERT_TRUE(ownSession.checkGeneration(true, true));
    ASSERT_TRUE(ownSession.start(true, true));
    // Waits on nTotal, because neither listener left in the session records progress.
    ASSERT_TRUE(waitUntil([&] { return ownSession.result.nTotal > 0; }));
    // The removed listener must not hear of the save either.
    ownSession.saveResults();
    ownSession.clear();

    EXPECT_TRUE(second.vecProgress.empty());
    EXPECT_EQ(second.nSaves, 0);
}

TEST_F(GenerationSessionTest, RejectedCheckScaleCarriesTheLibraryCodeAndText)
{
    ASSERT_TRUE(initSession());
    int nCode = -1;
    QString strMessage;
    const double dBadSpacing[3] = {0.5, 30.0, 1000.0};

    // A third spacing value of 1000 is refused. The low 16 bits of the code and the message come
    // from the library's refusal.
    EXPECT_FALSE(session.setScale(1, dBadSpacing, &nCode, &strMessage));

    EXPECT_EQ(nCode & 0xFFFF, 3);
    EXPECT_EQ(strMessage, QString::fromLatin1(library.strLastText.c_str()));
}

TEST_F(GenerationSessionTest, AcceptedCheckScaleIsTheLibrarysScale)
{
    ASSERT_TRUE(initSession());
    int nCode = -1;
    const double dScale[3] = {0.5, 30.0, 5.0};

    // A null message pointer is accepted when only the code is wanted.
    EXPECT_TRUE(session.setScale(1, dScale, &nCode, nullptr));

    EXPECT_EQ(nCode, 0);
    int nMode = -1;
    double dRead[3] = {};
    // getScale must read back mode 1 and the three values that were set, within isNear's
    // tolerance.
    EXPECT_TRUE(session.getScale(&nMode, dRead));
    EXPECT_EQ(nMode, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(testsupport::isNear(dRead[i], dScale[i]));
}

} // namespace
