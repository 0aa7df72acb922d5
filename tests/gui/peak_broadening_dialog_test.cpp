/*
 * Tests a dialog that appends broadened copies of spectrum records to a CTremorDoc. Most tests
 * fill the document with five-point spectra, build the dialog, call OnInitDialog, set its widgets,
 * call OnOK, and then check the dialog result and the appended records. One test checks the
 * accepted range of each field through checkFieldPaste. The last test opens the same dialog
 * through the main frame's command router and answers the modal dialog by clicking Create.
 */
#include "dialogs/peak_broadening_dialog.h"

#include "app/main_frame.h"
#include "app/peak_broadening_commands_install.h"
#include "commands/command_ids.h"
#include "core/numeric_field_rules.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "frame_fixture.h"
#include "modal_answerer.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"

#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PeakBroadeningDialogTest : public ::testing::Test {
protected:
    // Points the document's question hook at the scripted answers for each test; TearDown clears
    // it again and resets the modified flag, so no test starts with a modified document.
    void SetUp() override { doc.pQuestions = &questions; }
    void TearDown() override
    {
        doc.pQuestions = nullptr;
        doc.SetModifiedFlag(false);
    }

    void addSpectrum(const QString& strName, std::vector<float> y)
    {
        // Every test spectrum shares the abscissae 1 to 5 and has a single curve, so curveNames[0]
        // is that curve's name.
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4, 5}, std::move(y)}});
        pRecord->curveNames[0] = strName;
        testsupport::appendRecord(doc, pRecord);
    }
    // Walks the chain to its tail, where new records are appended. It needs at least one record in
    // the document.
    QString lastName() const
    {
        const CRecord* pLast = doc.pFirstRecord;
        while (pLast->pNext != nullptr)
            pLast = pLast->pNext;
        return pLast->curveNames[0];
    }

    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
};

TEST_F(PeakBroadeningDialogTest, OpensWithEveryCurveSelectedAndTheLoweringOff)
{
    addSpectrum(QStringLiteral("EW"), {1, 2, 4, 2, 1});
    addSpectrum(QStringLiteral("NS"), {1, 2, 4, 2, 1});
    CPeakBroadeningDialog dialog(doc);

    dialog.OnInitDialog();

    ASSERT_EQ(dialog.curveList()->count(), 2);
    EXPECT_EQ(dialog.curveList()->selectedItems().size(), 2);
    EXPECT_TRUE(dialog.createButton()->isEnabled());
    // The defaults are 15 for both widths and for the downward shift, with lowering off.
    EXPECT_EQ(dialog.leftEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(dialog.rightEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(dialog.downEdit()->text(), QStringLiteral("15"));
    EXPECT_FALSE(dialog.reduceBox()->isChecked());
    EXPECT_FALSE(dialog.loweringGroup()->isEnabled());
    EXPECT_FALSE(dialog.downEdit()->isEnabled());

    // Checking the reduce box enables both the group and the shift field.
    dialog.reduceBox()->setChecked(true);
    EXPECT_TRUE(dialog.downEdit()->isEnabled());
    EXPECT_TRUE(dialog.loweringGroup()->isEnabled());
}

TEST_F(PeakBroadeningDialogTest, WithoutSpectraCreateIsDisabled)
{
    CPeakBroadeningDialog dialog(doc);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.createButton()->isEnabled());
}

TEST_F(PeakBroadeningDialogTest, FieldsKeepTheirRanges)
{
    CPeakBroadeningDialog dialog(doc);
    dialog.OnInitDialog();
    struct Case {
        const char* name;
        CFloatEdit* pField;
        const char* text;
        bool bAccepted;
    };
    // The shift field accepts values up to 99 and the width fields up to 100. Values just past
    // either limit, and negative values, are rejected.
    const Case cases[] = {
        {"shift down 99", dialog.downEdit(), "99", true},
        {"shift down 99.5", dialog.downEdit(), "99.5", false},
        {"left 100", dialog.leftEdit(), "100", true},
        {"right 100", dialog.rightEdit(), "100", true},
        {"left 100.5", dialog.leftEdit(), "100.5", false},
        {"right below 0", dialog.rightEdit(), "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString strText = QString::fromLatin1(c.text);
        // The text is checked as a paste into the field, using that field's own kind and range.
        const FieldCheck pasted = checkFieldPaste(c.pField->kind(), {}, strText, {}, c.pField->range());
        EXPECT_EQ(pasted == FieldCheck::Accepted, c.bAccepted);
    }
}

TEST_F(PeakBroadeningDialogTest, CreateNamesTheRecordAfterTheFields)
{
    struct Case {
        const char* left;
        const char* right;
        bool bReduce;
        const char* down;
        const char* expected;
    };
    // Equal widths give one value with one decimal, so "15" becomes "15.0". Unequal widths give
    // separate L and R values. When lowering is on, " down" and the shift are added.
    const Case cases[] = {
        {"15", "15", false, "15", "PeakWide 15.0"},
        {"10", "20", false, "15", "PeakWide L10.0 R20.0"},
        {"15", "15", true, "5", "PeakWide 15.0 down 5.0"},
    };
    addSpectrum(QStringLiteral("EW"), {1, 2, 4, 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh dialog is built for each case over the same document. Each OK appends a record,
        // so lastName reads the record this case created.
        CPeakBroadeningDialog dialog(doc);
        dialog.OnInitDialog();
        dialog.curveList()->clearSelection();
        dialog.curveList()->item(0)->setSelected(true);
        dialog.leftEdit()->setFieldText(QString::fromLatin1(c.left));
        dialog.rightEdit()->setFieldText(QString::fromLatin1(c.right));
        dialog.reduceBox()->setChecked(c.bReduce);
        dialog.downEdit()->setFieldText(QString::fromLatin1(c.down));

        dialog.OnOK();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(lastName(), QString::fromLatin1(c.expected));
    }
}

TEST_F(PeakBroadeningDialogTest, EndsWithOkWhenSomeCurvesWereBroadenedAndCancelWhenNone)
{
    struct Case {
        const char* name;
        std::vector<std::vector<float>> ordinates;
        int nRecordsAfter;
        int nResult;
    };
    // The first spectrum is always deselected, and the added spectra stay selected. With two added
    // spectra, one new record joins the three, giving 4. A rising ordinate has no interior
    // maximum, so the only selected curve yields nothing and the dialog is rejected. With nothing
    // selected, the dialog still ends Accepted.
    const Case cases[] = {
        {"nothing selected", {}, 1, QDialog::Accepted},
        {"one broadened, one without peaks", {{1, 2, 4, 2, 1}, {1, 2, 3, 4, 5}}, 4, QDialog::Accepted},
        {"none with peaks", {{1, 2, 3, 4, 5}}, 2, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the chain so each case starts from an empty document.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        addSpectrum(QStringLiteral("Unpicked"), {1, 2, 4, 2, 1});
        for (const std::vector<float>& y : c.ordinates)
            addSpectrum(QStringLiteral("S"), y);
        CPeakBroadeningDialog dialog(doc);
        dialog.OnInitDialog();
        // Deselects only the first item, leaving the selection that OnInitDialog made on every
        // other curve.
        dialog.curveList()->item(0)->setSelected(false);

        dialog.OnOK();

        EXPECT_EQ(dialog.result(), c.nResult);
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), c.nRecordsAfter);
    }
}

class PeakBroadeningCommandTest : public guitest::FrameFixture {};

TEST_F(PeakBroadeningCommandTest, RunsFromTheFrameAndAddsTheBroadenedSpectrum)
{
    installPeakBroadeningCommands(*pFrame, doc);
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4, 5}, {1, 2, 4, 2, 1}}});
    pRecord->curveNames[0] = QStringLiteral("EW");
    doc.pFirstRecord = pRecord;
    // Refreshes the document so the router sees a spectrum and enables the command.
    doc.allUpdate(true);
    ASSERT_TRUE(pFrame->router().stateOf(cmd::kPeakBroadening).bEnabled);

    // Runs when the command shows its modal dialog, and presses Create exactly as a user would.
    ModalAnswerer answerer([](QDialog& dialog) {
        auto* pBroadening = qobject_cast<CPeakBroadeningDialog*>(&dialog);
        ASSERT_NE(pBroadening, nullptr);
        pBroadening->createButton()->click();
    });
    EXPECT_TRUE(pFrame->runCommand(cmd::kPeakBroadening));

    EXPECT_EQ(answerer.answered(), 1);
    ASSERT_NE(pRecord->pNext, nullptr);
    EXPECT_EQ(pRecord->pNext->curveNames[0], QStringLiteral("PeakWide 15.0"));
    EXPECT_TRUE(doc.IsModified());
    // Resets the flag after checking it.
    doc.SetModifiedFlag(false);
}

} // namespace
