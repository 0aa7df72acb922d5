#pragma once
// The application's command owner, last in the routing order. It holds the two display
// settings the application keeps (ZPA in the legend, line weight of new curves); start-up
// registers its further handlers and their state rules (language, about, recent files) into
// the same owner.
#include "commands/command_owner.h"

#include <functional>

class CApplicationCommands : public CommandOwner
{
public:
    CApplicationCommands();

    // Called after Show ZPA in legend changed the setting: redraws the views and reloads the
    // interface (the frame's UpdateGUI).
    void setZpaChangedHook(std::function<void(bool bShowZpa)> hook) { fnZpaChanged = std::move(hook); }

    void updateCommandState(unsigned nId, CommandState& state) const override;

private:
    std::function<void(bool)> fnZpaChanged;
};
