/*
 * Computes response-spectrum ordinates of a float accelerogram along one of two paths. A profile
 * naming a routine of the oscillator library goes to oscOrdinate or COscillatorBank on samples
 * widened to double. A profile of algorithm 0 goes to sdofPeakResponse. usesLibrary is the one
 * test behind every public function, so the warning appears exactly when the fallback runs.
 * spectralOrdinates spreads requests over threads on either path, and each result lands in its own
 * slot.
 */
#include "ops/spectral_ordinates.h"

#include "core/string_resources.h"
#include "ops/op_result.h"
#include "ops/response_spectra_strings.h"
#include "ops/sdof_peak_response.h"
#include "platform/oscresp/osc_ordinate.h"
#include "platform/oscresp/oscillator_bank.h"
#include "platform/oscresp/work_team.h"

namespace {

bool usesLibrary(const CSpectrumCalcProfile& profile)
{
    return profile.algorithm() != CSpectrumCalcProfile::kUnknownAlgorithm;
}

// Gives an empty vector for a null pointer or n ≤ 0, so nothing is read through pAcc in those
// cases.
std::vector<double> widened(const float* pAcc, int n)
{
    return n > 0 && pAcc != nullptr ? std::vector<double>(pAcc, pAcc + n) : std::vector<double>();
}

} // namespace

OscOrdinateKind ordinateKind(int nAlgorithm)
{
    switch (nAlgorithm) {
    case CSpectrumCalcProfile::kAbsoluteAcceleration:
        return OscOrdinateKind::AbsoluteAcceleration;
    case CSpectrumCalcProfile::kPseudoAccelerationFreeEnd:
        return OscOrdinateKind::PseudoAccelerationFreeEnd;
    // Every other id lands here, kPseudoAcceleration included.
    default:
        return OscOrdinateKind::PseudoAcceleration;
    }
}

float spectralOrdinate(const float* pAcc, float fDt, int n, float fFreq, float fDampingFraction,
                       const CSpectrumCalcProfile& profile)
{
    if (!usesLibrary(profile))
        return sdofPeakResponse(pAcc, fDt, n, fFreq, fDampingFraction);
    // The samples are widened on every call; spectralOrdinates widens them once for all requests.
    const std::vector<double> vecAcc = widened(pAcc, n);
    return static_cast<float>(oscOrdinate(ordinateKind(profile.algorithm()), vecAcc.data(), n, fDt, fFreq,
                                          fDampingFraction, profile.stepSettings()));
}

std::vector<double> spectralOrdinates(const float* pAcc, double dDt, int n,
                                      const std::vector<COrdinateRequest>& vecRequests,
                                      const CSpectrumCalcProfile& profile, int nThreads)
{
    const int nCount = static_cast<int>(vecRequests.size());
    std::vector<double> vecResults(vecRequests.size());
    if (!usesLibrary(profile)) {
        // Any nThreads of 0 or below takes the default team size.
        const int nTeam = nThreads > 0 ? nThreads : CWorkTeam::defaultTeamSize();
        // Each index writes only its own slot, so the results come out in request order whatever
        // the team size.
        CWorkTeam::shared().run(nCount, nTeam, [&](int i) {
            const COrdinateRequest& request = vecRequests[static_cast<std::size_t>(i)];
            vecResults[static_cast<std::size_t>(i)] =
                sdofPeakResponse(pAcc, static_cast<float>(dDt), n, static_cast<float>(request.dFreq),
                                 static_cast<float>(request.dDampingFraction));
        });
        return vecResults;
    }
    const OscOrdinateKind eKind = ordinateKind(profile.algorithm());
    std::vector<COscOrdinateRequest> vecBank;
    vecBank.reserve(vecRequests.size());
    for (const COrdinateRequest& request : vecRequests)
        vecBank.push_back({eKind, request.dFreq, request.dDampingFraction});
    const std::vector<double> vecAcc = widened(pAcc, n);
    const COscillatorBank bank(vecBank, dDt, profile.stepSettings());
    bank.run(vecAcc.data(), n, vecResults.data(), nThreads);
    return vecResults;
}

void warnOfUnknownAlgorithm(OpResult& result, const CSpectrumCalcProfile& profile, std::size_t nOrdinates)
{
    if (usesLibrary(profile))
        return;
    const QString strWarning = loadString(kStrUnknownAlgorithm);
    // One identical console line per ordinate: three ordinates give three lines. The text is
    // loaded once, outside the loop.
    for (std::size_t i = 0; i < nOrdinates; ++i)
        result.addMessage(OpMessage::Target::Console, kStrUnknownAlgorithm, strWarning);
}
