#include "app/unit_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include <QAction>
#include <QMenu>

namespace {

// Each quantity's submenu offers at most this many units (six items in the menu).
constexpr int kItemsPerGroup = 6;

struct UnitMenu
{
    unsigned nFirstId;
    int nKind; // quantity kind: 0 acceleration, 1 velocity, 2 displacement
};

constexpr UnitMenu kUnitMenus[] = {
    {cmd::kUnitAccelFirst, 0},
    {cmd::kUnitVelocityFirst, 1},
    {cmd::kUnitDisplacementFirst, 2},
};

const CUnitGroup& groupOfKind(const CUnits& units, int nKind)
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

const UnitMenu* menuOfCommand(unsigned nId)
{
    for (const UnitMenu& menu : kUnitMenus)
        if (nId >= menu.nFirstId && nId < menu.nFirstId + kItemsPerGroup)
            return &menu;
    return nullptr;
}

void onUnitCommand(CMainFrame& frame, unsigned nId)
{
    const UnitMenu* pMenu = menuOfCommand(nId);
    if (pMenu == nullptr)
        return;
    CUnits& units = CSettings::instance().units;
    const int nIndex = static_cast<int>(nId - pMenu->nFirstId);
    // An item beyond the group's units (a menu built before the tables changed) does nothing.
    if (nIndex >= groupOfKind(units, pMenu->nKind).count())
        return;
    units.setCurrentUnit(nIndex, pMenu->nKind);
    // The view draws values and axis titles in the current unit: a repaint shows the new one.
    if (frame.document() != nullptr)
        frame.invalidate();
}

void unitCommandState(unsigned nId, CommandState& state)
{
    const UnitMenu* pMenu = menuOfCommand(nId);
    if (pMenu == nullptr)
        return;
    state.bEnabled = true;
    state.bChecked = static_cast<int>(nId - pMenu->nFirstId)
        == groupOfKind(CSettings::instance().units, pMenu->nKind).currentIndex();
}

} // namespace

void fitUnitMenus(CMainFrame& frame)
{
    const CUnits& units = CSettings::instance().units;
    if (QMenu* pUnitSystem = frame.submenu(submenu::kUnitSystem))
        pUnitSystem->menuAction()->setVisible(units.isLoaded());
    const int nLanguage = CSettings::instance().isEnglish() ? kLanguageEnglish : kLanguageRussian;
    for (const UnitMenu& menu : kUnitMenus) {
        const CUnitGroup& group = groupOfKind(units, menu.nKind);
        for (int i = 0; i < kItemsPerGroup; ++i) {
            QAction* pAction = frame.action(menu.nFirstId + static_cast<unsigned>(i));
            if (pAction == nullptr)
                continue;
            const bool bUnit = units.isLoaded() && i < group.count();
            pAction->setVisible(bUnit);
            if (bUnit)
                pAction->setText(group.unitName(i, nLanguage));
        }
    }
}

void installUnitCommands(CMainFrame& frame)
{
    CommandOwner& owner = frame.frameCommands();
    for (const UnitMenu& menu : kUnitMenus) {
        const unsigned nLast = menu.nFirstId + kItemsPerGroup - 1;
        owner.registerHandlerRange(menu.nFirstId, nLast, [&frame](unsigned nId) { onUnitCommand(frame, nId); });
        owner.registerStateRule(menu.nFirstId, nLast, unitCommandState);
    }

    // The menus are built anew on a language switch, so the connection to Plot Tools is made
    // again each time; the old menu goes with its connection.
    const auto fitAndWatch = [&frame] {
        fitUnitMenus(frame);
        if (QMenu* pPlotTools = frame.submenu(submenu::kPlotTools))
            QObject::connect(pPlotTools, &QMenu::aboutToShow, &frame, [&frame] { fitUnitMenus(frame); });
    };
    QObject::connect(&frame, &CMainFrame::menusRebuilt, &frame, fitAndWatch);
    fitAndWatch();
    frame.updateCommandStates();
}
