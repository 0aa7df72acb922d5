// A curve whose points were all deleted in the point editor, in the started program: it keeps
// the unset ranges and no fit takes it for data, alone or beside another curve, through Apply or
// Save, Auto Zoom, a save and a reopen.
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/edit_record_dialog.h"
#include "io/xml_project_file.h"
#include "ui/list_ctrl_with_scroll_events.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include "modal_answerer.h"
#include "running_app.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class EmptiedCurveAppTest : public testsupport::RunningAppTest {};

// 0 0.1 / 0.01 0.2 / 0.02 -0.3 / 0.03 0.1 as an accelerogram, every row deleted: the time axis
// read 0 down to -9E-11 and the ordinate 0 up to -9E-11, and the project kept those ranges.
TEST_F(EmptiedCurveAppTest, ACurveEmptiedInThePointEditorLeavesTheAxesToTheOthers)
{
    struct EmptiedCurveCase {
        const char* szName;
        bool bApply;
        bool bBesideAnother;
    };
    const EmptiedCurveCase cases[] = {
        {"alone, Apply", true, false},
        {"alone, Save", false, false},
        {"beside another record, Apply", true, true},
        {"beside another record, Save", false, true},
    };
    auto* pTree = frame().findChild<CProjectTree*>();
    ASSERT_NE(pTree, nullptr);
    for (const EmptiedCurveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame().runCommand(cmd::kNew));
        CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("E"), {0.1f, 0.2f, -0.3f, 0.1f}, 0.01f);
        CTremorDoc::updateRecordRanges(pRecord);
        testsupport::appendRecord(doc(), pRecord);
        std::vector<float> expected(4);
        expected = {CTremorDoc::kUnsetMinimum, CTremorDoc::kUnsetMaximum, CTremorDoc::kUnsetMinimum,
                    CTremorDoc::kUnsetMaximum};
        doc().nDisplayMode = CTremorDoc::kDisplayTimeSeries;
        if (c.bBesideAnother) {
            CRecord* pOther = testsupport::accelerogramRecord(QStringLiteral("B"), {0.5f, -0.7f, 0.2f}, 0.5f);
            CTremorDoc::updateRecordRanges(pOther);
            testsupport::appendRecord(doc(), pOther);
            doc().allUpdate(true);
            // The axes the other record alone is fitted to.
            pRecord->pVisible[0] = 0;
            ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
            expected = doc().axisRanges();
            pRecord->pVisible[0] = 1;
        }
        doc().allUpdate(true);
        pTree->selectItems({TreeItemRef::curve(pRecord->nId, 0)});

        ModalAnswerer answerer([&c](QDialog& dialog) {
            auto* pEditor = qobject_cast<CEditRecordDialog*>(&dialog);
            ASSERT_NE(pEditor, nullptr);
            // Every row marked, from the first with Shift+Down, and deleted.
            pEditor->table()->setCurrentRow(0);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(pEditor->table(), Qt::Key_Down, Qt::ShiftModifier);
            pEditor->deleteSelectedRows();
            if (c.bApply) {
                ASSERT_TRUE(pEditor->apply());
            }
            pEditor->save();
        });
        ASSERT_TRUE(frame().runCommand(cmd::kEditPoints));
        ASSERT_EQ(answerer.answered(), 1);
        ASSERT_EQ(pRecord->pNumPoints[0], 0);

        EXPECT_EQ(doc().axisRanges(), expected) << "after the point editor";
        ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
        EXPECT_EQ(doc().axisRanges(), expected) << "after Auto Zoom";

        const QString strPath = dir.filePath(QStringLiteral("emptied.trpx"));
        ASSERT_TRUE(writeXmlProject(doc(), strPath));
        QFile saved(strPath);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_FALSE(saved.readAll().contains("e-11")) << "no range of the rounded sentinels in the file";
        saved.close();
        doc().SetModifiedFlag(false);
        doc().strMessage = strPath;
        ASSERT_TRUE(frame().runCommand(cmd::kOpenProject));
        EXPECT_EQ(doc().axisRanges(), expected) << "reopened";
    }
}

} // namespace
