#include "app/tree_context_menu.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ui/project_tree.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include <initializer_list>

namespace {
constexpr unsigned kStringMixedKinds = 61316;
constexpr unsigned kStringWarning = 61210;

QAction* findCommandAction(const QMenu& menu, unsigned nId)
{
    for (QAction* pAction : menu.actions())
        if (pAction->menu() == nullptr && !pAction->isSeparator() && pAction->data().toUInt() == nId)
            return pAction;
    return nullptr;
}

// The frame's actions serve every menu at once, so an item greyed for this menu alone is
// a disabled copy of the action that takes its place here.
void greyOut(QMenu& menu, std::initializer_list<unsigned> ids)
{
    for (unsigned nId : ids) {
        QAction* pShared = findCommandAction(menu, nId);
        if (pShared == nullptr)
            continue;
        auto* pGrey = new QAction(pShared->icon(), pShared->text(), &menu);
        pGrey->setData(nId);
        pGrey->setEnabled(false);
        menu.insertAction(pShared, pGrey);
        menu.removeAction(pShared);
    }
}

// The page submenu whose first item runs nFirstId.
QAction* pageSubmenuAction(const QMenu& menu, unsigned nFirstId)
{
    for (QAction* pAction : menu.actions()) {
        const QMenu* pSub = pAction->menu();
        if (pSub != nullptr && !pSub->actions().isEmpty() && pSub->actions().front()->data().toUInt() == nFirstId)
            return pAction;
    }
    return nullptr;
}
} // namespace

QMenu* buildTreeContextMenu(CMainFrame& frame, const CRecord* pFirst, TreeMenuChoice choice,
                            const TreeItemList& chosen, QWidget* pParent)
{
    if (choice == TreeMenuChoice::Mixed)
        return nullptr;
    const bool bSpectra = choice == TreeMenuChoice::Spectra;
    QMenu* pMenu = frame.createContextMenu(bSpectra ? treeSpectrumMenu() : treeAccelerogramMenu(), pParent);
    const TreeMenuGreying greying = treeMenuGreying(pFirst, chosen, choice);
    if (greying.bCopy)
        greyOut(*pMenu, {bSpectra ? cmd::kCopySpectrum : cmd::kCopyAccelerogram});
    if (greying.bProperties)
        greyOut(*pMenu, {bSpectra ? cmd::kSpectrumProperties : cmd::kAccelerogramProperties});
    if (greying.bSelectShown)
        greyOut(*pMenu, {bSpectra ? cmd::kSelectShownSpectra : cmd::kSelectShownAccelerograms});
    if (greying.bDampingAndZpa)
        greyOut(*pMenu, {cmd::kSetDamping, cmd::kModifyZpa});

    if (!frame.pageList().hasMultiplePages())
        for (unsigned nFirst : {cmd::kCopyToPageFirst, cmd::kMoveToPageFirst})
            if (QAction* pSub = pageSubmenuAction(*pMenu, nFirst))
                pMenu->removeAction(pSub);
    return pMenu;
}

void showTreeContextMenu(CMainFrame& frame, CTremorDoc& doc, CProjectTree& tree, const QPoint& ptGlobal,
                         const TreeItemList& items)
{
    const TreeMenuChoice choice = chooseTreeMenu(doc.pFirstRecord, items);
    if (choice == TreeMenuChoice::Mixed) {
        QMessageBox::warning(&frame, loadString(kStringWarning), loadString(kStringMixedKinds));
        return;
    }
    // The chosen items live as long as the menu: the command chosen runs inside exec and finds
    // them; once the menu is closed, whether a command ran or Escape or a click elsewhere
    // dismissed it, the commands of the main menu, the toolbars and the keys act on the
    // tree's selection again.
    tree.setChosenItems(items);
    QMenu* pMenu = buildTreeContextMenu(frame, doc.pFirstRecord, choice, items, &frame);
    pMenu->exec(ptGlobal);
    pMenu->deleteLater();
    tree.clearChosenItems();
    frame.updateCommandStates();
}
