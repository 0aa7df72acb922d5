/*
 * Checks CCurveStyleListBox by painting single rows into images with paintRow and testing pixels.
 * Each row shows a sample line, a marker, the curve name, a damping label at dampingOffset and a
 * quantity letter at quantityOffset from the right. Also covered: how the horizontal extent
 * follows the widest name, how the offsets grow with the font, the texts of letter and damping,
 * and how rows are filled from (record id, curve index) pairs of a CRecord.
 */
#include "ui/curve_style_list_box.h"

#include "core/record.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Distinct colours, so a pixel shows whether it belongs to the line, the marker border or the
// marker fill.
constexpr COLORREF kLine = makeRgb(200, 0, 0);
constexpr COLORREF kBorder = makeRgb(0, 0, 200);
constexpr COLORREF kFill = makeRgb(250, 200, 0);

QImage paintedRow(const CCurveStyleListBox& list, int nIndex, bool bSelected, int nWidth = 300)
{
    // Pre-filled black, so any pixel the row leaves unpainted stands out against the palette's
    // background.
    QImage image(nWidth, CCurveStyleListBox::kRowHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    list.paintRow(painter, QRect(0, 0, nWidth, CCurveStyleListBox::kRowHeight), nIndex, bSelected);
    return image;
}

// Text is drawn antialiased: a letter's pixels are mixtures of its colour and the background.
bool hasGreenIn(const QImage& image, const QRect& area)
{
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Green must beat both other channels by more than 60 to count, so grey antialiased
            // edges do not match.
            if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                return true;
        }
    return false;
}

bool hasColorIn(const QImage& image, const QRect& area, const QColor& color)
{
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST(CurveStyleListBox, RowShowsSampleLineMarkerLetterAndDamping)
{
    CCurveStyleListBox list;
    list.setItemCount(1);
    list.addItem(QStringLiteral("Acc 1"));
    // Marker style 3 with damping 5.
    list.setItem(0, 3, kBorder, kFill, kLine, QStringLiteral("Acc 1"), 5.0f, 3, 1);

    const QImage row = paintedRow(list, 0, false);
    const int cy = CCurveStyleListBox::kRowHeight / 2;
    const QColor clrBase = list.palette().color(QPalette::Base);
    EXPECT_EQ(row.pixelColor(0, 0), clrBase);
    // The sample line passes x = 10 on the middle row. The marker sits around x = 25, with fill at
    // its centre and border three pixels above the middle at x = 22.
    EXPECT_EQ(row.pixelColor(10, cy), QColor(200, 0, 0));
    EXPECT_EQ(row.pixelColor(25, cy), QColor(250, 200, 0));
    EXPECT_EQ(row.pixelColor(22, cy - 3), QColor(0, 0, 200));
    // The green letter lies only in the 12 pixels starting quantityOffset from the right edge, and
    // nowhere to their left.
    EXPECT_TRUE(hasGreenIn(row, QRect(299 - list.quantityOffset(), 0, 12, CCurveStyleListBox::kRowHeight)));
    EXPECT_FALSE(hasGreenIn(row, QRect(0, 0, 299 - list.quantityOffset() - 1, CCurveStyleListBox::kRowHeight)));

    const QImage selected = paintedRow(list, 0, true);
    EXPECT_EQ(selected.pixelColor(0, 0), list.palette().color(QPalette::Highlight));
}

TEST(CurveStyleListBox, RowsBeyondTheValuesAreBackgroundOnly)
{
    CCurveStyleListBox list;
    list.setItemCount(1);
    list.setItem(0, 0, kBorder, kFill, kLine, QStringLiteral("A"), 2.0f, 3, 0);
    // With one row, indices -1 and 1 both paint background only: no sample line and no text
    // colour.
    for (int nIndex : {-1, 1}) {
        SCOPED_TRACE(nIndex);
        const QImage row = paintedRow(list, nIndex, false);
        EXPECT_FALSE(hasColorIn(row, row.rect(), QColor(200, 0, 0)));
        EXPECT_EQ(row.pixelColor(150, 10), list.palette().color(QPalette::Base));
    }
}

TEST(CurveStyleListBox, ExtentFollowsTheWidestNameAndNeverShrinks)
{
    CCurveStyleListBox list;
    // An empty list has extent 0. Any name sets it to the widest text width plus the allowance.
    EXPECT_EQ(list.horizontalExtent(), 0);
    list.setItemCount(2);
    list.setItem(0, 0, 0, 0, 0, QStringLiteral("a rather long curve name"), 5.0f, 3, 0);
    const int nWide = list.maxTextWidth();
    EXPECT_GT(nWide, 0);
    EXPECT_EQ(list.horizontalExtent(), nWide + list.extentAllowance());
    EXPECT_GE(list.extentAllowance(), CCurveStyleListBox::kExtentAllowance);
    list.setItem(1, 0, 0, 0, 0, QStringLiteral("x"), 5.0f, 3, 0);
    // A shorter name and a smaller row count keep the maximum width, and so does a name set at a
    // row index that does not exist.
    list.setItemCount(1);
    EXPECT_EQ(list.maxTextWidth(), nWide);
    list.setItem(5, 0, 0, 0, 0, QStringLiteral("an index beyond the rows is ignored, however long"), 5.0f, 3, 0);
    EXPECT_EQ(list.maxTextWidth(), nWide);
}

// The damping text of the list's own font fits between its offset and the row's end, and the
// list asks for the width of its whole rows.
TEST(CurveStyleListBox, TheDampingTextAndTheWholeRowFit)
{
    CCurveStyleListBox list;
    for (const int nPointSize : {8, 11, 14}) {
        SCOPED_TRACE(nPointSize);
        QFont font = list.font();
        font.setPointSize(nPointSize);
        list.setFont(font);
        // At each size, the offset covers the widest label the test expects, the one for 100%, and
        // never drops below 60. The quantity letter follows 25 pixels further.
        EXPECT_GE(list.dampingOffset(), QFontMetrics(font).horizontalAdvance(dampingLabel(100.0f)));
        EXPECT_GE(list.dampingOffset(), 60);
        EXPECT_EQ(list.quantityOffset(), list.dampingOffset() + 25);
    }
    list.setItemCount(1);
    list.addItem(QStringLiteral("Northridge 1994, Sylmar County Hospital 360"));
    list.setItem(0, 0, 0, 0, 0, QStringLiteral("Northridge 1994, Sylmar County Hospital 360"), 5.0f, 3, 0);
    // Both size hints are at least the extent, so a long name is not clipped.
    EXPECT_GE(list.sizeHint().width(), list.horizontalExtent());
    EXPECT_GE(list.minimumSizeHint().width(), list.horizontalExtent());
}

TEST(CurveStyleListBox, TextsOfQuantityAndDamping)
{
    EXPECT_EQ(quantityLetter(0), QStringLiteral("A"));
    EXPECT_EQ(quantityLetter(1), QStringLiteral("V"));
    EXPECT_EQ(quantityLetter(2), QStringLiteral("D"));
    // Any index beyond 1 gives "D".
    EXPECT_EQ(quantityLetter(7), QStringLiteral("D"));
    EXPECT_EQ(dampingLabel(5.0f), QStringLiteral("(  5.00% )"));
    // A curve without a damping shows its -1 as it is.
    EXPECT_EQ(dampingLabel(-1.0f), QStringLiteral("(  -1.00% )"));
}

TEST(CurveStyleListBox, FillsRowsFromTheCurvesOfAChain)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(3, 3);
    pRecord->curveNames = {QStringLiteral("first"), QStringLiteral("second")};
    pRecord->pLineColor[1] = kLine;
    CCurveStyleListBox list;
    // Rows follow the order of the pairs. A pair with an unknown record id still gives a row, but
    // with no name.
    list.fillCurves(pRecord, {{pRecord->nId, 1}, {pRecord->nId, 0}, {pRecord->nId + 1000, 0}});
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemCount(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("second"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("first"));
    EXPECT_EQ(list.item(2)->text(), QString());
    // Row 0 is curve 1, whose line colour kLine shows in its sample.
    EXPECT_EQ(paintedRow(list, 0, false).pixelColor(10, 10), QColor(200, 0, 0));
    // An empty list of pairs removes every row.
    list.fillCurves(pRecord, {});
    EXPECT_EQ(list.count(), 0);
    delete pRecord;
}

} // namespace
