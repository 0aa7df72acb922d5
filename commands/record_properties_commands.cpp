/*
 * Runs the properties command for the one chosen tree item. One PropertiesContext bundles the
 * frame, document, dialogs and tree access, and a copy of it is captured by the single handler of
 * both command ids. run() finds the item's record and chooses the spectrum or accelerogram path
 * from the record's kind, not from the command id. Each path fills its dialog, writes back the
 * values accepted with OK, refreshes the item's text and marks the document modified.
 */
#include "commands/record_properties_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "ops/curve_damping.h"
#include "ops/record_properties.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace {

struct PropertiesContext {
    FrameHost& frame;
    CTremorDoc& doc;
    RecordPropertiesDialogs& dialogs;
    RecordPropertiesTree tree;

    void showItemText(const TreeItemRef& item) const
    {
        if (tree.updateItemText)
            tree.updateItemText(item);
    }

    void showDampedIcon(const TreeItemRef& item) const
    {
        if (tree.pIcons == nullptr)
            return;
        // Icon numbers 0 to 99 are replaced by their damped form; any number outside that range,
        // such as a negative one, is left as it is.
        const int nIcon = tree.pIcons->icon(item);
        if (nIcon >= 0 && nIcon <= 99)
            tree.pIcons->setIcon(item, dampedCurveIcon(nIcon));
    }

    void editSpectrum(CRecord& record, const TreeItemRef& item) const
    {
        // The units as they are now: the dialog names them, and the user may switch them later.
        const CUnits units = CSettings::instance().units;
        SpectrumPropertyFields fields;
        if (item.isFolder()) {
            fields = spectrumFolderFields(record);
        } else {
            // Kept also when the dialog is cancelled.
            fillUnsetZpa(record, item.nCurve);
            fields = spectrumCurveFields(record, item.nCurve, units);
        }
        // Cancel returns before anything is written, shown or marked modified.
        if (!dialogs.spectrumProperties(fields))
            return;
        applySpectrumFields(record, item.nCurve, fields);
        // Only a curve item whose given damping differs from -1 by at least FLT_EPSILON switches
        // its icon: 0.05 does, -1.0 does not.
        if (!item.isFolder() && fields.bDampingGiven && std::fabs(fields.fDamping + 1.0f) >= FLT_EPSILON)
            showDampedIcon(item);
        showItemText(item);
        // A folder edit changes only texts, so the plot is not repainted.
        if (!item.isFolder())
            frame.invalidate();
        doc.SetModifiedFlag(true);
    }

    void editAccelerogram(CRecord& record, const TreeItemRef& item) const
    {
        // The link text reaches the dialog, and is written back through setRecordLinkFile, only
        // for a record that has a link.
        const bool bHasLink = recordHasLink(record);
        QString strLinkFile = bHasLink ? record.strLinkFile : QString();
        if (!dialogs.accelerogramProperties(record, item.nCurve, strLinkFile, bHasLink))
            return;
        if (bHasLink)
            setRecordLinkFile(record, strLinkFile);
        showItemText(item);
        frame.invalidate();
        doc.SetModifiedFlag(true);
    }

    void run() const
    {
        const TreeItemList items = tree.chosenItems ? tree.chosenItems() : TreeItemList{};
        // No chosen item, or several, opens no dialog, but the choice is still emptied below.
        if (items.size() == 1) {
            const TreeItemRef& item = items.front();
            // A curve the record no longer has, or a record gone from the chain, finds nothing.
            if (CRecord* pRecord = recordOfItem(doc.pFirstRecord, item)) {
                if (pRecord->nKind == CRecord::kSpectra)
                    editSpectrum(*pRecord, item);
                else if (pRecord->nKind == CRecord::kAccelerograms)
                    editAccelerogram(*pRecord, item);
            }
        }
        if (tree.clearChosen)
            tree.clearChosen();
    }
};

} // namespace

void registerRecordPropertiesCommands(FrameHost& frame, CTremorDoc& doc, RecordPropertiesDialogs& dialogs,
                                      RecordPropertiesTree tree)
{
    // The tree access is moved into the context, and the handler keeps its own copy of the
    // context.
    const PropertiesContext context{frame, doc, dialogs, std::move(tree)};
    frame.frameCommands().registerHandlers({cmd::kSpectrumProperties, cmd::kAccelerogramProperties},
                                           [context](unsigned) { context.run(); });
}
