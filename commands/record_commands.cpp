#include "commands/record_commands.h"

#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/op_messages.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/user_questions.h"
#include "ops/clipboard_copy.h"
#include "ops/link_conversion.h"
#include "ops/record_structure.h"
#include "ops/record_visibility.h"
#include "ops/tree_item_commands.h"

namespace {

constexpr unsigned kShowSpectra = 32781;
constexpr unsigned kShowAccelerograms = 32944;
constexpr unsigned kHideSpectra = 32782;
constexpr unsigned kHideAccelerograms = 32945;
constexpr unsigned kSelectShownSpectra = 32920;
constexpr unsigned kSelectShownAccelerograms = 32946;
constexpr unsigned kHideAllRecords = 32821;
constexpr unsigned kPreviousRecord = 32824;
constexpr unsigned kNextRecord = 32823;
constexpr unsigned kRemove = 32784;
constexpr unsigned kMoveRecordsUp = 32888;
constexpr unsigned kMoveRecordsDown = 32889;
constexpr unsigned kMoveUpFolders = 32825;
constexpr unsigned kTakeOutOfFolder = 33054;
constexpr unsigned kCopySpectrum = 32812;
constexpr unsigned kCopyAccelerogram = 32950;
constexpr unsigned kLinksToAbsolute = 32999;
constexpr unsigned kLinksToRelative = 32998;

constexpr unsigned kStrSelectSpectraToCopy = 61229;
constexpr unsigned kStrWarningCaption = 61210;

// Steps of Next and Previous record while Shift is held down.
constexpr int kShiftSteps = 3;

bool anyCurveVisible(const CRecord* pFirst)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            if (p->pVisible[static_cast<std::size_t>(c)] != 0)
                return true;
    return false;
}

} // namespace

CRecordCommands::CRecordCommands(FrameHost& frameHost, CTremorDoc& document, RecordTreeAccess access,
                                 UserQuestions& userQuestions, CurveClipboard& curveClipboard, QObject* pParent)
    : QObject(pParent)
    , frame(frameHost)
    , doc(document)
    , tree(std::move(access))
    , questions(userQuestions)
    , clipboard(curveClipboard)
{
    registerCommands();
    registerStateRules();
}

void CRecordCommands::registerCommands()
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandlers({kShowSpectra, kShowAccelerograms}, [this](unsigned) { showOrHide(true); });
    owner.registerHandlers({kHideSpectra, kHideAccelerograms}, [this](unsigned) { showOrHide(false); });
    owner.registerHandler(kSelectShownSpectra, [this](unsigned) { selectShown(CRecord::kSpectra); });
    owner.registerHandler(kSelectShownAccelerograms, [this](unsigned) { selectShown(CRecord::kAccelerograms); });
    owner.registerHandler(kHideAllRecords, [this](unsigned) { hideAll(); });
    owner.registerHandler(kNextRecord, [this](unsigned) { stepShown(true); });
    owner.registerHandler(kPreviousRecord, [this](unsigned) { stepShown(false); });
    owner.registerHandler(kRemove, [this](unsigned) { remove(); });
    owner.registerHandler(kMoveRecordsUp, [this](unsigned) { moveRecordsBy(true); });
    owner.registerHandler(kMoveRecordsDown, [this](unsigned) { moveRecordsBy(false); });
    owner.registerHandler(kMoveUpFolders, [this](unsigned) { moveFolders(); });
    owner.registerHandler(kTakeOutOfFolder, [this](unsigned) { takeOut(); });
    owner.registerHandlers({kCopySpectrum, kCopyAccelerogram}, [this](unsigned) { copyChosenCurve(); });
    owner.registerHandler(kLinksToAbsolute, [this](unsigned) { convertLinks(true); });
    owner.registerHandler(kLinksToRelative, [this](unsigned) { convertLinks(false); });
}

void CRecordCommands::registerStateRules()
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerStateRule(kMoveRecordsUp, kMoveRecordsUp, [this](unsigned, CommandState& state) {
        state.bEnabled = canMoveRecordsUp(doc.pFirstRecord, selected());
    });
    owner.registerStateRule(kMoveRecordsDown, kMoveRecordsDown, [this](unsigned, CommandState& state) {
        state.bEnabled = canMoveRecordsDown(doc.pFirstRecord, selected(), tree.isFolderExpanded);
    });
    owner.registerStateRule(kTakeOutOfFolder, kTakeOutOfFolder, [this](unsigned, CommandState& state) {
        state.bEnabled = canTakeOutOfFolder(doc.pFirstRecord, chosen());
    });
    // An empty selection leaves the state as it is (enabled).
    const auto linkRule = [this](unsigned nId, CommandState& state) {
        if (const std::optional<bool> convertible =
                chosenLinksConvertible(doc.pFirstRecord, selected(), nId == kLinksToAbsolute))
            state.bEnabled = *convertible;
    };
    owner.registerStateRule(kLinksToRelative, kLinksToAbsolute, linkRule);
    // Copy of the context menus copies one curve.
    const auto copyRule = [this](unsigned, CommandState& state) { state.bEnabled = chosen().size() <= 1; };
    owner.registerStateRule(kCopySpectrum, kCopySpectrum, copyRule);
    owner.registerStateRule(kCopyAccelerogram, kCopyAccelerogram, copyRule);
    const auto selectShownRule = [this](unsigned, CommandState& state) {
        state.bEnabled = anyCurveVisible(doc.pFirstRecord);
    };
    owner.registerStateRule(kSelectShownSpectra, kSelectShownSpectra, selectShownRule);
    owner.registerStateRule(kSelectShownAccelerograms, kSelectShownAccelerograms, selectShownRule);
}

int CRecordCommands::toggleCurve(const TreeItemRef& item)
{
    const CurveToggle toggle = toggleCurveVisibility(doc.pFirstRecord, item);
    if (toggle.pShownRecord != nullptr) {
        doc.setDisplayMode(displayModeOfRecord(*toggle.pShownRecord));
        updateCurrentUnit(*toggle.pShownRecord, doc.pFirstRecord, item.nCurve, doc.pMainFrame);
    }
    refitAndRepaint();
    return toggle.nResult;
}

void CRecordCommands::removeItems(const TreeItemList& items)
{
    if (removeChosenItems(doc.pFirstRecord, items).bRemoved)
        doc.SetModifiedFlag(true);
    setChosen({});
    rebuild();
}

void CRecordCommands::showOrHide(bool bShow)
{
    const TreeItemList items = chosen();
    if (const std::optional<int> displayMode = setChosenCurvesVisible(doc.pFirstRecord, items, bShow))
        doc.setDisplayMode(*displayMode);
    if (tree.pIcons != nullptr)
        setShownFormOfIcons(items, bShow, *tree.pIcons);
    doc.SetModifiedFlag(true);
    setChosen({});
    refitAndRepaint();
}

void CRecordCommands::selectShown(int nKind)
{
    const TreeItemList shown = selectShownCurves(doc.pFirstRecord, nKind);
    doc.SetModifiedFlag(true);
    if (tree.clearSelection)
        tree.clearSelection();
    if (tree.selectItems)
        tree.selectItems(shown);
    frame.invalidate();
}

void CRecordCommands::hideAll()
{
    hideAllCurves(doc.pFirstRecord);
    showCurveIcons();
    refitAndRepaint();
}

void CRecordCommands::stepShown(bool bForward)
{
    const bool bShift = fnShiftHeld && fnShiftHeld();
    stepShownCurves(doc.pFirstRecord, bForward, bShift ? kShiftSteps : 1);
    showCurveIcons();
    refitAndRepaint();
}

void CRecordCommands::remove()
{
    const TreeItemList items = chosen();
    if (!items.empty() && removeChosenItems(doc.pFirstRecord, items).bRemoved)
        doc.SetModifiedFlag(true);
    // Items without a record were skipped; whatever was removed is shown by one rebuild.
    rebuild();
    setChosen({});
}

void CRecordCommands::moveRecordsBy(bool bUp)
{
    const TreeItemList items = selected();
    if (items.empty())
        return;
    const RecordMoveResult result = moveRecords(doc.pFirstRecord, items, bUp);
    if (!result.bMoved)
        return;
    doc.SetModifiedFlag(true);
    rebuild();
    if (tree.selectItems)
        tree.selectItems(result.reselect);
}

void CRecordCommands::moveFolders()
{
    if (!moveFoldersUp(doc.pFirstRecord))
        return;
    doc.SetModifiedFlag(true);
    rebuild();
}

void CRecordCommands::takeOut()
{
    if (takeOutOfFolder(doc.pFirstRecord, chosen())) {
        doc.SetModifiedFlag(true);
        rebuild();
    }
    setChosen({});
    frame.invalidate();
}

void CRecordCommands::copyChosenCurve()
{
    const std::optional<CurveClipboardCopy> copy = chosenCurveForClipboard(doc.pFirstRecord, chosen());
    setChosen({});
    if (!copy) {
        questions.showMessage(loadString(kStrSelectSpectraToCopy), loadString(kStrWarningCaption),
                              UserQuestions::Icon::Warning);
        return;
    }
    clipboard.setCurve(*copy);
}

void CRecordCommands::copyFirstSelectedCurve()
{
    const TreeItemList items = selected();
    setChosen({items.empty() ? TreeItemRef{} : items.front()});
    copyChosenCurve();
}

void CRecordCommands::convertLinks(bool bToAbsolute)
{
    const LinkConversion conversion =
        convertChosenRecordLinks(doc.pFirstRecord, doc.strProjectPath, selected(), bToAbsolute);
    showOpMessages(doc, conversion.messages);
    if (conversion.bModified)
        doc.SetModifiedFlag(true);
}

TreeItemList CRecordCommands::chosen() const
{
    return tree.chosenItems ? tree.chosenItems() : TreeItemList{};
}

void CRecordCommands::setChosen(const TreeItemList& items)
{
    if (tree.setChosenItems)
        tree.setChosenItems(items);
}

TreeItemList CRecordCommands::selected() const
{
    return tree.selectedItems ? tree.selectedItems() : TreeItemList{};
}

void CRecordCommands::showCurveIcons()
{
    if (tree.pIcons != nullptr)
        setCurveIconsFromFlags(doc.pFirstRecord, *tree.pIcons);
}

void CRecordCommands::refitAndRepaint()
{
    frame.autoScale(false);
    frame.invalidate();
}

void CRecordCommands::rebuild()
{
    frame.refreshAll();
    frame.invalidate();
}

bool renameTreeItemCommand(FrameHost& frame, CTremorDoc& doc, const TreeItemRef& item, const QString& strText)
{
    if (!renameTreeItem(doc.pFirstRecord, item, strText))
        return false;
    doc.SetModifiedFlag();
    frame.invalidate();
    return true;
}
