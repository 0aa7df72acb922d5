/*
 * Puts sinc-interpolated and thinned accelerograms into the document through addOperationResult,
 * and wires the three menu handlers that open the dialogs and refresh the frame once a dialog
 * reports records were added.
 */
#include "commands/accel_resample_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/curve_colors.h"
#include "core/tremor_doc.h"
#include "ops/accel_thinning.h"
#include "ops/sinc_interpolation.h"

int addSincInterpolations(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                          const CSincInterpolationParams& params)
{
    OpResult result = sincInterpolation(doc.pFirstRecord, vecPicked, params);
    return addOperationResult(doc, result);
}

int addThinnedAccelerograms(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                            const CAccelThinningParams& params)
{
    // With an empty pick the shared colour index does not move.
    if (!vecPicked.empty())
        advanceCurveColorIndex(static_cast<int>(vecPicked.size()));
    OpResult result = thinAccelerograms(doc.pFirstRecord, vecPicked, params);
    return addOperationResult(doc, result);
}

void registerAccelResampleCommands(FrameHost& frame, CTremorDoc& doc, AccelResampleDialogs& dialogs,
                                   CDocumentCommands& docCommands)
{
    docCommands.setOperationHandler(cmd::kFourierSpectra, [&doc, &dialogs] {
        if (doc.pFirstRecord != nullptr)
            dialogs.fourierSpectra();
    });
    docCommands.setOperationHandler(cmd::kSincInterpolation, [&frame, &doc, &dialogs] {
        // A cancelled dialog or an empty chain leaves the frame untouched; marking the document
        // modified is left to addSincInterpolations.
        if (doc.pFirstRecord == nullptr || !dialogs.sincInterpolation())
            return;
        (void)frame.refreshAll();
    });
    docCommands.setOperationHandler(cmd::kReducePoints, [&frame, &doc, &dialogs] {
        // No empty-chain test here: only the dialog's result decides whether anything is refreshed
        // and marked modified.
        if (!dialogs.thinOut())
            return;
        (void)frame.refreshAll();
        doc.SetModifiedFlag(true);
    });
}
