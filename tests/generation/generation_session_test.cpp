#include "generation/generation_session.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "generation/generation_listener.h"
#include "support/language_scope.h"
#include "support/number_compare.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

// The real library with every call written down; genAcc can be held at a latch, and a few calls
// can be replaced by a script.
class CScriptedLibrary final : public GenerationLibrary {
public:
    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> guard(callMutex);
        return vecCalls;
    }
    int callCount(const std::string& strName) const
    {
        const std::vector<std::string> vec = calls();
        return static_cast<int>(std::count(vec.begin(), vec.end(), strName));
    }

    // When set, genAcc signals entered, then waits for release before it reads its inputs.
    bool bHoldGeneration = false;
    std::binary_semaphore entered{0};
    std::binary_semaphore release{0};
    // What genAcc read after the latch: time step, seed, iterations, first grid frequency.
    double dSeenTimeStep = 0.0;
    std::int32_t nSeenSeed = 0;
    std::int32_t nSeenIterations = 0;
    double dSeenFirstFrequency = 0.0;

    std::int32_t nLanguageSeen = -1;
    // Replaces the grid size that ASY_SET_PAR proposes.
    std::function<void(std::int32_t*)> overrideGridCount;
    // Replaces ASY_CHK_ENV.
    std::function<void(double*, ASY_ERROR**)> scriptedCheckEnvelope;
    // Replaces the statistics text of ASY_INFO.
    const char* szStatistics = nullptr;
    // The last refusal the library handed out.
    std::int32_t nLastCode = 0;
    std::string strLastText;

    void setLang(const std::int32_t* pLang) override
    {
        note("setLang");
        nLanguageSeen = *pLang;
        accsynLibrary().setLang(pLang);
    }
    void setPar(const std::int32_t* nA, double* damp, double* fA, double* vA, std::int32_t* nT, double* fmin,
                double* fmax, std::int32_t* interp, double* Td, double* env, double* dt, double* cutoff,
                double* fftPeriod, double* zpa, double* lowCut, std::int32_t* flags, std::int32_t* seed,
                std::int32_t* iterations, ASY_ERROR** err) override
    {
        note("setPar");
        accsynLibrary().setPar(nA, damp, fA, vA, nT, fmin, fmax, interp, Td, env, dt, cutoff, fftPeriod, zpa, lowCut,
                               flags, seed, iterations, err);
        keep(err);
        if (overrideGridCount)
            overrideGridCount(nT);
    }
    void chkTrs(const std::int32_t* nA, const double* damp, const double* fA, std::int32_t* nT, double* fmin,
                double* fmax, double* cutoff, double* lowCut, ASY_ERROR** err) override
    {
        note("chkTrs");
        accsynLibrary().chkTrs(nA, damp, fA, nT, fmin, fmax, cutoff, lowCut, err);
        keep(err);
    }
    void setTrs(const std::int32_t* nA, const double* fA, const double* vA, const std::int32_t* nT,
                const double* fmin, const double* fmax, double* fT, double* tT, const std::int32_t* interp) override
    {
        note("setTrs");
        accsynLibrary().setTrs(nA, fA, vA, nT, fmin, fmax, fT, tT, interp);
    }
    void chkEnv(double* Td, double* env, double* fftPeriod, ASY_ERROR** err) override
    {
        note("chkEnv");
        if (scriptedCheckEnvelope)
            scriptedCheckEnvelope(Td, err);
        else
            accsynLibrary().chkEnv(Td, env, fftPeriod, err);
        keep(err);
    }
    void setEnv(const double* Td, const double* env, const std::int32_t* nE, double* t, double* e) override
    {
        note("setEnv");
        accsynLibrary().setEnv(Td, env, nE, t, e);
    }
    void chkGen(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, const double* Td,
                double* dt, double* cutoff, double* fftPeriod, double* zpa, double* lowCut,
                const std::int32_t* flags, std::int32_t* seed, std::int32_t* iterations, std::int32_t* nOut,
                ASY_ERROR** err) override
    {
        note("chkGen");
        accsynLibrary().chkGen(nT, damp, fT, tT, Td, dt, cutoff, fftPeriod, zpa, lowCut, flags, seed, iterations,
                               nOut, err);
        keep(err);
    }
    void genAcc(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, double* cT,
                const double* dt, const double* cutoff, const double* zpa, const double* lowCut, const double* env,
                const std::int32_t* flags, const std::int32_t* seed, const std::int32_t* iterations,
                std::int32_t* total, const std::int32_t* nOut, double* acc) override
    {
        note("genAcc");
        if (bHoldGeneration) {
            entered.release();
            release.acquire();
        }
        dSeenTimeStep = *dt;
        nSeenSeed = *seed;
        nSeenIterations = *iterations;
        dSeenFirstFrequency = fT[0];
        accsynLibrary().genAcc(nT, damp, fT, tT, cT, dt, cutoff, zpa, lowCut, env, flags, seed, iterations, total,
                               nOut, acc);
    }
    void a2vd(const std::int32_t* n, const double* dt, const double* acc, double* vel, double* disp) override
    {
        note("a2vd");
        accsynLibrary().a2vd(n, dt, acc, vel, disp);
    }
    void info(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, const double* cT,
              const std::int32_t* nOut, const double* dt, const double* acc, std::intptr_t* pInfo) override
    {
        note("info");
        accsynLibrary().info(nT, damp, fT, tT, cT, nOut, dt, acc, pInfo);
        if (szStatistics != nullptr)
            pInfo[6] = reinterpret_cast<std::intptr_t>(szStatistics);
    }
    void getScale(std::int32_t* mode, double* v) override
    {
        note("getScale");
        accsynLibrary().getScale(mode, v);
    }
    void setScale(const std::int32_t* mode, double* v, const std::int32_t* nA, const double* damp, const double* fA,
                  const double* vA, const std::int32_t* interp, ASY_ERROR** err) override
    {
        note("setScale");
        accsynLibrary().setScale(mode, v, nA, damp, fA, vA, interp, err);
        keep(err);
    }
    void newSeed(std::int32_t* seed) override
    {
        note("newSeed");
        accsynLibrary().newSeed(seed);
    }
    void version(std::int32_t* ver) override
    {
        note("version");
        accsynLibrary().version(ver);
    }
    void clear() override
    {
        note("clear");
        accsynLibrary().clear();
    }

private:
    void note(const char* szName)
    {
        std::lock_guard<std::mutex> guard(callMutex);
        vecCalls.emplace_back(szName);
    }
    void keep(ASY_ERROR** err)
    {
        if (*err != nullptr) {
            nLastCode = (*err)->code;
            strLastText = (*err)->text;
        }
    }

    mutable std::mutex callMutex;
    std::vector<std::string> vecCalls;
};

class CListener final : public GenerationListener {
public:
    struct Progress {
        int nDone;
        int nRequested;
    };
    std::vector<Progress> vecProgress;
    int nSaves = 0;
    CGeneratedSpectrum savedSpectrum;
    CGeneratedTimeHistory savedHistory;
    std::uint64_t nSavedRecordId = 0;
    int nSavedCurve = -1;

    void onGenerationProgress(int nDone, int nRequested) override { vecProgress.push_back({nDone, nRequested}); }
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
const std::vector<float> kTargetValues = {0.06f, 0.15f, 0.3f, 0.75f, 0.75f, 0.45f, 0.3f, 0.3f};

class GenerationSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char szName[] = "test_generation";
            static char* argv[] = {szName, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        session.addListener(&listener);
    }
    void TearDown() override { session.clear(); }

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
    // Checks and starts a run and waits until the listener hears of it.
    bool generate()
    {
        const std::size_t nHeard = listener.vecProgress.size();
        if (!session.checkGeneration(true, true) || !session.start(true, true))
            return false;
        return waitUntil([&] { return listener.vecProgress.size() > nHeard; });
    }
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
    std::vector<float> vecFrequencies = kTargetFrequencies;
    std::vector<float> vecValues = kTargetValues;
    CRecord record{CRecord::kSpectra};
    CScriptedLibrary library;
    CListener listener;
    CGenerationSession session{record, 0, library};
};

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
    EXPECT_TRUE(testsupport::isNear(session.envelope.dDuration, 24.0));
    // ceil(24 / 0.01) + 1 samples
    EXPECT_EQ(session.envelope.nCount, 2401);
    EXPECT_TRUE(testsupport::isNear(session.envelope.vecTimes.back(), 24.0));
    EXPECT_TRUE(session.versionText().startsWith(" v"));
    EXPECT_TRUE(session.zpaCorrectionAvailable());
    EXPECT_TRUE(session.highPassAvailable());
}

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testsupport::LanguageScope scope(c.nSettingsLanguage);
        ASSERT_TRUE(initSession());
        EXPECT_EQ(library.nLanguageSeen, c.nExpected);
    }
}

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
        ASSERT_TRUE(initSession());
        c.edit(session);

        EXPECT_FALSE(c.check(session));

        EXPECT_EQ(session.errorNumber(), c.nField);
        EXPECT_EQ(session.lastError.nCode, library.nLastCode);
        EXPECT_FALSE(session.lastErrorText().isEmpty());
        EXPECT_EQ(session.lastErrorText(), QString::fromLatin1(library.strLastText.c_str()));
    }
}

TEST_F(GenerationSessionTest, OwnRefusalCarriesItsCodeAndTextInBothLanguages)
{
    struct Case {
        const char* szName;
        std::function<bool(CGenerationSession&, CScriptedLibrary&)> act;
        std::int32_t nSub;
    } const cases[] = {
        {"empty working grid",
         [this](CGenerationSession&, CScriptedLibrary& lib) {
             lib.overrideGridCount = [](std::int32_t* nT) { *nT = 0; };
             const bool bDone = initSession();
             lib.overrideGridCount = nullptr;
             return bDone;
         },
         CGenerationSession::kEmptyGrid},
        {"envelope without samples",
         [this](CGenerationSession& s, CScriptedLibrary& lib) {
             if (!initSession())
                 return true;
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
             return s.checkGeneration(false, false) || lib.callCount("chkGen") != 0;
         },
         CGenerationSession::kEmptyGrid},
    };
    for (const int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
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
    auto recordOfSeed = [&](std::int32_t nSeed) {
        session.stop();
        session.result.nSeed = nSeed;
        EXPECT_TRUE(generate());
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

TEST_F(GenerationSessionTest, CancelDuringARunAddsNothingAndTheNextGenerateChecksAgain)
{
    ASSERT_TRUE(initShortRecord());
    library.bHoldGeneration = true;
    ASSERT_TRUE(session.checkGeneration(true, true));
    ASSERT_TRUE(session.start(true, true));
    library.entered.acquire();

    session.stop();
    library.release.release();
    library.bHoldGeneration = false;
    // The next Generate checks again, which waits for the cancelled worker.
    ASSERT_TRUE(session.checkGeneration(true, true));
    QCoreApplication::processEvents();

    EXPECT_TRUE(listener.vecProgress.empty());
    EXPECT_EQ(session.result.nTotal, 0);
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(session.accelerationBounds().xMin, CurveBounds::kNoData);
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

    session.stop();
    QCoreApplication::processEvents();

    EXPECT_TRUE(listener.vecProgress.empty());
    EXPECT_EQ(session.result.nTotal, 0);
    std::lock_guard<CGenerationSession> guard(session);
    EXPECT_EQ(session.publishedHistory.nCount, 0);
}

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
    session.working.vecFrequencies.assign(session.working.vecFrequencies.size(), -1.0);
    session.working.vecFrequencies.shrink_to_fit();
    library.release.release();
    ASSERT_TRUE(waitUntil([&] { return !listener.vecProgress.empty(); }));

    EXPECT_EQ(library.dSeenTimeStep, dTimeStep);
    EXPECT_EQ(library.nSeenSeed, nSeed);
    EXPECT_EQ(library.nSeenIterations, nIterations);
    EXPECT_EQ(library.dSeenFirstFrequency, dFirstFrequency);
    EXPECT_EQ(listener.vecProgress[0].nRequested, nIterations);
}

TEST_F(GenerationSessionTest, PublishedSpectrumKeepsItsGridWhenTheWorkingGridChanges)
{
    ASSERT_TRUE(initShortRecord());
    ASSERT_TRUE(generate());
    const std::int32_t nPublished = session.working.nCount;
    const double dFirst = session.working.vecFrequencies.front();
    const double dLast = session.working.vecFrequencies.back();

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

TEST_F(GenerationSessionTest, BoundsWithoutDataAreTheNoDataValue)
{
    struct Case {
        const char* szName;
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

TEST_F(GenerationSessionTest, BoundsOfAPublishedRecordSpanItsTimeAndValues)
{
    ASSERT_TRUE(initShortRecord());
    ASSERT_TRUE(generate());

    const CurveBounds bounds = session.accelerationBounds();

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
    library.szStatistics = "a\tb\nc\td";

    EXPECT_TRUE(session.info());

    session.lock();
    EXPECT_EQ(session.infoBlock.vecNames, (std::vector<QString>{"a", "c"}));
    EXPECT_EQ(session.infoBlock.vecValues, (std::vector<QString>{"b", "d"}));
    EXPECT_GE(session.infoBlock.nCount, 1);
    EXPECT_FALSE(session.infoBlock.strRange.isEmpty());
    session.unlock();
    EXPECT_NE(session.errorBounds().xMin, CurveBounds::kNoData);
}

TEST_F(GenerationSessionTest, SaveResultsHandsCopiesOnlyOfCompleteResults)
{
    ASSERT_TRUE(initShortRecord());
    session.saveResults();
    EXPECT_EQ(listener.nSaves, 0);
    // The mutex is free again.
    session.lock();
    session.unlock();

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
    EXPECT_FALSE(session.isForSpectrum(record, 1));
}

TEST_F(GenerationSessionTest, RejectedCheckScaleCarriesTheLibraryCodeAndText)
{
    ASSERT_TRUE(initSession());
    int nCode = -1;
    QString strMessage;
    const double dBadSpacing[3] = {0.5, 30.0, 1000.0};

    EXPECT_FALSE(session.setScale(1, dBadSpacing, &nCode, &strMessage));

    EXPECT_EQ(nCode & 0xFFFF, 3);
    EXPECT_EQ(strMessage, QString::fromLatin1(library.strLastText.c_str()));
}

TEST_F(GenerationSessionTest, AcceptedCheckScaleIsTheLibrarysScale)
{
    ASSERT_TRUE(initSession());
    int nCode = -1;
    const double dScale[3] = {0.5, 30.0, 5.0};

    EXPECT_TRUE(session.setScale(1, dScale, &nCode, nullptr));

    EXPECT_EQ(nCode, 0);
    int nMode = -1;
    double dRead[3] = {};
    EXPECT_TRUE(session.getScale(&nMode, dRead));
    EXPECT_EQ(nMode, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(testsupport::isNear(dRead[i], dScale[i]));
}

} // namespace
