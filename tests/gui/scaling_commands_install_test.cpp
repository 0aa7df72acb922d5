#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "dialogs/scale_spectrum_dialog.h"
#include "modal_answerer.h"
#include "platform/profile_store.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include "running_app.h"

#include <gtest/gtest.h>

namespace {

using ScalingCommandInstallTest = testsupport::RunningAppTest;

TEST_F(ScalingCommandInstallTest, ScalingRunsFromTheFrameAndReplacesTheSource)
{
    CTremorDoc& doc = this->doc();
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f, 33.0f}, {0.1f, 0.3f, 0.2f}}});
    pRecord->curveNames[0] = QStringLiteral("EW");
    doc.pFirstRecord = pRecord;
    doc.allUpdate(true);
    ASSERT_TRUE(frame().router().stateOf(cmd::kScaling).bEnabled);

    QString strChosen;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
        ASSERT_NE(pScale, nullptr);
        strChosen = pScale->curveList()->currentText();
        pScale->removeBox()->setChecked(true);
    });
    EXPECT_TRUE(frame().runCommand(cmd::kScaling));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(strChosen, QStringLiteral("EW"));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("EW"));
    EXPECT_EQ(doc.pFirstRecord->strSourceFile, QStringLiteral("Scale from EW_S"));
    EXPECT_EQ(doc.pFirstRecord->ppY[0][1], 0.6f);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
}

TEST_F(ScalingCommandInstallTest, CurvesChosenInTheTreeAreEachScaledAndTheChoiceEmptied)
{
    CTremorDoc& doc = this->doc();
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 2.0f}}, {{1.0f, 2.0f}, {3.0f, 4.0f}}});
    doc.pFirstRecord = pRecord;
    doc.allUpdate(true);
    CProjectTree* pTree = projectTreeOf(frame());
    ASSERT_NE(pTree, nullptr);
    pTree->setChosenItems({TreeItemRef::curve(pRecord->nId, 0), TreeItemRef::curve(pRecord->nId, 1)});

    bool bListEnabled = true;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pScale = qobject_cast<CScaleSpectrumDialog*>(&dialog);
        ASSERT_NE(pScale, nullptr);
        bListEnabled = pScale->curveList()->isEnabled();
    });
    EXPECT_TRUE(frame().runCommand(cmd::kScaling));

    EXPECT_FALSE(bListEnabled);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 3);
    ASSERT_NE(pRecord->pNext, nullptr);
    EXPECT_EQ(pRecord->pNext->curveNames[0], QStringLiteral("C1(1)"));
    EXPECT_EQ(pRecord->pNext->pNext->curveNames[0], QStringLiteral("C2(1)"));
    EXPECT_TRUE(pTree->chosenItems().empty());
    doc.SetModifiedFlag(false);
}

} // namespace
