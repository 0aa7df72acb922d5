#include "commands/spectrum_statistics_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_commands.h"
#include "commands/operation_results.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/envelope_spectrum.h"
#include "ops/record_visibility.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"

#include <algorithm>
#include <cstdint>

namespace {

// The id of the chain's last record, 0 for an empty chain: a run appends its records, so the
// chain grew exactly when its last record changed.
std::uint64_t lastRecordId(CRecord* pFirst)
{
    const CRecord* pLast = lastRecordOfChain(pFirst);
    return pLast != nullptr ? pLast->nId : 0;
}

// Whether the choices passed the option's own checks, so that they are remembered: a missing
// source is found only after that for the ranges and the prototype.
bool choicesPassed(const OpResult& result, const ChangeFrequencySetParams& params)
{
    for (const OpMessage& message : result.messages) {
        if (message.target != OpMessage::Target::MessageBox)
            continue;
        if (message.nStringId == kStrInvalidParameters || message.nStringId == kStrDampingNotSet)
            return false;
        if (message.nStringId == kStrNoPrototypeSelected)
            return params.option == FrequencySetOption::LinearRange || params.option == FrequencySetOption::UniformSet
                   || (params.option == FrequencySetOption::Prototype && params.nPrototype >= 0);
    }
    return true;
}

void rememberChoices(CFrequencySetSettings& settings, const ChangeFrequencySetParams& params)
{
    settings.nFirstListChoice = static_cast<int>(params.option);
    settings.nSecondListChoice = params.nPrototype;
    settings.fValue = params.fStep;
    settings.bLinearX = params.axes.bLinearX ? 1 : 0;
    settings.bLinearY = params.axes.bLinearY ? 1 : 0;
}

void runRepeated(FrameHost& frame, CTremorDoc& doc, RepeatedDialog& dialog)
{
    int nAccepted = -1;
    for (;;) {
        const std::uint64_t nLastBefore = lastRecordId(doc.pFirstRecord);
        // A run that made no record, cancelled or refused, ends the command whatever count the
        // dialog still holds: the shown curves did not move, so the runs after it would meet
        // the same refusal again, each generating at once. Only a run that added its record
        // moves the shown curves on: an OK after a refusal would otherwise hide one of the
        // user's own curves.
        if (!dialog.run() || lastRecordId(doc.pFirstRecord) == nLastBefore)
            break;
        doc.SetModifiedFlag(true);
        ++nAccepted;
        CRecord& made = *lastRecordOfChain(doc.pFirstRecord);
        const bool bLastRun = dialog.repeatCount() <= 1;
        if (bLastRun && made.nCurveCount > 0)
            made.pVisible[0] = 0;
        else if (!bLastRun && !frame.frameCommands().execute(cmd::kNextRecord))
            stepShownCurves(doc.pFirstRecord, true, 1);
        frame.repaintNow();
        if (bLastRun)
            break;
    }
    (void)frame.allUpdate(nAccepted == 0 ? 0 : 1);
}

} // namespace

int addCommonFrequencySpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                              const CommonFrequencySetParams& params)
{
    OpResult result = makeCommonFrequencySpectra(doc.pFirstRecord, vecPicked, params);
    return addOperationResult(doc, result);
}

int addEnvelopeSpectrum(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked)
{
    OpResult result = makeEnvelopeSpectrum(doc.pFirstRecord, vecPicked);
    return addOperationResult(doc, result);
}

FrequencySetOutcome addFrequencySetSpectrum(CTremorDoc& doc, const CurveRef& source,
                                            const ChangeFrequencySetParams& params)
{
    OpResult result = makeFrequencySetSpectrum(doc.pFirstRecord, source, params);
    FrequencySetOutcome outcome;
    outcome.bRefused = std::any_of(result.messages.begin(), result.messages.end(), [](const OpMessage& message) {
        return message.target == OpMessage::Target::MessageBox;
    });
    if (choicesPassed(result, params))
        rememberChoices(doc.freqSetSettings, params);
    outcome.nAdded = addOperationResult(doc, result);
    return outcome;
}

void registerSpectrumStatisticsCommands(FrameHost& frame, CTremorDoc& doc, SpectrumStatisticsDialogs& dialogs)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kCommonFrequencySet, [&frame, &doc, &dialogs](unsigned) {
        // The resampled records are made once, whatever the repeat count.
        if (!dialogs.commonFrequencySet(CommonSetMode::Resample)->run())
            return;
        doc.SetModifiedFlag(true);
        (void)frame.refreshAll();
    });
    owner.registerHandler(cmd::kChangeFrequencySet, [&frame, &doc, &dialogs](unsigned) {
        if (!dialogs.changeFrequencySet())
            return;
        doc.SetModifiedFlag(true);
        (void)frame.allUpdate(0);
    });
    owner.registerHandler(cmd::kEnvelope, [&frame, &doc, &dialogs](unsigned) {
        runRepeated(frame, doc, *dialogs.envelope());
    });
    const auto statistics = [&frame, &doc, &dialogs](unsigned nId) {
        CommonSetMode mode = CommonSetMode::Average;
        if (nId == cmd::kMedianPlusSigma)
            mode = CommonSetMode::MedianPlusSigma;
        else if (nId == cmd::kMedian)
            mode = CommonSetMode::Median;
        else if (nId == cmd::kMedianNSigma)
            mode = CommonSetMode::MedianPlusNSigma;
        runRepeated(frame, doc, *dialogs.commonFrequencySet(mode));
    };
    owner.registerHandlers({cmd::kAverage, cmd::kMedianPlusSigma, cmd::kMedian, cmd::kMedianNSigma}, statistics);
    const auto enabled = [&doc](unsigned, CommandState& state) { state.bEnabled = spectrumOperationsEnabled(doc); };
    for (unsigned nId : {cmd::kCommonFrequencySet, cmd::kChangeFrequencySet, cmd::kEnvelope, cmd::kAverage,
                         cmd::kMedianPlusSigma, cmd::kMedian, cmd::kMedianNSigma})
        owner.registerStateRule(nId, nId, enabled);
}
