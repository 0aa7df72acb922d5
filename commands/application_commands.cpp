/*
 * Registers the application-wide commands, the ZPA-in-legend toggle and the default pen width
 * choice, and reports their check marks from CSettings.
 */
#include "commands/application_commands.h"

#include "commands/command_ids.h"
#include "core/settings.h"

CApplicationCommands::CApplicationCommands()
{
    registerHandler(cmd::kShowZpaInLegend, [this](unsigned) {
        CSettings& settings = CSettings::instance();
        settings.setZpaInLegend(!settings.zpaInLegend());
        // The callback is optional; when set it gets the value after the toggle.
        if (fnZpaChanged)
            fnZpaChanged(settings.zpaInLegend());
    });
    // Minimum 1 .. Maximum 5 pixels; curves made later take it, existing curves keep theirs.
    registerHandlerRange(cmd::kPenWidthMinimum, cmd::kPenWidthMaximum, [](unsigned nId) {
        // The id's offset gives the width: kPenWidthMinimum gives 1, kPenWidthMinimum + 2 gives 3.
        CSettings::instance().setDefaultPenWidth(static_cast<int>(nId - cmd::kPenWidthMinimum) + 1);
    });
}

void CApplicationCommands::updateCommandState(unsigned nId, CommandState& state) const
{
    const CSettings& settings = CSettings::instance();
    // Other ids leave state untouched; a pen-width item is checked when the same offset mapping
    // equals the current default.
    if (nId == cmd::kShowZpaInLegend)
        state.bChecked = settings.zpaInLegend();
    else if (nId >= cmd::kPenWidthMinimum && nId <= cmd::kPenWidthMaximum)
        state.bChecked = settings.defaultPenWidth() == static_cast<int>(nId - cmd::kPenWidthMinimum) + 1;
}
