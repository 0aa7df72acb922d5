/*
 * Tests the line setting dialog and its line-style list: how stored dash numbers map to list
 * entries, and how the dialog shows, checks and returns a curve's colours, thickness, marker size
 * and styles. The fixture fills the dialog's public fields before show() and routes every message
 * into a vector through setMessageSink. Tests then call accept() and read result() and the fields
 * back. Colour pickers are swapped out through setColorChooser. Entry painting is checked by
 * drawing an entry into a white QImage and collecting the colours of its middle row.
 */
#include "dialogs/line_setting_dialog.h"

#include "ui/color_edit.h"
#include "ui/line_style_combo.h"
#include "ui/non_negative_int_edit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

TEST(LineStyleMapping, DashesTheListCannotShowSurviveAnUnchangedOk)
{
    struct Case {
        int nDash;
        int nShown;
    } const cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDash);
        // Dashes 1 and 2 both show as entry 1, and each dash above 2 shows one entry lower, so
        // dash 2 has no entry of its own.
        EXPECT_EQ(lineStyleOfDash(c.nDash), c.nShown);
        // With the style unchanged, the curve's own dash comes back, so dash 2 survives an OK.
        EXPECT_EQ(dashOfLineStyle(c.nShown, c.nDash, false), c.nDash) << "unchanged: the curve's own dash";
    }
    struct Choice {
        int nIndex;
        int nDash;
    } const choices[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.nIndex);
        // Once the user picks an entry, the curve's dash is ignored: entry 2 gives dash 3, and
        // dash 2 can no longer be chosen.
        EXPECT_EQ(dashOfLineStyle(c.nIndex, 2, true), c.nDash);
    }
}

class LineSettingDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.clrLine = makeRgb(255, 0, 0);
        dialog.clrMarkerBorder = makeRgb(0, 0, 255);
        dialog.clrMarkerFill = makeRgb(0, 255, 0);
        dialog.nLineWidth = 2;
        dialog.nMarkerStyle = 3;
        dialog.nLineStyle = 4; // dash 5: the list has no entry for it
        dialog.nMarkerSize = 3;
        dialog.setMessageSink([this](const QString& strText) { messages.push_back(strText); });
        dialog.show();
    }

    CLineSettingDialog dialog;
    std::vector<QString> messages;
};

TEST_F(LineSettingDialogTest, ShowsTheValuesAndKeepsAnUnshownStyleOnOk)
{
    EXPECT_EQ(dialog.lineColorSample()->crColor, makeRgb(255, 0, 0));
    EXPECT_EQ(dialog.lineStyleList()->color(), makeRgb(255, 0, 0));
    // Dash 5 has no entry, so the list selects nothing (index −1).
    EXPECT_EQ(dialog.lineStyleList()->currentIndex(), -1);
    EXPECT_EQ(dialog.markerStyleList()->currentIndex(), 3);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.nLineStyle, 4);
    EXPECT_FALSE(dialog.lineStyleChanged());
    EXPECT_TRUE(messages.empty());
}

TEST_F(LineSettingDialogTest, ColourPickersStartAtWhiteWithoutAnOwner)
{
    std::vector<COLORREF> starts;
    // The chooser receives the initial colour and the owner. A returned value stands for a picked
    // colour.
    dialog.setColorChooser([&](COLORREF clrInitial, QWidget* pOwner) {
        starts.push_back(clrInitial);
        EXPECT_EQ(pOwner, nullptr);
        return std::optional<COLORREF>(makeRgb(1, 2, 3));
    });
    dialog.chooseLineColor();
    dialog.chooseMarkerBorderColor();
    dialog.chooseMarkerFillColor();
    // Each picker starts at white, whatever colour is stored.
    EXPECT_EQ(starts, (std::vector<COLORREF>(3, makeRgb(255, 255, 255)))) << "not the line's red, blue or green";
    EXPECT_EQ(dialog.lineStyleList()->color(), makeRgb(1, 2, 3)) << "the line list draws in the new colour";
    EXPECT_EQ(dialog.markerFillSample()->crColor, makeRgb(1, 2, 3));

    // An empty optional stands for Cancel in the colour dialog.
    dialog.setColorChooser([](COLORREF, QWidget*) { return std::optional<COLORREF>(); });
    dialog.chooseMarkerBorderColor();
    EXPECT_EQ(dialog.clrMarkerBorder, makeRgb(1, 2, 3)) << "Cancel in the colour dialog changes nothing";
}

TEST_F(LineSettingDialogTest, RangesOfThicknessAndMarkerSize)
{
    struct Case {
        const char* szWidth;
        const char* szSize;
        bool bAccepted;
    } const cases[] = {
        {"0", "3", false}, {"16", "3", false}, {"2", "0", false}, {"2", "51", false},
        {"x", "3", false}, {"15", "50", true}, {"1", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szWidth) + " / " + c.szSize);
        // The result is reset each time, so an acceptance from an earlier case cannot carry over.
        dialog.setResult(QDialog::Rejected);
        messages.clear();
        dialog.lineWidthField()->setText(QString::fromLatin1(c.szWidth));
        dialog.markerSizeField()->setText(QString::fromLatin1(c.szSize));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAccepted);
        EXPECT_EQ(messages.empty(), c.bAccepted);
    }
    // Both fields hold the last accepted case's values, "1" and "1".
    EXPECT_EQ(dialog.nLineWidth, 1u);
    EXPECT_EQ(dialog.nMarkerSize, 1u);
}

TEST_F(LineSettingDialogTest, PickingAStyleReplacesAnUnshownOne)
{
    dialog.lineStyleList()->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the test emits it itself to stand in for a
    // user's pick.
    emit dialog.lineStyleList()->activated(2);
    dialog.accept();
    EXPECT_TRUE(dialog.lineStyleChanged());
    EXPECT_EQ(dialog.nLineStyle, 2);
}

// An entry drawn into a white image.
QImage drawnEntry(const CLineStyleComboBox& combo, int nIndex, bool bEnabled)
{
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        combo.drawEntry(painter, QRect(0, 0, 60, 20), nIndex, bEnabled);
    }
    return image;
}

// Colours of the pixels on the middle row of an entry inside its outermost columns.
std::set<QRgb> entryColours(const CLineStyleComboBox& combo, int nIndex, bool bEnabled)
{
    const QImage image = drawnEntry(combo, nIndex, bEnabled);
    std::set<QRgb> colours;
    for (int x = 1; x < image.width() - 1; ++x)
        colours.insert(image.pixel(x, 10) & 0xFFFFFF);
    return colours;
}

TEST(LineStyleComboBox, PenStyleEntriesInTheColourOrGreyWhenDisabled)
{
    CLineStyleComboBox combo;
    // In pen-style mode, entries draw in the set colour, or in grey 0xC0C0C0 when disabled.
    combo.setPenStyleMode();
    combo.setColor(makeRgb(255, 0, 0));
    EXPECT_TRUE(entryColours(combo, 0, true).count(0xFF0000));
    EXPECT_TRUE(entryColours(combo, 0, false).count(0xC0C0C0));
    EXPECT_FALSE(entryColours(combo, 0, false).count(0xFF0000));
    // Entry 11 draws no pattern, only the black frame at column 0.
    EXPECT_EQ(entryColours(combo, 11, true), std::set<QRgb>{0xFFFFFF}) << "no pattern beyond entry 10";
    EXPECT_EQ(drawnEntry(combo, 11, true).pixel(0, 10) & 0xFFFFFF, 0x000000u) << "an enabled entry sits in a frame";
    EXPECT_EQ(drawnEntry(combo, 0, false).pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "a disabled one has none";
    EXPECT_EQ(CLineStyleComboBox::penStyleOfEntry(2), Qt::DashDotLine);
    EXPECT_EQ(CLineStyleComboBox::penStyleOfEntry(7), Qt::SolidLine);
}

TEST(LineStyleComboBox, PictureEntriesBeyondTheSevenMarkersDrawNothing)
{
    CLineStyleComboBox combo;
    // Without pen-style mode the list draws marker pictures: indices −1, 7 and 10 leave the middle
    // row white, while entry 3 draws black.
    for (int nIndex : {-1, 7, 10}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(entryColours(combo, nIndex, true), std::set<QRgb>{0xFFFFFF});
    }
    EXPECT_TRUE(entryColours(combo, 3, true).count(0x000000)) << "a square marker on a black line";
}

} // namespace
