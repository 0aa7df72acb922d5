#include "commands/record_names_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "ops/record_filter.h"

#include <memory>

void registerRecordNamesCommands(FrameHost& frame, CTremorDoc& doc, RecordNamesDialogs& dialogs,
                                 RecordNamesTreeAccess tree)
{
    CommandOwner& owner = frame.frameCommands();
    auto pFilter = std::make_shared<RecordFilter>();
    owner.registerHandler(cmd::kFilterRecords, [&frame, &doc, &dialogs, tree, pFilter](unsigned) {
        if (!dialogs.recordFilter(*pFilter, doc.displayMode() == CTremorDoc::kDisplayTimeSeries))
            return;
        (void)applyRecordFilter(doc.pFirstRecord, *pFilter);
        // Which curves are shown is not a change of the project; the tree keeps its items.
        if (tree.pIcons != nullptr)
            setCurveIconsFromFlags(doc.pFirstRecord, *tree.pIcons);
        frame.autoScale(false);
        frame.invalidate();
    });
}
