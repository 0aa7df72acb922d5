/*
 * Tests importing text dragged from another copy of the program. buildDragText turns the selected
 * curves of one document into text, and importDroppedTextIn imports that text into a target
 * document through a file it creates in the given folder. The summary counts the spectra and
 * accelerograms added. It is empty when the folder is empty or cannot be written, and in the cases
 * shown no file is left behind. Text that is not such a document still finishes, marks the target
 * modified and adds no records.
 */
#include "io/dropped_text_import.h"

#include "io/vm_export.h"
#include "spectrum_import_test_support.h"
#include "support/number_compare.h"
#include "support/scripted_import_questions.h"

#include <QDir>

namespace {

using testsupport::ScriptedImportQuestions;

class DroppedTextImportTest : public spectest::SpectrumImportTest {
protected:
    // A spectrum record of one curve with its damping and quantity set, as a drag carries it.
    static CRecord* makeSpectrum(const QString& strName)
    {
        auto* pRecord = new CRecord(CRecord::kSpectra);
        // Three points are allocated, and only curve 0 is filled.
        pRecord->allocate(3, 2);
        pRecord->strShortName = strName;
        pRecord->curveNames[0] = strName;
        pRecord->pDamping[0] = 5.0f;
        pRecord->ppX[0] = {1.0f, 2.0f, 4.0f};
        pRecord->ppY[0] = {0.5f, 0.75f, 0.25f};
        return pRecord;
    }

    // Lists plain files only, so the tests can check that the import removed its file.
    QStringList filesLeft() const { return QDir(tempDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    ScriptedImportQuestions questions;
};

TEST_F(DroppedTextImportTest, DraggedTextOfAnotherCopyBecomesRecordsAndItsFileIsDeleted)
{
    CTremorDoc source;
    source.pFirstRecord = makeSpectrum(QStringLiteral("Floor-x"));
    source.pFirstRecord->pNext = makeSpectrum(QStringLiteral("Floor-y"));
    CurveSelection selection{{CurveRef{source.pFirstRecord->nId, 0}, std::nullopt},
                             {CurveRef{source.pFirstRecord->pNext->nId, 0}, std::nullopt}};
    const QString strText = QString::fromStdString(buildDragText(source.pFirstRecord, selection));

    CTremorDoc target;
    ImportContext context{target, questions, {}};
    const auto summary = detail::importDroppedTextIn(context, strText, tempDir.path());
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->nSpectra, 2);
    ASSERT_NE(target.pFirstRecord, nullptr);
    ASSERT_NE(target.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(target.pFirstRecord->curveName(0), QStringLiteral("Floor-x"));
    EXPECT_EQ(target.pFirstRecord->pNext->curveName(0), QStringLiteral("Floor-y"));
    // The damping is a float, so it is compared within a tolerance.
    EXPECT_TRUE(testsupport::isNear(target.pFirstRecord->pDamping[0], 5.0));
    EXPECT_TRUE(target.IsModified());
    EXPECT_TRUE(filesLeft().isEmpty());
}

// Another copy of the program may drag a curve it holds from high to low frequency.
TEST_F(DroppedTextImportTest, DraggedCurveHeldFromHighToLowIsAddedInAscendingOrderOfFrequency)
{
    CTremorDoc source;
    source.pFirstRecord = makeSpectrum(QStringLiteral("RL"));
    // The source pairs (4, 0.5), (2, 0.75) and (1, 0.25) must come back sorted by x as (1, 0.25),
    // (2, 0.75), (4, 0.5).
    source.pFirstRecord->ppX[0] = {4.0f, 2.0f, 1.0f};
    CurveSelection selection{{CurveRef{source.pFirstRecord->nId, 0}, std::nullopt}};
    const QString strText = QString::fromStdString(buildDragText(source.pFirstRecord, selection));

    CTremorDoc target;
    ImportContext context{target, questions, {}};
    ASSERT_TRUE(detail::importDroppedTextIn(context, strText, tempDir.path()).has_value());

    ASSERT_NE(target.pFirstRecord, nullptr);
    EXPECT_EQ(testsupport::curvePoints(*target.pFirstRecord, 0),
              (std::vector<std::pair<float, float>>{{1, 0.25f}, {2, 0.75f}, {4, 0.5f}}));
}

TEST_F(DroppedTextImportTest, TextThatIsNoVmDocumentImportsNothingButStillFinishes)
{
    CTremorDoc target;
    ImportContext context{target, questions, {}};
    // Plain words add no records, but the summary is still returned and the target is marked
    // modified.
    const auto summary = detail::importDroppedTextIn(context, QStringLiteral("just some words\nand a line"), tempDir.path());
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->nSpectra + summary->nAccelerograms, 0);
    EXPECT_EQ(target.pFirstRecord, nullptr);
    EXPECT_TRUE(target.IsModified());
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(DroppedTextImportTest, NoFixedFileNameIsUsedAndAFolderThatCannotBeWrittenImportsNothing)
{
    CTremorDoc target;
    ImportContext context{target, questions, {}};
    // Nothing of a fixed name: a file already there under the old fixed name is left alone.
    QFile fixed(tempDir.filePath(QStringLiteral("temp_tremodrop.vm")));
    ASSERT_TRUE(fixed.open(QIODevice::WriteOnly));
    fixed.write("keep");
    fixed.close();
    // A file already there under the old fixed name is neither used nor removed.
    EXPECT_TRUE(detail::importDroppedTextIn(context, QStringLiteral("<x/>"), tempDir.path()).has_value());
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("temp_tremodrop.vm")});

    // An empty folder path and a folder that does not exist both give no summary.
    EXPECT_FALSE(detail::importDroppedTextIn(context, QStringLiteral("<x/>"), QString()).has_value());
    EXPECT_FALSE(
        detail::importDroppedTextIn(context, QStringLiteral("<x/>"), tempDir.filePath(QStringLiteral("missing/sub")))
            .has_value());
}

} // namespace
