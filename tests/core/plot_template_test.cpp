/*
 * Tests CPlotTemplate, a named set of curve styles, optional page titles and optional axes. The
 * tests build templates from a record chain with the (chain, plot kind, quantity, comment flag)
 * constructor. From that chain a template takes the pen, marker and comment of each visible curve
 * whose record kind and quantity match, in chain order. The tests also check itemRef's bounds
 * check, the flags that setPageTitles and setAxes raise, and the value types' defaults.
 */
#include "core/plot_template.h"

#include "core/record.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

struct CurveSetup {
    int nVisible;
    int nQuantity;
    COLORREF clrLine;
};

// A record of kind nKind with one curve per setup, each curve's style derived from its colour.
CRecord* makeRecord(int nKind, std::initializer_list<CurveSetup> curves)
{
    // The style fields derive from the colour, so for colour 1 the width is 1 % 5 + 1 = 2, the
    // border 2 and the background 3.
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(2, static_cast<int>(curves.size()) + 1);
    int i = 0;
    for (const CurveSetup& setup : curves) {
        pRecord->pVisible[i] = setup.nVisible;
        pRecord->pQuantity[i] = setup.nQuantity;
        pRecord->pLineColor[i] = setup.clrLine;
        pRecord->pLineWidth[i] = static_cast<int>(setup.clrLine % 5) + 1;
        pRecord->pLineDash[i] = 2;
        pRecord->pMarkerStyle[i] = 4;
        pRecord->pMarkerSize[i] = 6;
        pRecord->pMarkerBorder[i] = setup.clrLine + 1;
        pRecord->pMarkerBackground[i] = setup.clrLine + 2;
        pRecord->setCurveComment(i, QStringLiteral("comment %1").arg(setup.clrLine));
        ++i;
    }
    return pRecord;
}

class PlotTemplateFromPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Chain: spectra {visible acc 1, hidden acc 2, visible velocity 3}, accelerograms
        // {visible acc 4}, spectra {visible acc 5}.
        pFirst = makeRecord(CRecord::kSpectra, {{1, 0, 1}, {0, 0, 2}, {1, 1, 3}});
        // The links are set by hand, and TearDown frees the whole chain from pFirst.
        pFirst->pNext = makeRecord(CRecord::kAccelerograms, {{1, 0, 4}});
        pFirst->pNext->pNext = makeRecord(CRecord::kSpectra, {{1, 0, 5}});
    }
    void TearDown() override { deleteRecordChain(pFirst); }

    CRecord* pFirst = nullptr;
};

TEST_F(PlotTemplateFromPage, TakesTheVisibleCurvesOfThePlotKindAndQuantityInChainOrder)
{
    // Plot kind 0 takes spectra records and quantity 0 takes curves with pQuantity 0. Hidden curve
    // 2 and velocity curve 3 drop out, leaving the curves coloured 1 and 5. The pen {1, 2, 2} is
    // colour, width and dash; the marker {4, 6, 2, 3} is style, size, border and background.
    const CPlotTemplate spectra(pFirst, 0, 0, true);
    ASSERT_EQ(spectra.itemCount(), 2);
    const CPlotTemplateItem& item = spectra.itemRef(0);
    EXPECT_EQ(item.pen, (CTemplatePen{1, 2, 2}));
    EXPECT_EQ(item.marker, (CTemplateMarker{4, 6, 2, 3}));
    EXPECT_TRUE(item.bCommentEnable);
    EXPECT_EQ(item.strComment, QStringLiteral("comment 1"));
    EXPECT_EQ(spectra.itemRef(1).pen.colour, 5u);

    // Quantity 1 takes only the velocity curve, and false leaves bCommentEnable off.
    const CPlotTemplate velocity(pFirst, 0, 1, false);
    ASSERT_EQ(velocity.itemCount(), 1);
    EXPECT_EQ(velocity.itemRef(0).pen.colour, 3u);
    EXPECT_FALSE(velocity.itemRef(0).bCommentEnable);
    EXPECT_EQ(velocity.itemRef(0).strComment, QStringLiteral("comment 3")) << "the comment is always taken";

    // Plot kind 1 takes the accelerogram record and skips both spectra records.
    const CPlotTemplate accelerograms(pFirst, 1, 0, false);
    ASSERT_EQ(accelerograms.itemCount(), 1);
    EXPECT_EQ(accelerograms.itemRef(0).pen.colour, 4u);
}

TEST_F(PlotTemplateFromPage, StartsWithoutNameTitlesOrAxes)
{
    const CPlotTemplate fromPage(pFirst, 0, 0, false);
    EXPECT_TRUE(fromPage.name().isEmpty());
    EXPECT_FALSE(fromPage.hasPageTitles());
    EXPECT_FALSE(fromPage.hasAxes());
    // A null chain gives a template with no items.
    EXPECT_EQ(CPlotTemplate(nullptr, 0, 0, false).itemCount(), 0);
}

TEST(PlotTemplate, ItemRefOutsideTheItemsThrows)
{
    CPlotTemplate plotTemplate;
    plotTemplate.items.resize(2);
    // -1 and 2 fall just outside a two-item list; both have to throw.
    for (int nIndex : {-1, 2}) {
        SCOPED_TRACE(nIndex);
        try {
            plotTemplate.itemRef(nIndex);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Invalide item index");
        }
    }
    // itemRef returns a reference, so a write through it changes the stored item.
    plotTemplate.itemRef(1).pen.width = 7;
    EXPECT_EQ(plotTemplate.items[1].pen.width, 7);
}

TEST(PlotTemplate, SettingTitlesOrAxesAlsoSetsTheirFlag)
{
    CPlotTemplate plotTemplate;
    plotTemplate.setPageTitles(CPageTitles(QStringLiteral("g"), QStringLiteral("t"), QStringLiteral("d")));
    // The two flags map to logX and logY, so this gives a linear X axis and a logarithmic Y axis.
    CPlotTemplateAxes axes(false, true);
    axes.captionX = QStringLiteral("Гц");
    plotTemplate.setAxes(axes);
    EXPECT_TRUE(plotTemplate.hasPageTitles());
    EXPECT_EQ(plotTemplate.pageTitles().tableTitle(), QStringLiteral("t"));
    EXPECT_TRUE(plotTemplate.hasAxes());
    EXPECT_EQ(plotTemplate.axes(), axes);
}

TEST(PlotTemplate, ValueTypesStartAtTheirDefaults)
{
    const CPlotTemplateItem item;
    // A default pen has colour 0, width 1 and dash 0; a default marker has size 3 and zero for its
    // other fields.
    EXPECT_EQ(item.pen, (CTemplatePen{0, 1, 0}));
    EXPECT_EQ(item.marker, (CTemplateMarker{0, 3, 0, 0}));
    EXPECT_FALSE(item.bCommentEnable);
    const CPlotTemplateAxes axes(true, false);
    EXPECT_TRUE(axes.logX);
    EXPECT_FALSE(axes.logY);
    EXPECT_EQ(axes.minX, 0.0f);
    EXPECT_TRUE(axes.captionY.isEmpty());
}

} // namespace
