/*
 * Checks the dialog that asks which generation results to save: acceleration, velocity and
 * displacement histories, calculated and target spectra, and optionally a new page with a name.
 * Each test builds its own dialog and sets its check boxes and edit directly. It then reads the
 * widgets' states or, after a click on Save, the accepted result, the choices struct and the
 * history count. Setting the page name fills the edit with a default built from it, and the
 * new-page box decides whether the edit and its label can be used.
 */
#include "dialogs/save_generation_accelerograms_result_question_dlg.h"

#include "core/string_resources.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SaveGenerationQuestionDlgTest : public ::testing::Test {
protected:
    // The page-name default is compared with English text, so every test starts from the English
    // interface language.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
};

TEST_F(SaveGenerationQuestionDlgTest, OpensWithTheAccelerationKeptAndThePageNameDisabled)
{
    CSaveGenerationAccelerogramsResultQuestionDlg dialog;

    dialog.setPageName(QStringLiteral("S1"));

    EXPECT_EQ(dialog.pageNameEdit()->text(), QStringLiteral("TH from S1"));
    EXPECT_FALSE(dialog.newPageBox()->isChecked());
    EXPECT_FALSE(dialog.pageNameEdit()->isEnabled());
    EXPECT_FALSE(dialog.pageNameLabel()->isEnabled());
    EXPECT_TRUE(dialog.accelerationBox()->isChecked());
    EXPECT_FALSE(dialog.velocityBox()->isChecked());
    EXPECT_FALSE(dialog.displacementBox()->isChecked());
    EXPECT_FALSE(dialog.calculatedSpectraBox()->isChecked());
    EXPECT_FALSE(dialog.targetSpectraBox()->isChecked());
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    // No history count is known before Save; the last test shows it set once the dialog is
    // accepted.
    EXPECT_EQ(dialog.historyCount(), 0);

    // Checking the new-page box is what frees the name edit and its label.
    dialog.newPageBox()->setChecked(true);
    EXPECT_TRUE(dialog.pageNameEdit()->isEnabled());
    EXPECT_TRUE(dialog.pageNameLabel()->isEnabled());
}

TEST_F(SaveGenerationQuestionDlgTest, SaveIsOfferedOnlyWhileAHistoryOrTheCalculatedSpectrumIsKept)
{
    struct Case {
        const char* szName;
        bool bAcceleration;
        bool bVelocity;
        bool bDisplacement;
        bool bCalculated;
        bool bSave;
    };
    // Only the target spectra box leaves Save disabled on its own; each of the other four boxes is
    // enough to enable it.
    const Case cases[] = {
        {"target spectra alone", false, false, false, false, false},
        {"calculated spectra", false, false, false, true, true},
        {"displacement", false, false, true, false, true},
        {"velocity", false, true, false, false, true},
        {"acceleration", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSaveGenerationAccelerogramsResultQuestionDlg dialog;
        // Target spectra stays checked in every case, so the first case shows it alone does not
        // count and the others show it does not hold Save back.
        dialog.targetSpectraBox()->setChecked(true);

        // Acceleration opens checked, so it is set in every case rather than left at its default.
        dialog.accelerationBox()->setChecked(c.bAcceleration);
        dialog.velocityBox()->setChecked(c.bVelocity);
        dialog.displacementBox()->setChecked(c.bDisplacement);
        dialog.calculatedSpectraBox()->setChecked(c.bCalculated);

        EXPECT_EQ(dialog.saveButton()->isEnabled(), c.bSave);
    }
}

TEST_F(SaveGenerationQuestionDlgTest, SaveEndsWithTheChoicesAndTheNumberOfHistories)
{
    CSaveGenerationAccelerogramsResultQuestionDlg dialog;
    dialog.setPageName(QStringLiteral("S1"));
    dialog.newPageBox()->setChecked(true);
    dialog.pageNameEdit()->setText(QStringLiteral("Results"));
    dialog.displacementBox()->setChecked(true);
    dialog.targetSpectraBox()->setChecked(true);

    dialog.saveButton()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Acceleration is still checked from the opening state and displacement was added while
    // velocity stayed off, which makes two histories; the spectra boxes add nothing to the count.
    EXPECT_EQ(dialog.historyCount(), 2);
    const GenerationSaveChoices choices = dialog.choices();
    EXPECT_TRUE(choices.bNewPage);
    // The edited text replaces the default that setPageName built from S1.
    EXPECT_EQ(choices.strPageName, QStringLiteral("Results"));
    EXPECT_TRUE(choices.bAcceleration);
    EXPECT_FALSE(choices.bVelocity);
    EXPECT_TRUE(choices.bDisplacement);
    EXPECT_FALSE(choices.bCalculatedSpectra);
    EXPECT_TRUE(choices.bTargetSpectra);
}

} // namespace
