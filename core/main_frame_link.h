#pragma once
// What the document asks of the main frame. The frame implements it in the application layer;
// the document holds a pointer (pMainFrame) that stays null until the frame exists, and every
// call site checks it, so the document works without a window (start-up, tests).
#include <QString>

class MainFrameLink {
public:
    virtual ~MainFrameLink() = default;

    // Refresh of everything: the project tree, the axes fitted to the curves on show, the view
    // repainted and the console lines written before the window existed shown. nMode 0 brings
    // the tree's items up to date, 1 to 10 clear and refill it; a mode above 10 counts as 0.
    // False, and nothing done, without an active document or while busy. Every call here is
    // handled before it returns.
    virtual bool OnAllUpdate(unsigned nMode) = 0;
    // Appends the text to the Messages pane. False, and nothing shown, without an active
    // document: the caller keeps the text for the next flush.
    [[nodiscard]] virtual bool flushMessages(const QString& strText) = 0;
    // A new document (New, or a project opened): the whole Messages pane is cleared (nothing
    // without an active document) and the keyboard focus goes where the user works.
    virtual void newDocument() = 0;
    // Enables the Rollback command and shows its toolbar button, or grays and hides them.
    virtual void setRollbackAvailable(bool bAvailable) = 0;
    // While set, the frame ignores OnAllUpdate (the document is being torn down and rebuilt).
    virtual void setBusy(bool bBusy) = 0;
    // Fits the axes of the current display mode to the curves on show, with the view's
    // plotted quantity and the frame's fit switches (CTremorDoc::autoScale does the fitting).
    virtual void autoScale(bool bKeepRanges) = 0;
    // The one way into a page: every path that makes a page current (the page commands and
    // tabs, a report's walk over the pages, an open, an add, New) shows it through here, once
    // the page list has restored the page's own view (its ranges, fit switches, remembered
    // scales and zoom history). The records' ranges are measured again from their points, the
    // project tree is refilled and given the state it had on the page, and the axes the user
    // did not fix are fitted, as autoScale fits them; the view is repainted.
    virtual void showCurrentPage() = 0;
    // Back to one empty page.
    virtual void resetPages() = 0;
    virtual bool hasMultiplePages() const = 0;
    // 0 acceleration, 1 velocity, 2 displacement, as the plot-type commands do; other values
    // do nothing.
    virtual void setPlotQuantity(int nQuantity) = 0;
    virtual void setWindowTitle(const QString& strTitle) = 0;
    // Requests a repaint of the frame and its view.
    virtual void invalidate() = 0;
};
