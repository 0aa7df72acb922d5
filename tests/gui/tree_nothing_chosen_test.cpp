// The context menu of the project tree opened over empty space after the user has cleared the
// selection: its commands act on nothing, not on the curve whose focus outline stays behind.
// The whole program, driven by clicks given to its window as the window system gives them.
#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/change_zpa_dialog.h"
#include "dialogs/dampfing_coefficient_set_dialog.h"
#include "dialogs/replace_names_dlg.h"
#include "dialogs/scale_spectrum_dialog.h"
#include "dialogs/spectrum_property_dialog.h"
#include "ops/damping_operations_strings.h"
#include "ops/record_names_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "ops/zpa_operations_strings.h"
#include "ui/float_edit.h"
#include "ui/project_tree.h"

#include "modal_answerer.h"
#include "running_app.h"
#include "tree_gestures.h"

#include "support/test_records.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

// The inline namespace gives these helpers names of their own at link time, while the test below
// still uses them unqualified.
inline namespace tree_nothing_chosen_test {

// What the commands could change of the curve R1.
struct ChoiceR1State {
    // False only when r1() cannot find R1's id in the record chain; the other fields then keep
    // their zero defaults.
    bool bInChain = false;
    QString strName;
    float fDamping = 0.0f;
    float fZpa = 0.0f;
    // Copied from pVisible[0], which showTwoSpectra sets to 1; the Hide case expects 0.
    int nVisible = 0;

    // The defaulted comparison checks all five fields, floats by exact equality, so one EXPECT_EQ
    // covers name, damping, ZPA and visibility together.
    bool operator==(const ChoiceR1State&) const = default;
};

// Googletest finds PrintTo by argument lookup in this namespace and uses it to print both states
// when a comparison fails.
void PrintTo(const ChoiceR1State& state, std::ostream* pOut)
{
    *pOut << (state.bInChain ? "in the chain" : "gone") << ", name " << state.strName.toStdString() << ", damping "
          << state.fDamping << ", ZPA " << state.fZpa << ", visible " << state.nVisible;
}

// Every modal window a command opens, answered as a user who goes through with it would: the
// damping and ZPA dialogs get a new value and OK, the properties a new name, the name
// replacement "R" to "X" in the chosen records, the scale dialog and file dialogs are left
// with Cancel (only what they show is noted), message boxes with their button.
struct ChoiceDialogLog {
    // Message box texts and other dialogs' window titles, in the order the dialogs opened;
    // compared with each case's expected list.
    QStringList shown;
    // The scale dialog's current curve text; the test expects it empty.
    QString strScaleChoice;
    // One entry per row of the damping dialog's curve list, checked when Set damping acts on R1.
    QStringList dampingRows;
};

ModalAnswerer::Answer answerAsUser(ChoiceDialogLog& log)
{
    // The lambda holds the log by reference, so the log must outlive every answer; the test keeps
    // it outside the answerer's block.
    return [&log](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog)) {
            log.shown << pBox->text();
            return;
        }
        log.shown << dialog.windowTitle();
        if (auto* pDamping = qobject_cast<CDampfingCoefficientSetDialog*>(&dialog)) {
            for (int i = 0; i < pDamping->curveList()->count(); ++i)
                log.dampingRows << pDamping->curveList()->item(i)->text();
            // "7" is why a damping change shows as 7.0f in dampedR1, up from 5.
            pDamping->valueEdit()->setText(QStringLiteral("7"));
            pDamping->OnOK();
        } else if (auto* pZpa = qobject_cast<CChangeZpaDialog*>(&dialog)) {
            pZpa->valueEdit()->setText(QStringLiteral("0.8"));
            // 0.8 through Apply gives zpaR1, up from the 0.5 that showTwoSpectra sets.
            pZpa->applyButton()->click();
        } else if (auto* pProperties = qobject_cast<CSpectrumPropertyDialog*>(&dialog)) {
            // On R1 this would turn the name into "Renamed"; the empty-space Properties case
            // expects neither a dialog nor a change.
            pProperties->nameField()->setText(QStringLiteral("Renamed"));
        } else if (auto* pReplace = qobject_cast<CReplaceNamesDlg*>(&dialog)) {
            pReplace->findEdit()->setText(QStringLiteral("R"));
            pReplace->replaceEdit()->setText(QStringLiteral("X"));
            // Button 1 of the scope group is checked before Apply; the dialog is then rejected.
            pReplace->scopeButtons()->button(1)->setChecked(true);
            pReplace->applyButton()->click();
            dialog.reject();
        } else if (auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog)) {
            log.strScaleChoice = pScale->curveList()->currentText();
            dialog.reject();
        } else if (qobject_cast<QFileDialog*>(&dialog) != nullptr) {
            dialog.reject();
        }
    };
}

class TreeNothingChosenTest : public testsupport::RunningAppTest {
protected:
    // The page holds the shown spectrum R1 (5 %, ZPA 0.5) and the hidden spectrum R2, nothing
    // chosen.
    void showTwoSpectra()
    {
        // The old chain is freed and the head nulled before appending, so the page holds exactly
        // R1 and R2.
        deleteRecordChain(doc().pFirstRecord);
        doc().pFirstRecord = nullptr;
        CRecord* pR1 =
            testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("R1"), {{1.0f, 0.5f}, {33.0f, 0.5f}});
        // Before any command R1 has damping 5, ZPA 0.5 and visibility 1; each expected state below
        // changes exactly one of these.
        pR1->pDamping[0] = 5.0f;
        pR1->pZpa[0] = 0.5f;
        pR1->pVisible[0] = 1;
        CRecord* pR2 =
            testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("R2"), {{1.0f, 0.2f}, {33.0f, 0.2f}});
        pR2->pDamping[0] = 5.0f;
        pR2->pVisible[0] = 0;
        testsupport::appendRecord(doc(), pR1);
        testsupport::appendRecord(doc(), pR2);
        // The id is kept rather than the pointer: r1() looks R1 up again each time, so a removed
        // R1 reads as not in the chain.
        nR1 = pR1->nId;
        doc().allUpdate(true);
        // Each case starts from an unmodified document.
        doc().SetModifiedFlag(false);
    }

    ChoiceR1State r1() const
    {
        const CRecord* pR1 = findRecordById(doc().pFirstRecord, nR1);
        if (pR1 == nullptr)
            return {};
        return {true, pR1->curveName(0), pR1->pDamping[0], pR1->pZpa[0], pR1->pVisible[0]};
    }

    std::uint64_t nR1 = 0;
};

} // namespace tree_nothing_chosen_test

TEST_F(TreeNothingChosenTest, AfterAClickOnEmptySpaceAMenuCommandThereChangesNothingAndOneOnACurveActsOnIt)
{
    struct NothingChosenCase {
        const char* szName;
        unsigned nCommand;
        bool bOnR1; // the right click goes to R1, else to the empty space below the items
        bool bInSubmenu;
        QStringList shown;
        // Empty means R1 must compare equal to its state before the command.
        std::optional<ChoiceR1State> after; // none: R1 as it was
    };
    const QString strSelectToCopy = QStringLiteral("Please, select spectra to copy!");
    const std::optional<ChoiceR1State> unchanged;
    const ChoiceR1State dampedR1{true, QStringLiteral("R1"), 7.0f, 0.5f, 1};
    const ChoiceR1State zpaR1{true, QStringLiteral("R1"), 5.0f, 0.8f, 1};
    const ChoiceR1State hiddenR1{true, QStringLiteral("R1"), 5.0f, 0.5f, 0};
    // The first nine right-click on empty space and expect R1 unchanged. Only Copy and Export show
    // the "select spectra" box, and Replace and Scale show only their dialog captions. The last
    // three right-click on R1 itself and expect its change.
    const NothingChosenCase cases[] = {
        {"empty space: Set damping value", cmd::kSetDamping, false, false, {}, unchanged},
        {"empty space: Modify ZPA", cmd::kModifyZpa, false, false, {}, unchanged},
        {"empty space: Properties...", cmd::kSpectrumProperties, false, false, {}, unchanged},
        {"empty space: Hide", cmd::kHideSpectra, false, false, {}, unchanged},
        {"empty space: Remove", cmd::kRemove, false, false, {}, unchanged},
        {"empty space: Copy", cmd::kCopySpectrum, false, false, {strSelectToCopy}, unchanged},
        {"empty space: Export, Kelvar file DAT", cmd::kExportKelvarDat, false, true, {strSelectToCopy}, unchanged},
        {"empty space: Replace text in the chosen records' names", cmd::kReplaceInNames, false, false,
         {loadString(kStrReplaceCaption)}, unchanged},
        {"empty space: Scale...", cmd::kScaling, false, false, {loadString(kStrScaleCaption)}, unchanged},
        {"R1 after the clearing: Set damping value", cmd::kSetDamping, true, false,
         {loadString(kStrSetDampingCaption)}, dampedR1},
        {"R1 after the clearing: Modify ZPA", cmd::kModifyZpa, true, false, {loadString(kStrChangeZpaCaption)},
         zpaR1},
        {"R1 after the clearing: Hide", cmd::kHideSpectra, true, false, {}, hiddenR1},
    };
    CProjectTree& tree = *projectTreeOf(frame());
    for (const NothingChosenCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Rebuilding the page per case keeps one command's effect from reaching the next case.
        showTwoSpectra();
        const ChoiceR1State before = r1();
        const TreeItemRef r1Item = TreeItemRef::curve(nR1, 0);
        // A click on R1 selects it, then a click on empty space clears the selection but leaves
        // the caret on R1; this is the state every case starts its right click from.
        treegestures::systemClick(tree, treegestures::pointOnItem(tree, r1Item));
        ASSERT_EQ(tree.selectedItemRefs(), TreeItemList{r1Item});
        treegestures::systemClick(tree, treegestures::emptyPoint(tree));
        ASSERT_TRUE(tree.selectedItemRefs().empty()) << "a click on empty space clears the selection";
        ASSERT_EQ(tree.caretItem(), r1Item) << "and leaves the caret (its focus outline) on R1";

        ChoiceDialogLog log;
        bool bChosen = false;
        {
            // The answerer lives only in this block, so it is gone before the checks read the log.
            const ModalAnswerer answerer(answerAsUser(log));
            const QPoint pt = c.bOnR1 ? treegestures::pointOnItem(tree, r1Item) : treegestures::emptyPoint(tree);
            EXPECT_TRUE(treegestures::systemRightClick(tree, pt, Qt::NoModifier, [&](QMenu& menu) {
                // The Kelvar DAT export sits in a submenu, so it is chosen through
                // chooseInSubmenu.
                bChosen = c.bInSubmenu ? treegestures::chooseInSubmenu(menu, c.nCommand)
                                       : treegestures::choose(menu, c.nCommand);
            }));
        }

        ASSERT_TRUE(bChosen) << "the menu offers the command";
        const QString strSeparator = QStringLiteral(" | ");
        // Both lists are joined with " | ", so a mismatch in content or order prints as two
        // readable strings.
        EXPECT_EQ(log.shown.join(strSeparator).toStdString(), c.shown.join(strSeparator).toStdString());
        EXPECT_TRUE(log.strScaleChoice.isEmpty()) << "the scale dialog offered " << log.strScaleChoice.toStdString();
        // value_or(before) turns an empty expectation into "R1 as it was".
        EXPECT_EQ(r1(), c.after.value_or(before));
        EXPECT_TRUE(tree.chosenItems().empty());
        // On R1 the damping dialog must list R1 only, not R2.
        if (c.nCommand == cmd::kSetDamping && c.bOnR1) {
            EXPECT_EQ(log.dampingRows.size(), 1) << "the dialog lists R1 alone";
        }
    }
    // The document is left unmodified once all cases have run.
    doc().SetModifiedFlag(false);
}
