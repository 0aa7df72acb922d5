/*
 * Connects the record properties commands to Qt dialogs and to the project tree. The dialogs
 * object is parented to the frame. Field edits work on a copy and are written back only on
 * acceptance, as is the link file. Without a tree the access callbacks stay empty, so the commands
 * see nothing chosen.
 */
#include "app/record_properties_commands_install.h"

#include "app/main_frame.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/accelerogram_property.h"
#include "dialogs/spectrum_property_dialog.h"
#include "ui/project_tree.h"

#include <QTreeWidgetItem>

namespace {

// The properties dialogs, as long as the frame. They open without a parent, as the frame's
// other properties windows do.
class CQtRecordPropertiesDialogs : public QObject, public RecordPropertiesDialogs {
public:
    explicit CQtRecordPropertiesDialogs(QObject* pParent) : QObject(pParent) {}

    bool spectrumProperties(SpectrumPropertyFields& fields) override
    {
        CSpectrumPropertyDialog dialog;
        // The dialog edits a copy, so the caller's fields keep their old values when the dialog is
        // cancelled.
        dialog.fields = fields;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        fields = dialog.fields;
        return true;
    }

    bool accelerogramProperties(CRecord& record, int nCurve, QString& strLinkFile, bool bHasLink) override
    {
        CAccelerogramProperty dialog(&record, nCurve);
        dialog.setLinkFile(strLinkFile, bHasLink);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Only the link file is passed back to the caller; on Cancel strLinkFile is left as it
        // was.
        strLinkFile = dialog.linkFile();
        return true;
    }
};

} // namespace

void installRecordPropertiesCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree)
{
    auto* pDialogs = new CQtRecordPropertiesDialogs(&frame);
    RecordPropertiesTree tree;
    if (pTree != nullptr) {
        tree.chosenItems = [pTree] { return pTree->commandItems(); };
        tree.clearChosen = [pTree] { pTree->clearChosenItems(); };
        // After an edit, the item's text is rebuilt from its record; a missing item or record
        // leaves the text alone. doc is captured by reference, so it must outlive the commands.
        tree.updateItemText = [pTree, &doc](const TreeItemRef& item) {
            QTreeWidgetItem* pItem = pTree->itemOf(item);
            const CRecord* pRecord = recordOfItem(doc.pFirstRecord, item);
            if (pItem != nullptr && pRecord != nullptr)
                pItem->setText(0, treeItemText(*pRecord, item.nCurve));
        };
        tree.pIcons = pTree;
    }
    registerRecordPropertiesCommands(frame, doc, *pDialogs, std::move(tree));
}
