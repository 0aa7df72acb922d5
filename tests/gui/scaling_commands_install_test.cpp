/*
 * Drives the scaling command inside the running application and checks what it does to the
 * document's record chain and to the project tree's choice. The command is reached through the
 * frame's runCommand, the Shift+S shortcut, the Accelerogram menu's item and the tree's context
 * menu. Each time, it opens the scale dialog modally, and a ModalAnswerer runs a callback on that
 * dialog to read its list and set its remove box or mode before the dialog ends. The curves chosen
 * or highlighted in the tree decide what the dialog's list shows and which curves are scaled, and
 * the tests check that nothing stays chosen afterwards. Tests end by clearing the modified flag
 * that the command sets.
 */
#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "dialogs/scale_spectrum_dialog.h"
#include "modal_answerer.h"
#include "platform/profile_store.h"
#include "ui/project_tree.h"

#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "running_app.h"
#include "tree_gestures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ScalingCommandInstallTest = testsupport::RunningAppTest;

TEST_F(ScalingCommandInstallTest, ScalingRunsFromTheFrameAndReplacesTheSource)
{
    CTremorDoc& doc = this->doc();
    // One spectrum of three points; the dialog's default Multiply by 2 turns the middle 0.3 into
    // the 0.6 checked below.
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f, 33.0f}, {0.1f, 0.3f, 0.2f}}});
    pRecord->curveNames[0] = QStringLiteral("EW");
    doc.pFirstRecord = pRecord;
    doc.allUpdate(true);
    ASSERT_TRUE(frame().router().stateOf(cmd::kScaling).bEnabled);

    QString strChosen;
    // The callback only reads the preselected curve and checks remove. It never clicks Apply, yet
    // the source is replaced below, so the answerer ends the dialog by accepting it.
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
        ASSERT_NE(pScale, nullptr);
        strChosen = pScale->curveList()->currentText();
        pScale->removeBox()->setChecked(true);
    });
    EXPECT_TRUE(frame().runCommand(cmd::kScaling));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(strChosen, QStringLiteral("EW"));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    // With removal, the scaled record takes the source's place: one record, the same curve name,
    // and the ordinates doubled.
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("EW"));
    EXPECT_EQ(doc.pFirstRecord->strSourceFile, QStringLiteral("Scale from EW_S"));
    EXPECT_EQ(doc.pFirstRecord->ppY[0][1], 0.6f);
    EXPECT_TRUE(doc.IsModified());
    // Cleared so the document is left unmodified for what runs after.
    doc.SetModifiedFlag(false);
}

TEST_F(ScalingCommandInstallTest, ConvertZpaTakesTheTargetInTheShownUnitOfTheScaledCurvesQuantity)
{
    // Loads the unit tables for the test's span; the unit indices in the cases refer to them.
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    // Multiplying a base-unit acceleration by dGFactor gives g, so the spectrum below, at 0.5 /
    // dGFactor in the base unit, has a ZPA of 0.5 g.
    const double dGFactor = units.acceleration().factorAt(2);
    struct ShownTargetCase {
        const char* szName;
        int nUnit; // of testsupport::UnitTablesScope, acceleration
        int nQuantity; // of the spectrum scaled
        int nVelocityUnit; // cm/s is 1
        const char* szUnit;
        const char* szTarget;
        double dHeldZpa; // in the base unit of the quantity
    };
    // Each case sets the shown acceleration and velocity units and the quantity of the spectrum,
    // then types a target in the label's unit and expects the last ordinate held in the base unit.
    // So 490 cm/sec² is held as 4.9, and 0.64 g as 0.64 / dGFactor. For a velocity spectrum the
    // label follows the velocity unit, so 50 cm/sec becomes 0.5, and the g shown for acceleration
    // plays no part.
    const ShownTargetCase cases[] = {
        {"base unit", 0, 0, 0, "m/sec²", "2", 2.0},
        {"g", 2, 0, 0, "g", "0.64", 0.64 / dGFactor},
        {"cm/s²", 1, 0, 0, "cm/sec²", "490", 4.9},
        {"a velocity spectrum in cm/s while the plot shows g", 2, 1, 1, "cm/sec", "50", 0.5},
    };
    for (const ShownTargetCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The second argument picks the quantity, 0 for acceleration and 1 for velocity, as the
        // case fields use them.
        units.setCurrentUnit(c.nUnit, 0);
        units.setCurrentUnit(c.nVelocityUnit, 1);
        CTremorDoc& doc = this->doc();
        // The same document serves each case, so the previous case's records are deleted before a
        // new spectrum is set.
        deleteRecordChain(doc.pFirstRecord);
        // A spectrum of ZPA 0.5 g.
        const auto fZpa = static_cast<float>(0.5 / dGFactor);
        doc.pFirstRecord =
            testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f, 33.0f}, {fZpa, 2.0f * fZpa, fZpa}}});
        // The curve's quantity decides which unit the dialog's ZPA label shows.
        doc.pFirstRecord->pQuantity[0] = c.nQuantity;
        doc.allUpdate(true);
        QString strUnit;
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
            ASSERT_NE(pScale, nullptr);
            strUnit = pScale->zpaUnitLabel()->text();
            pScale->modeButton(ScaleMode::ConvertZpa)->click();
            pScale->valueEdit(ScaleMode::ConvertZpa)->setText(QString::fromLatin1(c.szTarget));
        });

        EXPECT_TRUE(frame().runCommand(cmd::kScaling));

        EXPECT_EQ(strUnit, QString::fromUtf8(c.szUnit));
        // The source is kept, so the scaled copy is the chain's last record and must differ from
        // the first.
        const CRecord* pScaled = testsupport::lastRecord(doc.pFirstRecord);
        ASSERT_NE(pScaled, doc.pFirstRecord);
        // Index 2 is the last point, 33 Hz, whose source ordinate is fZpa.
        EXPECT_TRUE(testsupport::isNear(pScaled->ppY[0][2], c.dHeldZpa, 1e-5, 1e-6)) << pScaled->ppY[0][2];
        doc.SetModifiedFlag(false);
    }
}

TEST_F(ScalingCommandInstallTest, CurvesChosenInTheTreeAreEachScaledAndTheChoiceEmptied)
{
    CTremorDoc& doc = this->doc();
    // One record of two curves, both chosen in the tree below.
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 2.0f}}, {{1.0f, 2.0f}, {3.0f, 4.0f}}});
    doc.pFirstRecord = pRecord;
    doc.allUpdate(true);
    CProjectTree* pTree = projectTreeOf(frame());
    ASSERT_NE(pTree, nullptr);
    // Choosing both curves hands them to the dialog, which disables its list.
    pTree->setChosenItems({TreeItemRef::curve(pRecord->nId, 0), TreeItemRef::curve(pRecord->nId, 1)});

    bool bListEnabled = true;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
        ASSERT_NE(pScale, nullptr);
        bListEnabled = pScale->curveList()->isEnabled();
    });
    EXPECT_TRUE(frame().runCommand(cmd::kScaling));

    EXPECT_FALSE(bListEnabled);
    // The count is the source plus one new record per chosen curve, 1 + 2 = 3, since the remove
    // box is left unchecked.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 3);
    ASSERT_NE(pRecord->pNext, nullptr);
    // New records keep the choice's order and take the source curve's name with (1).
    EXPECT_EQ(pRecord->pNext->curveNames[0], QStringLiteral("C1(1)"));
    EXPECT_EQ(pRecord->pNext->pNext->curveNames[0], QStringLiteral("C2(1)"));
    // The command empties the tree's choice once it has run.
    EXPECT_TRUE(pTree->chosenItems().empty());
    doc.SetModifiedFlag(false);
}

// The first and third curve of a folder of three, as imported (hidden), clicked and Ctrl-clicked
// and scaled with their sources removed: the folder keeps its second curve, now at index 0, and
// the new record holds curves of the sources' names. Nothing stays chosen, so that a second
// Shift+S opens with no curve chosen rather than on the untouched original and a scaled copy.
TEST_F(ScalingCommandInstallTest, ScalingWithRemovalOfTheSourcesLeavesNoCurveChosen)
{
    CTremorDoc& doc = this->doc();
    const std::vector<float> freqs{1.0f, 2.0f, 33.0f};
    CRecord* pRecord = testsupport::makeRecord(
        CRecord::kSpectra, {{freqs, {0.1f, 0.3f, 0.2f}}, {freqs, {1.0f, 3.0f, 2.0f}}, {freqs, {10.0f, 30.0f, 20.0f}}});
    pRecord->strShortName = QStringLiteral("mc.rs");
    pRecord->curveNames = {QStringLiteral("mc.rs.1"), QStringLiteral("mc.rs.2"), QStringLiteral("mc.rs.3")};
    // A zero in pVisible for every curve gives the hidden state this test is about.
    for (int c = 0; c < 3; ++c)
        pRecord->pVisible[static_cast<std::size_t>(c)] = 0;
    doc.pFirstRecord = pRecord;
    doc.allUpdate(true);
    CProjectTree* pTree = projectTreeOf(frame());
    ASSERT_NE(pTree, nullptr);
    pTree->clearSelection();
    pTree->expandAll();
    // A plain click on the first curve, then a Ctrl-click on the third, selects both for Shift+S
    // to pick up.
    treegestures::click(*pTree, TreeItemRef::curve(pRecord->nId, 0));
    treegestures::click(*pTree, TreeItemRef::curve(pRecord->nId, 2), Qt::ControlModifier);
    ASSERT_EQ(pTree->selectedItemRefs().size(), 2U);

    {
        // Held in its own block, so it stops answering before the second answerer waits for the
        // next Shift+S. Its callback checks removal and presses Apply itself.
        ModalAnswerer removing([&](QDialog& dialog) {
            auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
            ASSERT_NE(pScale, nullptr);
            pScale->removeBox()->setChecked(true);
            pScale->applyButton()->click();
        });
        ASSERT_TRUE(treegestures::pressShortcut(frame(), Qt::Key_S, Qt::ShiftModifier));
        ASSERT_EQ(removing.answered(), 1);
    }
    // Removing the first and third curves leaves the second alone at index 0 of the same record;
    // the scaled curves went to a record behind it.
    ASSERT_EQ(pRecord->nCurveCount, 1);
    ASSERT_EQ(pRecord->curveNames[0], QStringLiteral("mc.rs.2"));
    ASSERT_NE(pRecord->pNext, nullptr);

    QStringList chosenNames;
    for (const TreeItemRef& ref : pTree->selectedItemRefs())
        chosenNames << pTree->itemOf(ref)->text(0);
    // Joining the names makes a failure print whatever curves stayed selected.
    EXPECT_EQ(chosenNames.join(u',').toStdString(), "");
    // What a second Shift+S opens on: the list free and no curve in it.
    bool bListEnabled = false;
    QString strListed = QStringLiteral("-");
    ModalAnswerer looking([&](QDialog& dialog) {
        auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
        ASSERT_NE(pScale, nullptr);
        bListEnabled = pScale->curveList()->isEnabled();
        strListed = pScale->curveList()->currentText();
        // Rejected, so this look changes nothing in the document.
        dialog.reject();
    });
    ASSERT_TRUE(treegestures::pressShortcut(frame(), Qt::Key_S, Qt::ShiftModifier));
    EXPECT_EQ(looking.answered(), 1);
    // An enabled list with no text means no leftover choice handed a curve in.
    EXPECT_TRUE(bListEnabled);
    EXPECT_EQ(strListed.toStdString(), "");
    doc.SetModifiedFlag(false);
}

TEST_F(ScalingCommandInstallTest, TwoCurvesOfOneNameAreEachScaledOnceAndRemovedOnce)
{
    struct Case {
        const char* szName;
        bool bBothChosen; // else the second alone, through the dialog's list
        bool bRemove;
        std::vector<std::vector<float>> values; // the chain's curves after the command, in order
    };
    // Two records share the curve name EW, with ordinates 1 2 and 3 4, and the default Multiply
    // doubles them. Kept sources stay ahead of the copies, and removed ones vanish. With only the
    // second chosen, 1 2 is neither scaled nor removed, so the records are told apart by id and
    // not by name.
    const Case cases[] = {
        {"both chosen, sources kept", true, false, {{1, 2}, {3, 4}, {2, 4}, {6, 8}}},
        {"both chosen, sources removed", true, true, {{2, 4}, {6, 8}}},
        {"the second chosen, sources kept", false, false, {{1, 2}, {3, 4}, {6, 8}}},
        {"the second chosen, source removed", false, true, {{1, 2}, {6, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc& doc = this->doc();
        // Each case starts from an empty chain on the shared document.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        CRecord* pFirst = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 2.0f}}});
        CRecord* pSecond = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {3.0f, 4.0f}}});
        pFirst->curveNames[0] = QStringLiteral("EW");
        pSecond->curveNames[0] = QStringLiteral("EW");
        doc.pFirstRecord = pFirst;
        pFirst->pNext = pSecond;
        doc.allUpdate(true);
        CProjectTree* pTree = projectTreeOf(frame());
        ASSERT_NE(pTree, nullptr);
        if (c.bBothChosen)
            pTree->setChosenItems({TreeItemRef::curve(pFirst->nId, 0), TreeItemRef::curve(pSecond->nId, 0)});
        else
            pTree->setChosenItems({TreeItemRef::curve(pSecond->nId, 0)});

        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
            ASSERT_NE(pScale, nullptr);
            pScale->removeBox()->setChecked(c.bRemove);
        });
        EXPECT_TRUE(frame().runCommand(cmd::kScaling));

        EXPECT_EQ(answerer.answered(), 1);
        std::vector<std::vector<float>> values;
        // Flattens the chain into the first pNumPoints ordinates of each curve, in chain and curve
        // order.
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            for (int k = 0; k < p->nCurveCount; ++k)
                values.push_back(std::vector<float>(p->ppY[static_cast<std::size_t>(k)].begin(),
                                                    p->ppY[static_cast<std::size_t>(k)].begin() + p->pNumPoints[static_cast<std::size_t>(k)]));
        EXPECT_EQ(values, c.values);
        doc.SetModifiedFlag(false);
    }
}

// On the time-history page: accelerograms "A rec" and "B rec", then a folder "F" of the
// accelerograms "F1" and "F2", all shown; the folder is open.
class ScalingChoiceTest : public testsupport::RunningAppTest {
protected:
    // Returns early when the base SetUp failed fatally, before the tree is looked up and the
    // records are loaded.
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        pTree = projectTreeOf(frame());
        ASSERT_NE(pTree, nullptr);
        load();
    }

    // Rebuilds the four curves on the shared document and resets the view: time-series display,
    // nothing selected, the folder expanded, and the modified flag clear. Each case calls it
    // again, so no case sees another's records or selection.
    void load()
    {
        CTremorDoc& doc = this->doc();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        pA = testsupport::accelerogramRecord(QStringLiteral("A rec"), {1.0f, 2.0f, 1.0f}, 0.01f);
        pB = testsupport::accelerogramRecord(QStringLiteral("B rec"), {3.0f, 4.0f, 3.0f}, 0.01f);
        pFolder = testsupport::makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f, 0.02f}, {5.0f, 6.0f, 5.0f}},
                                                                    {{0.0f, 0.01f, 0.02f}, {7.0f, 8.0f, 7.0f}}});
        pFolder->strShortName = QStringLiteral("F");
        pFolder->curveNames[0] = QStringLiteral("F1");
        pFolder->curveNames[1] = QStringLiteral("F2");
        for (CRecord* pRecord : {pA, pB, pFolder})
            testsupport::appendRecord(doc, pRecord);
        doc.nDisplayMode = CTremorDoc::kDisplayTimeSeries;
        doc.allUpdate(true);
        pTree->clearSelection();
        pTree->expandAll();
        doc.SetModifiedFlag(false);
    }

    // Each curve of the chain as "name: ordinates", joined by " | ".
    std::string chainCurves() const
    {
        QStringList curves;
        for (const CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c) {
                QStringList values;
                for (const auto& point : testsupport::curvePoints(*p, c))
                    values << QString::number(point.second);
                curves << p->curveName(c) + QStringLiteral(": ") + values.join(u' ');
            }
        return curves.join(QStringLiteral(" | ")).toStdString();
    }

    // The frame's Accelerogram > Scale... item: the scaling item of the menu that imports
    // accelerograms.
    QAction* accelerogramMenuScale() const
    {
        // Finds the menu-bar menu by its import-accelerogram action, then the plain item (no
        // submenu, no separator) whose data holds the scaling command id; it returns null if none
        // matches.
        for (QAction* pTop : frame().menuBar()->actions()) {
            const QMenu* pMenu = pTop->menu();
            if (pMenu == nullptr || !pMenu->actions().contains(frame().action(cmd::kImportAccelerogram)))
                continue;
            // "Scale..." is an item of its own text that runs the scaling command.
            for (QAction* pItem : pMenu->actions())
                if (pItem->menu() == nullptr && !pItem->isSeparator() && pItem->data().toUInt() == cmd::kScaling)
                    return pItem;
        }
        return nullptr;
    }

    // Tree references to each test curve, by record id and curve index; F1 and F2 are indices 0
    // and 1 of the folder record.
    TreeItemRef a() const { return TreeItemRef::curve(pA->nId, 0); }
    TreeItemRef b() const { return TreeItemRef::curve(pB->nId, 0); }
    TreeItemRef f1() const { return TreeItemRef::curve(pFolder->nId, 0); }
    TreeItemRef f2() const { return TreeItemRef::curve(pFolder->nId, 1); }

    CProjectTree* pTree = nullptr;
    CRecord* pA = nullptr;
    CRecord* pB = nullptr;
    CRecord* pFolder = nullptr;
};

TEST_F(ScalingChoiceTest, FromTheMainMenuOrItsKeyTheHighlightedCurveIsScaledWhateverAMenuBeforeHeld)
{
    enum class MenuBefore { None, OverA, OverF1AndF2 };
    struct HighlightedScaleCase {
        const char* szName;
        MenuBefore menuBefore; // a context menu opened and left with Escape before B is clicked
        bool bFromMenuBar; // else Shift+S
        bool bRemove;
        const char* szChain;
    };
    // In every case B is clicked last and is what the dialog lists and scales, doubled to 6 8 6 at
    // the end of the chain; a context menu left before that click changes nothing. With removal,
    // the original B goes and the copy at the end keeps the name B rec without (1).
    const HighlightedScaleCase cases[] = {
        {"click B, Shift+S", MenuBefore::None, false, false,
         "A rec: 1 2 1 | B rec: 3 4 3 | F1: 5 6 5 | F2: 7 8 7 | B rec(1): 6 8 6"},
        {"right-click A, Escape, click B, Accelerogram > Scale...", MenuBefore::OverA, true, false,
         "A rec: 1 2 1 | B rec: 3 4 3 | F1: 5 6 5 | F2: 7 8 7 | B rec(1): 6 8 6"},
        {"right-click A, Escape, click B, Shift+S", MenuBefore::OverA, false, false,
         "A rec: 1 2 1 | B rec: 3 4 3 | F1: 5 6 5 | F2: 7 8 7 | B rec(1): 6 8 6"},
        {"Ctrl-click F1 and F2, right-click, Escape, click B, Shift+S, the original removed",
         MenuBefore::OverF1AndF2, false, true, "A rec: 1 2 1 | F1: 5 6 5 | F2: 7 8 7 | B rec: 6 8 6"},
    };
    for (const HighlightedScaleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        load();
        if (c.menuBefore == MenuBefore::OverA) {
            // The menu opened over A is left without choosing anything, as by Escape.
            EXPECT_TRUE(treegestures::rightClick(*pTree, a(), treegestures::dismiss));
        } else if (c.menuBefore == MenuBefore::OverF1AndF2) {
            treegestures::click(*pTree, f1(), Qt::ControlModifier);
            treegestures::click(*pTree, f2(), Qt::ControlModifier);
            // Both folder curves are selected by Ctrl-clicks before their menu is opened and left.
            ASSERT_EQ(pTree->selectedItemRefs(), (TreeItemList{f1(), f2()}));
            EXPECT_TRUE(treegestures::rightClick(*pTree, f1(), treegestures::dismiss));
        }
        treegestures::click(*pTree, b());
        // The plain click on B replaces whatever the earlier gestures selected.
        ASSERT_EQ(pTree->selectedItemRefs(), TreeItemList{b()});

        QString strListed;
        bool bListEnabled = false;
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
            ASSERT_NE(pScale, nullptr);
            strListed = pScale->curveList()->currentText();
            bListEnabled = pScale->curveList()->isEnabled();
            pScale->removeBox()->setChecked(c.bRemove);
        });
        if (c.bFromMenuBar) {
            // The menu bar's item must exist and be enabled, with B highlighted, before it is
            // triggered.
            QAction* pItem = accelerogramMenuScale();
            ASSERT_NE(pItem, nullptr);
            ASSERT_TRUE(pItem->isEnabled());
            pItem->trigger();
        } else {
            ASSERT_TRUE(treegestures::pressShortcut(frame(), Qt::Key_S, Qt::ShiftModifier));
        }

        EXPECT_EQ(answerer.answered(), 1);
        EXPECT_EQ(strListed.toStdString(), "B rec");
        EXPECT_TRUE(bListEnabled);
        EXPECT_EQ(chainCurves(), c.szChain);
        // The choice the command used is emptied afterwards in every case.
        EXPECT_TRUE(pTree->chosenItems().empty());
    }
}

TEST_F(ScalingChoiceTest, FromTheContextMenuTheCurvesItWasOpenedForAreScaled)
{
    struct ContextScaleCase {
        const char* szName;
        bool bTwo; // F1 and F2 Ctrl-clicked and the menu opened over them; else over A
        const char* szListed; // the list's entry; it shows none with several curves
        bool bListEnabled;
        const char* szChain;
    };
    // The menu opened over A scales A alone, with the list enabled. Opened over the Ctrl-clicked
    // F1 and F2, it hands both in, so the list is disabled with no text and both are doubled.
    const ContextScaleCase cases[] = {
        {"over A", false, "A rec", true, "A rec: 1 2 1 | B rec: 3 4 3 | F1: 5 6 5 | F2: 7 8 7 | A rec(1): 2 4 2"},
        {"over F1 and F2", true, "", false,
         "A rec: 1 2 1 | B rec: 3 4 3 | F1: 5 6 5 | F2: 7 8 7 | F1(1): 10 12 10 | F2(1): 14 16 14"},
    };
    for (const ContextScaleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        load();
        TreeItemRef over = a();
        if (c.bTwo) {
            treegestures::click(*pTree, f1(), Qt::ControlModifier);
            treegestures::click(*pTree, f2(), Qt::ControlModifier);
            over = f1();
        }
        QString strListed;
        // Starts opposite to the expected value, so a callback that never ran cannot pass the
        // check.
        bool bListEnabled = !c.bListEnabled;
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
            ASSERT_NE(pScale, nullptr);
            strListed = pScale->curveList()->currentText();
            bListEnabled = pScale->curveList()->isEnabled();
        });
        bool bChosen = false;

        // While the menu is open the highlight moves to B; the menu's items stay what they were.
        EXPECT_TRUE(treegestures::rightClick(*pTree, over, [&](QMenu& menu) {
            treegestures::click(*pTree, b());
            bChosen = treegestures::choose(menu, cmd::kScaling);
        }));

        // The scaled curves are A, or F1 and F2, and never B, whose copy would be named B rec(1).
        EXPECT_TRUE(bChosen);
        EXPECT_EQ(answerer.answered(), 1);
        EXPECT_EQ(strListed.toStdString(), c.szListed);
        EXPECT_EQ(bListEnabled, c.bListEnabled);
        EXPECT_EQ(chainCurves(), c.szChain);
        EXPECT_TRUE(pTree->chosenItems().empty());
    }
}

} // namespace

// Spectra "S1" and "S2", a folder "FS" of the spectra "S3" and "S4", a folder "FA" of the
// accelerograms "F1" and "F2", and accelerograms "A rec" and "B rec": six curves before the
// scaled ones.
class ScalingShownCurveTest : public testsupport::RunningAppTest {
protected:
    // Finds the project tree once; each case then calls load with its page.
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        pTree = projectTreeOf(frame());
        ASSERT_NE(pTree, nullptr);
    }

    // Rebuilds the six records on an emptied chain and shows the spectra or the time-series page.
    // The selection is cleared and the modified flag reset, so each case's clicks and the final
    // modified check start fresh.
    void load(bool bTimeSeries)
    {
        CTremorDoc& doc = this->doc();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        const std::vector<float> freqs{0.5f, 1.0f, 10.0f, 50.0f};
        const std::vector<float> times{0.0f, 0.01f, 0.02f};
        pS1 = testsupport::makeRecord(CRecord::kSpectra, {{freqs, {1.0f, 2.0f, 3.0f, 1.0f}}});
        pS2 = testsupport::makeRecord(CRecord::kSpectra, {{freqs, {10.0f, 20.0f, 30.0f, 10.0f}}});
        pFS = testsupport::makeRecord(CRecord::kSpectra, {{freqs, {100.0f, 200.0f, 300.0f, 100.0f}},
                                                          {freqs, {5.0f, 6.0f, 7.0f, 5.0f}}});
        pFA = testsupport::makeRecord(CRecord::kAccelerograms, {{times, {5.0f, 6.0f, 5.0f}}, {times, {7.0f, 8.0f, 7.0f}}});
        pS1->curveNames[0] = QStringLiteral("S1");
        pS2->curveNames[0] = QStringLiteral("S2");
        pFS->strShortName = QStringLiteral("FS");
        pFS->curveNames = {QStringLiteral("S3"), QStringLiteral("S4")};
        pFA->strShortName = QStringLiteral("FA");
        pFA->curveNames = {QStringLiteral("F1"), QStringLiteral("F2")};
        pA = testsupport::accelerogramRecord(QStringLiteral("A rec"), {1.0f, 2.0f, 1.0f}, 0.01f);
        pB = testsupport::accelerogramRecord(QStringLiteral("B rec"), {3.0f, 4.0f, 3.0f}, 0.01f);
        for (CRecord* pRecord : {pS1, pS2, pFS, pFA, pA, pB})
            testsupport::appendRecord(doc, pRecord);
        doc.nDisplayMode = bTimeSeries ? CTremorDoc::kDisplayTimeSeries : CTremorDoc::kDisplaySpectra;
        doc.allUpdate(true);
        pTree->clearSelection();
        doc.SetModifiedFlag(false);
    }

    // The curves made by the command, as "name: ordinates", joined by " | ".
    std::string madeCurves() const
    {
        QStringList curves;
        // B is the last record loaded, so the records behind it are the ones the command made;
        // with nothing made, the string is empty.
        for (const CRecord* p = pB->pNext; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c) {
                QStringList values;
                for (const auto& point : testsupport::curvePoints(*p, c))
                    values << QString::number(point.second);
                curves << p->curveName(c) + QStringLiteral(": ") + values.join(u' ');
            }
        return curves.join(QStringLiteral(" | ")).toStdString();
    }

    CProjectTree* pTree = nullptr;
    CRecord* pS1 = nullptr;
    CRecord* pS2 = nullptr;
    CRecord* pFS = nullptr;
    CRecord* pFA = nullptr;
    CRecord* pA = nullptr;
    CRecord* pB = nullptr;
};

TEST_F(ScalingShownCurveTest, TheDialogScalesTheCurveItsListShowsAndItsOkMarksTheProjectModified)
{
    enum class Item { S1, S2, FS, FA, A };
    struct ShownCurveCase {
        const char* szName;
        bool bTimeSeries;
        std::vector<Item> clicks; // the first a plain click, the others with Ctrl
        const char* szChoose; // chosen in the list when the user can; null: left as it opens
        const char* szShown; // what the list shows at Apply
        bool bListEnabled;
        const char* szMade;
    };
    // On the spectra page, a folder beside one curve is passed over. Only that curve is handed in,
    // so the list is disabled, shows it, and S2 cannot be picked. A folder alone, or two folders,
    // hand in nothing, so the list stays free and scales the entry the user picks, or nothing. Two
    // curves disable the list and are both scaled. On the time-series page the spectrum S1 is
    // passed over the same way, leaving A rec.
    const ShownCurveCase cases[] = {
        {"spectra page: folder FS and S1, S2 tried in the list", false, {Item::FS, Item::S1}, "S2", "S1", false,
         "S1(1): 2 4 6 2"},
        {"spectra page: folder FS alone, S2 chosen", false, {Item::FS}, "S2", "S2", true, "S2(1): 20 40 60 20"},
        {"spectra page: folder FS alone, nothing chosen", false, {Item::FS}, nullptr, "", true, ""},
        {"spectra page: folders FS and FA, S2 chosen", false, {Item::FS, Item::FA}, "S2", "S2", true,
         "S2(1): 20 40 60 20"},
        {"spectra page: S1 and S2", false, {Item::S1, Item::S2}, "S2", "", false,
         "S1(1): 2 4 6 2 | S2(1): 20 40 60 20"},
        {"time-series page: folder FA and A rec, B rec tried in the list", true, {Item::FA, Item::A}, "B rec", "A rec",
         false, "A rec(1): 2 4 2"},
        {"time-series page: the spectrum S1 and A rec", true, {Item::S1, Item::A}, "B rec", "A rec", false,
         "A rec(1): 2 4 2"},
        {"time-series page: folder FA alone, B rec chosen", true, {Item::FA}, "B rec", "B rec", true,
         "B rec(1): 6 8 6"},
    };
    for (const ShownCurveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        load(c.bTimeSeries);
        // Folders are referred to by record id, curves by record id and curve index.
        const auto refOf = [this](Item item) {
            switch (item) {
            case Item::S1: return TreeItemRef::curve(pS1->nId, 0);
            case Item::S2: return TreeItemRef::curve(pS2->nId, 0);
            case Item::FS: return TreeItemRef::folder(pFS->nId);
            case Item::FA: return TreeItemRef::folder(pFA->nId);
            case Item::A: return TreeItemRef::curve(pA->nId, 0);
            }
            // Not reached for the five items; it gives the lambda a return on every path.
            return TreeItemRef{};
        };
        for (std::size_t i = 0; i < c.clicks.size(); ++i)
            treegestures::click(*pTree, refOf(c.clicks[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // A folder counts as one selected item, like a curve.
        ASSERT_EQ(pTree->selectedItemRefs().size(), c.clicks.size());

        QString strShown;
        bool bListEnabled = !c.bListEnabled;
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
            ASSERT_NE(pScale, nullptr);
            QComboBox* pList = pScale->curveList();
            bListEnabled = pList->isEnabled();
            // Picks in the list only when it is enabled; a disabled list keeps the curve handed
            // in.
            if (c.szChoose != nullptr && pList->isEnabled())
                pList->setCurrentIndex(pList->findText(QString::fromUtf8(c.szChoose)));
            strShown = pList->currentText();
            pScale->applyButton()->click();
        });
        ASSERT_TRUE(treegestures::pressShortcut(frame(), Qt::Key_S, Qt::ShiftModifier));

        EXPECT_EQ(answerer.answered(), 1);
        EXPECT_EQ(bListEnabled, c.bListEnabled);
        EXPECT_EQ(strShown.toStdString(), c.szShown);
        EXPECT_EQ(madeCurves(), c.szMade);
        // This holds in every case, even the one that makes no curve, since the dialog ended with
        // Apply.
        EXPECT_TRUE(doc().IsModified());
    }
}
