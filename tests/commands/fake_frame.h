#pragma once
// The main window as the frame's command handlers see it, without a window: its command owner,
// its pages and counts of the refreshes asked of it.
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/page_list.h"

#include <vector>

namespace commandtest {

class FakeFrame : public FrameHost {
public:
    CommandOwner& frameCommands() override { return owner; }
    CPageList& pageList() override { return pages; }
    bool allUpdate(unsigned nMode) override
    {
        ++nRefreshes;
        vecRefreshModes.push_back(nMode);
        return true;
    }
    void repaintNow() override { ++nImmediateRepaints; }
    void autoScale(bool) override { ++nAutoScales; }
    // A page shown is refreshed in full, as the frame refreshes it.
    void showCurrentPage() override { (void)allUpdate(1); }
    void invalidate() override { ++nRepaints; }
    void updateCommandStates() override { ++nStateUpdates; }

    // Runs a command as the frame's owner would; false when it has no handler.
    bool run(unsigned nId) { return owner.execute(nId); }
    CommandState state(unsigned nId) const { return owner.stateOf(nId); }

    CommandOwner owner;
    CPageList pages;
    int nRefreshes = 0;
    // The mode of every allUpdate, in order.
    std::vector<unsigned> vecRefreshModes;
    int nImmediateRepaints = 0;
    int nAutoScales = 0;
    int nRepaints = 0;
    int nStateUpdates = 0;
};

} // namespace commandtest
