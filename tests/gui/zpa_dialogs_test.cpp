/*
 * Drives the ZPA change dialog and the cutoff acceleration dialog directly, calling OnInitDialog
 * and OnOK by hand and reading their widgets through accessors. Message boxes shown by the change
 * dialog are caught by a ModalAnswerer. The cutoff dialog reports through the ScriptedQuestions
 * object passed to it, and its tests build spectra in a CTremorDoc and check the records appended
 * to it. Settings are a shared singleton, so the unit test puts the current units back to index 0
 * when it ends.
 */
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/change_zpa_dialog.h"
#include "dialogs/cuttoff_acceleration_dialog.h"
#include "ops/zpa_operations_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"

#include "modal_answerer.h"
#include "support/number_compare.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cfloat>

namespace {

class ChangeZpaDialogTest : public ::testing::Test {
protected:
    // English is set so that the texts compared with loadString and the literal button labels
    // match.
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }

    // Runs OnOK with the field's text; the texts of the message boxes it showed.
    QStringList applyText(CChangeZpaDialog& dialog, const QString& strText)
    {
        QStringList shown;
        // The callback runs for each modal dialog opened while the answerer lives; only message
        // boxes are recorded, so the list holds what OnOK told the user.
        ModalAnswerer answerer([&shown](QDialog& box) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&box))
                shown.append(pBox->text());
        });
        dialog.valueEdit()->setText(strText);
        dialog.OnOK();
        return shown;
    }
};

TEST_F(ChangeZpaDialogTest, OpensWithTheValueTheUnitAndTheDampingsInOneColumn)
{
    // Each curve entry joins a padded name and its damping with "^$^"; the dialog must drop the
    // separator and line the dampings up in one column.
    CChangeZpaDialog dialog({QStringLiteral("   S1^$^(5.00%)"), QStringLiteral("   A much longer name^$^(2.00%)")}, 0.4f);
    dialog.setUnitName(QStringLiteral("m/s²"));
    dialog.OnInitDialog();

    EXPECT_EQ(dialog.valueEdit()->text(), QStringLiteral("0.40"));
    EXPECT_EQ(dialog.unitLabel()->text(), QStringLiteral(", m/s²"));
    ASSERT_EQ(dialog.curveList()->count(), 2);
    const QFontMetrics metrics(dialog.curveList()->font());
    int nColumn[2] = {};
    for (int i = 0; i < 2; ++i) {
        const QString strLine = dialog.curveList()->item(i)->text();
        EXPECT_FALSE(strLine.contains(QStringLiteral("^$^")));
        // This is the width of the text before the damping's "(". The names differ in length, so
        // widths equal within one space show that the shorter name was padded.
        nColumn[i] = metrics.horizontalAdvance(strLine.left(strLine.indexOf(QLatin1Char('('))));
    }
    EXPECT_LE(std::abs(nColumn[0] - nColumn[1]), metrics.horizontalAdvance(QLatin1Char(' ')));
}

TEST_F(ChangeZpaDialogTest, UnitLabelBeginsWithOneComma)
{
    struct Case {
        const char* szUnit;
        const char* szLabel;
    };
    // The third unit already starts with ", " and must not be doubled into ", , cm/s²".
    const Case cases[] = {{"", ", "}, {"g", ", g"}, {", cm/s²", ", cm/s²"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szUnit);
        CChangeZpaDialog dialog({QStringLiteral("   S1^$^(5.00%)")}, 1.0f);
        dialog.setUnitName(QString::fromUtf8(c.szUnit));
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.unitLabel()->text(), QString::fromUtf8(c.szLabel));
    }
}

TEST_F(ChangeZpaDialogTest, ApplyAcceptsOnlyValuesInTheFieldsRange)
{
    struct Case {
        const char* szText;
        bool bAccepted;
        unsigned nMessage;
    };
    // Text after a ':' is only a note for the trace and is cut off before typing, so the fourth
    // case types "1e", which must be refused and not read as 1. The accepted ends shown are
    // 0.000001 and 100, while 0.0000001 and 150 lie outside.
    const Case cases[] = {
        {"", false, kStrZpaNotDefined},
        {"0.0000001", false, kStrZpaIncorrect},
        {"150", false, kStrZpaIncorrect},
        {"1e: no number, not the 1 it starts with", false, kStrZpaIncorrect},
        {"0.000001", true, 0},
        {"100", true, 0},
        {"0,5", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        CChangeZpaDialog dialog({QStringLiteral("   S1^$^(5.00%)")}, 0.4f);
        dialog.OnInitDialog();

        const QStringList shown = applyText(dialog, QString::fromUtf8(c.szText).section(u':', 0, 0));

        EXPECT_EQ(dialog.result(), c.bAccepted ? QDialog::Accepted : QDialog::Rejected);
        if (c.bAccepted) {
            EXPECT_TRUE(shown.isEmpty());
            // A comma is taken as the decimal point, so "0,5" is held as 0.5.
            EXPECT_EQ(dialog.zpa(), QString::fromUtf8(c.szText).replace(QLatin1Char(','), QLatin1Char('.')).toFloat());
        } else {
            EXPECT_EQ(shown, QStringList{loadString(c.nMessage)});
            // A refused value shows exactly one message and leaves the held ZPA at the 0.4 the
            // dialog opened with.
            EXPECT_EQ(dialog.zpa(), 0.4f);
        }
    }
}

TEST_F(ChangeZpaDialogTest, DefaultDisablesTheValueAndAcceptsWhateverItHolds)
{
    CChangeZpaDialog dialog({QStringLiteral("   S1^$^(5.00%)")}, 0.4f);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.valueEdit()->isEnabled());

    dialog.defaultBox()->setChecked(true);

    EXPECT_FALSE(dialog.valueEdit()->isEnabled());
    EXPECT_FALSE(dialog.unitLabel()->isEnabled());
    // 150 lies outside the field's range, yet no message appears and the dialog accepts while the
    // default box is checked.
    EXPECT_TRUE(applyText(dialog, QStringLiteral("150")).isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isDefaultValue());
}

class CuttoffAccelerationDialogTest : public ::testing::Test {
protected:
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }

    // A shown spectrum falling from 9 at 20 Hz to 3 at 33 Hz, its ZPA unset.
    CRecord* addFalling(const QString& strName)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 20.0f, 33.0f}, {2.0f, 9.0f, 3.0f}}});
        pRecord->curveNames[0] = strName;
        // -FLT_MAX marks the ZPA as unset, so the dialog must take it from the curve.
        pRecord->pZpa[0] = -FLT_MAX;
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }

    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
};

TEST_F(CuttoffAccelerationDialogTest, OneShownSpectrumIsChosenAtOnce)
{
    CRecord* pRecord = addFalling(QStringLiteral("S1"));
    CCuttoffAccelerationDialog dialog(doc, nullptr, &questions);

    dialog.OnInitDialog();

    ASSERT_EQ(dialog.curveList()->count(), 1);
    EXPECT_TRUE(dialog.curveList()->item(0)->isSelected());
    EXPECT_TRUE(dialog.generateButton()->isEnabled());
    // With only one spectrum listed, it is selected, generate is enabled and 1.1 × ZPA is chosen.
    // The levels are 1.1 × 3 = 3.30 and 1.3 × 3 = 3.90.
    EXPECT_TRUE(dialog.level11Button()->isChecked());
    // Without unit tables the levels are shown as held, in the built-in base unit.
    EXPECT_EQ(dialog.level11Button()->text(), QStringLiteral("1.1 * ZPA = 3.30 m/sec²"));
    EXPECT_EQ(dialog.level13Button()->text(), QStringLiteral("1.3 * ZPA = 3.90 m/sec²"));
    // Opening the dialog wrote the ZPA into the record: the unset value became 3, the ordinate at
    // 33 Hz.
    EXPECT_EQ(pRecord->pZpa[0], 3.0f);
    EXPECT_FALSE(dialog.levelEdit()->isEnabled());
    EXPECT_EQ(dialog.unitLabel()->text(), QStringLiteral("m/sec²"));
}

TEST_F(CuttoffAccelerationDialogTest, SeveralSpectraWaitForAChoice)
{
    addFalling(QStringLiteral("S1"));
    addFalling(QStringLiteral("S2"));
    CCuttoffAccelerationDialog dialog(doc, nullptr, &questions);

    dialog.OnInitDialog();

    EXPECT_TRUE(dialog.curveList()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.generateButton()->isEnabled());
    EXPECT_EQ(dialog.level11Button()->text(), QStringLiteral("1.1 * ZPA = <Spectrum not selected>"));
    // With nothing selected, OnOK adds no record.
    dialog.OnOK();
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);

    // Choosing a row by hand enables generate and fills in the level labels.
    dialog.curveList()->setCurrentRow(1);

    EXPECT_TRUE(dialog.generateButton()->isEnabled());
    EXPECT_EQ(dialog.level13Button()->text(), QStringLiteral("1.3 * ZPA = 3.90 m/sec²"));
}

TEST_F(CuttoffAccelerationDialogTest, GenerateAddsTheMarkerOrStaysOpenAfterTheMessages)
{
    addFalling(QStringLiteral("S1"));
    CCuttoffAccelerationDialog dialog(doc, nullptr, &questions);
    dialog.OnInitDialog();
    dialog.userLevelButton()->setChecked(true);
    EXPECT_TRUE(dialog.levelEdit()->isEnabled());
    // A user level of 9 equals the curve's peak ordinate at 20 Hz.
    dialog.levelEdit()->setText(QStringLiteral("9"));

    dialog.OnOK();

    // Level 9 yields two messages through the scripted questions, the dialog stays Rejected, and
    // no record is added.
    EXPECT_EQ(questions.messages.size(), 2u);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);

    dialog.level13Button()->setChecked(true);
    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    // 31.05 Hz is where the straight line from (20 Hz, 9) to (33 Hz, 3) reaches 1.3 × 3 = 3.9: 20
    // + 13 × (9 − 3.9) / 6 = 31.05.
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveName(0), QStringLiteral("Cutoff (F=31.05 Hz)"));
}

TEST_F(CuttoffAccelerationDialogTest, LevelsAreShownAndTypedInTheShownUnitOfTheCurvesQuantity)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    const double dGFactor = CSettings::instance().units.acceleration().factorAt(2);
    struct ShownLevelCase {
        const char* szName;
        int nQuantity;
        int nUnit;
        float fScale;       // of the curve's ordinates 2, 9, 3 (ZPA 3) in the base unit
        const char* szLevel11;
        const char* szLevel13;
        const char* szUnit;
        const char* szTyped;
        double dHeldLevel;  // base unit
    };
    // In the g case the ZPA is 3 base units. The velocity case scales the ordinates so the ZPA is
    // 0.005 m/s, shown as 1.1 × 0.005 m/s = 0.550 cm/sec, and a typed 0.6 cm/sec is held as 0.006.
    const ShownLevelCase cases[] = {
        {"acceleration in g", 0, 2, 1.0f, "1.1 * ZPA = 0.336 g", "1.3 * ZPA = 0.398 g", "g", "0.5", 0.5 / dGFactor},
        {"velocity in cm/s, a ZPA of 0.005 m/s", 1, 1, 0.005f / 3.0f, "1.1 * ZPA = 0.550 cm/sec",
         "1.3 * ZPA = 0.650 cm/sec", "cm/sec", "0.6", 0.006},
    };
    for (const ShownLevelCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The arguments are the unit index, then the quantity index.
        CSettings::instance().units.setCurrentUnit(c.nUnit, c.nQuantity);
        CTremorDoc caseDoc;
        CRecord* pRecord = testsupport::makeRecord(
            CRecord::kSpectra, {{{1.0f, 20.0f, 33.0f}, {2.0f * c.fScale, 9.0f * c.fScale, 3.0f * c.fScale}}});
        // The curve's quantity picks which unit the levels are shown and typed in.
        pRecord->pQuantity[0] = c.nQuantity;
        pRecord->pZpa[0] = -FLT_MAX;
        testsupport::appendRecord(caseDoc, pRecord);
        CCuttoffAccelerationDialog dialog(caseDoc, nullptr, &questions);
        dialog.OnInitDialog();

        EXPECT_EQ(dialog.level11Button()->text(), QString::fromUtf8(c.szLevel11));
        EXPECT_EQ(dialog.level13Button()->text(), QString::fromUtf8(c.szLevel13));
        EXPECT_EQ(dialog.unitLabel()->text(), QString::fromUtf8(c.szUnit));

        dialog.userLevelButton()->setChecked(true);
        dialog.levelEdit()->setText(QString::fromLatin1(c.szTyped));
        dialog.OnOK();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(testsupport::recordCount(caseDoc.pFirstRecord), 2);
        const CRecord& marker = *testsupport::lastRecord(caseDoc.pFirstRecord);
        // The marker's first ordinate holds the typed level converted back to the base unit.
        EXPECT_TRUE(testsupport::isNear(marker.ppY[0][0], c.dHeldLevel, 1e-5, 1e-9)) << marker.ppY[0][0];
    }
    // The settings outlive the test, so both quantities go back to unit 0 for the tests that
    // follow.
    CSettings::instance().units.setCurrentUnit(0, 0);
    CSettings::instance().units.setCurrentUnit(0, 1);
}

} // namespace
