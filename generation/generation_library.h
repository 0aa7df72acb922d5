#pragma once
// The generator library's fifteen entry points as one interface, so that the generation session
// can be run against the real library (accsynLibrary) or against a scripted stand-in in tests.
// Every function has the signature of its ASY_* export (accsyn/accsyn.h) and the same meaning:
// arguments by pointer, arrays owned by the caller, refusals through the last argument.
//
// The library keeps its state in process globals and is not re-entrant: an implementation is
// called by one thread at a time, which the session guarantees.
#include "accsyn/accsyn.h"

#include <cstdint>

class GenerationLibrary {
public:
    virtual ~GenerationLibrary() = default;

    virtual void setLang(const std::int32_t* pLang) = 0;
    virtual void setPar(const std::int32_t* nA, double* damp, double* fA, double* vA, std::int32_t* nT,
                        double* fmin, double* fmax, std::int32_t* interp, double* Td, double* env, double* dt,
                        double* cutoff, double* fftPeriod, double* zpa, double* lowCut, std::int32_t* flags,
                        std::int32_t* seed, std::int32_t* iterations, ASY_ERROR** err) = 0;
    virtual void chkTrs(const std::int32_t* nA, const double* damp, const double* fA, std::int32_t* nT,
                        double* fmin, double* fmax, double* cutoff, double* lowCut, ASY_ERROR** err) = 0;
    virtual void setTrs(const std::int32_t* nA, const double* fA, const double* vA, const std::int32_t* nT,
                        const double* fmin, const double* fmax, double* fT, double* tT,
                        const std::int32_t* interp) = 0;
    virtual void chkEnv(double* Td, double* env, double* fftPeriod, ASY_ERROR** err) = 0;
    virtual void setEnv(const double* Td, const double* env, const std::int32_t* nE, double* t, double* e) = 0;
    virtual void chkGen(const std::int32_t* nT, const double* damp, const double* fT, const double* tT,
                        const double* Td, double* dt, double* cutoff, double* fftPeriod, double* zpa,
                        double* lowCut, const std::int32_t* flags, std::int32_t* seed, std::int32_t* iterations,
                        std::int32_t* nOut, ASY_ERROR** err) = 0;
    // May run for seconds; the session calls it on its worker thread only.
    virtual void genAcc(const std::int32_t* nT, const double* damp, const double* fT, const double* tT, double* cT,
                        const double* dt, const double* cutoff, const double* zpa, const double* lowCut,
                        const double* env, const std::int32_t* flags, const std::int32_t* seed,
                        const std::int32_t* iterations, std::int32_t* total, const std::int32_t* nOut,
                        double* acc) = 0;
    virtual void a2vd(const std::int32_t* n, const double* dt, const double* acc, double* vel, double* disp) = 0;
    virtual void info(const std::int32_t* nT, const double* damp, const double* fT, const double* tT,
                      const double* cT, const std::int32_t* nOut, const double* dt, const double* acc,
                      std::intptr_t* pInfo) = 0;
    virtual void getScale(std::int32_t* mode, double* v) = 0;
    virtual void setScale(const std::int32_t* mode, double* v, const std::int32_t* nA, const double* damp,
                          const double* fA, const double* vA, const std::int32_t* interp, ASY_ERROR** err) = 0;
    virtual void newSeed(std::int32_t* seed) = 0;
    virtual void version(std::int32_t* ver) = 0;
    virtual void clear() = 0;
};

// The process-wide object that forwards every call to libaccsyn.
GenerationLibrary& accsynLibrary();
