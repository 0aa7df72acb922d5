/*
 * Wires the record commands of the main frame to the operations of ops/. The constructor registers
 * one handler per command id, plus state rules that enable Move up and down, Take out of folder,
 * the link conversions, Copy and Select shown. Each handler reads its items through the tree
 * access, where chosen() holds the context menu's items and selected() the tree's selection. It
 * then runs the operation on the chain that starts at doc.pFirstRecord. Afterwards it either
 * refits and repaints the plot or marks the project modified and rebuilds the tree. Commands that
 * act on the chosen items empty them afterwards.
 */
#include "commands/record_commands.h"

#include "commands/command_ids.h"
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

// String resource ids of the warning that Copy shows when no curve is chosen: its text and its
// caption.
constexpr unsigned kStrSelectSpectraToCopy = 61229;
constexpr unsigned kStrWarningCaption = 61210;

// Steps of Next and Previous record while Shift is held down.
constexpr int kShiftSteps = 3;

// Walks the chain through pNext and each curve of every record, and returns true at the first
// non-zero visibility flag. It is false for a null pFirst or when no flag is set. pVisible must
// hold nCurveCount entries.
bool anyCurveVisible(const CRecord* pFirst)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            if (p->pVisible[static_cast<std::size_t>(c)] != 0)
                return true;
    return false;
}

} // namespace

// The access is moved in. The handlers and state rules registered here capture this, so they may
// only run while this object lives.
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
    // The spectra and accelerogram ids share one handler that ignores the id, so the curves acted
    // on come from the chosen items alone.
    owner.registerHandlers({cmd::kShowSpectra, cmd::kShowAccelerograms}, [this](unsigned) { showOrHide(true); });
    owner.registerHandlers({cmd::kHideSpectra, cmd::kHideAccelerograms}, [this](unsigned) { showOrHide(false); });
    owner.registerHandler(cmd::kSelectShownSpectra, [this](unsigned) { selectShown(CRecord::kSpectra); });
    owner.registerHandler(cmd::kSelectShownAccelerograms, [this](unsigned) { selectShown(CRecord::kAccelerograms); });
    owner.registerHandler(cmd::kHideAllRecords, [this](unsigned) { hideAll(); });
    owner.registerHandler(cmd::kNextRecord, [this](unsigned) { stepShown(true); });
    owner.registerHandler(cmd::kPreviousRecord, [this](unsigned) { stepShown(false); });
    owner.registerHandler(cmd::kRemove, [this](unsigned) { remove(); });
    owner.registerHandler(cmd::kMoveRecordsUp, [this](unsigned) { moveRecordsBy(true); });
    owner.registerHandler(cmd::kMoveRecordsDown, [this](unsigned) { moveRecordsBy(false); });
    owner.registerHandler(cmd::kMoveUpFolders, [this](unsigned) { moveFolders(); });
    owner.registerHandler(cmd::kTakeOutOfFolder, [this](unsigned) { takeOut(); });
    owner.registerHandlers({cmd::kCopySpectrum, cmd::kCopyAccelerogram}, [this](unsigned) { copyChosenCurve(); });
    owner.registerHandler(cmd::kChosenLinksToAbsolute, [this](unsigned) { convertLinks(true); });
    owner.registerHandler(cmd::kChosenLinksToRelative, [this](unsigned) { convertLinks(false); });
}

void CRecordCommands::registerStateRules()
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerStateRule(cmd::kMoveRecordsUp, cmd::kMoveRecordsUp, [this](unsigned, CommandState& state) {
        state.bEnabled = canMoveRecordsUp(doc.pFirstRecord, selected());
    });
    owner.registerStateRule(cmd::kMoveRecordsDown, cmd::kMoveRecordsDown, [this](unsigned, CommandState& state) {
        // Move down also needs to know which folders are open in the tree, so it is handed
        // tree.isFolderExpanded, which may be empty.
        state.bEnabled = canMoveRecordsDown(doc.pFirstRecord, selected(), tree.isFolderExpanded);
    });
    owner.registerStateRule(cmd::kTakeOutOfFolder, cmd::kTakeOutOfFolder, [this](unsigned, CommandState& state) {
        state.bEnabled = canTakeOutOfFolder(doc.pFirstRecord, chosen());
    });
    // An empty selection leaves the state as it is (enabled).
    const auto linkRule = [this](unsigned nId, CommandState& state) {
        // bToAbsolute is true only for the kChosenLinksToAbsolute id, so one rule serves both link
        // commands.
        if (const std::optional<bool> convertible =
                chosenLinksConvertible(doc.pFirstRecord, selected(), nId == cmd::kChosenLinksToAbsolute))
            state.bEnabled = *convertible;
    };
    owner.registerStateRule(cmd::kChosenLinksToRelative, cmd::kChosenLinksToAbsolute, linkRule);
    // Copy of the context menus copies one curve.
    const auto copyRule = [this](unsigned, CommandState& state) { state.bEnabled = chosen().size() <= 1; };
    owner.registerStateRule(cmd::kCopySpectrum, cmd::kCopySpectrum, copyRule);
    owner.registerStateRule(cmd::kCopyAccelerogram, cmd::kCopyAccelerogram, copyRule);
    const auto selectShownRule = [this](unsigned, CommandState& state) {
        state.bEnabled = anyCurveVisible(doc.pFirstRecord);
    };
    owner.registerStateRule(cmd::kSelectShownSpectra, cmd::kSelectShownSpectra, selectShownRule);
    owner.registerStateRule(cmd::kSelectShownAccelerograms, cmd::kSelectShownAccelerograms, selectShownRule);
}

// When the toggle reports a shown record, the page takes that record's display mode and the
// current unit follows the item's curve; otherwise mode and unit stay. The plot is refitted either
// way, and nResult is passed on unchanged. Unlike showOrHide, this does not mark the project
// modified.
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

// The project is marked modified only when something was removed. Then the chosen items are
// emptied, the tree is rebuilt and the selection is cleared, because the rebuilt tree would
// otherwise find its old selection by id and index.
void CRecordCommands::removeItems(const TreeItemList& items)
{
    if (removeChosenItems(doc.pFirstRecord, items).bRemoved)
        doc.SetModifiedFlag(true);
    setChosen({});
    rebuild();
    selectOnly({});
}

// A display mode comes back only when the operation wants the page switched. The icons of the same
// items take their shown or hidden form. The project is marked modified even when no flag changed.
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

// nKind picks spectra or accelerograms. The selection becomes exactly the shown curves of that
// kind, the project is marked modified, and the frame is repainted without a refit.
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

// The icons of the whole tree are set from the visibility flags afterwards. The project is not
// marked modified.
void CRecordCommands::hideAll()
{
    hideAllCurves(doc.pFirstRecord);
    showCurveIcons();
    refitAndRepaint();
}

// Without a Shift source, or with Shift up, there is one step. For example, Next with Shift calls
// stepShownCurves(first, true, 3).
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
    // An empty choice skips the operation, but the tree is still rebuilt and both the selection
    // and the choice are emptied.
    if (!items.empty() && removeChosenItems(doc.pFirstRecord, items).bRemoved)
        doc.SetModifiedFlag(true);
    // Items without a record were skipped; whatever was removed is shown by one rebuild.
    rebuild();
    selectOnly({});
    setChosen({});
}

void CRecordCommands::moveRecordsBy(bool bUp)
{
    // This command works on the tree's selection, not on the chosen items. Nothing happens for an
    // empty selection or when no record moved.
    const TreeItemList items = selected();
    if (items.empty())
        return;
    const RecordMoveResult result = moveRecords(doc.pFirstRecord, items, bUp);
    if (!result.bMoved)
        return;
    doc.SetModifiedFlag(true);
    rebuild();
    // result.reselect holds the moved items in their new places. They are added to the rebuilt
    // tree's selection without clearing it first.
    if (tree.selectItems)
        tree.selectItems(result.reselect);
}

void CRecordCommands::moveFolders()
{
    // This acts on the whole chain, with no items. The tree is rebuilt only when something moved.
    if (!moveFoldersUp(doc.pFirstRecord))
        return;
    doc.SetModifiedFlag(true);
    rebuild();
}

void CRecordCommands::takeOut()
{
    TreeItemList takenOut;
    // The items taken out are collected into takenOut and become the only selection. The choice is
    // emptied and the frame repainted whether or not anything moved.
    if (takeOutOfFolder(doc.pFirstRecord, chosen(), &takenOut)) {
        doc.SetModifiedFlag(true);
        rebuild();
        selectOnly(takenOut);
    }
    setChosen({});
    frame.invalidate();
}

void CRecordCommands::copyChosenCurve()
{
    // nullopt means the items hold no curve to copy. The choice is emptied before either outcome.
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
    // With an empty selection, a default-constructed TreeItemRef is chosen. The item goes through
    // setChosenItems, so if that function is empty, copyChosenCurve sees the chosen items as they
    // were.
    setChosen({items.empty() ? TreeItemRef{} : items.front()});
    copyChosenCurve();
}

void CRecordCommands::convertLinks(bool bToAbsolute)
{
    // Links are resolved against doc.linkBasePath(). The conversion's messages are shown even when
    // nothing was modified.
    const LinkConversion conversion =
        convertChosenRecordLinks(doc.pFirstRecord, doc.linkBasePath(), selected(), bToAbsolute);
    showOpMessages(doc, conversion.messages);
    if (conversion.bModified)
        doc.SetModifiedFlag(true);
}

TreeItemList CRecordCommands::chosen() const
{
    // An empty list when the access has no chosenItems function; selected() below works the same
    // way.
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
    // The refit comes before the repaint, so the repaint draws the new ranges.
    frame.autoScale(false);
    frame.invalidate();
}

void CRecordCommands::selectOnly(const TreeItemList& items)
{
    // Clear first, then add, so the selection becomes exactly the items; either step is skipped
    // when its function is empty.
    if (tree.clearSelection)
        tree.clearSelection();
    if (tree.selectItems)
        tree.selectItems(items);
}

void CRecordCommands::rebuild()
{
    // refreshAll is the full refresh that rebuilds the tree from the chain; the repaint follows.
    frame.refreshAll();
    frame.invalidate();
}

bool renameTreeItemCommand(FrameHost& frame, CTremorDoc& doc, const TreeItemRef& item, const QString& strText)
{
    // When renameTreeItem refuses the text, nothing is marked modified or repainted.
    if (!renameTreeItem(doc.pFirstRecord, item, strText))
        return false;
    doc.SetModifiedFlag();
    frame.invalidate();
    return true;
}
