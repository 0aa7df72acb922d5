#pragma once
// What the document asks of the main frame. The frame implements it in the application layer;
// the document holds a pointer (pMainFrame) that stays null until the frame exists, and every
// call site checks it, so the document works without a window (start-up, tests).
#include "commands/command_ids.h"

#include <QString>

class MainFrameLink {
public:
    virtual ~MainFrameLink() = default;

    // Handles one of the mailbox commands (cmd::kAllUpdate .. cmd::kDisableRollback)
    // synchronously: when it returns, the frame has read strMessage.
    virtual void onDocumentCommand(int nCommandId, const QString& strMessage) = 0;

    // While set, the frame ignores "All update" (the document is being torn down and rebuilt).
    virtual void setBusy(bool bBusy) = 0;
    // Fits the axes of the current display mode to the curves on show, with the view's
    // plotted quantity and the frame's fit switches (CTremorDoc::autoScale does the fitting).
    virtual void autoScale(bool bKeepRanges) = 0;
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
