/*
 * Wires the two spectrum-thinning commands to the frame and supplies the steps that compute and
 * add their results. Each handler opens its dialog through SpectrumThinningDialogs and, only when
 * the dialog reports success, marks the document modified and refreshes the frame. The two free
 * functions compute a result over the document's record chain and hand it to addOperationResult.
 * The state rules decide enabling from the document alone and never consult the dialogs.
 */
#include "commands/spectrum_thinning_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_commands.h"
#include "commands/operation_results.h"
#include "core/tremor_doc.h"
#include "ops/zero_value_correction.h"

void applyZeroValueCorrection(CTremorDoc& doc, const CZeroCorrectionParams& params)
{
    // The curves to correct are picked from the same chain the correction runs over, and the
    // return value of addOperationResult is ignored.
    OpResult result = correctZeroValues(doc.pFirstRecord, zeroValueCurves(doc.pFirstRecord), params);
    (void)addOperationResult(doc, result);
}

std::vector<CDecimationCount> addDecimatedSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecCurves,
                                                  const CSpectrumDecimationParams& params)
{
    CSpectrumDecimationResult result = decimateSpectra(doc.pFirstRecord, vecCurves, params);
    (void)addOperationResult(doc, result);
    // The counts come from the computed result itself, not from anything addOperationResult
    // reports.
    return result.counts;
}

void registerSpectrumThinningCommands(FrameHost& frame, CTremorDoc& doc, SpectrumThinningDialogs& dialogs)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kCorrectZeroSpectra, [&frame, &doc, &dialogs](unsigned) {
        if (!dialogs.zeroValueCorrection())
            return;
        // The refresh comes first, then the mark, as the command has always done it.
        (void)frame.refreshAll();
        doc.SetModifiedFlag(true);
    });
    // Whatever is plotted: an accelerogram starting at time 0 enables it on a spectra page too.
    owner.registerStateRule(cmd::kCorrectZeroSpectra, cmd::kCorrectZeroSpectra,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = chainHasZeroValues(doc.pFirstRecord); });

    owner.registerHandler(cmd::kReduceSpectrumPoints, [&frame, &doc, &dialogs](unsigned) {
        std::vector<CDecimationCount> vecCounts;
        if (!dialogs.spectrumDecimation(vecCounts))
            return;
        doc.SetModifiedFlag(true);
        // One Messages line per processed curve, in the order the dialog returned them, written
        // before the frame refresh.
        for (const CDecimationCount& count : vecCounts)
            doc.flushMessage(decimationReportLine(count));
        (void)frame.refreshAll();
    });
    owner.registerStateRule(cmd::kReduceSpectrumPoints, cmd::kReduceSpectrumPoints,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = spectrumOperationsEnabled(doc); });
}
