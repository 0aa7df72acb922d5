#pragma once
// The "Unit system" menu of Plot Tools: one submenu per quantity whose item i stands for unit i
// of that quantity's group. Choosing an item makes the unit current and redraws the plot; the
// current unit carries the check mark.
#include <span>

class CUnitGroup;
class CUnits;
class FrameHost;

// Each quantity's submenu offers at most this many units.
constexpr int kUnitItemsPerGroup = 6;

// One quantity's submenu: the id of its first item and the quantity (0 acceleration, 1
// velocity, 2 displacement).
struct UnitMenu
{
    unsigned nFirstId;
    int nKind;
};

// The unit group of a quantity kind; acceleration for any kind other than 1 and 2.
const CUnitGroup& unitGroupOfKind(const CUnits& units, int nKind);

// Registers the unit commands of the menus and their check rule on the frame's own commands,
// over the unit tables of CSettings::instance(). An item beyond its group's units (a menu built
// before the tables changed) does nothing. The menus must outlive the frame's commands.
void registerUnitCommands(FrameHost& frame, std::span<const UnitMenu> menus);
