// The paste of clipboard text and the private clipboard block.
#include "io/clipboard_paste.h"

#include "core/settings.h"

#include "spectrum_import_test_support.h"
#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QDir>
#include <QFileInfo>

#include <cfloat>
#include <limits>

using namespace spectest;
using testsupport::allNear;
using testsupport::recordCount;

namespace {

using ClipboardPasteTest = SpectrumImportTest;

// A block passes when it holds at least its used bytes, kClipboardBlockUsed of the
// kClipboardBlockSize: exactly that many is accepted, one fewer is refused.
TEST(ClipboardBlock, IsAcceptedOnlyWithItsUsedBytesAndATerminatedName)
{
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Огибающая 5%");
    block.dDamping = 5.0;
    block.fZpa = 0.25f;
    block.nKind = 0;
    block.nQuantity = 1;
    block.nActive = 1;
    block.nVisible = 0;
    const QByteArray full = buildClipboardBlock(block);
    ASSERT_EQ(full.size(), kClipboardBlockSize);

    QByteArray unterminated = full;
    // Each pair A, 0 forms a non-zero two-byte unit, so none of the first 4096 bytes end the name
    // and the block must be refused.
    for (int i = 0; i < 4096; i += 2) {
        unterminated[i] = 'A';
        unterminated[i + 1] = 0;
    }
    struct Case {
        const char* szName;
        QByteArray bytes;
        bool bAccepted;
    };
    const Case cases[] = {
        {"whole block", full, true},
        {"used bytes only", full.left(kClipboardBlockUsed), true},
        {"one byte short", full.left(kClipboardBlockUsed - 1), false},
        {"empty", QByteArray(), false},
        {"name without its NUL", unterminated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::optional<ClipboardCurveBlock> parsed = parseClipboardBlock(c.bytes);
        ASSERT_EQ(parsed.has_value(), c.bAccepted);
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->strName, block.strName);
        EXPECT_EQ(parsed->dDamping, 5.0);
        EXPECT_EQ(parsed->fZpa, 0.25f);
        EXPECT_EQ(parsed->nQuantity, 1);
        EXPECT_EQ(parsed->nActive, 1);
        EXPECT_EQ(parsed->nVisible, 0);
    }
}

TEST(ClipboardBlock, ADampingOrZpaThatIsNoFiniteNumberNeverReachesTheCurve)
{
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Env");
    block.dDamping = 5.0;
    block.fZpa = 0.25f;
    struct BlockValueCase {
        const char* szName;
        double dDamping;
        float fZpa;
        bool bAccepted;
        float fZpaRead;
    };
    const float fInf = std::numeric_limits<float>::infinity();
    // An infinite or NaN ZPA is accepted but read as -1, the same value as the "ZPA unset" row; a
    // damping that is NaN, infinite or 1e39 (above the float maximum of about 3.4e38) refuses the
    // whole block, so fZpaRead is unused in those rows.
    const BlockValueCase cases[] = {
        {"ordinary", 5.0, 0.25f, true, 0.25f},
        {"ZPA unset", 5.0, -1.0f, true, -1.0f},
        {"ZPA infinite", 5.0, fInf, true, -1.0f},
        {"ZPA minus infinity", 5.0, -fInf, true, -1.0f},
        {"ZPA nan", 5.0, std::numeric_limits<float>::quiet_NaN(), true, -1.0f},
        {"damping nan", std::numeric_limits<double>::quiet_NaN(), 0.25f, false, 0.0f},
        {"damping infinite", std::numeric_limits<double>::infinity(), 0.25f, false, 0.0f},
        {"damping beyond the float range", 1e39, 0.25f, false, 0.0f},
    };
    for (const BlockValueCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The block is reused, so each case sets both tested fields again.
        block.dDamping = c.dDamping;
        block.fZpa = c.fZpa;
        const std::optional<ClipboardCurveBlock> parsed = parseClipboardBlock(buildClipboardBlock(block));
        ASSERT_EQ(parsed.has_value(), c.bAccepted);
        if (parsed) {
            EXPECT_EQ(parsed->fZpa, c.fZpaRead);
        }
    }
}

TEST_F(ClipboardPasteTest, PasteReadsTheClipboardTextFromMemory)
{
    const QString strOldCurrent = QDir::currentPath();
    // The temporary directory becomes current so the check that no Clipboard.clp appears looks
    // where a relatively named file would land.
    ASSERT_TRUE(QDir::setCurrent(tempDir.path()));
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("Env");
    block.dDamping = 5.0;
    block.fZpa = 0.3f;
    block.nQuantity = 1;
    block.nActive = 1;
    block.nVisible = 1;
    // The trailing blank line and lone tab must be ignored: the second paste of the same four
    // lines gives a record of four points too.
    ASSERT_TRUE(pasteFromClipboardText(context, "0.5\t1.25\r\n1\t2\r\n2\t0.3\r\n10\t0.3\r\n\r\n\t", block));
    ASSERT_TRUE(pasteFromClipboardText(context, "0.5\t1.25\r\n1\t2\r\n2\t0.3\r\n10\t0.3\r\n", block));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Clipboard.clp")));
    QDir::setCurrent(strOldCurrent);

    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    const CRecord* pSecond = doc.pFirstRecord->pNext;
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("Env"));
    // The second paste takes "Env(1)" because "Env" is already used in the document.
    EXPECT_EQ(pSecond->curveNames[0], QStringLiteral("Env(1)"));
    EXPECT_EQ(pSecond->pDamping[0], 5.0f);
    EXPECT_EQ(pSecond->pZpa[0], 0.3f);
    EXPECT_EQ(pSecond->pQuantity[0], 1);
    EXPECT_EQ(pSecond->pVisible[0], 1);
    EXPECT_EQ(pSecond->pNumPoints[0], 4);
    EXPECT_EQ(pSecond->nImportFormat, -1);
    EXPECT_TRUE(console.contains("Import data from Clipboard\r\n"));
    EXPECT_FALSE(console.contains("Damping is not defined"));
}

// Another copy of the program may copy a curve held from high to low frequency.
TEST_F(ClipboardPasteTest, CurveCopiedFromHighToLowIsPastedInAscendingOrderOfFrequency)
{
    ClipboardCurveBlock block;
    block.strName = QStringLiteral("RL");
    block.dDamping = 5.0;
    block.fZpa = -FLT_MAX;
    block.nActive = 1;
    block.nVisible = 1;

    // The rows run from 10 Hz down to 0.5 Hz; the pasted curve must come out in ascending
    // frequency.
    ASSERT_TRUE(pasteFromClipboardText(context, "10\t0.3\r\n2\t0.4\r\n1\t2\r\n0.5\t1.25\r\n", block));

    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(testsupport::curvePoints(*doc.pFirstRecord, 0),
              (std::vector<std::pair<float, float>>{{0.5f, 1.25f}, {1, 2}, {2, 0.4f}, {10, 0.3f}}));
    EXPECT_EQ(doc.pFirstRecord->zpa(0), 0.3f) << "the unset ZPA is the value at the highest frequency";
}

TEST_F(ClipboardPasteTest, OwnCopyIsTakenInTheBaseUnitWithoutAskingForAUnit)
{
    // The user works in g: the page shows g, and the last accelerogram import remembered g as
    // its input unit. The copied curve's stored values are in m/s².
    testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    // Index 2 is the unit g in the loaded tables; the page is set to it for every case below.
    constexpr int kGIndex = 2;
    CSettings::instance().units.setCurrentUnit(kGIndex, 0);
    const QByteArray copiedText = "0.01\t2.943\r\n0.02\t9.2214\r\n0.03\t1.5\r\n";
    const std::vector<float> copiedValues = {2.943f, 9.2214f, 1.5f};
    struct OwnCopyCase {
        const char* szName;
        int nKind;
        double dDamping;
        int nRememberedInputUnit;
        const char* szAddedLine;
        bool bDampingWarning;
    };
    // Names gain (1), (2), (3) because the cases add to one document; only the spectrum with
    // damping -1 warns, and the accelerogram with damping -1 does not.
    const OwnCopyCase cases[] = {
        {"spectrum", CRecord::kSpectra, 5.0, 0, "Spectrum Env added in the project.\r\n", false},
        {"spectrum after an import in g", CRecord::kSpectra, 5.0, 1, "Spectrum Env(1) added in the project.\r\n",
         false},
        {"spectrum without damping", CRecord::kSpectra, -1.0, 0, "Spectrum Env(2) added in the project.\r\n", true},
        {"accelerogram", CRecord::kAccelerograms, -1.0, 1, "Accelerogram Env(3) added in the project.\r\n", false},
    };
    for (const OwnCopyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Console and questions are cleared so each case checks only the output of its own paste.
        console.clear();
        questions.asked.clear();
        doc.nInputAccelUnit = c.nRememberedInputUnit;
        ClipboardCurveBlock block;
        block.strName = QStringLiteral("Env");
        block.dDamping = c.dDamping;
        block.nKind = c.nKind;
        block.nVisible = 1;

        ASSERT_TRUE(pasteFromClipboardText(context, copiedText, block));

        CRecord* pLast = doc.pFirstRecord;
        // Each case appends to the same list, so the newest record is the last one.
        while (pLast->pNext != nullptr)
            pLast = pLast->pNext;
        EXPECT_EQ(pLast->nKind, c.nKind);
        // The values stay as copied whatever input unit was remembered, while the record's unit
        // index follows the page unit.
        EXPECT_TRUE(allNear(pLast->ppY[0], copiedValues));
        EXPECT_EQ(pLast->nUnitIndex, kGIndex);
        EXPECT_TRUE(questions.asked.empty());
        EXPECT_TRUE(console.contains(c.szAddedLine)) << console.text();
        EXPECT_FALSE(console.contains("Clipboard.clp")) << console.text();
        EXPECT_EQ(console.contains("Damping is not defined"), c.bDampingWarning) << console.text();
    }
    doc.nInputAccelUnit = 0;
}

TEST_F(ClipboardPasteTest, PasteOfTextWithoutBlockAsksItsUnitWarnsAndFailedPasteSaysSo)
{
    testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    // Space-separated values, bare LF line ends and no final newline still yield four points; with
    // no block the curve is named Clipboard.clp and the unit question is asked once.
    ASSERT_TRUE(pasteFromClipboardText(context, "1 2\n2 3\n3 4\n4 5", std::nullopt));
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("Clipboard.clp"));
    EXPECT_EQ(questions.asked, std::vector<std::string>{"units"});
    EXPECT_TRUE(console.contains("WARNING: Damping is not defined for spectra.\r\n"));

    // Text with no numbers and empty text both fail, each printing the error once (hence 2) and
    // adding no record, so the count stays 1.
    EXPECT_FALSE(pasteFromClipboardText(context, "not numbers at all\nreally not\n", std::nullopt));
    EXPECT_FALSE(pasteFromClipboardText(context, "", std::nullopt));
    EXPECT_EQ(console.count("ERROR: Loading of the data is failed.\r\n"), 2u);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}

} // namespace
