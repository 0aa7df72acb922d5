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
#include "support/test_records.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cfloat>

namespace {

class ZpaOperationsInstallTest : public guitest::FrameFixture {
protected:
    void SetUp() override
    {
        guitest::FrameFixture::SetUp();
        pView = installPlotView(*pFrame, doc);
        OperationCommandSources sources;
        sources.chosenCurves = [this] { return vecChosen; };
        sources.clearChosen = [this] { vecChosen.clear(); };
        installZpaOperationsCommands(*pFrame, doc, std::move(sources));
        pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 20.0f, 33.0f}, {2.0f, 9.0f, 3.0f}}});
        pRecord->pZpa[0] = -FLT_MAX;
        testsupport::appendRecord(doc, pRecord);
    }

    CPlotView* pView = nullptr;
    CRecord* pRecord = nullptr;
    std::vector<CurveRef> vecChosen;
};

TEST_F(ZpaOperationsInstallTest, ModifyZpaFromTheMenuShowsThePlottedUnitAndSetsTheValue)
{
    vecChosen = {{pRecord->nId, 0}};
    QString strValue;
    QString strUnit;
    ModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* pZpa = qobject_cast<CChangeZpaDialog*>(&dialog)) {
            strValue = pZpa->valueEdit()->text();
            strUnit = pZpa->unitLabel()->text();
            pZpa->valueEdit()->setText(QStringLiteral("2.5"));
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
    EXPECT_TRUE(vecChosen.empty());
}

TEST_F(ZpaOperationsInstallTest, CutoffFromTheMenuAddsTheMarkerRecord)
{
    pFrame->updateCommandStates();
    EXPECT_TRUE(pFrame->action(cmd::kCutoffFrequency)->isEnabled());
    ModalAnswerer answerer([](QDialog& dialog) {
        if (auto* pCutoff = qobject_cast<CCuttoffAccelerationDialog*>(&dialog)) {
            pCutoff->level13Button()->setChecked(true);
            pCutoff->generateButton()->click();
        }
    });

    EXPECT_TRUE(pFrame->runCommand(cmd::kCutoffFrequency));

    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->curveName(0), QStringLiteral("Cutoff (F=31.05 Hz)"));
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
