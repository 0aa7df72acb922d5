/*
 * Builds the tree callbacks for the record commands, registers the curve export commands with
 * their dialogs, creates the record and edit commands, and wires the tree's Delete key and toggle
 * back to the record commands. Each callback holds a QPointer to the tree, so after the tree is
 * destroyed the callbacks return empty lists or do nothing.
 */
#include "app/record_commands_install.h"

#include "app/edit_commands.h"
#include "app/main_frame.h"
#include "app/qt_accel_export_questions.h"
#include "app/system_clipboard.h"
#include "commands/curve_export_commands.h"
#include "commands/record_commands.h"
#include "ui/project_tree.h"

#include <QGuiApplication>
#include <QPointer>

CEditCommands* installRecordCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree& tree, UserQuestions& questions)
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
    access.chosenItems = [guard] { return guard ? guard->commandItems() : TreeItemList{}; };
    access.setChosenItems = [guard](const TreeItemList& items) {
        if (guard)
            guard->setChosenItems(items);
    };
    access.isFolderExpanded = [guard](std::uint64_t nRecordId) {
        // A folder counts as expanded only while the tree exists and has an item for that record's
        // folder.
        const QTreeWidgetItem* pItem = guard ? guard->itemOf(TreeItemRef::folder(nRecordId)) : nullptr;
        return pItem != nullptr && pItem->isExpanded();
    };
    access.pIcons = &tree;
    registerCurveExportCommands(frame, doc, access, *new CQtAccelExportQuestions(&frame));

    // One clipboard wrapper, shared by every call and kept until the program exits.
    static CSystemClipboard systemClipboard;
    // Parented to the frame, which deletes it; the tree's remover and toggler capture this raw
    // pointer.
    auto* pRecords = new CRecordCommands(frame, doc, std::move(access), questions, systemClipboard, &frame);
    // The key state at this moment: Ctrl+Shift+Page Up/Down reach Next and Previous with Shift held.
    pRecords->setShiftSource([] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); });
    tree.setRemover([pRecords](const TreeItemList& items) { pRecords->removeItems(items); });
    tree.setVisibilityToggler([pRecords](const TreeItemRef& item) { return pRecords->toggleCurve(item); });
    return new CEditCommands(frame, doc, *pRecords, &tree);
}
