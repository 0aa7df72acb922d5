#include "app/record_commands_install.h"

#include "app/record_commands.h"
#include "ui/project_tree.h"

#include <QPointer>

CRecordCommands* installRecordCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree& tree)
{
    QPointer<CProjectTree> guard(&tree);
    RecordTreeAccess access;
    access.selectedItems = [guard] { return guard ? guard->selectedItemRefs() : TreeItemList{}; };
    access.selectItems = [guard](const TreeItemList& items) {
        if (guard)
            guard->selectItems(items);
    };
    access.clearSelection = [guard] {
        if (guard)
            guard->clearSelection();
    };
    access.chosenItems = [guard] { return guard ? guard->chosenItems() : TreeItemList{}; };
    access.setChosenItems = [guard](const TreeItemList& items) {
        if (guard)
            guard->setChosenItems(items);
    };
    access.isFolderExpanded = [guard](std::uint64_t nRecordId) {
        const QTreeWidgetItem* pItem = guard ? guard->itemOf(TreeItemRef::folder(nRecordId)) : nullptr;
        return pItem != nullptr && pItem->isExpanded();
    };
    access.pIcons = &tree;
    access.pTreeWidget = &tree;

    auto* pCommands = new CRecordCommands(frame, doc, std::move(access));
    tree.setRemover([pCommands](const TreeItemList& items) { pCommands->removeItems(items); });
    tree.setVisibilityToggler([pCommands](const TreeItemRef& item) { return pCommands->toggleCurve(item); });
    return pCommands;
}
