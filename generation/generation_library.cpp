/*
 * Forwards each method of the GenerationLibrary interface to the libaccsyn export of the same
 * name, passing every pointer through unchanged. The session's calls thus reach the real library
 * with exactly the arguments it builds. The forwarding class sits in an anonymous namespace, so
 * the only way to reach it is accsynLibrary, which hands out one function-local static object.
 * That object is built on the first call and shared by every caller for the rest of the process.
 */
#include "generation/generation_library.h"

namespace {

class CAccsynLibrary final : public GenerationLibrary {
public:
    void setLang(const std::int32_t* pLang) override { ASY_SET_LANG(pLang); }
    // Arguments given as non-const pointers are ones the library may write back. The session reads
    // the grid size, frequency limits, time step, seed and other values from them after this call.
    void setPar(const std::int32_t* nA, double* damp, double* fA, double* vA, std::int32_t* nT, double* fmin,
                double* fmax, std::int32_t* interp, double* Td, double* env, double* dt, double* cutoff,
                double* fftPeriod, double* zpa, double* lowCut, std::int32_t* flags, std::int32_t* seed,
                std::int32_t* iterations, ASY_ERROR** err) override
    {
        ASY_SET_PAR(nA, damp, fA, vA, nT, fmin, fmax, interp, Td, env, dt, cutoff, fftPeriod, zpa, lowCut, flags,
                    seed, iterations, err);
    }
    // Unlike setPar, this checks the target without filling anything; the grid size, limits,
    // cutoff and low cut it receives may be written back.
    void chkTrs(const std::int32_t* nA, const double* damp, const double* fA, std::int32_t* nT, double* fmin,
                double* fmax, double* cutoff, double* lowCut, ASY_ERROR** err) override
    {
        ASY_CHK_TRS(nA, damp, fA, nT, fmin, fmax, cutoff, lowCut, err);
    }
    // The caller sizes fT and tT for the grid count before this call; the library fills them.
    void setTrs(const std::int32_t* nA, const double* fA, const double* vA, const std::int32_t* nT,
                const double* fmin, const double* fmax, double* fT, double* tT, const std::int32_t* interp) override
    {
        ASY_SET_TRS(nA, fA, vA, nT, fmin, fmax, fT, tT, interp);
    }
    // The duration, the envelope parameters and the FFT period may all be written back.
    void chkEnv(double* Td, double* env, double* fftPeriod, ASY_ERROR** err) override
    {
        ASY_CHK_ENV(Td, env, fftPeriod, err);
    }
    // t and e must hold nE values each.
    void setEnv(const double* Td, const double* env, const std::int32_t* nE, double* t, double* e) override
    {
        ASY_SET_ENV(Td, env, nE, t, e);
    }
    // nOut receives the number of samples, which the caller uses to size the acceleration array
    // for genAcc.
    void chkGen(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, const double* Td,
                double* dt, double* cutoff, double* fftPeriod, double* zpa, double* lowCut,
                const std::int32_t* flags, std::int32_t* seed, std::int32_t* iterations, std::int32_t* nOut,
                ASY_ERROR** err) override
    {
        ASY_CHK_GEN(nT, damp, fT, tT, Td, dt, cutoff, fftPeriod, zpa, lowCut, flags, seed, iterations, nOut, err);
    }
    // acc must hold nOut values; cT receives the computed spectrum on the grid, and total the
    // iterations done so far.
    void genAcc(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, double* cT,
                const double* dt, const double* cutoff, const double* zpa, const double* lowCut, const double* env,
                const std::int32_t* flags, const std::int32_t* seed, const std::int32_t* iterations,
                std::int32_t* total, const std::int32_t* nOut, double* acc) override
    {
        ASY_GEN_ACC(nT, damp, fT, tT, cT, dt, cutoff, zpa, lowCut, env, flags, seed, iterations, total, nOut, acc);
    }
    // vel and disp must each hold n values, like acc.
    void a2vd(const std::int32_t* n, const double* dt, const double* acc, double* vel, double* disp) override
    {
        ASY_A2VD(n, dt, acc, vel, disp);
    }
    // pInfo points to an array of pointer-sized slots that the library fills; the session passes
    // seven of them.
    void info(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, const double* cT,
              const std::int32_t* nOut, const double* dt, const double* acc, std::intptr_t* pInfo) override
    {
        ASY_INFO(nT, damp, fT, tT, cT, nOut, dt, acc, pInfo);
    }
    void getScale(std::int32_t* mode, double* v) override { ASY_GET_SCALE(mode, v); }
    void setScale(const std::int32_t* mode, double* v, const std::int32_t* nA, const double* damp,
                  const double* fA, const double* vA, const std::int32_t* interp, ASY_ERROR** err) override
    {
        ASY_SET_SCALE(mode, v, nA, damp, fA, vA, interp, err);
    }
    // Writes a new seed into the caller's variable.
    void newSeed(std::int32_t* seed) override { ASY_NEW_SEED(seed); }
    void version(std::int32_t* ver) override { ASY_VERSION(ver); }
    // Takes no arguments, unlike every other entry point.
    void clear() override { ASY_CLEAR(); }
};

} // namespace

// Returns the same object on every call.
GenerationLibrary& accsynLibrary()
{
    static CAccsynLibrary library;
    return library;
}
