/*
 * Builds the project tree inside the frame's tree pane and connects it to the frame, the document
 * and the page commands through callbacks. Each callback holds the tree through a QPointer and
 * does nothing once the tree is gone. CTreeHooks, a child of the tree, defers opening dropped
 * files and importing dropped text to the event loop, and imports queued texts in arrival order.
 * The page commands get the chosen items as curves plus the ids of chosen folders, together with
 * per-page hooks that save and drop the tree's state by stable page id.
 */
#include "app/project_tree_install.h"

#include "app/main_frame.h"
#include "app/tree_context_menu.h"
#include "commands/page_commands.h"
#include "commands/record_commands.h"
#include "core/tremor_doc.h"
#include "io/dropped_text_import.h"
#include "io/import_context.h"
#include "ui/capt_bar.h"
#include "ui/project_tree.h"

#include <QPointer>
#include <QTimer>

#include <deque>
#include <unordered_set>

namespace {
const char* const kHooksName = "projectTreeHooks";

// What the installed tree keeps beside the widget: the page-menu filler and the dropped texts
// waiting for their import.
class CTreeHooks : public QObject
{
public:
    CTreeHooks(CProjectTree& tree, CTremorDoc& doc, ImportQuestions& questions)
        : QObject(&tree), doc(doc), questions(questions)
    {
        setObjectName(QString::fromLatin1(kHooksName));
    }

    // Dropped texts are imported one after the other on this thread, after the drop has
    // returned: the import may ask questions, and a second drop during one of them only joins
    // the queue.
    void queueText(const QString& strText)
    {
        pendingTexts.push_back(strText);
        // Each drop schedules its own timer. While one import runs, the later timers return at
        // once through bImporting, and the running loop picks up their texts instead.
        QTimer::singleShot(0, this, [this] { importPending(); });
    }

    void openFile(const QString& strPath)
    {
        // strPath is captured by value because the caller's string may no longer exist when the
        // timer fires.
        QTimer::singleShot(0, this, [this, strPath] { doc.openProjectFile(strPath); });
    }

private:
    void importPending()
    {
        // Guards against re-entry: a question asked by the import runs an event loop, in which
        // another queued timer can fire.
        if (bImporting)
            return;
        bImporting = true;
        while (!pendingTexts.empty()) {
            // The text is copied before pop_front, which destroys the queued string.
            const QString strText = pendingTexts.front();
            pendingTexts.pop_front();
            ImportContext context{doc, questions, {}};
            (void)importDroppedText(context, strText);
        }
        bImporting = false;
    }

    CTremorDoc& doc;
    ImportQuestions& questions;
    std::deque<QString> pendingTexts;
    bool bImporting = false;
};

// One id per page, in page-list order; empty when there are no pages.
std::vector<std::uint64_t> pageIds(const CPageList& pages)
{
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < pages.count(); ++i)
        ids.push_back(pages.pageId(i));
    return ids;
}
} // namespace

CProjectTree* installProjectTree(CMainFrame& frame, CTremorDoc& doc, ImportQuestions& questions)
{
    CCaptBar* pBar = frame.projectTreeBar();
    // Without a pane there is no tree: the caller gets null, and projectTreeOf stays null as well.
    if (pBar == nullptr)
        return nullptr;
    auto* pTree = new CProjectTree(pBar);
    pTree->setDocument(&doc);
    pBar->setContent(pTree);
    auto* pHooks = new CTreeHooks(*pTree, doc, questions);

    QPointer<CProjectTree> guard(pTree);
    frame.setTreeRebuilder([guard, &frame](bool bFull) {
        if (!guard)
            return;
        // The state of a page that is gone goes with it.
        guard->retainPageStates(pageIds(frame.pageList()));
        guard->rebuild(bFull);
    });
    pTree->setRenamer([&frame, &doc](const TreeItemRef& item, const QString& strText) {
        return renameTreeItemCommand(frame, doc, item, strText);
    });
    // A rename ended by a key marks the project, also when Escape took nothing.
    pTree->setRenameKeyHandler([&doc] { doc.SetModifiedFlag(); });
    pTree->setContextMenuHandler([guard, &frame, &doc](const QPoint& ptGlobal, const TreeItemList& items) {
        if (guard)
            showTreeContextMenu(frame, doc, *guard, ptGlobal, items);
    });
    pTree->setDropHandlers([pHooks](const QString& strText) { pHooks->queueText(strText); },
                           [pHooks](const QString& strPath) { pHooks->openFile(strPath); });
    // The empty-project text follows the interface language.
    QObject::connect(&frame, &CMainFrame::menusRebuilt, pTree, [guard] {
        if (guard && guard->isShowingPlaceholder())
            guard->rebuild(true);
    });
    // The first build is full, so the tree shows the document from the start.
    pTree->rebuild(true);
    return pTree;
}

CProjectTree* projectTreeOf(const CMainFrame& frame)
{
    CCaptBar* pBar = frame.projectTreeBar();
    return pBar == nullptr ? nullptr : qobject_cast<CProjectTree*>(pBar->content());
}

void connectProjectTreeToPages(CProjectTree& tree, CPageCommands& pageCommands)
{
    QPointer<CProjectTree> guard(&tree);
    pageCommands.setSelectionSource([guard] {
        // With no tree or no document the selection is empty, so the page command has nothing to
        // move or copy.
        if (!guard || guard->document() == nullptr)
            return PageTransferSelection{};
        const TreeItemList items = guard->commandItems();
        std::unordered_set<std::uint64_t> folders;
        for (const TreeItemRef& item : items)
            if (item.isFolder())
                folders.insert(item.nRecordId);
        return transferSelectionOf(curvesOfTreeItems(guard->document()->pFirstRecord, items), folders);
    });
    pageCommands.setSelectionClearer([guard] {
        if (guard)
            guard->clearChosenItems();
    });
    PageTreeStateHooks hooks;
    hooks.save = [guard](std::uint64_t nPageId) {
        if (guard)
            guard->savePageState(nPageId);
    };
    hooks.drop = [guard](std::uint64_t nPageId) {
        if (guard)
            guard->dropPageState(nPageId);
    };
    hooks.clearSelection = [guard] {
        if (guard)
            guard->clearSelection();
    };
    pageCommands.setTreeStateHooks(std::move(hooks));
}
