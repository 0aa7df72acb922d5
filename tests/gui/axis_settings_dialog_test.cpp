/*
 * Exercises the axis settings dialog against a spectra document whose ordinate is fixed at [0.5,
 * 12.345]. Each test sets the global nAxisDialogAxis to choose the row the dialog opens on, builds
 * the dialog over the fixture's document and plot state, and drives its axis list, Auto/Fixed
 * buttons, value fields, log box and title fields. It then calls accept or reject and checks the
 * dialog result, any balloon on a refused field, and what the document and plot state hold
 * afterwards. SetUp and TearDown save and restore the global axis choice and unit tables, so one
 * test's settings do not reach the next.
 */
#include "dialogs/axis_settings_dialog.h"

#include "core/plot_state_holder.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "modal_answerer.h"
#include "support/unit_tables_scope.h"
#include "ui/float_edit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A spectra document whose ordinate is fixed at [0.5, 12.345]; the dialog opens on the axis
// of nFirstAxis.
class AxisSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Expected texts are English literals, so the interface language is fixed first.
        setInterfaceLanguage(kLanguageEnglish);
        // nAxisDialogAxis is global and every test assigns it; keeping its old value lets TearDown
        // put it back.
        nSavedAxis = nAxisDialogAxis;
        // The document's own axis titles: unit tables that a running program loaded earlier
        // would name the axes instead.
        savedUnits = CSettings::instance().units;
        CSettings::instance().units = CUnits();
        CAxisSettings settings;
        // The field shows this maximum of 12.345 rounded as "12.3", which is what the tests
        // compare against.
        settings.spectrumOrdinate.setFixedRange(0.5f, 12.345f);
        doc.setAxisSettings(settings);
        // Cleared so that IsModified afterwards reflects only what the dialog's OK did.
        doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        nAxisDialogAxis = nSavedAxis;
        CSettings::instance().units = savedUnits;
    }

    CTremorDoc doc;
    // The dialog reads the log-scale flags from this state when it opens and writes them back on
    // OK (nLogYSpectra, nLogXSpectra).
    CPlotStateHolder state;
    int nSavedAxis = 0;
    CUnits savedUnits;
};

TEST_F(AxisSettingsDialogTest, OpensOnTheAxisChosenLastWithItsTitleAndValues)
{
    // Row 1 is the ordinate; with nLogYSpectra set, its log box must open checked.
    nAxisDialogAxis = 1;
    state.state.nLogYSpectra = 1;
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);

    // The list holds two axes: the abscissa in row 0 and the ordinate in row 1.
    EXPECT_EQ(dialog.axisList()->currentRow(), 1);
    EXPECT_EQ(dialog.axisList()->count(), 2);
    EXPECT_EQ(dialog.valueField(CAxisDialogModel::kMaximum)->text(), QStringLiteral("12.3"));
    EXPECT_TRUE(dialog.fixedButton(CAxisDialogModel::kMaximum)->isChecked());
    EXPECT_FALSE(dialog.valueField(CAxisDialogModel::kMaximum)->isReadOnly());
    // An axis value on Auto keeps its field read-only; Fixed makes it editable.
    EXPECT_TRUE(dialog.autoButton(CAxisDialogModel::kMajor)->isChecked());
    EXPECT_TRUE(dialog.valueField(CAxisDialogModel::kMajor)->isReadOnly());
    EXPECT_TRUE(dialog.logScaleBox()->isChecked());
    // Only the title field of the chosen axis is visible.
    EXPECT_TRUE(dialog.abscissaTitleField()->isHidden());
    EXPECT_FALSE(dialog.ordinateTitleField()->isHidden());
}

TEST_F(AxisSettingsDialogTest, RefusesStepsThatCannotBeDrawnAndStaysOpen)
{
    nAxisDialogAxis = 1;
    // Each is refused: a zero step, a negative step, a step too small to draw over [0.5, 12.345],
    // and "1e", which is not a complete number.
    const char* steps[] = {"0", "-1", "1e-30", "1e"};
    for (const char* szStep : steps) {
        SCOPED_TRACE(szStep);
        CAxisSettingsDialog dialog(doc, &state, 0, true, true);
        // The step field can be typed in only once Fixed is chosen.
        dialog.fixedButton(CAxisDialogModel::kMajor)->click();
        EXPECT_FALSE(dialog.valueField(CAxisDialogModel::kMajor)->isReadOnly());
        dialog.valueField(CAxisDialogModel::kMajor)->setText(QString::fromLatin1(szStep));

        // A refused OK leaves the dialog open: no Accepted result, a balloon on the bad field, and
        // the document still unmodified.
        dialog.accept();

        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.valueField(CAxisDialogModel::kMajor)->isBalloonShown());
        EXPECT_FALSE(doc.IsModified());
        // Nor can the list switch away from the refused values.
        dialog.axisList()->setCurrentRow(0);
        EXPECT_EQ(dialog.axisList()->currentRow(), 1);
    }
}

TEST_F(AxisSettingsDialogTest, RefusesAFixedRangeOfZeroWidth)
{
    nAxisDialogAxis = 1;
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);
    // 0.5 equals the fixed minimum, so the range would have zero width.
    dialog.valueField(CAxisDialogModel::kMaximum)->setText(QStringLiteral("0.5"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.valueField(CAxisDialogModel::kMaximum)->isBalloonShown());
}

// OK without edits still writes every value back and marks the document modified, even though the
// settings compare equal.
TEST_F(AxisSettingsDialogTest, UnchangedOkWritesTheStoredValuesBack)
{
    nAxisDialogAxis = 1;
    const CAxisSettings before = doc.axisSettings();
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc.axisSettings(), before);
    // The ordinate maximum also lands in fAxisAMaximum as the stored 12.345, not the displayed
    // 12.3.
    EXPECT_EQ(doc.fAxisAMaximum, 12.345f);
    EXPECT_TRUE(doc.IsModified());
}

// Values typed for one axis are kept per axis while the list switches rows, and OK writes both.
TEST_F(AxisSettingsDialogTest, SwitchingAxesKeepsWhatWasTypedAndOkWritesEverything)
{
    nAxisDialogAxis = 0;
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);
    dialog.fixedButton(CAxisDialogModel::kMaximum)->click();
    dialog.valueField(CAxisDialogModel::kMaximum)->setText(QStringLiteral("50"));
    dialog.logScaleBox()->setChecked(true);
    dialog.abscissaTitleField()->setText(QStringLiteral("f"));

    dialog.axisList()->setCurrentRow(1);
    // Row 1 shows the ordinate's own values, untouched by what was typed for the abscissa.
    EXPECT_EQ(dialog.valueField(CAxisDialogModel::kMaximum)->text(), QStringLiteral("12.3"));
    EXPECT_FALSE(dialog.logScaleBox()->isChecked());
    dialog.axisList()->setCurrentRow(0);
    EXPECT_EQ(dialog.valueField(CAxisDialogModel::kMaximum)->text(), QStringLiteral("50"));
    EXPECT_TRUE(dialog.logScaleBox()->isChecked());

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc.axisSettings().spectrumAbscissa.maximum, CAxisValue(false, 50.0));
    EXPECT_EQ(doc.fAxisFMaximum, 50.0f);
    // The log box of the abscissa is written to nLogXSpectra.
    EXPECT_EQ(state.state.nLogXSpectra, 1);
    // The typed title becomes the frequency label for the title language that nAxisTitleLanguage
    // chooses.
    EXPECT_EQ(doc.axisLabel(state.state.nAxisTitleLanguage != 0, CTremorDoc::kLabelFrequency), QStringLiteral("f"));
}

TEST_F(AxisSettingsDialogTest, AutoForALimitShowsTheComputedLimitReadOnly)
{
    nAxisDialogAxis = 0;
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);
    dialog.fixedButton(CAxisDialogModel::kMaximum)->click();
    dialog.valueField(CAxisDialogModel::kMaximum)->setText(QStringLiteral("7"));
    // Going back to Auto drops the typed 7 and shows the computed limit instead.
    dialog.autoButton(CAxisDialogModel::kMaximum)->click();
    // No records: 1 paired with the minimum 0, already round.
    EXPECT_EQ(dialog.valueField(CAxisDialogModel::kMaximum)->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.valueField(CAxisDialogModel::kMaximum)->isReadOnly());
}

TEST_F(AxisSettingsDialogTest, CancelChangesNothing)
{
    const CAxisSettings before = doc.axisSettings();
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);
    dialog.fixedButton(CAxisDialogModel::kMinimum)->click();
    dialog.valueField(CAxisDialogModel::kMinimum)->setText(QStringLiteral("3"));
    // reject must leave the settings, the modified flag and the zoom depth as they were.
    dialog.reject();
    EXPECT_EQ(doc.axisSettings(), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.zoomDepth(), 0);
}

// The ordinate of a page whose values reach the largest float in m/s², shown in cm/sec²: its
// fixed maximum of 3.3e+38 m/s² shows as 3.3e+40 without a word and OK takes it as it stands;
// the field takes what can be typed up to the largest float in m/s² (3.4e+40 cm/sec²) and no
// more.
TEST_F(AxisSettingsDialogTest, AnOrdinateShownBeyondTheFloatRangeIsShownTypedAndTaken)
{
    // UnitTablesScope loads the unit tables that setCurrentUnit chooses from.
    const testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    CSettings::instance().units.setCurrentUnit(1, 0); // cm/sec², factor 100
    CAxisSettings settings;
    settings.spectrumOrdinate.setFixedRange(0.0f, 3.3e38f);
    doc.setAxisSettings(settings);
    nAxisDialogAxis = 1;
    // The answerer counts modal messages; zero after construction means none appeared while the
    // dialog opened.
    const ModalAnswerer answerer;
    CAxisSettingsDialog dialog(doc, &state, 0, true, true);
    EXPECT_EQ(answerer.answered(), 0) << "a message at the opening";
    CFloatEdit* pMaximum = dialog.valueField(CAxisDialogModel::kMaximum);
    EXPECT_EQ(pMaximum->text(), QStringLiteral("3.3e+40"));

    struct TypedMaximumCase {
        const char* szTyped;
        const char* szTaken;
    } const cases[] = {
        {"3.4e+40", "3.4e+40"},
        {"3.5e+40", "3.5e+4"}, // the last digit would leave the float range in m/s²
    };
    for (const TypedMaximumCase& c : cases) {
        SCOPED_TRACE(c.szTyped);
        pMaximum->clear();
        // keyClicks types character by character, so the field can refuse the final "0" of
        // "3.5e+40" while setText would not be checked that way.
        QTest::keyClicks(pMaximum, QString::fromLatin1(c.szTyped));
        EXPECT_EQ(pMaximum->text(), QString::fromLatin1(c.szTaken));
    }

    // setText puts back the shown value without typing it.
    pMaximum->setText(QStringLiteral("3.3e+40"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // 3.3e+40 cm/sec² divided by the factor 100 gives back the stored 3.3e38 m/s².
    EXPECT_EQ(doc.fAxisAMaximum, 3.3e38f);
}

} // namespace
