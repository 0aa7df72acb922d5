/*
 * Tests curve colour assignment. A shared index walks nine colours, and each round of nine takes
 * the next of six marker styles, so the cycle repeats after 54 curves; negative indices wrap.
 * assignCurveColors gives each curve of a record line, marker border and marker background colour
 * plus a style, skipping an index whose colour and style pair already appears in the chain of
 * shown records linked through pNext. An overload advances a caller's index instead, and
 * colorFromName maps colour names with a fallback.
 */
#include "core/curve_colors.h"

#include "core/record.h"

#include <gtest/gtest.h>

#include <memory>

inline namespace curve_colors_test {

class CurveColorsTest : public ::testing::Test {
protected:
    // The index is shared by every assignment, so each test starts and ends at 0.
    void SetUp() override { resetCurveColorIndex(); }
    void TearDown() override { resetCurveColorIndex(); }

    static std::unique_ptr<CRecord> recordOf(int nCurves)
    {
        auto pRec = std::make_unique<CRecord>();
        // A record allocated this way yields nCurves curves, as the tests read curves 0 to nCurves
        // - 1 and the index advances by nCurves.
        pRec->allocate(2, nCurves + 1);
        return pRec;
    }
};

constexpr COLORREF kRed = makeRgb(255, 0, 0);
constexpr COLORREF kBlue = makeRgb(0, 0, 255);
constexpr COLORREF kGreen = makeRgb(0, 255, 0);

} // namespace

TEST_F(CurveColorsTest, FirstRecordOnEmptyPageGetsRedBlueGreen)
{
    auto pFirst = recordOf(3);
    // With no shown records nothing can clash, so indices 0 to 2 are used and the index ends at 3.
    assignCurveColors(*pFirst, nullptr);
    const COLORREF expected[] = {kRed, kBlue, kGreen};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pFirst->pLineColor[i], expected[i]);
        EXPECT_EQ(pFirst->pMarkerBorder[i], expected[i]);
        EXPECT_EQ(pFirst->pMarkerBackground[i], expected[i]);
        EXPECT_EQ(pFirst->pMarkerStyle[i], 0);
    }
    EXPECT_EQ(curveColorIndex(), 3);

    auto pSecond = recordOf(3);
    // The first record uses indices 0 to 2 with style 0, so indices 3 to 5 do not clash.
    assignCurveColors(*pSecond, pFirst.get());
    EXPECT_EQ(pSecond->pLineColor[0], cycleColor(3));
    EXPECT_EQ(pSecond->pLineColor[1], cycleColor(4));
    EXPECT_EQ(pSecond->pLineColor[2], cycleColor(5));
    EXPECT_EQ(pSecond->pLineColor[0], makeRgb(145, 0, 185));
    EXPECT_EQ(curveColorIndex(), 6);
}

TEST_F(CurveColorsTest, CycleOfNineColoursTimesSixMarkerStyles)
{
    struct Case {
        int nIndex;
        COLORREF clr;
        int nMarker;
    };
    const Case cases[] = {
        {0, kRed, 0},
        {8, makeRgb(0, 0, 120), 0},
        {9, kRed, 1},   // the tenth curve after a reset
        {53, makeRgb(0, 0, 120), 5},
        {54, kRed, 0},  // the 55th curve starts the cycle again
        {-1, makeRgb(0, 0, 120), 5},   // moved back past 0: wraps instead of leaving the table
        {-9, kRed, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIndex);
        EXPECT_EQ(cycleColor(c.nIndex), c.clr);
        EXPECT_EQ(cycleMarkerStyle(c.nIndex), c.nMarker);
    }

    auto pRec = recordOf(10);
    // The tenth curve wraps to the first colour with the second marker style.
    assignCurveColors(*pRec, nullptr);
    EXPECT_EQ(pRec->pLineColor[9], kRed);
    EXPECT_EQ(pRec->pMarkerStyle[9], 1);
}

TEST_F(CurveColorsTest, ClashWithThePageSkipsToTheNextColour)
{
    auto pShown = recordOf(1);
    assignCurveColors(*pShown, nullptr);
    ASSERT_EQ(pShown->pLineColor[0], kRed);

    // After the reset index 0 would repeat the shown red with style 0, so it is skipped: blue at
    // index 1, ending at 2.
    resetCurveColorIndex();
    auto pNew = recordOf(1);
    assignCurveColors(*pNew, pShown.get());
    EXPECT_EQ(pNew->pLineColor[0], kBlue);
    EXPECT_EQ(pNew->pMarkerStyle[0], 0);
    EXPECT_EQ(curveColorIndex(), 2);
}

TEST_F(CurveColorsTest, SameColourWithAnotherMarkerIsNoClash)
{
    auto pShown = recordOf(1);
    // Only a matching colour and style pair clashes; red with style 0 against style 1 is accepted
    // at once.
    pShown->pLineColor[0] = kRed;
    pShown->pMarkerStyle[0] = 1;
    auto pNew = recordOf(1);
    assignCurveColors(*pNew, pShown.get());
    EXPECT_EQ(pNew->pLineColor[0], kRed);
    EXPECT_EQ(curveColorIndex(), 1);
}

TEST_F(CurveColorsTest, RecordAlreadyInTheChainKeepsTheTwentyFifthAssignment)
{
    auto pRec = recordOf(2);
    assignCurveColors(*pRec, pRec.get());
    // 25 assignments of 2 curves: the last one starts at index 48.
    EXPECT_EQ(curveColorIndex(), 50);
    EXPECT_EQ(pRec->pLineColor[0], cycleColor(48));
    EXPECT_EQ(pRec->pMarkerStyle[1], cycleMarkerStyle(49));

    // The retry count starts afresh with the next record.
    auto pOther = recordOf(1);
    // The first try for pOther gives red and style 0, clashing with curve 0; the second gives
    // blue, which no curve of pRec uses with style 0.
    pRec->pLineColor[0] = kRed;
    pRec->pMarkerStyle[0] = 0;
    resetCurveColorIndex();
    assignCurveColors(*pOther, pRec.get());
    EXPECT_EQ(pOther->pLineColor[0], kBlue);
}

TEST_F(CurveColorsTest, ClashIsLookedForInEveryRecordOfTheChain)
{
    auto pA = recordOf(1);
    auto pB = recordOf(2);
    // The second record is reached only through pNext, so a clash there shows that the whole chain
    // is searched.
    pA->pNext = pB.get();
    pA->pLineColor[0] = kBlue;
    pB->pLineColor[0] = makeRgb(1, 2, 3);
    pB->pLineColor[1] = kRed;
    auto pNew = recordOf(1);
    assignCurveColors(*pNew, pA.get());
    // Red clashes with the second record, blue with the first.
    EXPECT_EQ(pNew->pLineColor[0], kGreen);
}

TEST_F(CurveColorsTest, ExplicitIndexLeavesTheSharedOneAlone)
{
    // The shared index stands at 5; the explicit one starts at 0, so red and blue are given and
    // only nIndex moves, to 2.
    advanceCurveColorIndex(5);
    int nIndex = 0;
    auto pRec = recordOf(2);
    assignCurveColors(*pRec, nullptr, nIndex);
    EXPECT_EQ(nIndex, 2);
    EXPECT_EQ(pRec->pLineColor[1], kBlue);
    EXPECT_EQ(curveColorIndex(), 5);
}

TEST_F(CurveColorsTest, AdvanceMovesTheIndexBothWays)
{
    advanceCurveColorIndex(7);
    advanceCurveColorIndex(-3);
    EXPECT_EQ(curveColorIndex(), 4);
    resetCurveColorIndex();
    EXPECT_EQ(curveColorIndex(), 0);
    // -2 wraps to 52: colour 52 mod 9 = 7 in the cycle, with style 5.
    advanceCurveColorIndex(-2);
    auto pRec = recordOf(1);
    assignCurveColors(*pRec, nullptr);
    EXPECT_EQ(pRec->pLineColor[0], makeRgb(0, 120, 0));
}

TEST_F(CurveColorsTest, EmptyRecordTakesNoColour)
{
    // A default record has no curves, so nothing is assigned and the index stays 0.
    CRecord rec;
    assignCurveColors(rec, nullptr);
    EXPECT_EQ(curveColorIndex(), 0);
}

TEST(ColorFromName, KnownSpellingsAndFallback)
{
    struct Case {
        const char* szName;
        COLORREF clr;
    };
    // A name matches only all lower case, capitalised, or all upper case, plus the spelling
    // "MARRON"; mixed case, empty, truncated or unknown names such as "grey" give the fallback
    // (75, 150, 255).
    const Case cases[] = {
        {"red", makeRgb(255, 0, 0)},      {"Red", makeRgb(255, 0, 0)},       {"RED", makeRgb(255, 0, 0)},
        {"maroon", makeRgb(128, 0, 0)},   {"Maroon", makeRgb(128, 0, 0)},    {"MARRON", makeRgb(128, 0, 0)},
        {"MAROON", makeRgb(128, 0, 0)},   {"rEd", makeRgb(75, 150, 255)},    {"", makeRgb(75, 150, 255)},
        {"MARROn", makeRgb(75, 150, 255)}, {"MAROO", makeRgb(75, 150, 255)},
        {"green", makeRgb(0, 128, 0)},    {"LIME", makeRgb(0, 255, 0)},      {"Blue", makeRgb(0, 0, 255)},
        {"navy", makeRgb(0, 0, 128)},     {"PURPLE", makeRgb(128, 0, 128)},  {"Fuchsia", makeRgb(255, 0, 255)},
        {"gray", makeRgb(128, 128, 128)}, {"Olive", makeRgb(128, 128, 0)},   {"YELLOW", makeRgb(255, 255, 0)},
        {"teal", makeRgb(0, 128, 128)},   {"Aqua", makeRgb(0, 255, 255)},    {"BLACK", makeRgb(0, 0, 0)},
        {"grey", makeRgb(75, 150, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(colorFromName(c.szName), c.clr);
    }
}
