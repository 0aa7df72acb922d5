/*
 * Holds the program's command layout as data. The main menu, the two project-tree context menus,
 * the page tab menu, the toolbars and the accelerators are each built once as function-local
 * statics from small entry helpers. commandTable gathers the command ids they contain, plus a few
 * commands without a menu item, the autosave intervals and the internal id range, into one list
 * sorted by id with flags, which findCommand searches by binary search. The text functions form
 * resource ids from a base offset plus a command or title number and load them through loadString.
 */
#include "app/command_table.h"

#include "core/string_resources.h"

#include <algorithm>

namespace {

using Kind = MenuEntry::Kind;

// The helpers fill MenuEntry in member order: kind, then id (or title number for a submenu), then
// children, then a flag that only russianOnly sets.
MenuEntry item(unsigned nId) { return MenuEntry{Kind::Command, nId, {}, false}; }
MenuEntry separator() { return MenuEntry{Kind::Separator, 0, {}, false}; }
MenuEntry sub(unsigned nTitle, std::vector<MenuEntry> children)
{
    return MenuEntry{Kind::Submenu, nTitle, std::move(children), false};
}
// The scaling command reads "Scale..." outside the Spectrum menu.
MenuEntry scaleItem()
{
    // The fifth member supplies another text id, kCommandOtherTextBase plus the command id,
    // instead of the command's usual menu text.
    return MenuEntry{Kind::Command, cmd::kScaling, {}, false, kCommandOtherTextBase + cmd::kScaling};
}
// So does the generation command: "Generate accelerogram..." in the project tree's menu.
MenuEntry generateItem()
{
    return MenuEntry{Kind::Command, cmd::kGenerateAccelerogram, {}, false,
                     kCommandOtherTextBase + cmd::kGenerateAccelerogram};
}
// This is used only for cmd::kSpectrumFromAccelerogramRg161 in the second main-menu submenu.
MenuEntry russianOnly(unsigned nId) { return MenuEntry{Kind::Command, nId, {}, true}; }
// The range is inclusive: items(a, a) gives one entry, and nFirst above nLast gives none.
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
        cmd::kViewMessages, cmd::kViewProjectTree, cmd::kAutoZoom, cmd::kLogScaleX, cmd::kLogScaleY, cmd::kZoomIn,
        cmd::kPan, cmd::kAxisLabelsRussian, cmd::kAxisLabelsEnglish, cmd::kPlotAcceleration, cmd::kPlotVelocity,
        cmd::kPlotDisplacement, cmd::kLanguageRussian, cmd::kLanguageEnglish, cmd::kShowActiveSpectra,
        cmd::kShowActiveTimeSeries, cmd::kShowZpaInLegend, cmd::kShowLegend, cmd::kToggleTemplate,
        cmd::kDeleteVmFilesAfterLoading, cmd::kViewToolbar, cmd::kViewStatusBar};
    // A linear search of the fixed list comes first, then the inclusive id ranges below.
    if (std::find(std::begin(checkable), std::end(checkable), nId) != std::end(checkable))
        return true;
    // The unit range runs from the first acceleration unit to the last displacement unit as one
    // span, so every id between them, velocity units included, counts as checkable.
    return (nId >= cmd::kPenWidthMinimum && nId <= cmd::kPenWidthMaximum)
        || (nId >= cmd::kUnitAccelFirst && nId <= cmd::kUnitDisplacementLast)
        || (nId >= cmd::kAutosaveFirst && nId <= cmd::kAutosaveLast);
}

std::vector<CommandInfo> buildCommandTable()
{
    // Every id of the menus, the toolbars, the accelerators and the commands without a menu
    // item, then the internal ids.
    std::vector<unsigned> ids;
    // The lambda takes itself as self because a lambda cannot name itself. The recursion descends
    // into submenus, and separators contribute nothing.
    const auto collect = [&ids](const auto& self, const std::vector<MenuEntry>& entries) -> void {
        for (const MenuEntry& entry : entries) {
            // The recent-files entry contributes its single id, cmd::kRecentFile.
            if (entry.kind == Kind::Command || entry.kind == Kind::RecentFiles)
                ids.push_back(entry.nId);
            else if (entry.kind == Kind::Submenu)
                self(self, entry.children);
        }
    };
    // The menus are walked in this order, but the order stops mattering after the sort below.
    collect(collect, mainMenu());
    collect(collect, treeSpectrumMenu());
    collect(collect, treeAccelerogramMenu());
    collect(collect, pageTabMenu());
    // A 0 among a toolbar's buttons is a gap, not a command.
    for (const ToolBarSpec& bar : toolBarSpecs())
        for (unsigned nId : bar.buttons)
            if (nId != 0)
                ids.push_back(nId);
    for (const Accelerator& accelerator : acceleratorTable())
        ids.push_back(accelerator.nCommandId);
    // These ids may have no menu item. Some of them, such as cmd::kMoveLegend and cmd::kNewPage,
    // also sit on toolbars, and the de-duplication below removes the repeats.
    for (unsigned nId : {cmd::kMedianPlusSigma, cmd::kMedian, cmd::kExportRawAccelerogram,
                         cmd::kToggleTemplate, cmd::kMoveLegend, cmd::kDeleteVmFilesAfterLoading, cmd::kNewPage})
        ids.push_back(nId);
    // The autosave interval commands appear in none of the lists above.
    for (unsigned nId = cmd::kAutosaveFirst; nId <= cmd::kAutosaveLast; ++nId)
        ids.push_back(nId);
    // std::unique only drops adjacent repeats, so the sort must come first. cmd::kCopy, for
    // instance, arrives from a menu and from two accelerators and is kept once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::vector<CommandInfo> table;
    for (unsigned nId : ids)
        table.push_back(CommandInfo{nId, isCheckable(nId) ? unsigned(kCommandCheckable) : 0u});
    // Each id from cmd::kAllUpdate to cmd::kDisableRollback inclusive gets kCommandInternal
    // instead of the checkable flag.
    for (unsigned nId = cmd::kAllUpdate; nId <= cmd::kDisableRollback; ++nId)
        table.push_back(CommandInfo{nId, kCommandInternal});
    // Re-sorting after the internal ids are appended keeps the whole table in id order, which
    // findCommand's binary search needs.
    std::sort(table.begin(), table.end(),
              [](const CommandInfo& a, const CommandInfo& b) { return a.nId < b.nId; });
    return table;
}

// The part of a prompt string after its "\n", or the whole string.
QString tipPart(const QString& strPrompt)
{
    // A prompt "Long text\nTip" gives "Tip"; without a line break the whole prompt is the tip.
    const int nBreak = strPrompt.indexOf(u'\n');
    return nBreak < 0 ? strPrompt : strPrompt.mid(nBreak + 1);
}

} // namespace

const std::vector<CommandInfo>& commandTable()
{
    // The table is built on the first call, and every later call returns the same vector.
    static const std::vector<CommandInfo> table = buildCommandTable();
    return table;
}

const CommandInfo* findCommand(unsigned nId)
{
    const std::vector<CommandInfo>& table = commandTable();
    // This is a binary search by id on the sorted table. It returns null for an id absent from it.
    const auto it = std::lower_bound(table.begin(), table.end(), nId,
                                     [](const CommandInfo& info, unsigned n) { return info.nId < n; });
    return it != table.end() && it->nId == nId ? &*it : nullptr;
}

QString commandMenuText(unsigned nId, int nLanguageId)
{
    // The resource id is kCommandTextBase plus the command id, and nLanguageId picks the language
    // of the text.
    return loadString(kCommandTextBase + nId, nLanguageId);
}

QString commandPrompt(unsigned nId)
{
    // Only the part before the line break is returned, and a string without a break is returned
    // whole.
    const QString strPrompt = loadString(kCommandPromptBase + nId);
    const int nBreak = strPrompt.indexOf(u'\n');
    return nBreak < 0 ? strPrompt : strPrompt.left(nBreak);
}

QString commandToolTip(unsigned nId)
{
    const QString strPrompt = loadString(kCommandPromptBase + nId);
    // When a prompt string exists, its part after the line break is the tip.
    if (!strPrompt.isEmpty())
        return tipPart(strPrompt);
    // Without a prompt: the menu text without its access-key marks and shortcut text.
    QString strText = loadString(kCommandTextBase + nId);
    // This cuts at the tab before the shortcut text, then drops every '&': "&Save\tCtrl+S" becomes
    // "Save".
    strText = strText.left(strText.indexOf(u'\t') < 0 ? strText.size() : strText.indexOf(u'\t'));
    return strText.remove(u'&');
}

QString submenuTitle(unsigned nTitleNumber, int nLanguageId)
{
    // Submenu titles are numbered apart from commands, as offsets from kSubmenuTextBase.
    return loadString(kSubmenuTextBase + nTitleNumber, nLanguageId);
}

const std::vector<MenuEntry>& mainMenu()
{
    // The numbers passed to sub are submenu title numbers, like the submenu constants. Counting
    // the Plot tools entries from 0 gives: kRollback 0, kAutoZoom 1, separator 2, kZoomIn 3, kPan
    // 4, separator 5, templates submenu 6, kContrastColors 7, separator 8, kAxisParameters 9, unit
    // system 10, separator 11, kLogScaleX 12, kLogScaleY 13, separator 14, axis label language 15.
    static const std::vector<MenuEntry> menu = {
        sub(submenu::kFile,
            {item(cmd::kNew), item(cmd::kOpenProject), item(cmd::kAddProject), item(cmd::kSave), item(cmd::kSaveAs),
             separator(), sub(20, {item(cmd::kLinksToAbsolute), item(cmd::kLinksToRelative)}),
             item(cmd::kReloadFromLinks), separator(), item(cmd::kCreateReport), separator(), item(cmd::kSettings),
             separator(), MenuEntry{Kind::RecentFiles, cmd::kRecentFile, {}, false}, separator(), item(cmd::kExit)}),
        sub(2, {item(cmd::kImportSpectrum), item(cmd::kSpectrumFromAccelerogram),
                russianOnly(cmd::kSpectrumFromAccelerogramRg161), item(cmd::kImportSpectraVm), separator(),
                item(cmd::kGenerateAccelerogram), item(cmd::kSynthesizeAccelerogram), separator(),
                item(cmd::kScaling), item(cmd::kChangeFrequencySet), item(cmd::kCommonFrequencySet),
                item(cmd::kModifySpectrum), item(cmd::kVelocityDisplacementSpectrum), separator(),
                item(cmd::kEnvelope), item(cmd::kAverage), item(cmd::kMedianNSigma), item(cmd::kInterpolateDamping),
                item(cmd::kFrequencyDependentDamping), item(cmd::kPeakBroadening), item(cmd::kRemoveValleys),
                item(cmd::kReduceSpectrumPoints), separator(), item(cmd::kManualInput), item(cmd::kCutoffFrequency),
                separator(), item(cmd::kCalculateSpectra), item(cmd::kFourierSpectra)}),
        sub(3, {item(cmd::kImportAccelerogram), item(cmd::kImportAccelerogramVm), item(cmd::kExportAccelerogram),
                separator(), scaleItem(), item(cmd::kVelocityDisplacement), item(cmd::kReducePoints),
                sub(21, {item(cmd::kSpectralFiltering), item(cmd::kBaselineCorrection)}), separator(),
                item(cmd::kPsdCalculation), item(cmd::kFourierTransform), item(cmd::kSincInterpolation)}),
        // Language of Axes Labels must stay at position 15, separators counted: start-up and
        // the frame find it there.
        sub(submenu::kPlotTools,
            {item(cmd::kRollback), item(cmd::kAutoZoom), separator(), item(cmd::kZoomIn), item(cmd::kPan), separator(),
             sub(22, {item(cmd::kCreateTemplate), item(cmd::kDeleteTemplates), item(cmd::kImportTemplates),
                      item(cmd::kExportTemplates)}),
             item(cmd::kContrastColors), separator(), item(cmd::kAxisParameters),
             sub(submenu::kUnitSystem,
                 {sub(submenu::kUnitAccelerations, items(cmd::kUnitAccelFirst, cmd::kUnitAccelLast)),
                  sub(submenu::kUnitVelocities, items(cmd::kUnitVelocityFirst, cmd::kUnitVelocityLast)),
                  sub(submenu::kUnitDisplacements, items(cmd::kUnitDisplacementFirst, cmd::kUnitDisplacementLast)),
                  separator(), item(cmd::kNextUnit), item(cmd::kPrevUnit)}),
             separator(), item(cmd::kLogScaleX), item(cmd::kLogScaleY), separator(),
             sub(submenu::kAxisLabelLanguage, {item(cmd::kAxisLabelsRussian), item(cmd::kAxisLabelsEnglish)}),
             sub(28, {item(cmd::kPlotAcceleration), item(cmd::kPlotVelocity), item(cmd::kPlotDisplacement), separator(),
                      item(cmd::kShowActiveSpectra), item(cmd::kShowActiveTimeSeries)}),
             separator(), item(cmd::kFonts), sub(29, {sub(30, items(cmd::kPenWidthMinimum, cmd::kPenWidthMaximum))})}),
        sub(5, {item(cmd::kCopy), item(cmd::kPaste), separator(),
                sub(31, {item(cmd::kHideAllRecords), item(cmd::kFilterRecords), item(cmd::kPreviousRecord),
                         item(cmd::kNextRecord), item(cmd::kMoveRecordsUp), item(cmd::kMoveRecordsDown)}),
                item(cmd::kMoveUpFolders),
                sub(32, {item(cmd::kNextPage), item(cmd::kPreviousPage), separator(), item(cmd::kRemovePage)}), separator(),
                item(cmd::kCorrectZeroSpectra)}),
        sub(submenu::kView,
            {sub(33, {item(cmd::kLanguageRussian), item(cmd::kLanguageEnglish)}), separator(), item(cmd::kShowLegend),
             item(cmd::kShowZpaInLegend), separator(), item(cmd::kViewToolbar), item(cmd::kViewStatusBar),
             item(cmd::kViewMessages), item(cmd::kViewProjectTree)}),
        sub(7, {item(cmd::kSeismicMargin)}),
        sub(8, {item(cmd::kShowHelp), separator(), item(cmd::kAbout)}),
    };
    return menu;
}

namespace {
// The ten page items of a Move to page / Copy to page submenu, a separator, then "All pages...".
std::vector<MenuEntry> pageTargets(unsigned nTitle, unsigned nFirst, unsigned nLast, unsigned nAll)
{
    // Builds one submenu from the inclusive range nFirst..nLast, then a separator, then the nAll
    // item.
    std::vector<MenuEntry> entries = items(nFirst, nLast);
    entries.push_back(separator());
    entries.push_back(item(nAll));
    // The submenu is returned as a one-entry vector so that the caller can move it into its list
    // like any other entry.
    return {sub(nTitle, std::move(entries))};
}

// Appends the Move to page submenu and then the Copy to page one; both tree menus place them right
// after cmd::kTakeOutOfFolder.
void appendPageTargets(std::vector<MenuEntry>& entries)
{
    for (auto& entry :
         pageTargets(submenu::kMoveToPage, cmd::kMoveToPageFirst, cmd::kMoveToPageLast, cmd::kMoveToChosenPage))
        entries.push_back(std::move(entry));
    for (auto& entry :
         pageTargets(submenu::kCopyToPage, cmd::kCopyToPageFirst, cmd::kCopyToPageLast, cmd::kCopyToChosenPage))
        entries.push_back(std::move(entry));
}
} // namespace

const std::vector<MenuEntry>& treeSpectrumMenu()
{
    // An immediately invoked lambda builds the list so that the page submenus can be appended in
    // the middle; it runs once, on the first call.
    static const std::vector<MenuEntry> menu = [] {
        std::vector<MenuEntry> entries = {
            item(cmd::kShowSpectra), item(cmd::kHideSpectra), item(cmd::kSelectShownSpectra), separator(),
            generateItem(), separator(), scaleItem(), separator(), item(cmd::kCopySpectrum),
            item(cmd::kTakeOutOfFolder)};
        appendPageTargets(entries);
        // Titles 34 and 35 recur in the accelerogram menu, but under 34 each menu lists only its
        // own export formats.
        entries.push_back(sub(34, {item(cmd::kExportKelvarDat), item(cmd::kExportVarnikM), item(cmd::kExportVarnikRs),
                                   item(cmd::kExportKorundRs), item(cmd::kExportSolvia)}));
        entries.push_back(item(cmd::kRemove));
        entries.push_back(separator());
        entries.push_back(sub(35, {item(cmd::kChosenLinksToAbsolute), item(cmd::kChosenLinksToRelative)}));
        entries.push_back(separator());
        entries.push_back(item(cmd::kSetDamping));
        entries.push_back(item(cmd::kModifyZpa));
        entries.push_back(separator());
        entries.push_back(item(cmd::kReplaceInNames));
        entries.push_back(item(cmd::kSpectrumProperties));
        entries.push_back(item(cmd::kEditPoints));
        return entries;
    }();
    return menu;
}

const std::vector<MenuEntry>& treeAccelerogramMenu()
{
    static const std::vector<MenuEntry> menu = [] {
        // Unlike the spectrum menu, this one has no generation item and no damping or ZPA items;
        // its scale item is the same.
        std::vector<MenuEntry> entries = {
            item(cmd::kShowAccelerograms), item(cmd::kHideAccelerograms), item(cmd::kSelectShownAccelerograms),
            separator(), item(cmd::kCalculateSpectrum), scaleItem(), separator(), item(cmd::kCopyAccelerogram),
            item(cmd::kTakeOutOfFolder)};
        appendPageTargets(entries);
        entries.push_back(sub(34, {item(cmd::kExportKelvarTh), item(cmd::kExportTimeAcceleration)}));
        entries.push_back(item(cmd::kRemove));
        entries.push_back(separator());
        entries.push_back(sub(35, {item(cmd::kChosenLinksToAbsolute), item(cmd::kChosenLinksToRelative)}));
        entries.push_back(separator());
        entries.push_back(item(cmd::kReplaceInNames));
        entries.push_back(item(cmd::kAccelerogramProperties));
        entries.push_back(item(cmd::kEditPoints));
        return entries;
    }();
    return menu;
}

const std::vector<MenuEntry>& pageTabMenu()
{
    // The page tab's menu holds page commands only, and none of them is on a toolbar.
    static const std::vector<MenuEntry> menu = {item(cmd::kPageProperty), separator(), item(cmd::kRenamePage),
                                                item(cmd::kDeletePage)};
    return menu;
}

const std::vector<ToolBarSpec>& toolBarSpecs()
{
    // Each spec gives a name, the buttons from left to right with 0 for a gap, and a third number.
    // Every non-zero button id here has a mark in commandIcon's table, and that table holds no
    // other ids.
    static const std::vector<ToolBarSpec> specs = {
        {"MainToolBar",
         {cmd::kNew, 0, cmd::kOpenProject, cmd::kAddProject, 0, cmd::kSave, cmd::kCreateReport, 0,
          cmd::kImportSpectrum, cmd::kSpectrumFromAccelerogram, 0, cmd::kPaste, 0, cmd::kSettings, cmd::kAbout},
         39},
        {"RecordsToolBar",
         {cmd::kMoveUpFolders, 0, cmd::kFilterRecords, 0, cmd::kHideAllRecords, cmd::kPreviousRecord,
          cmd::kNextRecord, 0, cmd::kMoveRecordsUp, cmd::kMoveRecordsDown},
         32},
        {"PlotToolBar",
         {cmd::kZoomIn, cmd::kPan, 0, cmd::kRollback, cmd::kAutoZoom, cmd::kShowLegend, cmd::kMoveLegend, 0,
          cmd::kLogScaleX, cmd::kLogScaleY},
         39},
        {"SpectrumToolBar",
         {cmd::kScaling, cmd::kEnvelope, cmd::kAverage, cmd::kChangeFrequencySet, cmd::kCommonFrequencySet,
          cmd::kPeakBroadening, cmd::kFrequencyDependentDamping, cmd::kReduceSpectrumPoints},
         39},
        {"PagesToolBar", {cmd::kPreviousPage, cmd::kNextPage, 0, cmd::kNewPage}, 39},
        {"QuantityToolBar",
         {cmd::kPlotAcceleration, cmd::kPlotVelocity, cmd::kPlotDisplacement, 0, cmd::kShowActiveSpectra,
          cmd::kShowActiveTimeSeries},
         32},
    };
    return specs;
}

const std::vector<Accelerator>& acceleratorTable()
{
    // Several commands have two or more keys: cmd::kCopy has Ctrl+C and Ctrl+Insert, cmd::kPaste
    // has Ctrl+V and Shift+Insert, and the record commands take Ctrl+PageDown or Ctrl+PageUp with
    // or without Shift.
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), cmd::kAutoZoom},
        {QKeySequence(Qt::SHIFT | Qt::Key_A), cmd::kAverage},
        {QKeySequence(Qt::SHIFT | Qt::Key_B), cmd::kFrequencyDependentDamping},
        {QKeySequence(Qt::CTRL | Qt::Key_C), cmd::kCopy},
        {QKeySequence(Qt::SHIFT | Qt::Key_C), cmd::kCommonFrequencySet},
        {QKeySequence(Qt::SHIFT | Qt::Key_D), cmd::kInterpolateDamping},
        {QKeySequence(Qt::SHIFT | Qt::Key_E), cmd::kEnvelope},
        {QKeySequence(Qt::CTRL | Qt::Key_F), cmd::kFilterRecords},
        {QKeySequence(Qt::CTRL | Qt::Key_H), cmd::kReplaceInNames},
        {QKeySequence(Qt::SHIFT | Qt::Key_H), cmd::kHideAllRecords},
        {QKeySequence(Qt::CTRL | Qt::Key_I), cmd::kImportSpectrum},
        {QKeySequence(Qt::SHIFT | Qt::Key_I), cmd::kChangeFrequencySet},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), cmd::kPrevUnit},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), cmd::kNextUnit},
        {QKeySequence(Qt::SHIFT | Qt::Key_M), cmd::kMedianPlusSigma},
        {QKeySequence(Qt::CTRL | Qt::Key_N), cmd::kNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), cmd::kOpenProject},
        {QKeySequence(Qt::SHIFT | Qt::Key_P), cmd::kPeakBroadening},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), cmd::kExit},
        {QKeySequence(Qt::CTRL | Qt::Key_R), cmd::kImportAccelerogram},
        {QKeySequence(Qt::CTRL | Qt::Key_S), cmd::kSave},
        {QKeySequence(Qt::SHIFT | Qt::Key_S), cmd::kScaling},
        {QKeySequence(Qt::SHIFT | Qt::Key_T), cmd::kReduceSpectrumPoints},
        {QKeySequence(Qt::CTRL | Qt::Key_V), cmd::kPaste},
        {QKeySequence(Qt::Key_Backspace), cmd::kRollback},
        {QKeySequence(Qt::Key_F1), cmd::kShowHelp},
        {QKeySequence(Qt::CTRL | Qt::Key_F6), cmd::kNextPage},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), cmd::kPreviousPage},
        {QKeySequence(Qt::Key_F9), cmd::kReloadFromLinks},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), cmd::kCopy},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), cmd::kPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), cmd::kNextRecord},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), cmd::kNextRecord},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), cmd::kPreviousRecord},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp), cmd::kPreviousRecord},
        {QKeySequence(Qt::CTRL | Qt::Key_W), cmd::kContrastColors},
    };
    return table;
}

QList<QKeySequence> shortcutsOf(unsigned nId)
{
    QList<QKeySequence> keys;
    // A linear scan keeps table order, so the key listed first comes first, and a command without
    // keys gets an empty list.
    for (const Accelerator& accelerator : acceleratorTable())
        if (accelerator.nCommandId == nId)
            keys.append(accelerator.keys);
    return keys;
}
