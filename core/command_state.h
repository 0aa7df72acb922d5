#pragma once
// The state of one command as the menus and toolbars show it. It lives below the command layer
// so that the document's command rules and the command owners answer in the same type.
struct CommandState
{
    bool bEnabled = true;
    bool bChecked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};
