/*
 * Tests the two dialogs that build new spectra from the shown ones: the valley dialog, which takes
 * a width and adds records named Valley(...), and the modify dialog, which combines each picked
 * curve with a chosen reference. The dialog tests build each dialog on the fixture's document and
 * call OnInitDialog. They then press buttons by calling the handlers and count the records in the
 * document's chain. The frame test runs the same dialogs through commands, with ModalAnswerer
 * acting inside each modal dialog.
 */
#include "app/main_frame.h"
#include "running_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/eliminate_cavity_dialog.h"
#include "dialogs/interpolation_axes_group.h"
#include "dialogs/modify_spectrum_dialog.h"
#include "modal_answerer.h"
#include "ui/curve_style_list_box.h"
#include "ui/int_edit.h"

#include "support/number_compare.h"
#include "support/test_records.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// A shown spectrum of one curve with a narrow dip at 10.5 Hz.
CRecord* spectrum(const QString& strName)
{
    // One curve on four frequencies. The value 2 at 10.5 Hz lies between 5 and 7, which makes the
    // narrow dip. Every record made here gets damping 5.
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{10.0f, 10.5f, 11.0f, 12.0f}, {5, 2, 7, 1}}});
    pRecord->curveNames[0] = strName;
    pRecord->pDamping[0] = 5.0f;
    return pRecord;
}

class SpectrumModificationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    // Every test changes the document, and the flag is cleared before the fixture's document is
    // destroyed.
    void TearDown() override { doc.SetModifiedFlag(false); }

    // The shown spectrum "S1" and the hidden "Hidden".
    void addShownAndHidden()
    {
        // Both records hold the same curve and differ only in pVisible. The tests use that to tell
        // the list of shown curves from the reference list.
        testsupport::appendRecord(doc, spectrum(QStringLiteral("S1")));
        CRecord* pHidden = spectrum(QStringLiteral("Hidden"));
        pHidden->pVisible[0] = 0;
        testsupport::appendRecord(doc, pHidden);
    }

    CTremorDoc doc;
};

TEST_F(SpectrumModificationDialogsTest, CavityDialogListsTheShownSpectraAndRefusesAWidthOutOfRange)
{
    addShownAndHidden();
    CEliminateCavityDialog dialog(doc);
    dialog.OnInitDialog();
    // Only the shown S1 is listed, and it starts picked, so Create is enabled without any click.
    ASSERT_EQ(dialog.curveList()->count(), 1);
    EXPECT_TRUE(dialog.curveList()->item(0)->isSelected());
    EXPECT_EQ(dialog.widthEdit()->text(), QStringLiteral("15"));
    EXPECT_TRUE(dialog.createButton()->isEnabled());

    struct Case {
        const char* szWidth;
        int nRecords;
    };
    // Widths 0 and 100 and an empty field are refused and leave the two records. 99 is taken and
    // adds a third, so 99 is inside the accepted range and 100 is not.
    const Case cases[] = {{"0", 2}, {"100", 2}, {"", 2}, {"99", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWidth);
        dialog.widthEdit()->setText(QString::fromUtf8(c.szWidth));
        // The same dialog is pressed again after each refusal, so a refused width leaves it
        // usable; only the last case is accepted.
        dialog.OnOK();
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), c.nRecords);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveNames[0], QStringLiteral("Valley(S1)"));
}

TEST_F(SpectrumModificationDialogsTest, CavityDialogWithoutShownSpectraDisablesCreate)
{
    CEliminateCavityDialog dialog(doc);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.createButton()->isEnabled());
}

TEST_F(SpectrumModificationDialogsTest, ModifyCreateWaitsForAReferenceAndASelectedCurve)
{
    addShownAndHidden();
    CModifySpectrumDialog dialog(doc);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.curveList()->count(), 1);
    ASSERT_EQ(dialog.referenceList()->count(), 2);
    // The reference list also offers hidden spectra: it holds both records, with Hidden at index
    // 1, while the curve list holds only S1. No reference is chosen at first, so Create waits.
    EXPECT_EQ(dialog.referenceList()->itemText(1), QStringLiteral("Hidden"));
    EXPECT_EQ(dialog.referenceList()->currentIndex(), -1);
    EXPECT_TRUE(dialog.axesGroup()->logXButton()->isChecked());
    EXPECT_TRUE(dialog.axesGroup()->logYButton()->isChecked());
    EXPECT_FALSE(dialog.divideButton()->isChecked());
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    dialog.referenceList()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.createButton()->isEnabled());
    // Create needs both a reference and at least one picked curve; dropping either disables it
    // again.
    dialog.curveList()->clearSelection();
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    dialog.curveList()->selectAll();

    dialog.divideButton()->setChecked(true);
    // With divide checked and Hidden as the reference, S1's values 5, 2, 7 and 1 are divided by
    // the same values. That gives 1 at each of its four frequencies, which keep their places.
    dialog.OnCreate();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 3);
    const CRecord* pMade = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(pMade->curveNames[0], QStringLiteral("S1_MultMul_logXY"));
    // The curve divided by itself.
    EXPECT_TRUE(testsupport::allNear(pMade->ppX[0], std::vector<float>{10, 10.5f, 11, 12}));
    EXPECT_TRUE(testsupport::allNear(pMade->ppY[0], std::vector<float>{1, 1, 1, 1}, 1e-6));
    EXPECT_TRUE(doc.IsModified());
}

// The commands from the running program's frame.
class SpectrumModificationAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        // After a fatal failure in the base set-up there is no running program to fill, so nothing
        // more is done.
        if (HasFatalFailure())
            return;
        testsupport::appendRecord(doc(), spectrum(QStringLiteral("S1")));
        testsupport::appendRecord(doc(), spectrum(QStringLiteral("S2")));
        doc().allUpdate(true);
    }
};

TEST_F(SpectrumModificationAppTest, ValleysThenModificationFromTheFrame)
{
    CMainFrame& frame = this->frame();
    CTremorDoc& doc = this->doc();
    {
        // Each answerer lives only for its block, so each command's dialog is answered by its own
        // callback.
        const ModalAnswerer answerer([](QDialog& dialog) {
            if (auto* pCavity = qobject_cast<CEliminateCavityDialog*>(&dialog)) {
                pCavity->OnOK();
            }
        });
        ASSERT_TRUE(frame.runCommand(cmd::kRemoveValleys));
    }
    // OK with the start-up choices adds one valley record per shown spectrum: two new ones, the
    // last for S2.
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveNames[0], QStringLiteral("Valley(S2)"));
    EXPECT_TRUE(doc.IsModified());

    // Cleared so that the check after the second command sees only that command's change.
    doc.SetModifiedFlag(false);
    {
        const ModalAnswerer answerer([](QDialog& dialog) {
            if (auto* pModify = qobject_cast<CModifySpectrumDialog*>(&dialog)) {
                pModify->referenceList()->setCurrentIndex(2);
                pModify->OnCreate();
            }
        });
        ASSERT_TRUE(frame.runCommand(cmd::kModifySpectrum));
    }
    // Creating with the entry at index 2 as reference adds two records, the last named after S2.
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 6);
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveNames[0], QStringLiteral("S2_MultMul_logXY"));
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
