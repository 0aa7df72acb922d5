/*
 * Binds the frame's record commands to handlers and enable rules on the frame's command owner.
 * Each handler forwards to a record operation and then refreshes the view. The tree is reached
 * only through the RecordTreeAccess callbacks. Each callback is checked before use, so an empty
 * one acts as an empty selection, and a missing icon set falls back to one that does nothing. Two
 * lists are used: the tree's current selection, and the chosen items a context menu acts on, which
 * several commands clear. Visibility changes end in refitAndRepaint and chain changes end in
 * rebuild, while Copy and Paste are routed by the widget that holds the keyboard focus.
 */
#include "app/record_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "commands/import_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/clipboard_copy.h"
#include "ops/link_conversion.h"
#include "ops/record_structure.h"
#include "ops/record_visibility.h"
#include "ui/console_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>

namespace {

// These are the command ids handled here; the show pair, the hide pair and the copy pair each
// share one handler.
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

// These are the string resource ids for the warning shown by Copy when no curve is chosen.
constexpr unsigned kStrSelectSpectraToCopy = 61229;
constexpr unsigned kStrWarningCaption = 61210;

// Steps of Next and Previous record while Shift is held down.
constexpr int kShiftSteps = 3;

// Icons of a tree that shows none.
class NoIcons : public TreeIcons {
public:
    // -1 stands for no icon, and setIcon ignores every change, so visibility operations can run
    // without a tree to update.
    int icon(const TreeItemRef&) const override { return -1; }
    void setIcon(const TreeItemRef&, int) override {}
};

// Walks the chain along pNext and stops at the first curve with a non-zero visibility flag; an
// empty chain, or a chain with all flags zero, gives false. Each record's pVisible must hold
// nCurveCount entries.
bool anyCurveVisible(const CRecord* pFirst)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            if (p->pVisible[static_cast<std::size_t>(c)] != 0)
                return true;
    return false;
}

} // namespace

// The frame is the QObject parent, so this object is deleted with the frame. The handlers and
// rules registered here capture this.
CRecordCommands::CRecordCommands(CMainFrame& frame, CTremorDoc& doc, RecordTreeAccess access)
    : QObject(&frame), frame(frame), doc(doc), tree(std::move(access))
{
    registerCommands();
    registerStateRules();
}

void CRecordCommands::registerCommands()
{
    CommandOwner& owner = frame.frameCommands();
    // The id argument is ignored, so both ids of a pair run the same code.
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
    owner.registerHandler(cmd::kCopy, [this](unsigned) { editCopy(); });
    owner.registerHandler(cmd::kPaste, [this](unsigned) { editPaste(); });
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
        // Moving down also depends on which folders are expanded, which the tree callback answers
        // for each record id.
        state.bEnabled = canMoveRecordsDown(doc.pFirstRecord, selected(), tree.isFolderExpanded);
    });
    owner.registerStateRule(kTakeOutOfFolder, kTakeOutOfFolder, [this](unsigned, CommandState& state) {
        state.bEnabled = canTakeOutOfFolder(doc.pFirstRecord, chosen());
    });
    // An empty selection leaves the state as it is (enabled).
    const auto linkRule = [this](unsigned nId, CommandState& state) {
        // nId tells the two link commands apart, so one rule serves both: true asks whether the
        // selected links can become absolute.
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
        // Both Select Shown commands are enabled when any curve of any record is visible, whatever
        // its kind.
        state.bEnabled = anyCurveVisible(doc.pFirstRecord);
    };
    owner.registerStateRule(kSelectShownSpectra, kSelectShownSpectra, selectShownRule);
    owner.registerStateRule(kSelectShownAccelerograms, kSelectShownAccelerograms, selectShownRule);
}

int CRecordCommands::toggleCurve(const TreeItemRef& item)
{
    // The toggle result is returned unchanged, after the plot has been refitted.
    const int nResult = toggleCurveVisibility(doc, item);
    refitAndRepaint();
    return nResult;
}

void CRecordCommands::removeItems(const TreeItemList& items)
{
    (void)removeChosenItems(doc, items);
    // Unlike remove(), this clears the chosen list before the rebuild rather than after it.
    setChosen({});
    rebuild();
}

void CRecordCommands::showOrHide(bool bShow)
{
    // Acts on the context menu's chosen items, not on the tree selection, and switches their icons
    // to match.
    setChosenCurvesVisible(doc, chosen(), bShow, icons());
    setChosen({});
    refitAndRepaint();
}

void CRecordCommands::selectShown(int nKind)
{
    const TreeItemList shown = selectShownCurves(doc, nKind);
    // The old selection is cleared first so that only the shown curves end up selected; each step
    // is skipped when its callback is empty.
    if (tree.clearSelection)
        tree.clearSelection();
    if (tree.selectItems)
        tree.selectItems(shown);
    // Visibility does not change here, so a repaint is enough and no refit is needed.
    frame.invalidate();
}

void CRecordCommands::hideAll()
{
    hideAllCurves(doc.pFirstRecord, icons());
    refitAndRepaint();
}

void CRecordCommands::stepShown(bool bForward)
{
    // The key state at this moment: Ctrl+Shift+Page Up/Down reach here with Shift held.
    const bool bShift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    // For example, Next with Shift held moves the shown curves kShiftSteps (3) steps at once;
    // without Shift it moves 1.
    stepShownCurves(doc.pFirstRecord, bForward, bShift ? kShiftSteps : 1, icons());
    refitAndRepaint();
}

void CRecordCommands::remove()
{
    const TreeItemList items = chosen();
    // With nothing chosen, no removal takes place, but the tree is still rebuilt and the chosen
    // list cleared.
    if (!items.empty())
        (void)removeChosenItems(doc, items);
    // Items without a record were skipped; whatever was removed is shown by one rebuild.
    rebuild();
    setChosen({});
}

void CRecordCommands::moveRecordsBy(bool bUp)
{
    // Works on the tree selection. An empty selection, or a move that changed nothing, returns
    // without a rebuild.
    const TreeItemList items = selected();
    if (items.empty())
        return;
    const RecordMoveResult result = moveRecords(doc, items, bUp);
    if (!result.bMoved)
        return;
    // After the rebuild, result.reselect selects the moved records again, so a repeated move acts
    // on the same records.
    rebuild();
    if (tree.selectItems)
        tree.selectItems(result.reselect);
}

void CRecordCommands::moveFolders()
{
    // The tree is rebuilt only when folders were actually moved.
    if (moveFoldersUp(doc))
        rebuild();
}

void CRecordCommands::takeOut()
{
    // The chosen list is cleared and the frame repainted whether or not anything was taken out.
    if (takeOutOfFolder(doc, chosen()))
        rebuild();
    setChosen({});
    frame.invalidate();
}

void CRecordCommands::copyChosenCurve()
{
    // The chosen items are cleared right after the lookup, so they are cleared even when the
    // warning follows.
    const std::optional<CurveClipboardCopy> copy = chosenCurveForClipboard(doc.pFirstRecord, chosen());
    setChosen({});
    if (!copy) {
        const QString strText = loadString(kStrSelectSpectraToCopy);
        const QString strCaption = loadString(kStrWarningCaption);
        // The warning goes to the installed sink if there is one; otherwise a modal warning box
        // appears over the frame.
        if (fnWarning)
            fnWarning(strText, strCaption);
        else
            QMessageBox::warning(&frame, strCaption, strText, QMessageBox::Ok);
        return;
    }
    // The clipboard gets plain text and the binary block under kClipboardFormatName, so readers of
    // plain text still get the curve as text.
    auto* pData = new QMimeData;
    pData->setText(copy->strText);
    pData->setData(QString::fromLatin1(kClipboardFormatName), copy->block);
    // setMimeData takes ownership of pData; without a clipboard the data is deleted here instead.
    if (QClipboard* pClipboard = QGuiApplication::clipboard())
        pClipboard->setMimeData(pData);
    else
        delete pData;
}

void CRecordCommands::editCopy()
{
    QWidget* pFocus = focusWidget();
    // When the focus is in the central view, Copy copies a picture of it, through the installed
    // copier or else by grabbing the central widget as an image.
    if (contains(frame.centralWidget(), pFocus)) {
        if (fnCopyViewPicture) {
            fnCopyViewPicture();
        } else if (QClipboard* pClipboard = QGuiApplication::clipboard()) {
            pClipboard->setImage(frame.centralWidget()->grab().toImage());
        }
        return;
    }
    if (contains(tree.pTreeWidget, pFocus)) {
        const TreeItemList items = selected();
        // Copy in the tree makes the first selected item the chosen one; an empty selection passes
        // one default reference instead.
        setChosen({items.empty() ? TreeItemRef{} : items.front()});
        copyChosenCurve();
        return;
    }
    // Any other focus copies from the Messages console, if the frame has one.
    if (CConsoleEdit* pConsole = frame.console())
        pConsole->copy();
}

void CRecordCommands::editPaste()
{
    CConsoleEdit* pConsole = frame.console();
    if (pConsole != nullptr && contains(pConsole, focusWidget())) {
        // The pane is read-only: nothing is inserted, but Paste there counts as a change.
        pConsole->paste();
        doc.SetModifiedFlag(true);
        return;
    }
    // Outside the console, Paste does something only when a document paste function was installed.
    if (fnPasteIntoDocument)
        fnPasteIntoDocument();
}

// The conversion result is discarded. This command uses the tree selection, not the chosen items.
void CRecordCommands::convertLinks(bool bToAbsolute)
{
    (void)convertChosenRecordLinks(doc, selected(), bToAbsolute);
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

TreeIcons& CRecordCommands::icons()
{
    // One shared do-nothing icon set, used whenever the tree supplied no icons.
    static NoIcons noIcons;
    return tree.pIcons != nullptr ? *tree.pIcons : noIcons;
}

QWidget* CRecordCommands::focusWidget() const
{
    // An installed focus source replaces Qt's application focus widget.
    return fnFocusWidget ? fnFocusWidget() : QApplication::focusWidget();
}

bool CRecordCommands::contains(const QWidget* pContainer, const QWidget* pWidget)
{
    // True when pWidget is pContainer itself or one of its descendants; a null on either side
    // gives false.
    return pContainer != nullptr && pWidget != nullptr && (pContainer == pWidget || pContainer->isAncestorOf(pWidget));
}

void CRecordCommands::refitAndRepaint()
{
    // The plot is rescaled to the curves now shown, then repainted.
    frame.autoScale(false);
    frame.invalidate();
}

void CRecordCommands::rebuild()
{
    // OnAllUpdate does the full refresh that rebuilds the tree from the chain, and invalidate then
    // repaints the frame.
    frame.OnAllUpdate(1);
    frame.invalidate();
}
