#pragma once
// The command table of the main window as data: every command id with its flags, the menus
// (main menu 128, the project-tree menus 138 and 193, the page-tab menu 192), the six toolbars
// and the accelerator table. The texts are in res/strings/commands.tsv under ids derived from
// the command id, in both languages, so a language switch rebuilds the menus from the same data.
#include "commands/command_ids.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <vector>

// Text ids of a command in commands.tsv: the menu text ("&New\tCtrl+N") and the prompt, whose
// second part after "\n" is the toolbar tooltip.
constexpr unsigned kCommandTextBase = 1000000;
constexpr unsigned kCommandPromptBase = 2000000;
// Text id of a menu item's own text where it differs from its command's menu text.
constexpr unsigned kCommandOtherTextBase = 4000000;
// Text ids of submenu titles and of the pane captions.
constexpr unsigned kSubmenuTextBase = 3000000;
constexpr unsigned kStringProjectTree = 61204;
constexpr unsigned kStringMessages = 61205;

enum CommandFlag : unsigned {
    kCommandCheckable = 1, // shows a check mark or a pressed button when its owner says so
    kCommandInternal = 2,  // internal id (cmd::kAllUpdate .. cmd::kDisableRollback): no menu item, no action
};

struct CommandInfo
{
    unsigned nId = 0;
    unsigned uFlags = 0;
};

// Every command of the program, in id order.
const std::vector<CommandInfo>& commandTable();
const CommandInfo* findCommand(unsigned nId);

// The menu text in the given language (kLanguageRussian / kLanguageEnglish of
// core/string_resources.h); empty when the table has none.
QString commandMenuText(unsigned nId, int nLanguageId);
// The status-bar prompt (first part) and the tooltip (second part; the prompt when there is no
// second part), in the interface language.
QString commandPrompt(unsigned nId);
QString commandToolTip(unsigned nId);

struct MenuEntry
{
    enum class Kind { Command, Separator, Submenu, RecentFiles };
    Kind kind = Kind::Command;
    // Command id, or for a submenu the number of its title (text id kSubmenuTextBase + nId).
    unsigned nId = 0;
    std::vector<MenuEntry> children;
    // Present only in the Russian menu.
    bool bRussianOnly = false;
    // A text of this item other than the command's own menu text (0: the command's).
    unsigned nTextId = 0;
};

// Submenu title numbers the frame and its helpers look menus up by.
namespace submenu {
constexpr unsigned kFile = 1;
constexpr unsigned kPlotTools = 4;
constexpr unsigned kView = 6;
constexpr unsigned kUnitSystem = 23;
constexpr unsigned kUnitAccelerations = 24;
constexpr unsigned kUnitVelocities = 25;
constexpr unsigned kUnitDisplacements = 26;
constexpr unsigned kAxisLabelLanguage = 27;
constexpr unsigned kMoveToPage = 40;
constexpr unsigned kCopyToPage = 41;
} // namespace submenu

// The top-level menus of menu 128 in order ("&File" .. "&Help").
const std::vector<MenuEntry>& mainMenu();
// Project-tree context menus of spectra (138) and accelerograms (193), the page-tab menu (192).
const std::vector<MenuEntry>& treeSpectrumMenu();
const std::vector<MenuEntry>& treeAccelerogramMenu();
const std::vector<MenuEntry>& pageTabMenu();
QString submenuTitle(unsigned nTitleNumber, int nLanguageId);

struct ToolBarSpec
{
    const char* szObjectName;
    // 0 stands for a separator.
    std::vector<unsigned> buttons;
    // Button side in pixels: 39 for the four top toolbars, 32 for the left and right ones.
    int nButtonSize;
};
// Main, records (left), plot, spectrum, pages, quantity (right), in the order of creation.
const std::vector<ToolBarSpec>& toolBarSpecs();

struct Accelerator
{
    QKeySequence keys;
    unsigned nCommandId;
};
// Accelerator table 128.
const std::vector<Accelerator>& acceleratorTable();
// The keys of one command, in table order.
QList<QKeySequence> shortcutsOf(unsigned nId);
