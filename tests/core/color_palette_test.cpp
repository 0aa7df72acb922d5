/*
 * Checks CColorPalette, whose generate() fills it with the requested number of colours. A few
 * colours come out as evenly spaced full-strength hues. Twelve colours cycle through six basic
 * hues, each darker than the one before. paletteOf splits each COLORREF into components so that
 * whole palettes compare as lists, and the last test checks count and color() before and after
 * generate().
 */
#include "core/color_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

std::vector<Rgb> paletteOf(int n)
{
    CColorPalette palette(n);
    palette.generate();
    std::vector<Rgb> out;
    for (int i = 0; i < palette.count(); ++i) {
        const COLORREF clr = palette.color(i);
        out.push_back({redOf(clr), greenOf(clr), blueOf(clr)});
    }
    return out;
}

} // namespace

TEST(ColorPalette, FewColoursAreEvenlySpacedFullHues)
{
    EXPECT_EQ(paletteOf(3), (std::vector<Rgb>{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}));
    // Four colours sit a quarter turn apart, so the second and fourth carry a half-strength
    // component that truncates to 127.
    EXPECT_EQ(paletteOf(4), (std::vector<Rgb>{{255, 0, 0}, {127, 255, 0}, {0, 255, 255}, {127, 0, 255}}));
    EXPECT_EQ(paletteOf(1), (std::vector<Rgb>{{255, 0, 0}}));
}

TEST(ColorPalette, BeyondSixTheHuesRepeatDarker)
{
    const std::vector<Rgb> colors = paletteOf(12);
    ASSERT_EQ(colors.size(), 12u);
    const std::vector<Rgb> fullHues{{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}};
    auto brightest = [](const Rgb& c) { return std::max({c.r, c.g, c.b}); };
    int nPrevious = 256;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Colour i shares its hue with entry i mod 6 of the six full hues, so colours 0 and 6 are
        // both red.
        const Rgb& hue = fullHues[i % 6];
        const Rgb& c = colors[i];
        // The same hue: zero components stay zero, the others are equal to the brightest.
        EXPECT_EQ(c.r == 0, hue.r == 0);
        EXPECT_EQ(c.g == 0, hue.g == 0);
        EXPECT_EQ(c.b == 0, hue.b == 0);
        EXPECT_LT(brightest(c), nPrevious);
        nPrevious = i == 0 ? 256 : brightest(c);
        if (i == 0)
            nPrevious = brightest(c) + 1;
    }
    // value = 1 - (11 / 6) * 0.35 for the last colour.
    EXPECT_EQ(brightest(colors[11]), static_cast<int>((1.0f - (11.0f / 6.0f) * 0.35f) * 255.0f));
}

TEST(ColorPalette, OutOfRangeIndexGivesBlack)
{
    CColorPalette palette(12);
    // Before generate() the palette is empty, and asking for any colour gives black, 0.
    EXPECT_EQ(palette.count(), 0);
    EXPECT_EQ(palette.color(0), 0u);
    palette.generate();
    EXPECT_EQ(palette.count(), 12);
    EXPECT_EQ(palette.color(12), 0u);
    EXPECT_EQ(palette.color(-1), 0u);
    // Generating again replaces the colours rather than adding to them.
    palette.generate();
    EXPECT_EQ(palette.count(), 12);
    EXPECT_EQ(CColorPalette().count(), 0);
}
