/*
 * Tests the scale dialog on a document built in the fixture: which curves its list offers, the
 * mode buttons and value edits, when Apply is enabled, and the records that OnOK appends.
 * Everything that shapes the list (nInitialCurve, setTimeSeries and addCurve) is set before
 * OnInitDialog, which reads it to fill the widgets. OnOK appends the scaled records after the last
 * record of the chain. With the remove box checked, it lists the source curves in recordsToRemove
 * rather than taking them out itself. Curves passed through addCurve take the place of the list's
 * choice and disable the list.
 */
#include "dialogs/scale_spectrum_dialog.h"

#include "core/record.h"
#include "core/tremor_doc.h"

#include "support/language_scope.h"
#include "support/test_records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using testsupport::appendRecord;
using testsupport::makeCurveRecord;

class ScaleSpectrumDialogTest : public ::testing::Test {
protected:
    // Appends a two-point curve, (1, 1) and (2, fLast); fLast is the ordinate a ZPA conversion
    // scales to the target, as the apply test traces.
    CRecord* add(int nKind, const QString& strName, float fLast = 0.25f)
    {
        CRecord* pRecord = makeCurveRecord(nKind, strName, {{1.0f, 1.0f}, {2.0f, fLast}});
        appendRecord(doc, pRecord);
        return pRecord;
    }
    // Returns the list's entries in order, so a test can compare them whole with the expected
    // names.
    QStringList listed(const CScaleSpectrumDialog& dialog) const
    {
        QStringList names;
        for (int i = 0; i < dialog.curveList()->count(); ++i)
            names << dialog.curveList()->itemText(i);
        return names;
    }

    // Declared before doc, so the language is set before the document exists and the expected
    // English titles and labels hold.
    testsupport::LanguageScope english{1};
    CTremorDoc doc;
};

TEST_F(ScaleSpectrumDialogTest, OpensOnMultiplyWithTheStartTextsAndThePreselectedCurve)
{
    add(CRecord::kSpectra, QStringLiteral("S1"));
    add(CRecord::kAccelerograms, QStringLiteral("EW"));
    add(CRecord::kSpectra, QStringLiteral("S2"));
    CScaleSpectrumDialog dialog(doc);
    // nInitialCurve counts records of the whole chain: 2 is S2, behind S1 and EW. The list leaves
    // out the accelerogram, so S2 shows at index 1.
    dialog.nInitialCurve = 2;
    dialog.OnInitDialog();

    EXPECT_EQ(listed(dialog), (QStringList{"S1", "S2"}));
    EXPECT_EQ(dialog.curveList()->currentIndex(), 1);
    EXPECT_TRUE(dialog.curveList()->isEnabled());
    // The dialog opens on Multiply, with 2, ZPA 0.5 and divisor 2 as starting texts, and only the
    // checked mode's edit is enabled.
    EXPECT_TRUE(dialog.modeButton(ScaleMode::Multiply)->isChecked());
    EXPECT_EQ(dialog.valueEdit(ScaleMode::Multiply)->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.valueEdit(ScaleMode::ConvertZpa)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(dialog.valueEdit(ScaleMode::Divide)->text(), QStringLiteral("2"));
    EXPECT_TRUE(dialog.valueEdit(ScaleMode::Multiply)->isEnabled());
    EXPECT_FALSE(dialog.valueEdit(ScaleMode::Divide)->isEnabled());
    EXPECT_TRUE(dialog.modeButton(ScaleMode::ConvertZpa)->isEnabled());
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scale spectrum"));
}

TEST_F(ScaleSpectrumDialogTest, TimeSeriesPageListsRecordsWithoutConvertZpa)
{
    add(CRecord::kSpectra, QStringLiteral("S1"));
    add(CRecord::kAccelerograms, QStringLiteral("EW"));
    CScaleSpectrumDialog dialog(doc);
    // Switches the dialog to records before OnInitDialog fills the list, so only the accelerogram
    // is listed and the ZPA mode is disabled.
    dialog.setTimeSeries(true);
    dialog.OnInitDialog();

    EXPECT_EQ(listed(dialog), QStringList{"EW"});
    // Without nInitialCurve set, nothing in the list is selected.
    EXPECT_EQ(dialog.curveList()->currentIndex(), -1);
    EXPECT_FALSE(dialog.modeButton(ScaleMode::ConvertZpa)->isEnabled());
    EXPECT_FALSE(dialog.valueEdit(ScaleMode::ConvertZpa)->isEnabled());
    EXPECT_EQ(dialog.curveLabel()->text(), QStringLiteral("Record: "));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scale record"));
    EXPECT_EQ(dialog.removeBox()->text(), QStringLiteral("Remove the original records after processing."));
}

TEST_F(ScaleSpectrumDialogTest, ApplyFollowsTheTextOfTheChosenMode)
{
    add(CRecord::kSpectra, QStringLiteral("S1"));
    CScaleSpectrumDialog dialog(doc);
    dialog.OnInitDialog();
    // The cases share one dialog and each types into its own mode's edit. Trailing letters, a lone
    // point, an empty text and a zero divisor disable Apply; blanks around a number and the
    // exponent form are accepted.
    struct Case {
        const char* pszName;
        ScaleMode mode;
        const char* pszText;
        bool bEnabled;
    } const cases[] = {
        {"letters after the number", ScaleMode::Multiply, "2abc", false},
        {"lone point", ScaleMode::Multiply, ".", false},
        {"empty", ScaleMode::Multiply, "", false},
        {"blanks around", ScaleMode::Multiply, " 3 ", true},
        {"exponent form", ScaleMode::ConvertZpa, "1e-3", true},
        {"divisor of zero", ScaleMode::Divide, "0", false},
        {"divisor", ScaleMode::Divide, "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clicking the mode button first makes that mode's edit the one Apply judges.
        dialog.modeButton(c.mode)->click();
        dialog.valueEdit(c.mode)->setText(QString::fromUtf8(c.pszText));
        EXPECT_EQ(dialog.applyButton()->isEnabled(), c.bEnabled);
    }
    // A divisor of 0 left behind does not hold Apply back in another mode.
    dialog.valueEdit(ScaleMode::Divide)->setText(QStringLiteral("0"));
    // Only the checked mode's text counts: the zero left in the divisor edit is ignored once
    // Multiply is checked, and that edit is disabled again.
    dialog.modeButton(ScaleMode::Multiply)->click();
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
    EXPECT_FALSE(dialog.valueEdit(ScaleMode::Divide)->isEnabled());
}

TEST_F(ScaleSpectrumDialogTest, ConversionButtonsWriteGAndChooseTheirMode)
{
    add(CRecord::kSpectra, QStringLiteral("S1"));
    CScaleSpectrumDialog dialog(doc);
    dialog.OnInitDialog();
    // Each conversion button checks its mode and writes 9.81 into that mode's edit, enabling it;
    // the other edit is disabled as the mode moves.
    dialog.ms2ToGButton()->click();
    EXPECT_TRUE(dialog.modeButton(ScaleMode::Divide)->isChecked());
    EXPECT_EQ(dialog.valueEdit(ScaleMode::Divide)->text(), QStringLiteral("9.81"));
    EXPECT_TRUE(dialog.valueEdit(ScaleMode::Divide)->isEnabled());
    dialog.gToMs2Button()->click();
    EXPECT_TRUE(dialog.modeButton(ScaleMode::Multiply)->isChecked());
    EXPECT_EQ(dialog.valueEdit(ScaleMode::Multiply)->text(), QStringLiteral("9.81"));
    EXPECT_FALSE(dialog.valueEdit(ScaleMode::Divide)->isEnabled());
}

TEST_F(ScaleSpectrumDialogTest, ApplyScalesTheListedCurveToItsZpaAndListsItForRemoval)
{
    CRecord* pSource = add(CRecord::kSpectra, QStringLiteral("S1"), 0.25f);
    // The expected ordinates follow the last ordinate, not this pZpa: the target 0.5 over 0.25
    // gives 2, so 1 becomes 2 and 0.25 becomes 0.5.
    pSource->pZpa[0] = 9.0f;
    CScaleSpectrumDialog dialog(doc);
    dialog.nInitialCurve = 0;
    dialog.OnInitDialog();
    // ConvertZpa keeps its starting text of 0.5.
    dialog.modeButton(ScaleMode::ConvertZpa)->click();
    dialog.removeBox()->setChecked(true);
    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The scaled record is appended directly behind its source, which OnOK leaves in the chain.
    ASSERT_NE(pSource->pNext, nullptr);
    const CRecord& made = *pSource->pNext;
    // With the remove box checked, the copy keeps the source's name; kept sources give names with
    // (1), as the tests below show.
    EXPECT_EQ(made.curveNames[0], QStringLiteral("S1"));
    EXPECT_EQ(made.ppY[0][0], 2.0f);
    EXPECT_EQ(made.ppY[0][1], 0.5f);
    // Removal is only reported: the source's id and curve index are listed for the caller.
    EXPECT_EQ(dialog.recordsToRemove(), (std::vector<CurveRef>{{pSource->nId, 0}}));
}

TEST_F(ScaleSpectrumDialogTest, CurvesHandedInDisableTheListWhichShowsTheOneThatApplyScales)
{
    CRecord* pA = add(CRecord::kSpectra, QStringLiteral("A"));
    CRecord* pB = add(CRecord::kSpectra, QStringLiteral("B"));
    CRecord* pC = add(CRecord::kSpectra, QStringLiteral("C"));
    struct HandedInCase {
        const char* szName;
        int nInitialCurve;
        std::vector<CurveRef> handedIn;
        const char* szShown;
        bool bListEnabled;
        QStringList made;
    };
    // Each case gives the preselection, the curves handed in, the list's text, whether the list is
    // enabled, and the curve names OnOK makes. Handed-in curves win over nInitialCurve and disable
    // the list. Two of them show no text and are both scaled. With nothing preselected and none
    // handed in, OnOK makes nothing.
    const HandedInCase cases[] = {
        {"none handed in, B preselected", 1, {}, "B", true, {"B(1)"}},
        {"none handed in, nothing preselected", -1, {}, "", true, {}},
        {"C handed in", -1, {{pC->nId, 0}}, "C", false, {"C(1)"}},
        {"C handed in beside a preselection of B", 1, {{pC->nId, 0}}, "C", false, {"C(1)"}},
        {"A and C handed in", -1, {{pA->nId, 0}, {pC->nId, 0}}, "", false, {"A(1)", "C(1)"}},
    };
    for (const HandedInCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CScaleSpectrumDialog dialog(doc);
        dialog.nInitialCurve = c.nInitialCurve;
        for (const CurveRef& ref : c.handedIn)
            dialog.addCurve(ref);
        dialog.OnInitDialog();

        EXPECT_EQ(dialog.curveList()->isEnabled(), c.bListEnabled);
        EXPECT_EQ(dialog.curveList()->currentText().toStdString(), c.szShown);
        // OnOK runs with the default Multiply by 2 and the remove box unchecked.
        dialog.OnOK();

        QStringList made;
        // C is last in the chain, so everything behind it was made by this case.
        for (CRecord* p = pC->pNext; p != nullptr; p = p->pNext)
            made << p->curveName(0);
        EXPECT_EQ(made, c.made);
        // Deleting and unlinking the made records gives the next case the same three-record chain.
        deleteRecordChain(pC->pNext);
        pC->pNext = nullptr;
    }
    // No case inserted anything between A and B.
    EXPECT_EQ(pA->pNext, pB);
}

TEST_F(ScaleSpectrumDialogTest, SeveralCurvesDisableTheListAndAreEachScaled)
{
    CRecord* pA = add(CRecord::kSpectra, QStringLiteral("A"));
    add(CRecord::kSpectra, QStringLiteral("B"));
    CRecord* pC = add(CRecord::kSpectra, QStringLiteral("C"));
    CScaleSpectrumDialog dialog(doc);
    dialog.addCurve({pA->nId, 0});
    dialog.addCurve({pC->nId, 0});
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.curveList()->isEnabled());
    dialog.OnOK();

    ASSERT_NE(pC->pNext, nullptr);
    ASSERT_NE(pC->pNext->pNext, nullptr);
    // The new records follow the order of the addCurve calls, and each is named after its source
    // with (1).
    EXPECT_EQ(pC->pNext->curveNames[0], QStringLiteral("A(1)"));
    EXPECT_EQ(pC->pNext->pNext->curveNames[0], QStringLiteral("C(1)"));
    EXPECT_EQ(pC->pNext->pNext->pNext, nullptr);
    // B, neither handed in nor listed, is left alone between A and C.
    EXPECT_EQ(pA->pNext->curveNames[0], QStringLiteral("B"));
    // The remove box was never checked, so no source is listed for removal.
    EXPECT_TRUE(dialog.recordsToRemove().empty());
}

} // namespace
