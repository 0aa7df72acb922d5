/*
 * Tests the velocity/displacement dialog and the spectral filtering dialog against a document
 * built by the fixture. Most tests call OnInitDialog directly instead of exec, so the widgets can
 * be driven without a modal loop. OnInitDialog fills the curve list. Changes to the selection,
 * check boxes, mode buttons and edits then set whether Apply is enabled and which fields it
 * accepts. Apply either accepts and appends records to the document, or refuses through a balloon
 * on the field or a message, leaving the record count at six. Remembered settings go through the
 * process-wide CProfileStore, which the fixture points at a file in a temporary directory. A
 * second fixture runs both commands from the frame's menu.
 */
#include "dialogs/accel_to_vel_or_displ_dlg.h"
#include "dialogs/filtrate_accel_dlg.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"
#include "ui/int_edit.h"

#include "modal_answerer.h"
#include "running_app.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A page of accelerograms "A" (3 s at 0.01 s), "B" (6 s at 0.02 s) and "C" shown, one hidden,
// one inactive and a spectrum; a profile of the test's own.
class AccelDialogsTest : public ::testing::Test {
protected:
    // The English interface is set first so that message texts and curve names such as "Filter. HF
    // from A" compare in English. The profile is installed before any dialog can read it. The five
    // accelerograms plus the spectrum make the six records that the refusal tests expect to find
    // unchanged.
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        add(QStringLiteral("A"), 301, 0.01f);
        add(QStringLiteral("B"), 301, 0.02f);
        add(QStringLiteral("C"), 301, 0.01f);
        add(QStringLiteral("Hidden"), 301, 0.01f)->pVisible[0] = 0;
        add(QStringLiteral("Inactive"), 301, 0.01f)->pActive[0] = 0;
        testsupport::appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}}));
    }
    // Clears the process-wide store so that no later test writes through a store whose file lies
    // in this fixture's temporary directory.
    void TearDown() override { CProfileStore::setApplication(nullptr); }

    // Makes n samples that all hold 0.25 at step fDt. For example, 301 samples at 0.01 s span 300
    // intervals, the 3 s of "A".
    CRecord* add(const QString& strName, int n, float fDt)
    {
        CRecord* pRecord = testsupport::accelerogramRecord(strName, std::vector<float>(static_cast<std::size_t>(n), 0.25f), fDt);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    // Appends "*" to each selected item's text, so one vector comparison checks both the order of
    // the list and its selection.
    static std::vector<QString> listed(const CCurveStyleListBox& list)
    {
        std::vector<QString> names;
        for (int i = 0; i < list.count(); ++i)
            names.push_back(list.item(i)->text() + (list.item(i)->isSelected() ? QStringLiteral("*") : QString()));
        return names;
    }

    // dir is declared before doc, so doc is destroyed first and the directory is removed last.
    QTemporaryDir dir;
    CTremorDoc doc;
};

// "Hidden", "Inactive" and the spectrum are left out, and only the first row comes up selected.
TEST_F(AccelDialogsTest, BothDialogsListTheShownAccelerogramsWithTheFirstSelected)
{
    CAccelToVelOrDisplDlg velDisp(doc);
    CFiltrateAccelDlg filter(doc);

    velDisp.OnInitDialog();
    filter.OnInitDialog();

    const std::vector<QString> expected = {"A*", "B", "C"};
    EXPECT_EQ(listed(*velDisp.curveList()), expected);
    EXPECT_EQ(listed(*filter.curveList()), expected);
}

// All cases share one dialog and each sets the selection and both boxes afresh, so the enabled
// state depends only on the current case. The first case is the state OnInitDialog leaves.
TEST_F(AccelDialogsTest, VelocityApplyNeedsASelectedCurveAndACheckedBox)
{
    CAccelToVelOrDisplDlg dialog(doc);
    dialog.OnInitDialog();
    struct Case {
        const char* szName;
        bool bSelected;
        bool bVelocity;
        bool bDisplacement;
        bool bEnabled;
    };
    const Case cases[] = {
        {"nothing checked at first", true, false, false, false},
        {"velocity", true, true, false, true},
        {"displacement", true, false, true, true},
        {"both", true, true, true, true},
        {"both, no curve selected", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        if (c.bSelected)
            dialog.curveList()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        else
            dialog.curveList()->clearSelection();
        dialog.velocityBox()->setChecked(c.bVelocity);
        dialog.displacementBox()->setChecked(c.bDisplacement);

        EXPECT_EQ(dialog.applyButton()->isEnabled(), c.bEnabled);
    }
}

// OnInitDialog already selects A, and setSelected adds C without clearing it. Two records are
// therefore appended, 6 + 2 = 8, and C's comes last with one curve per checked box.
TEST_F(AccelDialogsTest, VelocityApplyAddsOneRecordPerSelectedCurveAndCloses)
{
    CAccelToVelOrDisplDlg dialog(doc);
    dialog.OnInitDialog();
    dialog.curveList()->item(2)->setSelected(true);
    dialog.velocityBox()->setChecked(true);
    dialog.displacementBox()->setChecked(true);

    dialog.applyButton()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 8);
    const CRecord* pLast = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(pLast->strShortName, QStringLiteral("VD C"));
    EXPECT_EQ(pLast->curveNames, (std::vector<QString>{"V C", "D C"}));
}

// The dialog opens in low mode. The loop clicks high, then low, and each click must uncheck the
// other button and enable only its own cut and passes edits.
TEST_F(AccelDialogsTest, FilterModeButtonsEnableTheirOwnCutOnly)
{
    CFiltrateAccelDlg dialog(doc);
    dialog.OnInitDialog();
    ASSERT_TRUE(dialog.lowModeButton()->isChecked());

    for (const bool bLow : {false, true}) {
        SCOPED_TRACE(bLow ? "low" : "high");
        (bLow ? dialog.lowModeButton() : dialog.highModeButton())->click();

        EXPECT_EQ(dialog.parameters().bLowMode, bLow);
        EXPECT_EQ(dialog.highModeButton()->isChecked(), !bLow);
        EXPECT_EQ(dialog.lowCutEdit()->isEnabled(), bLow);
        EXPECT_EQ(dialog.lowPassesEdit()->isEnabled(), bLow);
        EXPECT_EQ(dialog.highCutEdit()->isEnabled(), !bLow);
        EXPECT_EQ(dialog.highPassesEdit()->isEnabled(), !bLow);
    }
}

// These defaults come from an empty profile. Apply starts enabled only because OnInitDialog
// selected A, and clearing the selection disables it.
TEST_F(AccelDialogsTest, FilterOpensWithTheDefaultsAndApplyFollowsTheSelection)
{
    CFiltrateAccelDlg dialog(doc);
    dialog.OnInitDialog();

    EXPECT_EQ(dialog.lowCutEdit()->text(), QStringLiteral("0.2"));
    EXPECT_EQ(dialog.highCutEdit()->text(), QStringLiteral("25"));
    EXPECT_EQ(dialog.lowPassesEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.highPassesEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.xpadEdit()->text(), QStringLiteral("1.5"));
    EXPECT_EQ(dialog.prefixEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.tailEdit()->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
    dialog.curveList()->clearSelection();
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
}

// A stored 9 passes is shown as it is, and the unparsable "abc" for XPAD shows as 0. answered() of
// 0 means no modal box opened while loading.
TEST_F(AccelDialogsTest, FilterShowsRememberedValuesOutsideTheRangesWithoutAMessage)
{
    CProfileStore& profile = *CProfileStore::application();
    profile.writeInt(QStringLiteral("AccelFiltrate"), QStringLiteral("LC_NROLL"), 9);
    profile.writeString(QStringLiteral("AccelFiltrate"), QStringLiteral("XPAD4"), QStringLiteral("abc"));
    ModalAnswerer answerer;
    CFiltrateAccelDlg dialog(doc);

    dialog.OnInitDialog();

    EXPECT_EQ(answerer.answered(), 0);
    EXPECT_EQ(dialog.lowPassesEdit()->text(), QStringLiteral("9"));
    EXPECT_EQ(dialog.xpadEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.prefixEdit()->text(), QStringLiteral("2")) << "beyond half of A, refused only by Apply";
}

// Half of the shortest selected record: A lasts 3 s, B 6 s.
TEST_F(AccelDialogsTest, FilterDurationsAreLimitedByTheShortestSelectedRecord)
{
    CFiltrateAccelDlg dialog(doc);
    dialog.OnInitDialog();
    struct Case {
        const char* szName;
        std::vector<int> rows;
        double dMaximum;
    };
    const Case cases[] = {
        {"A", {0}, 1.5},
        {"B", {1}, 3.0},
        {"A and B", {0, 1}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        dialog.curveList()->clearSelection();
        for (int nRow : c.rows)
            dialog.curveList()->item(nRow)->setSelected(true);

        // Prefix and tail share one range from 0 to half the shortest selected record. The range
        // follows a change of selection with no click in between.
        for (CFloatEdit* pEdit : {dialog.prefixEdit(), dialog.tailEdit()}) {
            EXPECT_NEAR(pEdit->range().dMin, 0.0, 1e-12);
            EXPECT_NEAR(pEdit->range().dMax, c.dMaximum, 1e-6);
        }
    }
}

// Each case gets a fresh dialog. The prefix is set to 1 first, because the default of 2 exceeds
// the 1.5 s limit of A and would otherwise be the field refused.
TEST_F(AccelDialogsTest, FilterFieldsOutsideTheirRangesKeepTheDialogOpen)
{
    struct Case {
        const char* szName;
        CNumericEdit* (*field)(const CFiltrateAccelDlg&);
        const char* szText;
    };
    const Case cases[] = {
        {"nine passes", [](const CFiltrateAccelDlg& d) -> CNumericEdit* { return d.lowPassesEdit(); }, "9"},
        {"no high pass", [](const CFiltrateAccelDlg& d) -> CNumericEdit* { return d.highPassesEdit(); }, "0"},
        {"cut 0", [](const CFiltrateAccelDlg& d) -> CNumericEdit* { return d.highCutEdit(); }, "0"},
        {"XPAD 0", [](const CFiltrateAccelDlg& d) -> CNumericEdit* { return d.xpadEdit(); }, "0"},
        {"prefix beyond half of A", [](const CFiltrateAccelDlg& d) -> CNumericEdit* { return d.prefixEdit(); }, "1.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CFiltrateAccelDlg dialog(doc);
        dialog.OnInitDialog();
        dialog.prefixEdit()->setText(QStringLiteral("1"));
        CNumericEdit* pField = c.field(dialog);
        pField->setText(QString::fromLatin1(c.szText));

        // A refusal shows the field's own range text as a balloon, and nothing is appended.
        dialog.applyButton()->click();

        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(pField->isBalloonShown());
        EXPECT_EQ(pField->lastBalloonText(), pField->rangeText());
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 6);
    }
}

// With only A selected, at 0.01 s per sample, the Nyquist frequency is 1 / (2 × 0.01) = 50 Hz. A
// cut of 50 is not below it, so the refusal comes as a message through ScriptedQuestions rather
// than as a balloon. The prefix of 0 keeps the duration check from refusing first.
TEST_F(AccelDialogsTest, FilterRefusalsShowTheirMessageAndKeepTheDialogOpen)
{
    testsupport::ScriptedQuestions questions;
    CFiltrateAccelDlg dialog(doc, nullptr, &questions);
    dialog.OnInitDialog();
    dialog.prefixEdit()->setFieldText(QStringLiteral("0"));
    dialog.highModeButton()->click();
    dialog.highCutEdit()->setFieldText(QStringLiteral("50"));

    dialog.applyButton()->click();

    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(questions.messages,
              std::vector<std::string>{
                  "The cutoff frequency is greater than the Nyquist frequency. Frequency must be less than: 50 Hz."});
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 6);
}

TEST_F(AccelDialogsTest, FilterSettingsAppliedComeBackNextTime)
{
    {
        CFiltrateAccelDlg dialog(doc);
        dialog.OnInitDialog();
        dialog.highModeButton()->click();
        dialog.highCutEdit()->setFieldText(QStringLiteral("12.5"));
        dialog.highPassesEdit()->setFieldText(QStringLiteral("4"));
        dialog.xpadEdit()->setFieldText(QStringLiteral("2"));
        dialog.prefixEdit()->setFieldText(QStringLiteral("0.5"));
        dialog.tailEdit()->setFieldText(QStringLiteral("0.25"));
        dialog.applyButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // The curve name confirms that high mode was applied to A.
        ASSERT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveNames[0], QStringLiteral("Filter. HF from A"));
    }
    // The settings are written to disk, and a new store is read from the same file, so the second
    // dialog gets its values from the file rather than from memory.
    ASSERT_TRUE(CProfileStore::application()->sync());
    CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));

    CFiltrateAccelDlg again(doc);
    again.OnInitDialog();

    EXPECT_TRUE(again.highModeButton()->isChecked());
    EXPECT_FALSE(again.lowCutEdit()->isEnabled());
    EXPECT_EQ(again.highCutEdit()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(again.highPassesEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(again.xpadEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(again.prefixEdit()->text(), QStringLiteral("0.5"));
    EXPECT_EQ(again.tailEdit()->text(), QStringLiteral("0.25"));
}

// A small value applied is remembered as applied: the dialog opened again shows it and takes
// it again, rather than a 0 or a rounded value of six decimals.
TEST_F(AccelDialogsTest, FilterSmallValuesAppliedComeBackAndAreTakenAgain)
{
    // Each case installs a store from the same file, so it starts from whatever the previous case
    // saved.
    struct FilterRememberCase {
        const char* szName;
        CFloatEdit* (*field)(const CFiltrateAccelDlg&);
        const char* szTyped;
    };
    const FilterRememberCase cases[] = {
        {"XPAD at its least value", [](const CFiltrateAccelDlg& d) { return d.xpadEdit(); }, "1e-10"},
        {"XPAD below six decimals", [](const CFiltrateAccelDlg& d) { return d.xpadEdit(); }, "1.5e-6"},
        {"low rate cut at its least value", [](const CFiltrateAccelDlg& d) { return d.lowCutEdit(); }, "1e-10"},
        {"low rate cut of seven digits", [](const CFiltrateAccelDlg& d) { return d.lowCutEdit(); }, "0.1234567"},
    };
    for (const FilterRememberCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        const int nRecordsBefore = testsupport::recordCount(doc.pFirstRecord);
        float fApplied = 0.0f;
        {
            CFiltrateAccelDlg dialog(doc);
            dialog.OnInitDialog();
            // Low mode is clicked so that the low cut edit is enabled for the cases that type into
            // it.
            dialog.lowModeButton()->click();
            dialog.prefixEdit()->setFieldText(QStringLiteral("0.5")); // within half of A
            c.field(dialog)->setFieldText(QString::fromLatin1(c.szTyped));
            // The float the field parsed is read before Apply. The reopened dialog must show
            // exactly this value, not one rounded to six decimals.
            fApplied = c.field(dialog)->value();
            dialog.applyButton()->click();
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
        }
        ASSERT_TRUE(CProfileStore::application()->sync());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));

        CFiltrateAccelDlg again(doc);
        again.OnInitDialog();
        const float fShown = c.field(again)->value();
        // Applying the reloaded value must be accepted with no balloon. Together with the first
        // Apply this appends the two records counted below.
        again.applyButton()->click();

        EXPECT_EQ(fShown, fApplied) << c.field(again)->text().toStdString();
        EXPECT_EQ(again.result(), QDialog::Accepted);
        EXPECT_FALSE(c.field(again)->isBalloonShown());
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), nRecordsBefore + 2);
    }
}

class AccelDialogsAppTest : public testsupport::ShownAccelerogramAppTest {
protected:
    AccelDialogsAppTest() : ShownAccelerogramAppTest(600) {}
};

TEST_F(AccelDialogsAppTest, BothCommandsRunFromTheMenu)
{
    struct Case {
        unsigned nId;
        const char* szName;
    };
    const Case cases[] = {
        {cmd::kVelocityDisplacement, "V A"},
        {cmd::kSpectralFiltering, "Filter. LF from A"},
    };
    // Each command must be enabled in the router. The modified flag is cleared so that IsModified
    // afterwards shows the command changed the document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CMainFrame& frame = this->frame();
        ASSERT_TRUE(frame.router().stateOf(c.nId).bEnabled);
        doc().SetModifiedFlag(false);
        // Only the velocity/displacement dialog needs a box checked, because it opens with none
        // checked and Apply disabled. The filter dialog's defaults already enable Apply.
        ModalAnswerer answerer([](QDialog& dialog) {
            if (auto* pVelDisp = qobject_cast<CAccelToVelOrDisplDlg*>(&dialog))
                pVelDisp->velocityBox()->setChecked(true);
        });

        EXPECT_TRUE(frame.runCommand(c.nId));

        // Exactly one modal dialog is expected to have opened per command.
        EXPECT_EQ(answerer.answered(), 1);
        EXPECT_EQ(testsupport::lastRecord(doc().pFirstRecord)->curveNames[0], QString::fromLatin1(c.szName));
        EXPECT_TRUE(doc().IsModified());
    }
}

} // namespace
