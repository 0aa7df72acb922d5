#include "app/project_tree_install.h"

#include "app/main_frame.h"
#include "app/tree_context_menu.h"
#include "core/tremor_doc.h"
#include "io/dropped_text_import.h"
#include "io/import_context.h"
#include "ops/tree_item_commands.h"
#include "ui/capt_bar.h"
#include "ui/project_tree.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <deque>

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

    std::function<void(QMenu*)> fnPreparePageMenus;

    // Dropped texts are imported one after the other on this thread, after the drop has
    // returned: the import may ask questions, and a second drop during one of them only joins
    // the queue.
    void queueText(const QString& strText)
    {
        pendingTexts.push_back(strText);
        QTimer::singleShot(0, this, [this] { importPending(); });
    }

    void openFile(const QString& strPath)
    {
        QTimer::singleShot(0, this, [this, strPath] { doc.openProjectFile(strPath); });
    }

private:
    void importPending()
    {
        if (bImporting)
            return;
        bImporting = true;
        while (!pendingTexts.empty()) {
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

CTreeHooks* hooksOf(const CProjectTree* pTree)
{
    return pTree == nullptr ? nullptr
                            : dynamic_cast<CTreeHooks*>(pTree->findChild<QObject*>(QString::fromLatin1(kHooksName)));
}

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
    pTree->setRenamer([&doc](const TreeItemRef& item, const QString& strText) {
        return renameTreeItem(doc, item, strText);
    });
    pTree->setContextMenuHandler([guard, &frame, &doc, pHooks](const QPoint& ptGlobal, const TreeItemList& items) {
        if (guard)
            showTreeContextMenu(frame, doc, *guard, ptGlobal, items, pHooks->fnPreparePageMenus);
    });
    pTree->setDropHandlers([pHooks](const QString& strText) { pHooks->queueText(strText); },
                           [pHooks](const QString& strPath) { pHooks->openFile(strPath); });
    // The empty-project text follows the interface language.
    QObject::connect(&frame, &CMainFrame::menusRebuilt, pTree, [guard] {
        if (guard && guard->isShowingPlaceholder())
            guard->rebuild(true);
    });
    pTree->rebuild(true);
    return pTree;
}

CProjectTree* projectTreeOf(const CMainFrame& frame)
{
    CCaptBar* pBar = frame.projectTreeBar();
    return pBar == nullptr ? nullptr : qobject_cast<CProjectTree*>(pBar->content());
}

void setTreePageMenuPreparer(CMainFrame& frame, std::function<void(QMenu*)> fnPrepare)
{
    if (CTreeHooks* pHooks = hooksOf(projectTreeOf(frame)))
        pHooks->fnPreparePageMenus = std::move(fnPrepare);
}
