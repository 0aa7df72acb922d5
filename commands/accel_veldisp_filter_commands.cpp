/*
 * Adds integrated velocity/displacement series and filtered accelerograms to the document through
 * addOperationResult, and saves the filter parameters after a filtering that was not refused. The
 * two menu handlers share one finishing step that refreshes the frame and marks the document
 * modified after "Apply".
 */
#include "commands/accel_veldisp_filter_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/curve_colors.h"
#include "core/tremor_doc.h"
#include "ops/accel_filter.h"
#include "ops/accel_integration.h"
#include "platform/profile_store.h"

int addVelocityDisplacementSeries(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                  const CVelocityDisplacementParams& params)
{
    // Unlike thinning, this runs on an empty pick too, stepping the index by zero.
    advanceCurveColorIndex(static_cast<int>(vecPicked.size()));
    OpResult result = integrateAccelerograms(doc.pFirstRecord, vecPicked, params);
    return addOperationResult(doc, result);
}

CAccelFilterOutcome addFilteredAccelerograms(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                             const CAccelFilterParams& params, UserQuestions* pQuestions)
{
    CAccelFilterResult result = filterAccelerograms(doc.pFirstRecord, vecPicked, params);
    CAccelFilterOutcome outcome;
    outcome.bRefused = result.bRefused;
    // pQuestions is passed on so that a refusal's message box goes through the caller's questions
    // when given.
    outcome.nAdded = addOperationResult(doc, result, pQuestions);
    // Written only when not refused and an application profile store exists, so a refused
    // parameter set is never written.
    if (!outcome.bRefused && CProfileStore::application() != nullptr)
        writeAccelFilterProfile(*CProfileStore::application(), params);
    return outcome;
}

void registerAccelVelDispFilterCommands(FrameHost& frame, CTremorDoc& doc, AccelVelDispFilterDialogs& dialogs,
                                        CDocumentCommands& docCommands)
{
    // Copied by value into both handlers; it holds references to frame and doc, which must outlive
    // the commands.
    const auto finish = [&frame, &doc] {
        (void)frame.refreshAll();
        doc.SetModifiedFlag(true);
    };
    docCommands.setOperationHandler(cmd::kVelocityDisplacement, [&dialogs, finish] {
        if (dialogs.velocityDisplacement())
            finish();
    });
    docCommands.setOperationHandler(cmd::kSpectralFiltering, [&dialogs, finish] {
        if (dialogs.spectralFiltering())
            finish();
    });
}
