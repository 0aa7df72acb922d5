/*
 * Builds baseline jobs from the picked curves and corrects them, either through a runner that can
 * be cancelled or inline. Unless the run was cancelled, it adds the resulting records to the
 * document. It also installs the command handler that opens the dialog, then refreshes and marks
 * the document modified.
 */
#include "commands/baseline_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/progress_sink.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/baseline_correction.h"

CBaselineOutcome addBaselineCorrections(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                        const CBaselineCorrectionParams& params, const BackgroundRunner& fnRun)
{
    std::vector<CBaselineJob> jobs = copyBaselineJobs(doc.pFirstRecord, vecPicked);
    // The work's own return value is dropped; the corrected data is read back out of jobs once the
    // run has ended.
    const auto fnWork = [&jobs, &params](ProgressSink& sink) { (void)runBaselineJobs(jobs, params, sink); };
    bool bFinished = true;
    if (fnRun)
        bFinished = fnRun(fnWork);
    else
        fnWork(CNullProgressSink::instance());
    CBaselineOutcome outcome;
    // A cancelled run returns before baselineCorrectionResult, so nothing is added and nAdded
    // stays 0.
    if (!bFinished) {
        outcome.bCancelled = true;
        return outcome;
    }
    OpResult result = baselineCorrectionResult(doc.pFirstRecord, jobs, params);
    outcome.nAdded = addOperationResult(doc, result);
    return outcome;
}

void registerBaselineCommands(FrameHost& frame, CTremorDoc& doc, BaselineDialogs& dialogs,
                              CDocumentCommands& docCommands)
{
    // Cancel in the dialog returns before the refresh, so the modified flag is left untouched.
    docCommands.setOperationHandler(cmd::kBaselineCorrection, [&frame, &doc, &dialogs] {
        if (!dialogs.baselineCorrection())
            return;
        (void)frame.refreshAll();
        doc.SetModifiedFlag(true);
    });
}
