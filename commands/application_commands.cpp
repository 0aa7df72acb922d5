#include "commands/application_commands.h"

#include "core/settings.h"

CApplicationCommands::CApplicationCommands()
{
    registerHandler(kCmdShowZpaInLegend, [this](unsigned) {
        CSettings& settings = CSettings::instance();
        settings.setZpaInLegend(!settings.zpaInLegend());
        if (fnZpaChanged)
            fnZpaChanged(settings.zpaInLegend());
    });
    // Minimum 1 .. Maximum 5 pixels; curves made later take it, existing curves keep theirs.
    registerHandlerRange(kCmdPenWidthMinimum, kCmdPenWidthMaximum, [](unsigned nId) {
        CSettings::instance().setDefaultPenWidth(static_cast<int>(nId - kCmdPenWidthMinimum) + 1);
    });
}

void CApplicationCommands::updateCommandState(unsigned nId, CommandState& state) const
{
    const CSettings& settings = CSettings::instance();
    if (nId == kCmdShowZpaInLegend)
        state.bChecked = settings.zpaInLegend();
    else if (nId >= kCmdPenWidthMinimum && nId <= kCmdPenWidthMaximum)
        state.bChecked = settings.defaultPenWidth() == static_cast<int>(nId - kCmdPenWidthMinimum) + 1;
}
