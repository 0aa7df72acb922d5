/*
 * Every entry of GenerationLibrary is first noted by name under a mutex and then forwarded to
 * accsynLibrary(), with optional hooks that replace or alter a result after the real call. Calls
 * that report refusals copy the code and text of any refusal into nLastCode and strLastText once
 * the real library has filled it in. genAcc can be parked between two semaphores so a test can act
 * while a generation is in progress on another thread, and it keeps the inputs it went on to read.
 */
#pragma once
// A generation library for tests that drives the real generator (accsynLibrary) and writes
// every call down; genAcc can be held at a latch, and a few calls can be replaced by a script.
#include "generation/generation_library.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

namespace testsupport {

class CScriptedLibrary final : public GenerationLibrary {
public:
    // Returns a copy taken under the lock, so a test can read it while another thread goes on
    // noting calls.
    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> guard(callMutex);
        return vecCalls;
    }
    int callCount(const std::string& strName) const
    {
        // Counts exact name matches, e.g. 2 for "genAcc" after two generations; the lock is taken
        // once inside calls() and not held while counting.
        const std::vector<std::string> vec = calls();
        return static_cast<int>(std::count(vec.begin(), vec.end(), strName));
    }

    // When set, genAcc signals entered, then waits for release before it reads its inputs.
    bool bHoldGeneration = false;
    // Both semaphores start at zero, so the test's acquire of entered blocks until genAcc is
    // reached, and genAcc blocks until the test releases.
    std::binary_semaphore entered{0};
    std::binary_semaphore release{0};
    // What genAcc read after the latch: time step, seed, iterations, first grid frequency.
    double dSeenTimeStep = 0.0;
    std::int32_t nSeenSeed = 0;
    std::int32_t nSeenIterations = 0;
    double dSeenFirstFrequency = 0.0;

    // Stays -1 until setLang has been called.
    std::int32_t nLanguageSeen = -1;
    // Replaces the grid size that ASY_SET_PAR proposes.
    std::function<void(std::int32_t*)> overrideGridCount;
    // Replaces ASY_CHK_ENV.
    std::function<void(double*, ASY_ERROR**)> scriptedCheckEnvelope;
    // Replaces the statistics text of ASY_INFO.
    const char* szStatistics = nullptr;
    // Changes the record genAcc made, its nOut samples (a stand-in for a faulty generator).
    std::function<void(std::int32_t nOut, double* acc)> changeGeneratedRecord;
    // The last refusal the library handed out.
    std::int32_t nLastCode = 0;
    // keep overwrites these only on a refusal, and nothing resets them, so later successful calls
    // leave the last refusal in place.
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
        // Runs after the real call, because the refusal pointer is only filled in by it.
        keep(err);
        // The hook sees *nT after the real setPar has written its proposed grid size, so whatever
        // it stores there wins.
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
        // With a script, the real chkEnv is not called at all, so env and fftPeriod stay as
        // passed; keep still records a refusal the script sets through err.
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
        // Signals first, then waits, so the test knows genAcc has started; with bHoldGeneration
        // set and no release, genAcc never returns.
        if (bHoldGeneration) {
            entered.release();
            release.acquire();
        }
        // Read only after the latch, so these show what the inputs held when the test let
        // generation go on.
        dSeenTimeStep = *dt;
        nSeenSeed = *seed;
        nSeenIterations = *iterations;
        // Reads the first grid frequency, so the grid must hold at least one point.
        dSeenFirstFrequency = fT[0];
        accsynLibrary().genAcc(nT, damp, fT, tT, cT, dt, cutoff, zpa, lowCut, env, flags, seed, iterations, total,
                               nOut, acc);
        // The hook gets the sample count and the output only after the real generator has written
        // it, so it can change the finished record.
        if (changeGeneratedRecord)
            changeGeneratedRecord(*nOut, acc);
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
        // Only the pointer goes into slot 6, so the text szStatistics points to must stay alive
        // for as long as pInfo is read.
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
        // err itself is dereferenced, so callers must pass a non-null pointer; only *err may be
        // null, meaning no refusal.
        if (*err != nullptr) {
            nLastCode = (*err)->code;
            strLastText = (*err)->text;
        }
    }

    // mutable so that the const calls() can lock it.
    mutable std::mutex callMutex;
    // Guarded by callMutex; note is the only place that appends to it.
    std::vector<std::string> vecCalls;
};

} // namespace testsupport
