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
    // The refresh of everything with a full rebuild (OnAllUpdate(1)): the project tree cleared and refilled, the axes fitted,
    // the plot repainted and the command states refreshed. False, with nothing done, without a
    // document or while the frame is busy.
    virtual bool refreshAll() = 0;
    // Fits the axes of the current display mode to the curves on show, with the plotted
    // quantity and the frame's fit switches.
    virtual void autoScale(bool bKeepRanges) = 0;
    // Repaints the frame and its view.
    virtual void invalidate() = 0;
    // Asks every owner for the states of the commands again and shows them.
    virtual void updateCommandStates() = 0;
};
