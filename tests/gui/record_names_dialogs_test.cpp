/*
 * Tests the record filter dialog and the replace-names dialog on their own, then runs both from
 * the live application's menu and shortcut. The standalone tests call OnInitDialog, edit widgets,
 * and finish with OnOK, Apply or reject, then check the filter or parameter struct the dialog was
 * given. RecordNamesAppTest seeds the running app with three single-curve spectra records and
 * clears the modified flag. A ModalAnswerer then fills whichever dialog a command opens. The tests
 * compare curve names, visibility, tree texts and the modified flag afterwards.
 */
#include "app/main_frame.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "app/project_tree_install.h"
#include "dialogs/record_filter_dlg.h"
#include "dialogs/replace_names_dlg.h"
#include "modal_answerer.h"
#include "ops/curve_name_replacement.h"
#include "ops/record_filter.h"
#include "platform/profile_store.h"
#include "ui/float_edit.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "running_app.h"
#include "tree_gestures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RecordFilterDlg, ShowsTheFilterAndEnablesEachFieldWithItsBox)
{
    // Damping is on (1) and name is off (0), so only the damping edit starts enabled; clicking
    // both boxes swaps which edit is enabled.
    RecordFilter filter{1, 0, 2.5, QStringLiteral("SA"), RecordFilter::kInsideFolders};
    CRecordFilterDlg dialog(filter, false);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.useDampingBox()->isChecked());
    EXPECT_FALSE(dialog.useNameBox()->isChecked());
    EXPECT_EQ(dialog.dampingEdit()->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(dialog.dampingEdit()->isEnabled());
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("SA"));
    EXPECT_FALSE(dialog.nameEdit()->isEnabled());
    EXPECT_EQ(dialog.scopeButtons()->checkedId(), RecordFilter::kInsideFolders);

    dialog.useDampingBox()->click();
    dialog.useNameBox()->click();
    EXPECT_FALSE(dialog.dampingEdit()->isEnabled());
    EXPECT_TRUE(dialog.nameEdit()->isEnabled());
}

TEST(RecordFilterDlg, ApplyWritesTheFieldsAndCancelKeepsTheFilter)
{
    RecordFilter filter;
    {
        CRecordFilterDlg dialog(filter, false);
        dialog.OnInitDialog();
        dialog.dampingEdit()->setText(QStringLiteral("7"));
        dialog.nameEdit()->setText(QStringLiteral("east"));
        dialog.scopeButtons()->button(RecordFilter::kOutsideFolders)->click();
        // reject discards the typed damping 7, name and scope, leaving the default damping 2.0.
        dialog.reject();
    }
    EXPECT_EQ(filter.dDamping, 2.0);

    CRecordFilterDlg dialog(filter, false);
    dialog.OnInitDialog();
    // bUseDamping ends 0 after this single click, so the default filter has the damping box
    // checked.
    dialog.useDampingBox()->click();
    // The comma is taken as a decimal point, giving 7.5. This value is stored even though the
    // damping box is now off.
    dialog.dampingEdit()->setText(QStringLiteral("7,5"));
    dialog.nameEdit()->setText(QStringLiteral("east"));
    dialog.scopeButtons()->button(RecordFilter::kOutsideFolders)->click();
    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(filter.bUseDamping, 0);
    EXPECT_EQ(filter.bUseName, 1);
    EXPECT_EQ(filter.dDamping, 7.5);
    EXPECT_EQ(filter.strNameFragment, QStringLiteral("east"));
    EXPECT_EQ(filter.nScope, RecordFilter::kOutsideFolders);
}

TEST(RecordFilterDlg, ADampingBeyondSinglePrecisionKeepsTheDialogOpen)
{
    RecordFilter filter;
    CRecordFilterDlg dialog(filter, false);
    dialog.OnInitDialog();
    // 1e39 is beyond the largest float (about 3.4e38). OnOK refuses it, leaving the dialog
    // unaccepted, the edit's balloon shown and the filter unchanged.
    dialog.dampingEdit()->setText(QStringLiteral("1e39"));
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.dampingEdit()->isBalloonShown());
    EXPECT_EQ(filter.dDamping, 2.0);
}

TEST(RecordFilterDlg, OnTimeSeriesOffersOnlyTheNameAndStoresTheDampingFilterOff)
{
    RecordFilter filter{1, 1, 2.0, QString(), RecordFilter::kInsideFolders};
    // true opens the dialog for time series, which turns the damping box off and disables it even
    // though the filter had it on.
    CRecordFilterDlg dialog(filter, true);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.useDampingBox()->isChecked());
    EXPECT_FALSE(dialog.useDampingBox()->isEnabled());
    EXPECT_FALSE(dialog.dampingEdit()->isEnabled());
    EXPECT_TRUE(dialog.nameEdit()->isEnabled());
    EXPECT_TRUE(dialog.scopeButtons()->button(RecordFilter::kAllRecords)->isEnabled());
    EXPECT_FALSE(dialog.scopeButtons()->button(RecordFilter::kInsideFolders)->isEnabled());
    EXPECT_FALSE(dialog.scopeButtons()->button(RecordFilter::kOutsideFolders)->isEnabled());
    // A folder scope marked earlier stays until the user picks "All records".
    EXPECT_EQ(dialog.scopeButtons()->checkedId(), RecordFilter::kInsideFolders);

    // OnOK stores damping as off but leaves the folder scope that was already marked.
    dialog.OnOK();

    EXPECT_EQ(filter.bUseDamping, 0);
    EXPECT_EQ(filter.nScope, RecordFilter::kInsideFolders);
}

TEST(ReplaceNamesDlg, OpensWithTheRememberedInputsAndEachApplyStoresThemAndStaysOpen)
{
    // The dialog reads and updates memory, and calls the lambda once per Apply with the inputs at
    // that moment.
    ReplaceNamesParams memory{QStringLiteral("acc"), QStringLiteral("A"), 2, 1, true};
    std::vector<ReplaceNamesParams> applied;
    CReplaceNamesDlg dialog(memory, [&applied](const ReplaceNamesParams& params) { applied.push_back(params); });
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.findEdit()->text(), QStringLiteral("acc"));
    EXPECT_EQ(dialog.replaceEdit()->text(), QStringLiteral("A"));
    EXPECT_EQ(dialog.recordTypeButtons()->checkedId(), 2);
    EXPECT_EQ(dialog.scopeButtons()->checkedId(), 1);
    EXPECT_TRUE(dialog.caseBox()->isChecked());

    // Shown so isVisible can later prove that Apply leaves the dialog open.
    dialog.show();
    dialog.findEdit()->setText(QStringLiteral("one"));
    dialog.replaceEdit()->setText(QStringLiteral("two"));
    dialog.recordTypeButtons()->button(1)->click();
    dialog.scopeButtons()->button(2)->click();
    // The case box starts checked, so this click makes the search case-sensitive: bCaseInsensitive
    // ends false.
    dialog.caseBox()->click();
    dialog.applyButton()->click();
    dialog.findEdit()->setText(QStringLiteral("two"));
    dialog.applyButton()->click();

    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].strFind, QStringLiteral("one"));
    EXPECT_EQ(applied[0].strReplace, QStringLiteral("two"));
    EXPECT_EQ(applied[0].nRecordType, 1);
    EXPECT_EQ(applied[0].nScope, 2);
    EXPECT_FALSE(applied[0].bCaseInsensitive);
    EXPECT_EQ(applied[1].strFind, QStringLiteral("two"));
    // memory holds the inputs of the last Apply, not the first.
    EXPECT_EQ(memory.strFind, QStringLiteral("two"));

    // Cancel stores nothing typed after the last Apply.
    dialog.findEdit()->setText(QStringLiteral("three"));
    dialog.reject();
    EXPECT_EQ(memory.strFind, QStringLiteral("two"));
    EXPECT_EQ(applied.size(), 2u);
}

class RecordNamesAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        // After a fatal failure in the base SetUp, no records are seeded.
        if (HasFatalFailure())
            return;
        // Only "SA north" matches damping 5 and name "north" together, while "sa" in any case
        // occurs in all three names.
        for (const char* szName : {"SA east", "SA north", "PSA up"}) {
            CRecord* pRecord = testsupport::makeCurveRecord(CRecord::kSpectra, QString::fromUtf8(szName), {{1, 1}, {2, 2}});
            pRecord->pDamping[0] = 5.0f;
            testsupport::appendRecord(doc(), pRecord);
        }
        doc().allUpdate(true);
        // Cleared so each test can tell whether its command marked the document modified:
        // filtering must not, replacing must.
        doc().SetModifiedFlag(false);
    }

    // The item of the command in the frame's menus (searched through every submenu), as the
    // user finds it; null when no menu holds it.
    static QAction* menuItemOf(const QMenu& menu, unsigned nId, const CMainFrame& frame)
    {
        // Depth-first over each submenu, comparing every action by pointer with the frame's action
        // for nId, so the match is the action the menu really holds.
        for (QAction* pAction : menu.actions()) {
            if (pAction == frame.action(nId))
                return pAction;
            if (pAction->menu() != nullptr)
                if (QAction* pFound = menuItemOf(*pAction->menu(), nId, frame))
                    return pFound;
        }
        return nullptr;
    }
    static QAction* menuItemOf(const CMainFrame& frame, unsigned nId)
    {
        // Only top-level entries that carry a menu are searched; a bare action on the menu bar is
        // never matched.
        for (QAction* pTop : frame.menuBar()->actions())
            if (pTop->menu() != nullptr)
                if (QAction* pFound = menuItemOf(*pTop->menu(), nId, frame))
                    return pFound;
        return nullptr;
    }
    // The frame active, as the user has it when pressing a shortcut.
    void activateFrame()
    {
        frame().show();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    // Names of records whose first curve is visible, in record order; every record here has at
    // least one curve.
    QStringList shownNames() const
    {
        QStringList names;
        for (const CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
            if (p->pVisible[0] != 0)
                names << p->curveName(0);
        return names;
    }

};

TEST_F(RecordNamesAppTest, FilterRunsFromItsMenuAndShowsTheMatchingCurves)
{
    CMainFrame& frame = this->frame();
    ASSERT_TRUE(frame.router().stateOf(cmd::kFilterRecords).bEnabled);
    ModalAnswerer answerer([](QDialog& dialog) {
        if (auto* pFilter = qobject_cast<CRecordFilterDlg*>(&dialog)) {
            pFilter->dampingEdit()->setText(QStringLiteral("5"));
            pFilter->nameEdit()->setText(QStringLiteral("north"));
            // A screenshot is saved only when TREMOR_SCREENSHOTS is set to a non-empty value.
            if (!qEnvironmentVariableIsEmpty("TREMOR_SCREENSHOTS"))
                pFilter->grab().save(QStringLiteral("/tmp/record_filter_dlg.png"));
            pFilter->applyButton()->click();
        }
    });

    QAction* pMenuItem = menuItemOf(frame, cmd::kFilterRecords);
    ASSERT_NE(pMenuItem, nullptr);
    ASSERT_TRUE(pMenuItem->isEnabled());

    // trigger runs the item as choosing it from the menu would, and the dialog it opens is
    // answered above.
    pMenuItem->trigger();

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("SA north")});
    // Filtering changes only visibility, so the document stays unmodified.
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(RecordNamesAppTest, ReplaceInSelectedRecordsRenamesTheHighlightedCurvesFromItsKeyAndTheMenusCurvesFromTheMenu)
{
    enum class Reached { Key, KeyAfterADismissedMenu, ContextMenu };
    struct SelectedRenameCase {
        const char* szName;
        Reached reached;
        QStringList names;
    };
    // "SA east" is clicked last in each row; a context menu, where there is one, opens over
    // "SA north".
    const SelectedRenameCase cases[] = {
        {"click SA east, Ctrl+H", Reached::Key, {"PSA east", "SA north", "PSA up"}},
        {"right-click SA north, Escape, click SA east, Ctrl+H", Reached::KeyAfterADismissedMenu,
         {"PSA east", "SA north", "PSA up"}},
        {"right-click SA north, click SA east with the menu open, choose Replace",
         Reached::ContextMenu, {"SA east", "PSA north", "PSA up"}},
    };
    CMainFrame& frame = this->frame();
    CProjectTree* pTree = projectTreeOf(frame);
    ASSERT_NE(pTree, nullptr);
    for (const SelectedRenameCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Names are reset before each case, since the previous case renamed one curve; allUpdate
        // makes the tree show them again.
        const QStringList original{QStringLiteral("SA east"), QStringLiteral("SA north"), QStringLiteral("PSA up")};
        int i = 0;
        for (CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
            p->curveNames[0] = original[i++];
        doc().allUpdate(true);
        pTree->clearSelection();
        const TreeItemRef east = TreeItemRef::curve(doc().pFirstRecord->nId, 0);
        const TreeItemRef north = TreeItemRef::curve(doc().pFirstRecord->pNext->nId, 0);
        QString strNorthText;
        // Runs a case-insensitive "sa" to "PSA" replacement over the selected records with a
        // single Apply. It reads the north item's text before reject, to prove the tree followed
        // the Apply.
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pReplace = qobject_cast<CReplaceNamesDlg*>(&dialog);
            if (pReplace == nullptr)
                return;
            pReplace->findEdit()->setText(QStringLiteral("sa"));
            pReplace->replaceEdit()->setText(QStringLiteral("PSA"));
            pReplace->scopeButtons()->button(ReplaceNamesParams::kSelectedRecords)->click();
            pReplace->caseBox()->setChecked(true);
            pReplace->applyButton()->click();
            strNorthText = pTree->itemOf(north)->text(0);
            if (!qEnvironmentVariableIsEmpty("TREMOR_SCREENSHOTS"))
                pReplace->grab().save(QStringLiteral("/tmp/replace_names_dlg.png"));
            pReplace->reject();
        });

        // The menu was opened over "SA north", so that curve is renamed even though "SA east" is
        // clicked while the menu is open. The command acts on what the right click chose.
        if (c.reached == Reached::ContextMenu) {
            bool bChosen = false;
            EXPECT_TRUE(treegestures::rightClick(*pTree, north, [&](QMenu& menu) {
                treegestures::click(*pTree, east);
                bChosen = treegestures::choose(menu, cmd::kReplaceInNames);
            }));
            EXPECT_TRUE(bChosen);
        } else {
            // Dismissing the menu must leave no stale choice, so Ctrl+H then renames the
            // highlighted "SA east".
            if (c.reached == Reached::KeyAfterADismissedMenu) {
                EXPECT_TRUE(treegestures::rightClick(*pTree, north, treegestures::dismiss));
            }
            treegestures::click(*pTree, east);
            ASSERT_TRUE(treegestures::pressShortcut(frame, Qt::Key_H, Qt::ControlModifier));
        }

        EXPECT_EQ(answerer.answered(), 1);
        QStringList names;
        for (const CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
            names << p->curveName(0);
        // Compared as joined std::strings so a failure prints the names readably.
        EXPECT_EQ(names.join(u'|').toStdString(), c.names.join(u'|').toStdString());
        // The tree follows each Apply.
        EXPECT_EQ(strNorthText.toStdString(), c.names[1].toStdString());
        EXPECT_TRUE(pTree->chosenItems().empty());
        EXPECT_TRUE(doc().IsModified());
    }
}

// Two Applies in one visit over the active page. The first renames all three names, turning "PSA
// up" into "PPSA up". The second renames only "PSA north" to "PSA север".
TEST_F(RecordNamesAppTest, TwoReplacementsInOneVisitOfTheDialogFollowEachOtherInTheTree)
{
    CMainFrame& frame = this->frame();
    CProjectTree* pTree = projectTreeOf(frame);
    ASSERT_NE(pTree, nullptr);
    const CRecord* pNorth = doc().pFirstRecord->pNext;
    QStringList treeTexts;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pReplace = qobject_cast<CReplaceNamesDlg*>(&dialog);
        if (pReplace == nullptr)
            return;
        pReplace->findEdit()->setText(QStringLiteral("sa"));
        pReplace->replaceEdit()->setText(QStringLiteral("PSA"));
        pReplace->scopeButtons()->button(ReplaceNamesParams::kActivePage)->click();
        pReplace->caseBox()->setChecked(true);
        pReplace->applyButton()->click();
        // The tree text is read after each Apply to show it follows both replacements in turn.
        treeTexts << pTree->itemOf(TreeItemRef::curve(pNorth->nId, 0))->text(0);
        pReplace->findEdit()->setText(QStringLiteral("north"));
        pReplace->replaceEdit()->setText(QStringLiteral("север"));
        pReplace->applyButton()->click();
        treeTexts << pTree->itemOf(TreeItemRef::curve(pNorth->nId, 0))->text(0);
        pReplace->reject();
    });

    ASSERT_TRUE(treegestures::pressShortcut(frame, Qt::Key_H, Qt::ControlModifier));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(treeTexts, (QStringList{QStringLiteral("PSA north"), QStringLiteral("PSA север")}));
    QStringList names;
    for (const CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
        names << p->curveName(0);
    // Case-insensitive, "PSA up" holds "SA" too.
    EXPECT_EQ(names, (QStringList{QStringLiteral("PSA east"), QStringLiteral("PSA север"), QStringLiteral("PPSA up")}));
    EXPECT_TRUE(doc().IsModified());
}

} // namespace
