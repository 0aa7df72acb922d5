/*
 * Tests the breadcrumb helpers: splitting a path into components, display texts and item paths,
 * and the layout of items in a bar of limited width. layoutCrumbs decides which deepest items fit
 * beside an overflow item; its result, with the same widths, feeds crumbSpans, which places the
 * items from a margin, and crumbHitTest, which maps an x position to an item. gradientBands splits
 * a width into colour bands.
 */
#include "core/crumb_path.h"

#include <gtest/gtest.h>

TEST(CrumbPath, SplittingDropsEmptyComponentsAndKeepsDoubledSeparators)
{
    struct Case {
        const char* szName;
        const char* szPath;
        const char* szSeparator;
        QStringList expected;
    };
    // A doubled separator stands for one literal separator inside a component: "///" is an escaped
    // "/" and then a separator with nothing after it, and in "a::b::::c::" the "::::" joins "b::c"
    // into one component.
    const Case cases[] = {
        {"drive path", "C:\\Users\\Bob\\", "\\", {"C:", "Users", "Bob"}},
        {"doubled separator inside a component", "a\\\\b\\c", "\\", {"a\\b", "c"}},
        {"leading pair and nothing else", "\\\\server", "\\", {"\\server"}},
        {"empty path", "", "\\", {}},
        {"three separators hold one escaped separator", "///", "/", {"/"}},
        {"repeated separators vanish", "C:\\Users\\", "\\", {"C:", "Users"}},
        {"absolute Linux path", "/home/bob/data", "/", {"home", "bob", "data"}},
        {"long separator", "a::b::::c::", "::", {"a", "b::c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(splitCrumbPath(QString::fromLatin1(c.szPath), QString::fromLatin1(c.szSeparator)), c.expected);
    }
}

TEST(CrumbPath, DisplayTextsAndItemPathsCarryTheSeparator)
{
    const QString strSep = QStringLiteral("\\");
    // The position argument puts the separator after or before the name, or leaves it off; an
    // unknown value such as 7 behaves like none.
    EXPECT_EQ(crumbDisplayText(QStringLiteral("Bob"), strSep, kCrumbSeparatorAfter), QStringLiteral("Bob\\"));
    EXPECT_EQ(crumbDisplayText(QStringLiteral("Bob"), strSep, kCrumbSeparatorBefore), QStringLiteral("\\Bob"));
    EXPECT_EQ(crumbDisplayText(QStringLiteral("Bob"), strSep, kCrumbSeparatorNone), QStringLiteral("Bob"));
    EXPECT_EQ(crumbDisplayText(QStringLiteral("Bob"), strSep, 7), QStringLiteral("Bob"));

    const QStringList items{QStringLiteral("C:"), QStringLiteral("Users"), QStringLiteral("Bob")};
    // Index 1 joins items 0 to 1, each followed by the separator; -1 takes every item, and an
    // empty list gives a null string.
    EXPECT_EQ(crumbItemPath(items, 1, strSep), QStringLiteral("C:\\Users\\"));
    EXPECT_EQ(crumbItemPath(items, -1, strSep), QStringLiteral("C:\\Users\\Bob\\"));
    EXPECT_EQ(crumbItemPath({}, -1, strSep), QString());
}

TEST(CrumbPath, LayoutKeepsTheDeepestItemsThatFit)
{
    struct Case {
        const char* szName;
        std::vector<int> widths;
        int nRoom;
        int nFirstVisible;
        bool bOverflow;
    };
    // Overflow item 20 pixels wide, 4 pixels between items.
    const Case cases[] = {
        {"everything fits exactly", {30, 40, 50}, 30 + 40 + 50 + 8, 0, false},
        {"no items", {}, 10, 0, false},
        {"one pixel short", {30, 40, 50}, 30 + 40 + 50 + 7, 1, true},
        {"only the last beside the overflow item", {30, 40, 50}, 80, 2, true},
        {"one item wider than the bar", {500}, 100, 0, false},
        {"last item alone wider than the room", {30, 500}, 100, 1, true},
    };
    // Widths 30, 40, 50 need 128 pixels with two gaps, so room 128 shows all; at 127 the overflow
    // item goes first and 20 + 4 + 40 + 4 + 50 = 118 fits, so items 1 and 2 show; at 80 only 20 +
    // 4 + 50 = 74 fits. A lone item is shown without overflow even when too wide, and the last
    // item always stays visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CrumbLayout layout = layoutCrumbs(c.widths, c.nRoom, 20, 4);
        EXPECT_EQ(layout.nFirstVisible, c.nFirstVisible);
        EXPECT_EQ(layout.bOverflowShown, c.bOverflow);
    }
}

TEST(CrumbPath, HitTestFindsItemsAndTheDeepestHiddenComponent)
{
    const std::vector<int> widths{30, 40, 50};
    // Room 80 leaves only item 2 visible beside the overflow item, as in the layout cases.
    const CrumbLayout layout = layoutCrumbs(widths, 80, 20, 4);
    ASSERT_TRUE(layout.bOverflowShown);
    // Margin 5: overflow 5..25, spacing, item 2 from 29 to 79.
    const CrumbSpans spans = crumbSpans(widths, layout, 5, 20, 4);
    struct Case {
        const char* szName;
        int x;
        int nItem;
    };
    // x 10 inside the overflow item returns 1, the deepest hidden item; the item span ends before
    // 79, so 78 is its last pixel and 79 misses.
    const Case cases[] = {
        {"left of the margin", 2, -1},   {"overflow item", 10, 1}, {"spacing", 26, -1},
        {"last item", 29, 2},            {"last pixel", 78, 2},    {"right of the last item", 79, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(crumbHitTest(spans, layout, c.x), c.nItem);
    }
    EXPECT_EQ(spans.lefts[0], -1) << "a hidden item has no span";
}

TEST(CrumbPath, GradientRunsInAtMostAHundredBandsToTheRightEdge)
{
    // The colours are read as 0xRRGGBB over a width of 250 from x 10: 250 / 100 gives bands 2
    // pixels wide, so band 1 starts at 12 and the last band is stretched to 10 + 250.
    const std::vector<GradientBand> bands = gradientBands(0x000000, 0xFF8000, 10, 250);
    ASSERT_EQ(bands.size(), 100u);
    EXPECT_EQ(bands.front().nLeft, 10);
    EXPECT_EQ(bands.front().nRed, 0);
    EXPECT_EQ(bands[1].nLeft, 12);
    EXPECT_EQ(bands.back().nRight, 260) << "the last band reaches the right edge";
    // Increment (255 × 256) / 100 = 652 per band: band 99 has 99 × 652 / 256 = 252.
    EXPECT_EQ(bands.back().nRed, 252);
    EXPECT_EQ(bands.back().nGreen, 99 * ((128 * 256) / 100) / 256);

    // Width 7 gives seven one-pixel bands and width 0 gives none.
    EXPECT_EQ(gradientBands(0, 0xFFFFFF, 0, 7).size(), 7u) << "narrower than 100 pixels: one band a pixel";
    EXPECT_TRUE(gradientBands(0, 0xFFFFFF, 0, 0).empty());
}
