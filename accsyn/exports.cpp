// The fifteen exported functions of the generator library. Each one is a thin boundary: it
// reads its arguments, calls the library's internals and keeps every exception inside the
// library (a function with an error argument reports it there, the others do nothing).
#include "accsyn/accsyn.h"

#include "accsyn/check_scale.h"
#include "accsyn/envelope.h"
#include "accsyn/generation_core.h"
#include "accsyn/messages.h"
#include "accsyn/parameter_checks.h"
#include "accsyn/random.h"
#include "accsyn/record_finishing.h"
#include "accsyn/settings_file.h"
#include "accsyn/spectrum_grid.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace {

// Copied unchanged by ASY_VERSION.
constexpr int32_t kVersion[4] = {1, 0, 0, 220208};

// Building the message can itself throw; the error record itself is then returned, with whatever
// text it still holds.
ASY_ERROR* internalFailure()
{
    try {
        return accsyn::reportMessage(accsyn::kInternalErrorCode, accsyn::MessageId::InternalFailure);
    } catch (...) {
        return accsyn::errorRecord();
    }
}

// The same fallback as internalFailure, for memory that could not be obtained; both report
// kInternalErrorCode.
ASY_ERROR* outOfMemory()
{
    try {
        return accsyn::reportMessage(accsyn::kInternalErrorCode, accsyn::MessageId::OutOfMemory);
    } catch (...) {
        return accsyn::errorRecord();
    }
}

// Runs body; memory that could not be had, or any other exception, becomes a message in *err.
template <typename Body>
void withErrorArgument(ASY_ERROR** err, Body body)
{
    // Every path assigns *err, either from body or from a handler, so no value the caller left
    // there survives.
    try {
        *err = body();
    } catch (const std::bad_alloc&) {
        *err = outOfMemory();
    } catch (...) {
        *err = internalFailure();
    }
}


// Runs body; an exception is swallowed, since the function has no way to report it.
template <typename Body>
void withoutErrorArgument(Body body)
{
    // Outputs written before the exception stay as they are; nothing is rolled back.
    try {
        body();
    } catch (...) {
    }
}

} // namespace

extern "C" {

ACCSYN_API void ASY_SET_LANG(const int32_t* lang)
{
    // Not wrapped: *lang is passed on as it is.
    accsyn::setLanguage(*lang);
}

ACCSYN_API void ASY_SET_PAR(const int32_t* nA, double* damp, double* fA, double* vA, int32_t* nT,
                            double* fmin, double* fmax, int32_t* interp, double* Td, double* env,
                            double* dt, double* cutoff, double* fftPeriod, double* zpa,
                            double* lowCut, int32_t* flags, int32_t* seed, int32_t* iterations,
                            ASY_ERROR** err)
{
    // The order matters. The settings file is read first, then the target is validated (which
    // rounds it in place), and only after both pass are the proposals computed. An error returns
    // before any output is written.
    withErrorArgument(err, [&]() -> ASY_ERROR* {
        if (ASY_ERROR* pError = accsyn::loadGeneratorSettings())
            return pError;
        const accsyn::GeneratorSettings& settings = accsyn::generatorSettings();
        if (ASY_ERROR* pError = accsyn::validateTarget(*nA, *damp, fA, vA, settings.dMaxFmax))
            return pError;
        const accsyn::ProposedParameters proposed =
            accsyn::proposeParameters(*nA, *damp, fA, vA, settings);
        *nT = proposed.nGrid;
        *fmin = proposed.dFmin;
        *fmax = proposed.dFmax;
        *interp = proposed.nInterp;
        *Td = proposed.dTd;
        // env receives as many values as proposed.envelope holds.
        std::copy(std::begin(proposed.envelope), std::end(proposed.envelope), env);
        *dt = proposed.dDt;
        *cutoff = proposed.dCutoff;
        *fftPeriod = proposed.dFftPeriod;
        *zpa = proposed.dZpa;
        *lowCut = proposed.dLowCut;
        *flags = proposed.nFlags;
        *seed = proposed.nSeed;
        *iterations = proposed.nIterations;
        return nullptr;
    });
}

ACCSYN_API void ASY_CHK_TRS(const int32_t* nA, const double* damp, const double* fA, int32_t* nT,
                            double* fmin, double* fmax, double* cutoff, double* lowCut,
                            ASY_ERROR** err)
{
    withErrorArgument(err, [&] {
        // dMaxFmax comes from the settings last loaded by ASY_SET_PAR.
        return accsyn::checkTargetSettings(*nA, *damp, fA, *nT, *fmin, *fmax, *cutoff, *lowCut,
                                           accsyn::generatorSettings().dMaxFmax);
    });
}

ACCSYN_API void ASY_SET_TRS(const int32_t* nA, const double* fA, const double* vA,
                            const int32_t* nT, const double* fmin, const double* fmax, double* fT,
                            double* tT, const int32_t* interp)
{
    withoutErrorArgument([&] {
        // Nothing is written unless the grid and the target can give finite numbers.
        if (*nT < 2 || *nT > accsyn::kMaxGridPoints || *nA < 1 || !(*fmin > 0.0 && *fmax > 0.0)
            || !std::isfinite(*fmin) || !std::isfinite(*fmax) || !accsyn::allFinite(fA, *nA)
            || !accsyn::allFinite(vA, *nA))
            return;
        const auto nGrid = static_cast<std::size_t>(*nT);
        const auto nTarget = static_cast<std::size_t>(*nA);
        // The grid is filled first because the interpolation reads fT as its positions.
        accsyn::logGrid({fT, nGrid}, *fmin, *fmax);
        accsyn::interpolateSpectrum({fA, nTarget}, {vA, nTarget}, {fT, nGrid}, {tT, nGrid},
                                    *interp);
    });
}

ACCSYN_API void ASY_CHK_ENV(double* Td, double* env, double* fftPeriod, ASY_ERROR** err)
{
    // The checks may write clamped values back into Td, env and fftPeriod.
    withErrorArgument(err, [&] { return accsyn::checkEnvelopeSettings(*Td, env, *fftPeriod); });
}

ACCSYN_API void ASY_SET_ENV(const double* Td, const double* env, const int32_t* nE, double* t,
                            double* e)
{
    withoutErrorArgument([&] {
        // The tail-taper fraction comes from the settings file.
        accsyn::sampleEnvelope(*Td, env, *nE, t, e, accsyn::generatorSettings().dTrim);
    });
}

ACCSYN_API void ASY_CHK_GEN(const int32_t* nT, const double* /*damp*/, const double* fT,
                            const double* /*tT*/, const double* Td, double* dt, double* cutoff,
                            double* fftPeriod, double* zpa, double* lowCut, const int32_t* flags,
                            int32_t* seed, int32_t* iterations, int32_t* nOut, ASY_ERROR** err)
{
    withErrorArgument(err, [&]() -> ASY_ERROR* {
        // Clamped values are written back here. A failure returns before the sizes are computed,
        // leaving nOut and the prepared buffers as they were.
        if (ASY_ERROR* pError = accsyn::checkGenerationSettings(
                *nT, fT, *Td, *dt, *cutoff, *fftPeriod, *zpa, *lowCut, *flags, *seed, *iterations))
            return pError;
        // Without the filter the sizes take the low-cut frequency as negative: no padding.
        const double dLowCut = (*flags & 2) != 0 ? *lowCut : -*lowCut;
        // For example, flags 1 with lowCut 0.2 passes -0.2.
        const std::optional<accsyn::GenerationSizes> sizes = accsyn::generationSizes(
            *nT, *Td, *dt, *fftPeriod, dLowCut, accsyn::generatorSettings());
        // Having no sizes means the record would be too long or too short; the message gives the
        // allowed sample range.
        if (!sizes)
            return accsyn::reportRecordSize(accsyn::kMinRecordSamples,
                                            accsyn::kMaxGenerationSamples);
        // Buffers for the new record are prepared only after every check has passed.
        accsyn::prepareGeneration(*sizes);
        *nOut = sizes->nOut;
        return nullptr;
    });
}

ACCSYN_API void ASY_GEN_ACC(const int32_t* nT, const double* damp, const double* fT,
                            const double* tT, double* cT, const double* dt, const double* cutoff,
                            const double* zpa, const double* lowCut, const double* env,
                            const int32_t* flags, const int32_t* seed, const int32_t* iterations,
                            int32_t* total, const int32_t* nOut, double* acc)
{
    withoutErrorArgument([&] {
        // runGeneration updates total, cT and acc itself, so its return value is not needed here.
        accsyn::GenerationRequest request;
        request.nGrid = *nT;
        request.dDamping = *damp;
        request.pGridFrequencies = fT;
        request.pGridTarget = tT;
        request.dDt = *dt;
        request.dCutoff = *cutoff;
        // Each flagged pointer is dereferenced only when its bit is set; otherwise -1 goes into
        // the request.
        request.dZpa = (*flags & 1) != 0 ? *zpa : -1.0;
        request.dLowCut = (*flags & 2) != 0 ? *lowCut : -1.0;
        request.pEnvelope = env;
        request.nSeed = *seed;
        request.nIterations = *iterations;
        request.nOut = *nOut;
        (void)accsyn::runGeneration(request, *total, cT, acc);
    });
}

ACCSYN_API void ASY_A2VD(const int32_t* n, const double* dt, const double* acc, double* vel,
                         double* disp)
{
    // Not wrapped: these count and finiteness checks are the only guard before the integration.
    if (*n < 1 || !std::isfinite(*dt) || !accsyn::allFinite(acc, *n))
        return;
    accsyn::integrateAcceleration(*n, *dt, acc, vel, disp);
}

ACCSYN_API void ASY_INFO(const int32_t* nT, const double* damp, const double* fT, const double* tT,
                         const double* cT, const int32_t* nOut, const double* dt, const double* acc,
                         intptr_t* info)
{
    withoutErrorArgument([&] { accsyn::fillInfo(*nT, *damp, fT, tT, cT, *nOut, *dt, acc, info); });
}

ACCSYN_API void ASY_GET_SCALE(int32_t* mode, double* v)
{
    accsyn::getCheckScale(*mode, v);
}

ACCSYN_API void ASY_SET_SCALE(const int32_t* mode, double* v, const int32_t* nA, const double* damp,
                              const double* fA, const double* vA, const int32_t* interp,
                              ASY_ERROR** err)
{
    *err = nullptr;
    // A mode of 0 only records the mode; any other mode has the target and v checked first.
    withErrorArgument(err, [&] {
        return accsyn::setCheckScale(*mode, v, *nA, *damp, fA, vA, *interp);
    });
}

ACCSYN_API void ASY_NEW_SEED(int32_t* seed)
{
    *seed = accsyn::drawNewSeed();
}

ACCSYN_API void ASY_VERSION(int32_t* ver)
{
    std::copy(std::begin(kVersion), std::end(kVersion), ver);
}

ACCSYN_API void ASY_CLEAR(void)
{
    // The generation buffers are released before the scale and INFO arrays; settings, language and
    // random state are not touched here.
    withoutErrorArgument([] {
        accsyn::releaseGeneration();
        accsyn::releaseCheckScale();
    });
}

} // extern "C"
