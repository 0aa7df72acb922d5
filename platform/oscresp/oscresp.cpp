/*
 * Implements the C entry points on top of oscOrdinate. SP_STEP packs its three settings into one
 * process-wide atomic word with a release store. Each ordinate routine loads that word with
 * acquire ordering, unpacks it into normalised settings, and passes it on with its own ordinate
 * kind.
 */
#include "platform/oscresp/oscresp.h"

#include "platform/oscresp/osc_ordinate.h"

#include <atomic>
#include <cstdint>

namespace {

// The three settings live in one lock-free word, so a reader on another thread sees either
// the old or the new triple, never a mix of the two.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

std::atomic<std::uint64_t>& settingsWord()
{
    // The word starts as the packed default settings, so calls made before any SP_STEP use pfrac
    // 20, no cap and one free period.
    static std::atomic<std::uint64_t> word{COscStepSettings{}.packed()};
    return word;
}

double ordinate(OscOrdinateKind eKind, const int* n, const double* dt, const double* acc,
                const double* f, const double* zeta)
{
    // A null pointer gives 0 before anything is dereferenced; bad values behind valid pointers are
    // left to oscOrdinate.
    if (n == nullptr || dt == nullptr || acc == nullptr || f == nullptr || zeta == nullptr)
        return 0.0;
    const COscStepSettings settings =
        COscStepSettings::unpacked(settingsWord().load(std::memory_order_acquire));
    return oscOrdinate(eKind, acc, *n, *dt, *f, *zeta, settings);
}

} // namespace

extern "C" void SP_STEP(const int* pfrac, const int* nsmax, const int* nmmax)
{
    if (pfrac == nullptr || nsmax == nullptr || nmmax == nullptr)
        return;
    // packed() normalises the raw values, so a negative nsmax is stored as 0, meaning no cap.
    const COscStepSettings settings{*pfrac, *nsmax, *nmmax};
    settingsWord().store(settings.packed(), std::memory_order_release);
}

extern "C" double SP_PSA(const int* n, const double* dt, const double* acc, const double* f,
                         const double* zeta)
{
    return ordinate(OscOrdinateKind::PseudoAcceleration, n, dt, acc, f, zeta);
}

extern "C" double SP_SA(const int* n, const double* dt, const double* acc, const double* f,
                        const double* zeta)
{
    return ordinate(OscOrdinateKind::AbsoluteAcceleration, n, dt, acc, f, zeta);
}

extern "C" double SP_PSA_Z(const int* n, const double* dt, const double* acc, const double* f,
                           const double* zeta)
{
    return ordinate(OscOrdinateKind::PseudoAccelerationFreeEnd, n, dt, acc, f, zeta);
}
