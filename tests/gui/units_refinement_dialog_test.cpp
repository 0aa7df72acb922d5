/*
 * Tests the units refinement dialog against tables loaded from kRefinementQuantities into a CUnits
 * owned by the fixture, not the settings singleton. Widgets are found by object name. shownUnits
 * reads only the first kMaxOfferedUnits buttons and skips the hidden ones, so unused slots do not
 * count. The tests cover the opening state, relabelling and shrinking when the signal type
 * changes, refusal to close by Escape, close or reject until OK, the empty-table case, and the
 * template texts in each language.
 */
#include "dialogs/units_refinement_dialog.h"
#include "core/string_resources.h"
#include "core/units_dialog_model.h"

#include "unit_file_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Acceleration seven units (more than five buttons), velocity two, displacement three.
const char* const kRefinementQuantities = "$UNIT_ACC m/sec2 м/сек2 1\n"
                                "$UNIT_ACC g g 0.1019\n"
                                "$UNIT_ACC cm/sec2 см/сек2 100\n"
                                "$UNIT_ACC mm/sec2 мм/сек2 1000\n"
                                "$UNIT_ACC ft/sec2 фут/сек2 3.28\n"
                                "$UNIT_ACC in/sec2 дюйм/сек2 39.37\n"
                                "$UNIT_ACC gal гал 100\n"
                                "$UNIT_VEL m/sec м/сек 1\n"
                                "$UNIT_VEL cm/sec см/сек 100\n"
                                "$UNIT_DSP m м 1\n"
                                "$UNIT_DSP cm см 100\n"
                                "$UNIT_DSP mm мм 1000\n";

class UnitsRefinementDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interface language is set before any dialog is built, because template texts follow
        // it as well as the language passed to the constructor.
        setInterfaceLanguage(kLanguageEnglish);
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(unitfixture::loadUnits(units, folder, kRefinementQuantities));
    }

    static QComboBox* signalTypes(const CUnitsRefinementDialog& dialog)
    {
        return dialog.findChild<QComboBox*>(QStringLiteral("signalTypeList"));
    }
    static QRadioButton* unitButton(const CUnitsRefinementDialog& dialog, int i)
    {
        return dialog.findChild<QRadioButton*>(QStringLiteral("unitButton%1").arg(i));
    }
    static QPushButton* okButton(const CUnitsRefinementDialog& dialog)
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    }
    // Texts of the buttons that show (not hidden by the dialog), in order.
    static QStringList shownUnits(const CUnitsRefinementDialog& dialog)
    {
        QStringList texts;
        // isHidden is used rather than isVisible because most dialogs here are never shown, and Qt
        // reports unshown widgets as not visible.
        for (int i = 0; i < CUnitsDialogModel::kMaxOfferedUnits; ++i)
            if (!unitButton(dialog, i)->isHidden())
                texts.append(unitButton(dialog, i)->text());
        return texts;
    }
    static void pressEscape(CUnitsRefinementDialog& dialog)
    {
        // sendEvent delivers the key synchronously, so the check that follows sees the dialog's
        // response.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
    }

    QTemporaryDir folder;
    CUnits units;
};

TEST_F(UnitsRefinementDialogTest, OpensOnAccelerationsWithTheirFirstFiveUnits)
{
    CUnitsRefinementDialog dialog(units, kLanguageEnglish);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Define units..."));
    EXPECT_EQ(signalTypes(dialog)->currentText(), QStringLiteral("Accelerations"));
    EXPECT_EQ(shownUnits(dialog), QStringList({"m/sec²", "g", "cm/sec²", "mm/sec²", "ft/sec²"}));
    EXPECT_TRUE(unitButton(dialog, 0)->isChecked());
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("noUnitsNote"))->isHidden());
    // Both getters stay -1 until the dialog is accepted with OK.
    EXPECT_EQ(dialog.signalType(), -1);
    EXPECT_EQ(dialog.unitIndex(), -1);
}

TEST_F(UnitsRefinementDialogTest, ChangingTheSignalTypeRelabelsAndShrinksByWholeRows)
{
    CUnitsRefinementDialog dialog(units, kLanguageRussian);
    // Seven acceleration units fill all five buttons: the template's full height.
    const int nFullHeight = dialog.height();
    const int nFullGroup = dialog.findChild<QGroupBox*>()->height();
    const int nButtonHeight = unitButton(dialog, 0)->height();

    struct Case {
        const char* szName;
        int nType;
        QStringList units;
    };
    const Case cases[] = {
        {"velocity, two units", 1, {"м/сек", "см/сек"}},
        {"displacement, three units", 2, {"м", "см", "мм"}},
        {"back to acceleration, full size", 0, {"м/сек²", "g", "см/сек²", "мм/сек²", "фут/сек²"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Checking the second button first proves that the type change itself moves the check back
        // to the first unit.
        unitButton(dialog, 1)->setChecked(true);
        signalTypes(dialog)->setCurrentIndex(c.nType);
        EXPECT_EQ(shownUnits(dialog), c.units);
        EXPECT_TRUE(unitButton(dialog, 0)->isChecked()) << "the first unit is checked again";
        // The dialog and its group box must shrink by the same amount computed by the model, so
        // the space above and below the group is kept.
        const int nShrink = CUnitsDialogModel::shrinkAmount(static_cast<int>(c.units.size()), nButtonHeight);
        EXPECT_EQ(dialog.height(), nFullHeight - nShrink);
        EXPECT_EQ(dialog.findChild<QGroupBox*>()->height(), nFullGroup - nShrink);
        // The OK button stays below the group.
        EXPECT_GT(okButton(dialog)->geometry().top(), dialog.findChild<QGroupBox*>()->geometry().bottom());
    }
    // Three units make the dialog two rows of 1.2 button heights shorter than five.
    signalTypes(dialog)->setCurrentIndex(2);
    // Five buttons minus three units leaves two rows. With a button height of 21, one row is 25.2,
    // two are 50.4, and the cast gives 50. Truncation applies to the doubled value, not to each
    // row.
    EXPECT_EQ(nFullHeight - dialog.height(), static_cast<int>(2 * (nButtonHeight * 1.2)));
}

TEST_F(UnitsRefinementDialogTest, EscapeAndCloseLeaveTheDialogOpenUntilOk)
{
    CUnitsRefinementDialog dialog(units, kLanguageEnglish);
    // The dialog is shown so that isVisible can tell whether each attempt to dismiss it worked.
    dialog.show();
    pressEscape(dialog);
    EXPECT_TRUE(dialog.isVisible());
    // close returns false when the dialog refuses the close event.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    // Picks displacement (type 2) and its third unit, mm, so accepting reports 2 and 2.
    signalTypes(dialog)->setCurrentIndex(2);
    unitButton(dialog, 2)->setChecked(true);
    okButton(dialog)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.signalType(), 2);
    EXPECT_EQ(dialog.unitIndex(), 2);
}

TEST_F(UnitsRefinementDialogTest, EmptyUnitGroupCannotBeConfirmed)
{
    // A default-constructed CUnits has no units in any group, so every button is hidden.
    const CUnits empty;
    CUnitsRefinementDialog dialog(empty, kLanguageEnglish);
    dialog.show();
    EXPECT_TRUE(shownUnits(dialog).isEmpty());
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    const QLabel* pNote = dialog.findChild<QLabel*>(QStringLiteral("noUnitsNote"));
    ASSERT_NE(pNote, nullptr);
    EXPECT_FALSE(pNote->isHidden());
    // The note takes its text from the string resources in the dialog's language.
    EXPECT_EQ(pNote->text(), loadString(29717, kLanguageEnglish));

    // accept is refused while there is no unit, so the dialog stays open and no unit index is
    // recorded.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.unitIndex(), -1);
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(UnitsRefinementDialogTest, TemplateTextsFollowTheInterfaceLanguage)
{
    struct Case {
        int nLanguage;
        const char* szTitle;
        const char* szGroup;
        QStringList types;
    };
    const Case cases[] = {
        {kLanguageEnglish, "Define units...", "  Units  ", {"Accelerations", "Velocities", "Displacements"}},
        {kLanguageRussian, "Единицы измерения...", "  Единицы измерения  ", {"Ускорение", "Скорость", "Перемещение"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        // Both the process-wide interface language and the dialog's own language are set to the
        // case's language, so template texts and resource strings agree.
        setInterfaceLanguage(c.nLanguage);
        CUnitsRefinementDialog dialog(units, c.nLanguage);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.szTitle));
        // The expected group title keeps its padding spaces, so trimming it would fail this check.
        EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QString::fromUtf8(c.szGroup));
        QStringList types;
        for (int i = 0; i < signalTypes(dialog)->count(); ++i)
            types.append(signalTypes(dialog)->itemText(i));
        EXPECT_EQ(types, c.types);
    }
    // This fixture has no TearDown, so the Russian case would otherwise leave the interface
    // language changed for later tests.
    setInterfaceLanguage(kLanguageEnglish);
}

} // namespace
