/*
 * Puts valley-free and reference-modified spectra into the document through addOperationResult,
 * and registers the two handlers that open their dialogs. The valley removal is a handler on the
 * frame's owner, with its own enabled rule. The modification is an operation handler on
 * docCommands. Each refreshes everything only when its dialog returns true.
 */
#include "commands/spectrum_modification_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/document_commands.h"
#include "commands/frame_host.h"
#include "commands/operation_commands.h"
#include "commands/operation_results.h"
#include "core/curve_colors.h"
#include "core/tremor_doc.h"
#include "ops/spectrum_modification.h"
#include "ops/valley_removal.h"

int addValleyFreeSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked, const CValleyRemovalParams& params)
{
    OpResult result = makeValleyFreeSpectra(doc.pFirstRecord, vecPicked, params);
    return addOperationResult(doc, result);
}

int addModifiedSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                       const CSpectrumModificationParams& params)
{
    OpResult result = makeModifiedSpectra(doc.pFirstRecord, vecPicked, params);
    // The callback runs once per added record and moves the colour index one step further.
    return addOperationResult(doc, result, nullptr, [](CRecord&) { advanceCurveColorIndex(1); });
}

void registerSpectrumModificationCommands(FrameHost& frame, CTremorDoc& doc, SpectrumModificationDialogs& dialogs,
                                          CDocumentCommands& docCommands)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kRemoveValleys, [&frame, &doc, &dialogs](unsigned) {
        if (!dialogs.removeValleys())
            return;
        doc.SetModifiedFlag(true);
        (void)frame.refreshAll();
    });
    // The id range is a single command, kRemoveValleys to kRemoveValleys.
    owner.registerStateRule(cmd::kRemoveValleys, cmd::kRemoveValleys,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = spectrumOperationsEnabled(doc); });
    // Unlike the valley removal, this handler does not call SetModifiedFlag itself.
    docCommands.setOperationHandler(cmd::kModifySpectrum, [&frame, &dialogs] {
        if (dialogs.modifySpectrum())
            (void)frame.refreshAll();
    });
}
