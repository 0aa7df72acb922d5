/*
 * Tests the Copy command's two clipboard forms for one chosen curve. curveClipboardText writes the
 * curve's points as tab-separated lines. chosenCurveForClipboard picks one curve from the chosen
 * tree items and packs its fields into a fixed-size block, which parseClipboardBlock reads back.
 * The last test pastes the copied text and fields through pasteFromClipboardText into the
 * fixture's document, to check that the curve comes back unchanged.
 */
#include "ops/clipboard_copy.h"

#include "record_tree_test_support.h"

#include "io/clipboard_paste.h"
#include "io/spectrum_import_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstring>

using recordtest::Page;

namespace {

// Puts one record with a single curve on the page and fills that curve with the points. Both the
// per-curve count and nPointCount take the length of x, so x and y must be of equal length.
CRecord* addCurve(Page& page, std::vector<float> x, std::vector<float> y)
{
    CRecord* pRecord = page.add(1);
    pRecord->ppX[0] = x;
    pRecord->ppY[0] = y;
    pRecord->pNumPoints[0] = static_cast<int>(x.size());
    pRecord->nPointCount = static_cast<int>(x.size());
    return pRecord;
}

using ClipboardCopyPasteTest = spectest::SpectrumImportTest;

} // namespace

TEST(ClipboardText, OnePointPerLineInGFormatOrMoreDigitsEndedByCrLf)
{
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        const char* szText;
    };
    const Case cases[] = {
        {"two points", {0.5f, 10.0f}, {0.25f, 1.5f}, "0.5\t0.25\r\n10\t1.5\r\n"},
        {"six significant digits where they hold the value", {0.0001f}, {123.457f}, "0.0001\t123.457\r\n"},
        {"more digits where six would change the value", {0.33333334f}, {123.456789f}, "0.33333334\t123.45679\r\n"},
        {"large and negative values", {1.0e7f}, {-2.5e-5f}, "1e+07\t-2.5e-05\r\n"},
        {"no points", {}, {}, ""},
    };
    // A decimal-comma locale, when the system has one, must change nothing.
    const std::string strOld = std::setlocale(LC_NUMERIC, nullptr);
    // The numeric locale is process-wide. If neither locale exists, the output is checked in the
    // current one. The old name is restored after the loop, so later tests do not run with a
    // decimal comma; failed EXPECT_EQ checks do not leave the loop early.
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr)
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        const CRecord* pRecord = addCurve(page, c.x, c.y);
        EXPECT_EQ(curveClipboardText(*pRecord, 0).toStdString(), c.szText);
    }
    std::setlocale(LC_NUMERIC, strOld.c_str());
}

TEST(ClipboardText, UsesTheCurvesOwnPointCountAndNothingForAMissingCurve)
{
    Page page;
    CRecord* pRecord = addCurve(page, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f});
    // The curve's own count limits the text, although the vectors hold three points. A count of 99
    // still writes only the three stored points, and index 1 names no curve on this one-curve
    // record.
    pRecord->pNumPoints[0] = 2;
    EXPECT_EQ(curveClipboardText(*pRecord, 0).toStdString(), "1\t4\r\n2\t5\r\n");
    pRecord->pNumPoints[0] = 99;
    EXPECT_EQ(curveClipboardText(*pRecord, 0).toStdString(), "1\t4\r\n2\t5\r\n3\t6\r\n");
    EXPECT_TRUE(curveClipboardText(*pRecord, 1).isEmpty());
}

TEST(ClipboardBlock, CarriesTheCurveFieldsAndIsZeroWhereNothingIsWritten)
{
    Page page;
    CRecord* pRecord = page.add(2, CRecord::kAccelerograms);
    // Only curve 1, the item A2, is filled. Its values must come back from the block, and fZpa,
    // never set, reads back as -FLT_MAX.
    pRecord->curveNames[1] = QStringLiteral("Вход X");
    pRecord->pDamping[1] = -1.0f;
    pRecord->pQuantity[1] = 2;
    pRecord->pActive[1] = 0;
    pRecord->pVisible[1] = 1;

    const std::optional<CurveClipboardCopy> copy = chosenCurveForClipboard(page.doc.pFirstRecord, page.items({"A2"}));

    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->block.size(), kClipboardBlockSize);
    const std::optional<ClipboardCurveBlock> parsed = parseClipboardBlock(copy->block);
    ASSERT_TRUE(parsed);
    // A Cyrillic name checks that non-Latin characters survive the block.
    EXPECT_EQ(parsed->strName, QStringLiteral("Вход X"));
    EXPECT_EQ(parsed->dDamping, -1.0);
    EXPECT_EQ(parsed->fZpa, -FLT_MAX);
    EXPECT_EQ(parsed->nKind, CRecord::kAccelerograms);
    EXPECT_EQ(parsed->nQuantity, 2);
    EXPECT_EQ(parsed->nActive, 0);
    EXPECT_EQ(parsed->nVisible, 1);
    // The name's tail after its terminator and the padding at the end.
    for (int i = 2 * 6; i < 4096; ++i)
        ASSERT_EQ(copy->block[i], '\0') << i;
    for (int i = kClipboardBlockUsed; i < kClipboardBlockSize; ++i)
        EXPECT_EQ(copy->block[i], '\0') << i;
}

TEST(ClipboardBlock, TheLastRecordWithAChosenCurveIsCopiedAndFoldersGiveNothing)
{
    Page page;
    // build makes records A, B and C. Item names such as A2 address one curve of a record, and C
    // alone is the folder item of record C.
    page.build({2, 1, 3});
    struct Case {
        const char* szName;
        std::vector<const char*> chosen;
        const char* szCopied;
    };
    const Case cases[] = {
        {"one curve", {"A2"}, "A2"},
        {"the last record in chain order wins", {"C3", "A1"}, "C3"},
        {"the first chosen curve of a record", {"C3", "C2"}, "C2"},
        {"a folder item alone", {"C"}, nullptr},
        {"nothing chosen", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        TreeItemList chosen;
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));
        const std::optional<CurveClipboardCopy> copy = chosenCurveForClipboard(page.doc.pFirstRecord, chosen);
        // A copy exists exactly when a name is expected. With C3 chosen before C2 the copy is C2,
        // so within a record the curve order wins over the order of choosing.
        ASSERT_EQ(copy.has_value(), c.szCopied != nullptr);
        if (copy) {
            EXPECT_EQ(parseClipboardBlock(copy->block)->strName.toStdString(), c.szCopied);
        }
    }
}

// What Copy puts on the clipboard, pasted into a copy of the program, is the curve as it was.
TEST_F(ClipboardCopyPasteTest, ACopiedCurvePastesBackEqual)
{
    // These values need more than six significant digits, and one is FLT_MAX. The pasted curve
    // equals the source only if the text keeps every float exact.
    const std::vector<float> x = {0.33333334f, 1.2345678f, 2.0f, 33.333332f, 1.0e7f};
    const std::vector<float> y = {123.456789f, 3.3333333e-12f, 8.69e-8f, 0.1f, FLT_MAX};
    Page page;
    const CRecord* pSource = addCurve(page, x, y);
    ClipboardCurveBlock block = curveClipboardFields(*pSource, 0);
    block.strName = QStringLiteral("Copied");

    // The text goes through toLatin1, as clipboard bytes would. On failure, the fixture's console
    // text shows why the paste was refused.
    ASSERT_TRUE(pasteFromClipboardText(context, curveClipboardText(*pSource, 0).toLatin1(), block)) << console.text();

    ASSERT_NE(doc.pFirstRecord, nullptr);
    const CRecord& pasted = *doc.pFirstRecord;
    ASSERT_EQ(pasted.pNumPoints[0], static_cast<int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pasted.ppX[0][i], x[i]);
        EXPECT_EQ(pasted.ppY[0][i], y[i]);
    }
}
