/*
 * Fits the main frame's unit menus to the loaded unit tables. The kUnitMenus table feeds both the
 * command registration and the fitting, which renames, shows or hides each existing item in place.
 * installUnitCommands fits once right away, then again after every menusRebuilt signal and every
 * opening of Plot Tools.
 */
#include "app/unit_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "commands/unit_commands.h"
#include "core/settings.h"
#include "core/string_resources.h"

#include <QAction>
#include <QMenu>

namespace {

// Each entry pairs the first command id of a quantity's items with the kind passed to
// unitGroupOfKind; item i has id nFirstId + i.
constexpr UnitMenu kUnitMenus[] = {
    {cmd::kUnitAccelFirst, 0},
    {cmd::kUnitVelocityFirst, 1},
    {cmd::kUnitDisplacementFirst, 2},
};

} // namespace

void fitUnitMenus(CMainFrame& frame)
{
    const CUnits& units = CSettings::instance().units;
    if (QMenu* pUnitSystem = frame.submenu(submenu::kUnitSystem))
        pUnitSystem->menuAction()->setVisible(units.isLoaded());
    const int nLanguage = CSettings::instance().isEnglish() ? kLanguageEnglish : kLanguageRussian;
    for (const UnitMenu& menu : kUnitMenus) {
        const CUnitGroup& group = unitGroupOfKind(units, menu.nKind);
        for (int i = 0; i < kUnitItemsPerGroup; ++i) {
            QAction* pAction = frame.action(menu.nFirstId + static_cast<unsigned>(i));
            if (pAction == nullptr)
                continue;
            // Without loaded tables every item is hidden; with a group of 3 units, items 0 to 2
            // show and the rest up to kUnitItemsPerGroup hide.
            const bool bUnit = units.isLoaded() && i < group.count();
            pAction->setVisible(bUnit);
            if (bUnit)
                pAction->setText(group.unitName(i, nLanguage));
        }
    }
}

void installUnitCommands(CMainFrame& frame)
{
    registerUnitCommands(frame, kUnitMenus);

    // The menus are built anew on a language switch, so the connection to Plot Tools is made
    // again each time; the old menu goes with its connection.
    const auto fitAndWatch = [&frame] {
        fitUnitMenus(frame);
        if (QMenu* pPlotTools = frame.submenu(submenu::kPlotTools))
            QObject::connect(pPlotTools, &QMenu::aboutToShow, &frame, [&frame] { fitUnitMenus(frame); });
    };
    QObject::connect(&frame, &CMainFrame::menusRebuilt, &frame, fitAndWatch);
    fitAndWatch();
    // Updates the command states once the unit commands exist.
    frame.updateCommandStates();
}
