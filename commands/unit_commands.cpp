/*
 * Registers one handler and one check rule for each unit submenu, each covering its block of
 * kUnitItemsPerGroup consecutive ids, and both read the global unit tables at call time.
 */
#include "commands/unit_commands.h"

#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/settings.h"

const CUnitGroup& unitGroupOfKind(const CUnits& units, int nKind)
{
    switch (nKind) {
    case 1:
        return units.velocity();
    case 2:
        return units.displacement();
    default:
        return units.acceleration();
    }
}

void registerUnitCommands(FrameHost& frame, std::span<const UnitMenu> menus)
{
    CommandOwner& owner = frame.frameCommands();
    for (const UnitMenu& menu : menus) {
        const unsigned nLast = menu.nFirstId + kUnitItemsPerGroup - 1;
        // The lambdas capture each menu by reference into the span, so the span's elements must
        // stay alive.
        owner.registerHandlerRange(menu.nFirstId, nLast, [&frame, &menu](unsigned nId) {
            CUnits& units = CSettings::instance().units;
            // The item's offset from the first id is the unit index: with nFirstId 100, id 103
            // selects unit 3.
            const int nIndex = static_cast<int>(nId - menu.nFirstId);
            if (nIndex >= unitGroupOfKind(units, menu.nKind).count())
                return;
            units.setCurrentUnit(nIndex, menu.nKind);
            // The view draws values and axis titles in the current unit: a repaint shows the new one.
            frame.invalidate();
        });
        owner.registerStateRule(menu.nFirstId, nLast, [&menu](unsigned nId, CommandState& state) {
            state.bEnabled = true;
            // Items are always enabled; the check mark follows the group's current unit as read at
            // each state query.
            state.bChecked = static_cast<int>(nId - menu.nFirstId)
                == unitGroupOfKind(CSettings::instance().units, menu.nKind).currentIndex();
        });
    }
}
