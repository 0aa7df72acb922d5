#include "ui/tab_name_edit.h"

#include "ui/editor_keys.h"
#include "ui/page_tab_strip.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {
// The one live editor; a QPointer, since the tab bar may delete it with itself.
QPointer<CTabNameEdit>& liveEditor()
{
    static QPointer<CTabNameEdit> pEditor;
    return pEditor;
}
} // namespace

CTabNameEdit::CTabNameEdit(CPageTabStrip* pTabBar, int nTab, Commit commit)
    : QLineEdit(pTabBar), nTabIndex(nTab), fnCommit(std::move(commit))
{
    setObjectName(QStringLiteral("TabNameEdit"));
    setFrame(true);
    // A title is one line: a line break pasted, dropped or inserted becomes a space, as a tab
    // bar's editor of the desktop takes it. A title read with a line break is left as it is
    // until the user edits it.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& strText) {
        const QString strLine = CPageTabStrip::oneLineTitle(strText);
        if (strLine == strText)
            return;
        const auto nCursor = CPageTabStrip::oneLineTitle(strText.left(cursorPosition())).size();
        setText(strLine);
        setCursorPosition(static_cast<int>(nCursor));
    });
}

CTabNameEdit* CTabNameEdit::create(CPageTabStrip* pTabBar, int nTab, Commit commit)
{
    destroyAll();
    if (pTabBar == nullptr || nTab < 0 || nTab >= pTabBar->count())
        return nullptr;
    auto* pEditor = new CTabNameEdit(pTabBar, nTab, std::move(commit));
    pEditor->setGeometry(pTabBar->tabRect(nTab).adjusted(1, 1, -1, -1));
    pEditor->setText(pTabBar->tabText(nTab));
    pEditor->selectAll();
    pEditor->show();
    pEditor->setFocus(Qt::OtherFocusReason);
    liveEditor() = pEditor;
    return pEditor;
}

CTabNameEdit* CTabNameEdit::current()
{
    return liveEditor().data();
}

void CTabNameEdit::destroyAll()
{
    CTabNameEdit* pEditor = liveEditor().data();
    liveEditor() = nullptr;
    if (pEditor == nullptr)
        return;
    // A text being typed reaches its tab before the pages change.
    if (pEditor->hasFocus())
        pEditor->commitAndClose();
    pEditor->bCommitted = true;
    pEditor->hide();
    pEditor->deleteLater();
}

void CTabNameEdit::discardAll()
{
    CTabNameEdit* pEditor = liveEditor().data();
    liveEditor() = nullptr;
    if (pEditor == nullptr)
        return;
    pEditor->bCommitted = true;
    pEditor->hide();
    pEditor->deleteLater();
}

void CTabNameEdit::commitAndClose(bool bByKey)
{
    if (bCommitted)
        return;
    bCommitted = true;
    const Commit commit = fnCommit;
    const int nTab = nTabIndex;
    const QString strText = text();
    if (liveEditor() == this)
        liveEditor() = nullptr;
    hide();
    deleteLater();
    if (commit)
        commit(nTab, strText, bByKey);
}

bool CTabNameEdit::event(QEvent* pEvent)
{
    // Tab ends the edit as Enter does, rather than moving the focus on first.
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
            keyPressEvent(pKey);
            return true;
        }
    }
    return claimEditorKeys(pEvent) || QLineEdit::event(pEvent);
}

void CTabNameEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    commitAndClose();
}

void CTabNameEdit::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        commitAndClose(true);
        pEvent->accept();
        return;
    default:
        QLineEdit::keyPressEvent(pEvent);
        pEvent->accept();
    }
}
