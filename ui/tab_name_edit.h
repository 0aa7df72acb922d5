#pragma once
// The in-place editor of a tab's title: a one-line field over the tab (a line break put into it
// becomes a space) that hands its text on when it is left (focus lost, Enter, Escape or Tab; Escape keeps what was typed, as it always
// has). Only one editor exists at a time: opening one closes any other first, and every change
// of the pages closes them all (destroyAll), committing the text of one that still has the
// focus.
#include <QLineEdit>

#include <functional>

class CPageTabStrip;

class CTabNameEdit : public QLineEdit {
    Q_OBJECT
public:
    // Receives the tab index and the text, once; bByKey when Enter, Escape or Tab ended the
    // edit, not a loss of the focus.
    using Commit = std::function<void(int nTab, const QString& strText, bool bByKey)>;

    // Closes every open editor, then opens one over tab nTab of pTabBar with the tab's text,
    // all of it selected, and gives it the focus. Null when the tab does not exist.
    static CTabNameEdit* create(CPageTabStrip* pTabBar, int nTab, Commit commit);
    // Closes and deletes every editor; one that has the focus commits first.
    static void destroyAll();
    // Closes every editor without handing its text on: the pages changed under it (a new
    // project, a project read), so its tab may now be another page.
    static void discardAll();
    // The open editor, or null.
    static CTabNameEdit* current();

    int tabIndex() const { return nTabIndex; }

protected:
    // Keys typed into the editor are text for the title: the main window's shortcuts do not
    // fire while it has the focus, and no key reaches the tab bar under the editor (F2 there
    // would open the editor anew).
    bool event(QEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    CTabNameEdit(CPageTabStrip* pTabBar, int nTab, Commit commit);
    void commitAndClose(bool bByKey = false);

    int nTabIndex;
    Commit fnCommit;
    bool bCommitted = false;
};
