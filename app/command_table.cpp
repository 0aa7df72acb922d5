#include "app/command_table.h"

#include "core/string_resources.h"

#include <algorithm>

namespace {

using Kind = MenuEntry::Kind;

MenuEntry item(unsigned nId) { return MenuEntry{Kind::Command, nId, {}, false}; }
MenuEntry separator() { return MenuEntry{Kind::Separator, 0, {}, false}; }
MenuEntry sub(unsigned nTitle, std::vector<MenuEntry> children)
{
    return MenuEntry{Kind::Submenu, nTitle, std::move(children), false};
}
// The scaling command reads "Scale..." outside the Spectrum menu.
MenuEntry scaleItem() { return MenuEntry{Kind::Command, 32788, {}, false, 4000000 + 32788}; }
MenuEntry russianOnly(unsigned nId) { return MenuEntry{Kind::Command, nId, {}, true}; }
std::vector<MenuEntry> items(unsigned nFirst, unsigned nLast)
{
    std::vector<MenuEntry> entries;
    for (unsigned nId = nFirst; nId <= nLast; ++nId)
        entries.push_back(item(nId));
    return entries;
}

// Commands whose owners show a check mark or a pressed button for an on state.
bool isCheckable(unsigned nId)
{
    static const unsigned checkable[] = {
        32771, 32772, 32780, 32790, 32792, 32798, 32799, 32858, 32859, 32860, 32861, 32862,
        32876, 32877, 32878, 32879, 32880, 32885, 32886, 32942, 32943, 32955, 32961, 33045,
        59392, 59393};
    if (std::find(std::begin(checkable), std::end(checkable), nId) != std::end(checkable))
        return true;
    return (nId >= cmd::kUnitAccelFirst && nId <= cmd::kUnitDisplacementLast)
        || (nId >= cmd::kAutosaveFirst && nId <= cmd::kAutosaveLast);
}

std::vector<CommandInfo> buildCommandTable()
{
    // Every id of the menus, the toolbars, the accelerators and the commands without a menu
    // item, then the mailbox ids.
    std::vector<unsigned> ids;
    const auto collect = [&ids](const auto& self, const std::vector<MenuEntry>& entries) -> void {
        for (const MenuEntry& entry : entries) {
            if (entry.kind == Kind::Command || entry.kind == Kind::RecentFiles)
                ids.push_back(entry.nId);
            else if (entry.kind == Kind::Submenu)
                self(self, entry.children);
        }
    };
    collect(collect, mainMenu());
    collect(collect, treeSpectrumMenu());
    collect(collect, treeAccelerogramMenu());
    collect(collect, pageTabMenu());
    for (const ToolBarSpec& bar : toolBarSpecs())
        for (unsigned nId : bar.buttons)
            if (nId != 0)
                ids.push_back(nId);
    for (const Accelerator& accelerator : acceleratorTable())
        ids.push_back(accelerator.nCommandId);
    for (unsigned nId : {32872u, 33012u, 32953u, 32961u, 33013u, 33045u, 33049u})
        ids.push_back(nId);
    for (unsigned nId = cmd::kAutosaveFirst; nId <= cmd::kAutosaveLast; ++nId)
        ids.push_back(nId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::vector<CommandInfo> table;
    for (unsigned nId : ids)
        table.push_back(CommandInfo{nId, isCheckable(nId) ? unsigned(kCommandCheckable) : 0u});
    for (unsigned nId = cmd::kAllUpdate; nId <= cmd::kDisableRollback; ++nId)
        table.push_back(CommandInfo{nId, kCommandInternal});
    std::sort(table.begin(), table.end(),
              [](const CommandInfo& a, const CommandInfo& b) { return a.nId < b.nId; });
    return table;
}

// The part of a prompt string after its "\n", or the whole string.
QString tipPart(const QString& strPrompt)
{
    const int nBreak = strPrompt.indexOf(u'\n');
    return nBreak < 0 ? strPrompt : strPrompt.mid(nBreak + 1);
}

} // namespace

const std::vector<CommandInfo>& commandTable()
{
    static const std::vector<CommandInfo> table = buildCommandTable();
    return table;
}

const CommandInfo* findCommand(unsigned nId)
{
    const std::vector<CommandInfo>& table = commandTable();
    const auto it = std::lower_bound(table.begin(), table.end(), nId,
                                     [](const CommandInfo& info, unsigned n) { return info.nId < n; });
    return it != table.end() && it->nId == nId ? &*it : nullptr;
}

QString commandMenuText(unsigned nId, int nLanguageId)
{
    return loadString(kCommandTextBase + nId, nLanguageId);
}

QString commandPrompt(unsigned nId)
{
    const QString strPrompt = loadString(kCommandPromptBase + nId);
    const int nBreak = strPrompt.indexOf(u'\n');
    return nBreak < 0 ? strPrompt : strPrompt.left(nBreak);
}

QString commandToolTip(unsigned nId)
{
    const QString strPrompt = loadString(kCommandPromptBase + nId);
    if (!strPrompt.isEmpty())
        return tipPart(strPrompt);
    // Without a prompt: the menu text without its access-key marks and shortcut text.
    QString strText = loadString(kCommandTextBase + nId);
    strText = strText.left(strText.indexOf(u'\t') < 0 ? strText.size() : strText.indexOf(u'\t'));
    return strText.remove(u'&');
}

QString submenuTitle(unsigned nTitleNumber, int nLanguageId)
{
    return loadString(kSubmenuTextBase + nTitleNumber, nLanguageId);
}

const std::vector<MenuEntry>& mainMenu()
{
    static const std::vector<MenuEntry> menu = {
        sub(submenu::kFile,
            {item(57600), item(32785), item(32832), item(57603), item(57604), separator(),
             sub(20, {item(32996), item(32997)}), item(32983), separator(), item(32979), separator(),
             item(33048), separator(), MenuEntry{Kind::RecentFiles, cmd::kRecentFile, {}, false},
             separator(), item(57665)}),
        sub(2, {item(57601), item(32786), russianOnly(33058), item(32892), separator(), item(32981),
                item(33015), separator(), item(32788), item(32810), item(32813), item(33052),
                item(32868), separator(), item(32793), item(32815), item(33019), item(32850),
                item(32854), item(32817), item(32857), item(32819), separator(), item(32986),
                item(33020), separator(), item(33047), item(33055)}),
        sub(3, {item(32929), item(32930), item(32931), separator(), scaleItem(), item(32932),
                item(32933), sub(21, {item(32934), item(33014)}), separator(), item(32935),
                item(32936), item(33056)}),
        // Language of Axes Labels must stay at position 15, separators counted: start-up and
        // the frame find it there.
        sub(submenu::kPlotTools,
            {item(32801), item(32780), item(32798), item(32799), separator(),
             sub(22, {item(32959), item(32968), item(32962), item(32963)}), separator(), item(33050),
             separator(), item(32789),
             sub(submenu::kUnitSystem,
                 {sub(submenu::kUnitAccelerations, items(33023, 33028)),
                  sub(submenu::kUnitVelocities, items(33029, 33034)),
                  sub(submenu::kUnitDisplacements, items(33035, 33040)), separator(), item(33041),
                  item(33042)}),
             separator(), item(32790), item(32792), separator(),
             sub(submenu::kAxisLabelLanguage, {item(32858), item(32859)}),
             sub(28, {item(32860), item(32861), item(32862), separator(), item(32942), item(32943)}),
             separator(), item(33018), sub(29, {sub(30, items(32876, 32880))})}),
        sub(5, {item(57634), item(57637), separator(),
                sub(31, {item(32821), item(32822), item(32824), item(32823), item(32888), item(32889)}),
                item(32825), sub(32, {item(32834), item(32835), item(32895)}), separator(),
                item(33016)}),
        sub(submenu::kView, {sub(33, {item(32885), item(32886)}), separator(), item(32927), item(32955),
                             separator(), item(59392), item(59393), item(32771), item(32772)}),
        sub(7, {item(33010)}),
        sub(8, {item(32873), separator(), item(57664)}),
    };
    return menu;
}

namespace {
std::vector<MenuEntry> pageTargets(unsigned nTitle, unsigned nFirst, unsigned nAll)
{
    std::vector<MenuEntry> entries = items(nFirst, nFirst + 9);
    entries.push_back(item(nAll));
    return {sub(nTitle, std::move(entries))};
}
} // namespace

const std::vector<MenuEntry>& treeSpectrumMenu()
{
    static const std::vector<MenuEntry> menu = [] {
        std::vector<MenuEntry> entries = {item(32781), item(32782), item(32920), separator(), item(32981),
                                          scaleItem(), item(32812), item(33054), separator()};
        for (auto& entry : pageTargets(submenu::kMoveToPage, 32898, 32908))
            entries.push_back(std::move(entry));
        for (auto& entry : pageTargets(submenu::kCopyToPage, 32909, 32919))
            entries.push_back(std::move(entry));
        entries.push_back(sub(34, {item(32855), item(32896), item(32869), item(32870), item(32871)}));
        entries.push_back(separator());
        entries.push_back(item(32784));
        entries.push_back(sub(35, {item(32999), item(32998)}));
        entries.push_back(item(32882));
        entries.push_back(item(32956));
        entries.push_back(item(32957));
        entries.push_back(separator());
        entries.push_back(item(32783));
        entries.push_back(item(32982));
        return entries;
    }();
    return menu;
}

const std::vector<MenuEntry>& treeAccelerogramMenu()
{
    static const std::vector<MenuEntry> menu = [] {
        std::vector<MenuEntry> entries = {item(32944), item(32945), item(32946), separator(), item(32954),
                                          scaleItem(), item(32950), item(33054), separator()};
        for (auto& entry : pageTargets(submenu::kMoveToPage, 32898, 32908))
            entries.push_back(std::move(entry));
        for (auto& entry : pageTargets(submenu::kCopyToPage, 32909, 32919))
            entries.push_back(std::move(entry));
        entries.push_back(sub(34, {item(32951), item(32952)}));
        entries.push_back(separator());
        entries.push_back(item(32784));
        entries.push_back(sub(35, {item(32999), item(32998)}));
        entries.push_back(item(32957));
        entries.push_back(separator());
        entries.push_back(item(32949));
        entries.push_back(item(32982));
        return entries;
    }();
    return menu;
}

const std::vector<MenuEntry>& pageTabMenu()
{
    static const std::vector<MenuEntry> menu = {item(32980), separator(), item(32922), item(32924)};
    return menu;
}

const std::vector<ToolBarSpec>& toolBarSpecs()
{
    static const std::vector<ToolBarSpec> specs = {
        {"MainToolBar", {57600, 0, 32785, 32832, 0, 57603, 32979, 0, 57601, 32786, 0, 57637, 0, 33048, 57664}, 39},
        {"RecordsToolBar", {32825, 0, 32822, 0, 32821, 32824, 32823, 0, 32888, 32889}, 32},
        {"PlotToolBar", {32798, 32799, 0, 32801, 32780, 32927, 33013, 0, 32790, 32792}, 39},
        {"SpectrumToolBar", {32788, 32793, 32815, 32810, 32813, 32817, 32854, 32819}, 39},
        {"PagesToolBar", {32835, 32834, 0, 33049}, 39},
        {"QuantityToolBar", {32860, 32861, 32862, 0, 32942, 32943}, 32},
    };
    return specs;
}

const std::vector<Accelerator>& acceleratorTable()
{
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), 32780},
        {QKeySequence(Qt::SHIFT | Qt::Key_A), 32815},
        {QKeySequence(Qt::SHIFT | Qt::Key_B), 32854},
        {QKeySequence(Qt::CTRL | Qt::Key_C), 57634},
        {QKeySequence(Qt::SHIFT | Qt::Key_C), 32813},
        {QKeySequence(Qt::SHIFT | Qt::Key_D), 32850},
        {QKeySequence(Qt::SHIFT | Qt::Key_E), 32793},
        {QKeySequence(Qt::CTRL | Qt::Key_F), 32822},
        {QKeySequence(Qt::CTRL | Qt::Key_H), 32957},
        {QKeySequence(Qt::SHIFT | Qt::Key_H), 32821},
        {QKeySequence(Qt::CTRL | Qt::Key_I), 57601},
        {QKeySequence(Qt::SHIFT | Qt::Key_I), 32810},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), 33042},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), 33041},
        {QKeySequence(Qt::SHIFT | Qt::Key_M), 32872},
        {QKeySequence(Qt::CTRL | Qt::Key_N), 57600},
        {QKeySequence(Qt::CTRL | Qt::Key_O), 32785},
        {QKeySequence(Qt::SHIFT | Qt::Key_P), 32817},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), 57665},
        {QKeySequence(Qt::CTRL | Qt::Key_R), 32929},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 57603},
        {QKeySequence(Qt::SHIFT | Qt::Key_S), 32788},
        {QKeySequence(Qt::SHIFT | Qt::Key_T), 32819},
        {QKeySequence(Qt::CTRL | Qt::Key_V), 57637},
        {QKeySequence(Qt::Key_Backspace), 32801},
        {QKeySequence(Qt::Key_F1), 32873},
        {QKeySequence(Qt::CTRL | Qt::Key_F6), 32834},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), 32835},
        {QKeySequence(Qt::Key_F9), 32983},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), 57634},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), 57637},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 32823},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), 32823},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 32824},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp), 32824},
        {QKeySequence(Qt::CTRL | Qt::Key_W), 33050},
    };
    return table;
}

QList<QKeySequence> shortcutsOf(unsigned nId)
{
    QList<QKeySequence> keys;
    for (const Accelerator& accelerator : acceleratorTable())
        if (accelerator.nCommandId == nId)
            keys.append(accelerator.keys);
    return keys;
}
