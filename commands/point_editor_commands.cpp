/*
 * Sets up the point editor command. The handler opens the editor on the first curve item of the
 * tree selection that belongs to the chain, then recomputes that record's ranges and rescales the
 * axes. The state rule enables the command when the chain holds a record and exactly one item is
 * selected. Both share one selection lambda, which keeps its own copy of sources.
 */
#include "commands/point_editor_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/record.h"
#include "core/tremor_doc.h"

bool pointEditingEnabled(const CTremorDoc& doc, const TreeItemList& selected)
{
    return doc.pFirstRecord != nullptr && selected.size() == 1;
}

CurveRef curveToEdit(const CRecord* pFirst, const TreeItemList& selected)
{
    for (const TreeItemRef& item : selected) {
        if (item.isNull() || item.isFolder())
            continue;
        if (recordOfItem(pFirst, item) != nullptr)
            return CurveRef{item.nRecordId, item.nCurve};
    }
    return CurveRef{};
}

void registerPointEditorCommands(FrameHost& frame, CTremorDoc& doc, PointEditorDialogs& dialogs,
                                 PointEditorSources sources)
{
    CommandOwner& owner = frame.frameCommands();
    // When no selectedItems function is set, the list is empty, so the command is disabled and the
    // handler finds no curve.
    auto selected = [sources] { return sources.selectedItems ? sources.selectedItems() : TreeItemList{}; };
    owner.registerHandler(cmd::kEditPoints, [&frame, &doc, &dialogs, selected](unsigned) {
        const CurveRef curve = curveToEdit(doc.pFirstRecord, selected());
        // The record is looked up again by id, so a curve whose record is not in the chain ends
        // the command before the editor opens.
        CRecord* pRecord = curve.isValid() ? findRecordById(doc.pFirstRecord, curve.nRecordId) : nullptr;
        if (pRecord == nullptr)
            return;
        // As after any command that changes a shown curve: the record's own ranges follow its
        // points and the axes whose switches are on fit them again; a zoom or a fixed limit
        // stays as it is.
        const auto refit = [&frame, pRecord] {
            CTremorDoc::updateRecordRanges(pRecord);
            frame.autoScale(false);
        };
        dialogs.editPoints(*pRecord, curve.nCurve, [&frame, refit] {
            refit();
            frame.repaintNow();
        });
        // This runs after the editor returns, however it ended, so the ranges follow the points
        // even when only Apply wrote them.
        refit();
        doc.SetModifiedFlag(true);
        frame.repaintNow();
    });
    owner.registerStateRule(cmd::kEditPoints, cmd::kEditPoints, [&doc, selected](unsigned, CommandState& state) {
        state.bEnabled = pointEditingEnabled(doc, selected());
    });
}
