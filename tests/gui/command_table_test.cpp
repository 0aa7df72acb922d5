/*
 * Checks the static menu, accelerator and toolbar tables and the texts drawn from them. It covers
 * the order and titles of the top-level menus in both languages, the layout of Plot Tools, menu
 * texts with access keys and tab-separated shortcut text, the accelerators, and tooltips. It also
 * checks that every command entry of the menus names a command of the command table. Only the
 * table functions are called; no window is built.
 */
#include "app/command_table.h"
#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Depth-first search that returns the first submenu, at any depth, whose nId equals nTitle, or
// nullptr when there is none.
const MenuEntry* findSubmenu(const std::vector<MenuEntry>& entries, unsigned nTitle)
{
    for (const MenuEntry& entry : entries) {
        // Command entries are neither compared nor descended, so a command whose id equals nTitle
        // is never returned.
        if (entry.kind != MenuEntry::Kind::Submenu)
            continue;
        if (entry.nId == nTitle)
            return &entry;
        if (const MenuEntry* pFound = findSubmenu(entry.children, nTitle))
            return pFound;
    }
    return nullptr;
}

TEST(CommandTable, TopLevelMenusInOrderInBothLanguages)
{
    const char* const english[] = {"&File", "&Spectrum", "&Accelerogram", "&Plot Tools",
                                   "&Edit", "&View", "P&lugins", "&Help"};
    const char* const russian[] = {"&Файл", "&Спектр", "&Акселерограмма", "&График",
                                   "&Правка", "&Вид", "П&лагины", "&Справка"};
    // The assertion stops the test before the loop can index past the eight expected titles.
    ASSERT_EQ(mainMenu().size(), 8u);
    for (std::size_t i = 0; i < mainMenu().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(submenuTitle(mainMenu()[i].nId, kLanguageEnglish), QString::fromUtf8(english[i]));
        EXPECT_EQ(submenuTitle(mainMenu()[i].nId, kLanguageRussian), QString::fromUtf8(russian[i]));
    }
    // Later tests reach Plot Tools and View by these positions.
    EXPECT_EQ(mainMenu()[3].nId, submenu::kPlotTools);
    EXPECT_EQ(mainMenu()[5].nId, submenu::kView);
}

TEST(CommandTable, LanguageOfAxisLabelsIsTheSixteenthEntryOfPlotTools)
{
    const MenuEntry& plotTools = mainMenu()[3];
    // Index 15 is the sixteenth entry, so at least sixteen children must exist before it is read.
    ASSERT_GT(plotTools.children.size(), 15u);
    EXPECT_EQ(plotTools.children[15].kind, MenuEntry::Kind::Submenu);
    EXPECT_EQ(plotTools.children[15].nId, submenu::kAxisLabelLanguage);
}

TEST(CommandTable, PlotToolsSeparatesTheViewHistoryFromZoomAndPanAndTheTemplates)
{
    const MenuEntry& plotTools = mainMenu()[3];
    struct PlotToolsRow {
        std::size_t nPosition;
        MenuEntry::Kind kind;
        unsigned nId;
    };
    // Separators split the list into groups: rollback and auto zoom, zoom and pan, a submenu with
    // contrast colours, axis settings, then the log scales.
    const PlotToolsRow rows[] = {
        {0, MenuEntry::Kind::Command, cmd::kRollback},      {1, MenuEntry::Kind::Command, cmd::kAutoZoom},
        {2, MenuEntry::Kind::Separator, 0},                 {3, MenuEntry::Kind::Command, cmd::kZoomIn},
        {4, MenuEntry::Kind::Command, cmd::kPan},           {5, MenuEntry::Kind::Separator, 0},
        {6, MenuEntry::Kind::Submenu, 22},                  {7, MenuEntry::Kind::Command, cmd::kContrastColors},
        {8, MenuEntry::Kind::Separator, 0},                 {9, MenuEntry::Kind::Command, cmd::kAxisParameters},
        {10, MenuEntry::Kind::Submenu, submenu::kUnitSystem}, {11, MenuEntry::Kind::Separator, 0},
        {12, MenuEntry::Kind::Command, cmd::kLogScaleX},    {13, MenuEntry::Kind::Command, cmd::kLogScaleY},
    };
    // The highest checked position is 13, so fourteen children must exist.
    ASSERT_GT(plotTools.children.size(), 13u);
    for (const PlotToolsRow& row : rows) {
        SCOPED_TRACE(row.nPosition);
        EXPECT_EQ(plotTools.children[row.nPosition].kind, row.kind);
        // Separators carry no id, so for them only the kind is compared.
        if (row.kind != MenuEntry::Kind::Separator) {
            EXPECT_EQ(plotTools.children[row.nPosition].nId, row.nId);
        }
    }
}

TEST(CommandTable, MenuTextsCarryAccessKeysAndShortcutTexts)
{
    struct Case {
        unsigned nId;
        const char* szEnglish;
        const char* szRussian;
    };
    // Each text holds its access key as an ampersand and its shortcut after a tab; the RG 1.61
    // command has an empty English text because it appears only in the Russian menu.
    const Case cases[] = {
        {cmd::kNew, "&New\tCtrl+N", "&Новый\tCtrl+N"},
        {cmd::kRollback, "Rollback\tBackSpace", "Вернуть предыдущий вид\tBackSpace"},
        {cmd::kRemoveValleys, "Remove “&Valleys”...", "Удалить «&провалы»..."},
        {cmd::kViewMessages, "&Messages", "&Сообщения"},
        {cmd::kSpectrumFromAccelerogramRg161, "", "Расчёт по акселерограмме (RG 1.61)..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(commandMenuText(c.nId, kLanguageEnglish), QString::fromUtf8(c.szEnglish));
        EXPECT_EQ(commandMenuText(c.nId, kLanguageRussian), QString::fromUtf8(c.szRussian));
    }
}

TEST(CommandTable, AcceleratorsMapEachKeyToOneCommand)
{
    struct Case {
        QKeySequence keys;
        unsigned nId;
    };
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), cmd::kAutoZoom},
        {QKeySequence(Qt::SHIFT | Qt::Key_A), cmd::kAverage},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), cmd::kCopy},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), cmd::kPaste},
        {QKeySequence(Qt::Key_Backspace), cmd::kRollback},
        {QKeySequence(Qt::Key_F9), cmd::kReloadFromLinks},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), cmd::kPreviousPage},
        {QKeySequence(Qt::SHIFT | Qt::Key_M), cmd::kMedianPlusSigma},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp), cmd::kPreviousRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toString().toStdString());
        // A command can have more than one shortcut, so the test asks only that the list contains
        // the key; kCopy has two.
        EXPECT_TRUE(shortcutsOf(c.nId).contains(c.keys));
    }
    // Keys are compared by their text form, so two accelerators with the same keys fail the
    // insert.
    std::set<QString> seen;
    for (const Accelerator& accelerator : acceleratorTable())
        EXPECT_TRUE(seen.insert(accelerator.keys.toString()).second) << accelerator.keys.toString().toStdString();
    // The count makes any added or removed accelerator fail.
    EXPECT_EQ(acceleratorTable().size(), 36u);
    EXPECT_EQ(shortcutsOf(cmd::kCopy).size(), 2);
}

TEST(CommandTable, ToolTipsAreTheSecondPartOfThePrompt)
{
    // The language is set first because commandToolTip and commandPrompt take none and read the
    // current language.
    setInterfaceLanguage(kLanguageEnglish);
    EXPECT_EQ(commandToolTip(cmd::kRollback), QStringLiteral("Rollback"));
    // Here the tooltip and the prompt differ, so the tooltip is not simply the status-bar text.
    EXPECT_EQ(commandPrompt(cmd::kRollback), QStringLiteral("Restore previous view"));
    // Without a prompt the menu text stands in, without access keys and shortcut text.
    EXPECT_EQ(commandToolTip(cmd::kExit), QStringLiteral("Exit"));
}

TEST(CommandTable, MenusAndToolbarsNameOnlyCommandsOfTheTable)
{
    // A lambda cannot name itself, so it receives itself as self in order to recurse into
    // submenus.
    const auto check = [](const auto& self, const std::vector<MenuEntry>& entries) -> void {
        for (const MenuEntry& entry : entries) {
            if (entry.kind == MenuEntry::Kind::Submenu)
                self(self, entry.children);
            else if (entry.kind != MenuEntry::Kind::Separator) {
                EXPECT_NE(findCommand(entry.nId), nullptr) << entry.nId;
            }
        }
    };
    check(check, mainMenu());
    check(check, treeSpectrumMenu());
    check(check, treeAccelerogramMenu());
    // Six toolbars are expected; the first has fifteen buttons.
    ASSERT_EQ(toolBarSpecs().size(), 6u);
    EXPECT_EQ(toolBarSpecs()[0].buttons.size(), 15u);
    // The unit submenu is searched at every depth, and it must hold six entries.
    EXPECT_NE(findSubmenu(mainMenu(), submenu::kUnitDisplacements), nullptr);
    EXPECT_EQ(findSubmenu(mainMenu(), submenu::kUnitDisplacements)->children.size(), 6u);
}

} // namespace
