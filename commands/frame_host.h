#pragma once
// What the frame's command handlers ask of the main window: where they register, the pages, the
// refreshes and the repaint. The main frame implements it in the application layer; tests give
// their own, so the handlers run without a window.
class CommandOwner;
class CPageList;

class FrameHost {
public:
    virtual ~FrameHost() = default;

    // The frame's owner of commands, on which the handlers and state rules are registered.
    virtual CommandOwner& frameCommands() = 0;
    virtual CPageList& pageList() = 0;
    // "All update": the project tree rebuilt from the chain (cleared and refilled in mode 1,
    // brought up to date in mode 0), the axes fitted, pending messages passed to the Messages
    // pane, the plot repainted and the command states refreshed. False, with nothing done,
    // without a document or while the frame is busy.
    virtual bool allUpdate(unsigned nMode) = 0;
    // The refresh of everything with a full rebuild: allUpdate(1).
    bool refreshAll() { return allUpdate(1); }
    // Fits the axes of the current display mode to the curves on show, with the plotted
    // quantity and the frame's fit switches.
    virtual void autoScale(bool bKeepRanges) = 0;
    // The page just made current shown as the user sees it (MainFrameLink::showCurrentPage).
    virtual void showCurrentPage() = 0;
    // Repaints the frame and its view.
    virtual void invalidate() = 0;
    // Repaints the view at once, before the handler goes on (a step of a repeated operation).
    virtual void repaintNow() { invalidate(); }
    // Asks every owner for the states of the commands again and shows them.
    virtual void updateCommandStates() = 0;
};
