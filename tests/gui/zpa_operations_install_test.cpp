/*
 * Runs the ZPA commands through the frame. The fixture installs a plot view and the ZPA operations
 * commands on one document, and feeds them the chosen curves from a vector that the tests set and
 * the command clears. Each test runs a command with runCommand while a ModalAnswerer fills in and
 * submits the dialog that command opens, then checks the record and the document. The ZPA tests
 * check that the dialog shows and reads the value in the unit of the plot or of the curve's
 * quantity, while the record keeps the base unit.
 */
#include "app/zpa_operations_commands_install.h"

#include "app/plot_view_install.h"
#include "commands/command_ids.h"
#include "dialogs/change_zpa_dialog.h"
#include "dialogs/cuttoff_acceleration_dialog.h"
#include "plot/plot_view.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"

#include "frame_fixture.h"
#include "modal_answerer.h"
#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include "core/settings.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cfloat>

namespace {

// The acceleration units of testsupport::UnitTablesScope.
constexpr int kUnitBase = 0;
constexpr int kUnitCentimetres = 1;
constexpr int kUnitG = 2;

class ZpaOperationsInstallTest : public guitest::FrameFixture {
protected:
    void SetUp() override
    {
        guitest::FrameFixture::SetUp();
        pView = installPlotView(*pFrame, doc);
        OperationCommandSources sources;
        // The command reads its curves through this callback and empties them through clearChosen,
        // which the first test checks.
        sources.chosenCurves = [this] { return vecChosen; };
        sources.clearChosen = [this] { vecChosen.clear(); };
        installZpaOperationsCommands(*pFrame, doc, std::move(sources));
        pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 20.0f, 33.0f}, {2.0f, 9.0f, 3.0f}}});
        // The ZPA starts unset; the first test sees the dialog open with 3.00, the spectrum's last
        // ordinate.
        pRecord->pZpa[0] = -FLT_MAX;
        testsupport::appendRecord(doc, pRecord);
    }

    CPlotView* pView = nullptr;
    CRecord* pRecord = nullptr;
    std::vector<CurveRef> vecChosen;
};

TEST_F(ZpaOperationsInstallTest, ModifyZpaFromTheMenuShowsThePlottedUnitAndSetsTheValue)
{
    // The chosen curve is given by record id and curve index.
    vecChosen = {{pRecord->nId, 0}};
    QString strValue;
    QString strUnit;
    ModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* pZpa = qobject_cast<CChangeZpaDialog*>(&dialog)) {
            strValue = pZpa->valueEdit()->text();
            strUnit = pZpa->unitLabel()->text();
            pZpa->valueEdit()->setText(QStringLiteral("2.5"));
            // Clicking apply inside the callback ends the modal dialog, so runCommand can return.
            pZpa->applyButton()->click();
        }
    });

    EXPECT_TRUE(pFrame->runCommand(cmd::kModifyZpa));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(strValue, QStringLiteral("3.00"));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(strUnit, QStringLiteral(", ") + pView->ordinateUnit());
    EXPECT_EQ(pRecord->pZpa[0], 2.5f);
    EXPECT_TRUE(doc.IsModified());
    // The command empties the chosen curves once it has applied the value.
    EXPECT_TRUE(vecChosen.empty());
}

TEST_F(ZpaOperationsInstallTest, ModifyZpaShowsAndTakesTheValueInTheUnitThePlotShows)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    const double dGFactor = CSettings::instance().units.acceleration().factorAt(kUnitG);
    struct ShownZpaCase {
        const char* szName;
        int nUnit;
        double dRecordZpaG;
        const char* szShown;
        const char* szTyped;
        double dHeld; // m/s²
    };
    // dRecordZpaG is the ZPA in g, held in base units through dGFactor. 0.5 g shows as 4.91 in the
    // base unit and 490.50 in cm/s², and a typed 490 cm/s² is held as 4.9. The last case needs
    // three shown decimals where two would drop a digit.
    const ShownZpaCase cases[] = {
        {"base unit", kUnitBase, 0.5, "4.91", "2.5", 2.5},
        {"g", kUnitG, 0.5, "0.50", "0.64", 0.64 / dGFactor},
        {"cm/s², above the base unit's limit of 100", kUnitCentimetres, 0.5, "490.50", "490", 4.9},
        {"g, a value two decimals would lose", kUnitG, 0.065, "0.065", "0.065", 0.065 / dGFactor},
    };
    for (const ShownZpaCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().units.setCurrentUnit(c.nUnit, 0);
        pRecord->pZpa[0] = static_cast<float>(c.dRecordZpaG / dGFactor);
        vecChosen = {{pRecord->nId, 0}};
        QString strValue;
        QString strUnit;
        ModalAnswerer answerer([&](QDialog& dialog) {
            if (auto* pZpa = qobject_cast<CChangeZpaDialog*>(&dialog)) {
                strValue = pZpa->valueEdit()->text();
                strUnit = pZpa->unitLabel()->text();
                // Selecting all first makes the typed keys replace the shown text instead of
                // adding to it.
                pZpa->valueEdit()->selectAll();
                QTest::keyClicks(pZpa->valueEdit(), QString::fromLatin1(c.szTyped));
                pZpa->applyButton()->click();
            }
        });

        EXPECT_TRUE(pFrame->runCommand(cmd::kModifyZpa));

        EXPECT_EQ(answerer.answered(), 1);
        EXPECT_EQ(strValue, QString::fromLatin1(c.szShown));
        EXPECT_EQ(strUnit, QStringLiteral(", ") + pView->ordinateUnit());
        EXPECT_TRUE(testsupport::isNear(pRecord->pZpa[0], c.dHeld, 1e-5, 1e-6)) << pRecord->pZpa[0];
    }
}

TEST_F(ZpaOperationsInstallTest, ModifyZpaOfAVelocityCurveIsInTheVelocityUnitWhateverThePlotShows)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    // The plot shows acceleration in g, while the curve is made a velocity (quantity 1) below, so
    // its dialog must use the velocity unit instead.
    CSettings::instance().units.setCurrentUnit(kUnitG, 0);
    ASSERT_EQ(pView->nQuantity, 0);
    const double dVelocityFactor = CSettings::instance().units.factor(1);
    pRecord->pQuantity[0] = 1;
    pRecord->pZpa[0] = 0.3f; // m/s
    vecChosen = {{pRecord->nId, 0}};
    QString strValue;
    QString strUnit;
    ModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* pZpa = qobject_cast<CChangeZpaDialog*>(&dialog)) {
            strValue = pZpa->valueEdit()->text();
            strUnit = pZpa->unitLabel()->text();
            pZpa->valueEdit()->selectAll();
            QTest::keyClicks(pZpa->valueEdit(), QString::number(0.5 * dVelocityFactor));
            pZpa->applyButton()->click();
        }
    });

    EXPECT_TRUE(pFrame->runCommand(cmd::kModifyZpa));

    EXPECT_EQ(answerer.answered(), 1);
    // The tolerance is loose because the shown text is rounded to a few decimals.
    EXPECT_TRUE(testsupport::isNear(strValue.toDouble(), 0.3 * dVelocityFactor, 1e-2, 1e-6)) << strValue.toStdString();
    EXPECT_EQ(strUnit, QStringLiteral(", ") + pView->ordinateUnitOf(1));
    EXPECT_NE(pView->ordinateUnitOf(1), pView->ordinateUnit());
    EXPECT_TRUE(testsupport::isNear(pRecord->pZpa[0], 0.5, 1e-5, 1e-6)) << pRecord->pZpa[0];
}

TEST_F(ZpaOperationsInstallTest, CutoffFromTheMenuAddsTheMarkerRecord)
{
    pFrame->updateCommandStates();
    // The command is enabled although no curve is chosen, with one spectrum in the document.
    EXPECT_TRUE(pFrame->action(cmd::kCutoffFrequency)->isEnabled());
    ModalAnswerer answerer([](QDialog& dialog) {
        if (auto* pCutoff = qobject_cast<CCuttoffAccelerationDialog*>(&dialog)) {
            pCutoff->level13Button()->setChecked(true);
            pCutoff->generateButton()->click();
        }
    });

    EXPECT_TRUE(pFrame->runCommand(cmd::kCutoffFrequency));

    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    // This is the same marker as in the dialog tests: level 3.9 crosses the falling spectrum at
    // 31.05 Hz.
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveName(0), QStringLiteral("Cutoff (F=31.05 Hz)"));
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
