/*
 * Checks TickAxis and TickAxes: how compute picks tick indices, steps, exponents and label formats
 * from a bounds record, and how drawGrid lays out the labels. compute fills each axis; label(k)
 * formats tick k from what compute chose. The drawing tests paint through a TextRecorder, which
 * keeps each drawn text and its rectangle. They then sort those texts or compare the rectangles
 * pairwise for overlap, so no pixels are needed.
 */
#include "plot/tick_axes.h"

#include "plot/graph_axes.h"
#include "text_recorder.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

// The generation session's bounds record, as TickAxes::compute receives it.
struct Bounds {
    double xMin;
    double xMax;
    double yMin;
    double yMax;
};

// A bound that is not a number; one such bound in an axis is enough to make compute fall back to 0
// to 1 for that axis.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(TickAxis, DefaultHasNoTicksAndUnitStepAndFactor)
{
    const TickAxis axis;

    EXPECT_EQ(axis.nFirst, 0);
    EXPECT_EQ(axis.nLast, 0);
    EXPECT_EQ(axis.nCount, 0);
    EXPECT_EQ(axis.nExponent, 0);
    EXPECT_EQ(axis.nLabelWidth, 0);
    EXPECT_EQ(axis.nNotation, 0);
    EXPECT_EQ(axis.nDecimals, 0);
    EXPECT_EQ(axis.dStep, 1.0);
    EXPECT_EQ(axis.dFactor, 1.0);
}

TEST(TickAxes, ComputeGivesEachAxisItsTickCountsAndLabels)
{
    // Each case gives the bounds and the labels expected from first to last tick. The first three
    // have no usable range: equal bounds, a minimum above the maximum (9e99 to -9e99), or a NaN.
    // Each such axis falls back to 0 to 1, in steps of 0.1 on x and 0.2 on y. The axes are
    // computed apart: before generation, y falls back while x still runs 0 to 25. Tiny or large
    // spans share an exponent: -3e-4 to 1e-4 reads -3E-4 … 1E-4.
    const struct Case {
        const char* pszName;
        Bounds bounds;
        const char* pszXLabels;
        const char* pszYLabels;
    } cases[] = {
        {"no data", {99999.0, 99999.0, 99999.0, 99999.0}, "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0",
         "0.0 0.2 0.4 0.6 0.8 1.0"},
        {"empty curve set", {9e99, -9e99, 9e99, -9e99}, "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0",
         "0.0 0.2 0.4 0.6 0.8 1.0"},
        {"not a number", {kNaN, 24.0, -1.0, kNaN}, "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0",
         "0.0 0.2 0.4 0.6 0.8 1.0"},
        {"acceleration of 24 s", {0.0, 24.0, -2.345, 3.1}, "0 5 10 15 20 25", "-4 -2 0 2 4"},
        {"displacement before generation", {0.0, 24.0, 0.0, 0.0}, "0 5 10 15 20 25", "0.0 0.2 0.4 0.6 0.8 1.0"},
        {"small displacement", {0.0, 20.0, -3e-4, 1e-4}, "0 2 4 6 8 10 12 14 16 18 20",
         "-3E-4 -2E-4 -1E-4 0E-4 1E-4"},
        {"large deviation", {1.0, 5.0, 0.0, 2e5}, "1.0 1.5 2.0 2.5 3.0 3.5 4.0 4.5 5.0",
         "0.0E+5 0.5E+5 1.0E+5 1.5E+5 2.0E+5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TickAxes axes;

        axes.compute(c.bounds);

        for (const TickAxis* pAxis : {&axes.x, &axes.y}) {
            const TickAxis& axis = *pAxis;
            // nCount counts steps, not ticks: ticks run from nFirst to nLast inclusive, nCount + 1
            // of them, which is why the limits below are checked on nCount + 1.
            EXPECT_EQ(axis.nCount, axis.nLast - axis.nFirst);
            EXPECT_GE(axis.nCount, 1);
            // dFactor scales a value into label units. An exponent of -4 gives 10^4, so -3e-4
            // reads as -3 with E-4 after it. With no exponent the factor stays exactly 1 and
            // nNotation is 0.
            EXPECT_EQ(axis.dFactor, axis.nExponent == 0 ? 1.0 : std::pow(10.0, -axis.nExponent));
            EXPECT_EQ(axis.nNotation, axis.nExponent != 0 ? 1 : 0);
        }
        EXPECT_GE(axes.x.nCount + 1, TickAxes::kXMinTicks);
        EXPECT_LE(axes.x.nCount + 1, TickAxes::kXMaxTicks);
        EXPECT_GE(axes.y.nCount + 1, TickAxes::kYMinTicks);
        EXPECT_LE(axes.y.nCount + 1, TickAxes::kYMaxTicks);
        // Joins label(k) of every tick, in tick order, with single spaces, to match a case's
        // expected string.
        auto labelsOf = [](const TickAxis& axis) {
            QStringList labels;
            for (int k = axis.nFirst; k <= axis.nLast; ++k)
                labels << axis.label(k);
            return labels.join(' ');
        };
        EXPECT_EQ(labelsOf(axes.x), c.pszXLabels);
        EXPECT_EQ(labelsOf(axes.y), c.pszYLabels);
    }
}

TEST(TickAxis, LabelsOfEveryTickAreDistinctAndAsWideAsTheLongest)
{
    // "huge offset" spans 1e-3 at 1e10, so labels need many digits to differ. In "beyond 1e300"
    // the difference of the bounds, 2e308, exceeds the largest double and overflows to infinity if
    // taken directly.
    const struct Case {
        const char* pszName;
        double dMin, dMax;
    } cases[] = {
        {"velocity", -0.1234, 0.0876},
        {"huge offset", 1e10, 1e10 + 1e-3},
        {"negative tiny", -7e-9, -1e-9},
        {"beyond 1e300", -1e308, 1e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TickAxis axis;

        // Uses the ordinate's tick limits.
        axis.compute(c.dMin, c.dMax, TickAxes::kYMinTicks, TickAxes::kYMaxTicks);

        std::set<QString> labels;
        qsizetype nLongest = 0;
        for (int k = axis.nFirst; k <= axis.nLast; ++k) {
            labels.insert(axis.label(k));
            nLongest = std::max(nLongest, axis.label(k).size());
        }
        // The set is as large as the tick count only if no two ticks format to the same text.
        EXPECT_EQ(labels.size(), static_cast<std::size_t>(axis.nCount + 1));
        // nLabelWidth is a length in characters, that of the longest label, not pixels.
        EXPECT_EQ(axis.nLabelWidth, nLongest);
    }
}

TEST(TickAxes, ANarrowAbscissaLeavesOutTheLabelsThatWouldTouchButNeverItsEnds)
{
    // The x axis is set by hand instead of through compute: eleven ticks, indices 0 to 10, each
    // label with three decimals, so the label widths do not depend on compute.
    TickAxes ticks;
    ticks.x.nFirst = 0;
    ticks.x.nLast = 10;
    ticks.x.nCount = 10;
    ticks.x.dStep = 12.345;
    ticks.x.nDecimals = 3;
    QFont font;
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    // The middle label's width in pixels at a 16-pixel font; it must exceed 20 so that three
    // quarters of it is a real squeeze.
    const int nLabelWidth = metrics.horizontalAdvance(ticks.x.label(5));
    ASSERT_GT(nLabelWidth, 20);

    // The same axis twice, with 50 in both calls and the last argument at three label widths or
    // three quarters of one, as 30 for a 40-pixel label. At three widths all eleven labels are
    // kept.
    const std::vector<bool> wide = ticks.abscissaLabelsThatFit(metrics, 50, 3 * nLabelWidth);
    const std::vector<bool> narrow = ticks.abscissaLabelsThatFit(metrics, 50, nLabelWidth * 3 / 4);

    EXPECT_EQ(std::count(wide.begin(), wide.end(), true), 11);
    // Asserted before front and back are read.
    ASSERT_EQ(narrow.size(), 11u);
    EXPECT_TRUE(narrow.front());
    EXPECT_TRUE(narrow.back());
    EXPECT_LT(std::count(narrow.begin(), narrow.end(), true), 11);
    // A tick closer than a label's width to the one before it never carries a label when that
    // one does.
    for (std::size_t j = 1; j < narrow.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_FALSE(narrow[j] && narrow[j - 1]);
    }
}

// A time history's ordinate is labelled at its ends and at zero; in a low plot whose zero lies a
// step below the top (an acceleration from -0.5 to 0.1) the three stood on one another: the ends
// keep their labels and zero gives way, and in a plot high enough all three stand apart.
TEST(TickAxes, ALowOrdinateKeepsItsEndsLabelledAndZeroOnlyWhereItStandsApart)
{
    TickAxes ticks;
    // Ordinate from -0.5 to 0.1; its top tick must be 0.1 itself, one step above zero, for the
    // three labels to crowd.
    ticks.compute(0.0, 24.0, -0.5, 0.1);
    ASSERT_EQ(ticks.y.label(ticks.y.nLast), QStringLiteral("0.1"));
    struct LowOrdinateCase {
        const char* szName;
        int nHeight;
        const char* szExpected;
    };
    const LowOrdinateCase cases[] = {
        {"high enough for all three", 300, "-0.5 0.0 0.1"},
        {"too low for zero between the ends", 90, "-0.5 0.1"},
    };
    QFont font;
    font.setPixelSize(16);
    for (const LowOrdinateCase& c : cases) {
        SCOPED_TRACE(c.szName);
        testsupport::TextRecorder recorder(400, c.nHeight);
        QPainter painter(&recorder);
        painter.setFont(font);
        // Measured with the same painter and font the grid is drawn with, so the space set aside
        // matches the drawn labels.
        const int nLabelWidth = maxTickLabelWidth(ticks.y, painter);

        // nullptr: no log scale. The returned nLeft is the left edge of the plot.
        const GridLayout layout = ticks.drawGrid(painter, nLabelWidth, QRect(0, 0, 400, c.nHeight), nullptr);
        painter.end();

        QStringList ordinate;
        QList<QRectF> rects;
        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            // A text ending at or left of nLeft is taken as an ordinate label; the abscissa labels
            // reach right of it.
            if (recorder.textRects[i].right() <= layout.nLeft) {
                ordinate << recorder.texts[i];
                rects << recorder.textRects[i];
            }
        }
        // Sorted by value, so the drawing order does not matter and -0.5 comes before 0.0.
        std::sort(ordinate.begin(), ordinate.end(),
                  [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
        EXPECT_EQ(ordinate.join(QLatin1Char(' ')).toStdString(), c.szExpected);
        // Each pair once, j below i.
        for (qsizetype i = 0; i < rects.size(); ++i)
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(rects[i].intersects(rects[j])) << ordinate.join(QLatin1Char(' ')).toStdString();
    }
}

// The deviation plot of the generation window with "LgX" labels its abscissa's lower bound
// centred under the ordinate axis: where the grid fills the plot's height the ordinate's lowest
// label reaches down into the abscissa labels' row, and "0.1" ran into "-60". Over every height
// of the plot every label stands apart from every other.
TEST(TickAxes, ALogAbscissaKeepsItsFirstLabelClearOfTheOrdinatesLowestAtEveryHeight)
{
    TickAxes ticks;
    // Abscissa 0.2 to 50, ordinate -60 to 20.
    ticks.compute(0.2, 50.0, -60.0, 20.0);
    QFont font;
    font.setPixelSize(16);
    // Every whole height from 120 to 360, 241 plots, since where the lowest ordinate label falls
    // depends on the height.
    for (int nHeight = 120; nHeight <= 360; ++nHeight) {
        SCOPED_TRACE(nHeight);
        testsupport::TextRecorder recorder(211, nHeight);
        QPainter painter(&recorder);
        painter.setFont(font);
        // A fresh LogScale each pass makes drawGrid draw the abscissa as a log axis.
        LogScale scale;

        ticks.drawGrid(painter, maxTickLabelWidth(ticks.y, painter), QRect(0, 0, 211, nHeight), &scale);
        painter.end();

        // Abscissa and ordinate texts are compared together, so a clash between the two rows is
        // caught as well as one within a row.
        for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
            for (qsizetype j = 0; j < i; ++j) {
                EXPECT_FALSE(recorder.textRects[i].intersects(recorder.textRects[j]))
                    << recorder.texts[i].toStdString() << " runs into " << recorder.texts[j].toStdString();
            }
        }
    }
}
