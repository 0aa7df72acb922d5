/*
 * Registers the record filter and name replacement handlers on the frame's command owner. Each
 * handler captures a shared_ptr to its remembered inputs, so the filter settings and the last
 * replacement inputs live as long as the handler. The filter only changes which curves are shown,
 * then switches icons and refits the plot. The replacement runs its dialog, which calls
 * applyNameReplacement once per Apply. When the dialog closes, the frame is refreshed and the
 * project marked modified.
 */
#include "commands/record_names_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "ops/curve_name_replacement.h"
#include "ops/record_filter.h"

#include <memory>

void applyNameReplacement(FrameHost& frame, CTremorDoc& doc, const RecordNamesTreeAccess& tree,
                          const TreeItemList& chosen, const ReplaceNamesParams& params)
{
    CurveSelection selection;
    // Only the "Selected records" scope fills the selection from the chosen curve items; every
    // other scope passes it empty.
    if (params.nScope == ReplaceNamesParams::kSelectedRecords)
        selection = curvesOfCurveItems(doc.pFirstRecord, chosen);
    replaceNames(doc.pFirstRecord, frame.pageList(), params, selection);
    if (tree.updateItemTexts)
        tree.updateItemTexts();
}

void registerRecordNamesCommands(FrameHost& frame, CTremorDoc& doc, RecordNamesDialogs& dialogs,
                                 RecordNamesTreeAccess tree)
{
    CommandOwner& owner = frame.frameCommands();
    auto pFilter = std::make_shared<RecordFilter>();
    owner.registerHandler(cmd::kFilterRecords, [&frame, &doc, &dialogs, tree, pFilter](unsigned) {
        // When the dialog does not end with Apply, the filter keeps its settings and nothing is
        // refitted.
        if (!dialogs.recordFilter(*pFilter, doc.displayMode() == CTremorDoc::kDisplayTimeSeries))
            return;
        (void)applyRecordFilter(doc.pFirstRecord, *pFilter);
        // Which curves are shown is not a change of the project; the tree keeps its items.
        if (tree.pIcons != nullptr)
            setCurveIconsFromFlags(doc.pFirstRecord, *tree.pIcons);
        frame.autoScale(false);
        frame.invalidate();
    });

    auto pMemory = std::make_shared<ReplaceNamesParams>();
    owner.registerHandler(cmd::kReplaceInNames, [&frame, &doc, &dialogs, tree, pMemory](unsigned) {
        // The chosen items are read once when the command starts, so each Apply in the dialog acts
        // on the same items. The inner lambda captures chosen and tree by reference, which holds
        // because replaceNames returns only when the dialog is closed.
        const TreeItemList chosen = tree.chosenItems ? tree.chosenItems() : TreeItemList{};
        dialogs.replaceNames(*pMemory, [&frame, &doc, &tree, &chosen](const ReplaceNamesParams& params) {
            applyNameReplacement(frame, doc, tree, chosen, params);
        });
        // The plot and the legend follow once the dialog is closed; the project counts as
        // modified whether or not a name changed.
        (void)frame.refreshAll();
        doc.SetModifiedFlag(true);
    });
}
