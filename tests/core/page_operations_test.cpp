// The page commands' operations on the page list, without a window: switching back and forth,
// new pages, removing pages, dragged tabs and the pages the Move/Copy submenus offer.
#include "core/page_list.h"

#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;

CRecord* namedRecord(const QString& strName)
{
    // The curve name is the only thing the tests use to tell one page's records from another's.
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    pRecord->curveNames[0] = strName;
    return pRecord;
}

std::string nameOf(const CRecord* pFirst)
{
    return pFirst != nullptr ? pFirst->curveNames[0].toStdString() : "<none>";
}

// n pages whose records are named P0, P1, ... and titled T0, T1, ...; the page nCurrent is
// current (pages before the last are stored, as switching leaves them).
struct Project {
    CTremorDoc document;
    CPlotStateHolder plot;
    CPageList pages;

    // Each appendNewPage call comes before the next record is set, so every page but the last
    // keeps the record the document held before the call. For three pages, P0 goes to page 0, P1
    // to page 1, and P2 stays in the document as the current page. With the default nCurrent of -1
    // no switch happens, so that last page is current but has never been stored.
    explicit Project(int nPages, int nCurrent = -1)
    {
        document.pPageList = &pages;
        document.pFirstRecord = namedRecord(QStringLiteral("P0"));
        for (int i = 1; i < nPages; ++i) {
            pages.appendNewPage(document, &plot);
            document.pFirstRecord = namedRecord(QStringLiteral("P%1").arg(i));
        }
        // Titles are set by index only after every page exists, because appendNewPage gives each
        // new page its own default title.
        for (int i = 0; i < nPages; ++i)
            pages.setPageTitle(i, QStringLiteral("T%1").arg(i));
        if (nCurrent >= 0)
            pages.switchToPage(nCurrent, document, &plot);
    }

    // The record name of every page in tab order, the current one from the document.
    std::vector<std::string> pageRecords() const
    {
        std::vector<std::string> names;
        // A page that was never stored has no stored records to read, so the active index is
        // always read from the document instead.
        for (int i = 0; i < pages.count(); ++i)
            names.push_back(i == pages.activePage() ? nameOf(document.pFirstRecord)
                                                    : nameOf(pages.pageState(i)->firstRecord()));
        return names;
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < pages.count(); ++i)
            result.push_back(pages.pageTitle(i).toStdString());
        return result;
    }
};

// Page 0 is filled with non-default values in every document and plot field. A snapshot is taken,
// the project switches away and back, and the new snapshot must compare equal to the first.
TEST(PageSwitch, LeavingAndComingBackRestoresEveryField)
{
    Project project(2, 0);
    CTremorDoc& doc = project.document;
    doc.fAxisFMinimum = 0.1f;
    doc.fAxisFMaximum = 100.0f;
    doc.fAxisAMinimum = 0.2f;
    doc.fAxisAMaximum = 20.0f;
    doc.fAxisFMinimumAccel = 0.0f;
    doc.fAxisFMaximumAccel = 40.0f;
    doc.fAxisAMinimumAccel = -3.0f;
    doc.fAxisAMaximumAccel = 3.0f;
    doc.updateLabel(false, CTremorDoc::kLabelAcceleration, QStringLiteral("Ordinate A"));
    doc.updateLabel(false, CTremorDoc::kLabelFrequency, QStringLiteral("Frequency A"));
    doc.updateLabel(false, CTremorDoc::kLabelTime, QStringLiteral("Time A"));
    CAxisSettings settings;
    settings.abscissaRef(0).setFixedRange(0.5f, 50.0f);
    doc.setAxisSettings(settings);
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    doc.setPageTitles(CPageTitles(QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("D")));
    project.plot.state.nLogXSpectra = 1;
    project.plot.state.nLogYAccel = 1;
    project.plot.state.rcLegend = WindowRect{5, 6, 70, 80};
    project.plot.state.bLegendVisible = false;
    project.plot.state.bShowZpa = true;
    // The modified flag is set before each snapshot, so both snapshots are taken with the document
    // in the same modified state.
    doc.SetModifiedFlag();
    const CPageState before(doc, &project.plot);
    CRecord* pRecordsBefore = doc.pFirstRecord;

    // From here on the edits belong to page 1. Getting page 0's values back after switching again
    // shows they did not leak into its stored state.
    ASSERT_TRUE(project.pages.switchToPage(1, doc, &project.plot));
    doc.fAxisFMaximum = 999.0f;
    doc.updateLabel(false, CTremorDoc::kLabelTime, QStringLiteral("Time B"));
    doc.setAxisSettings(CAxisSettings());
    doc.setDisplayMode(CTremorDoc::kDisplaySpectra);
    // The whole plot state is replaced, not just single fields, so every plot field has to come
    // back from page 0's stored state.
    project.plot.state = PlotState{};
    project.plot.state.rcLegend = WindowRect{1, 1, 2, 2};
    ASSERT_TRUE(project.pages.switchToPage(0, doc, &project.plot));

    doc.SetModifiedFlag();
    const CPageState after(doc, &project.plot);
    EXPECT_TRUE(after.sameStateAs(before));
    // Comparing pointers checks that the same record chain is handed back to the document.
    EXPECT_EQ(doc.pFirstRecord, pRecordsBefore) << "the records come back, not copies";
    EXPECT_EQ(project.plot.state.rcLegend, (WindowRect{5, 6, 70, 80}));
    EXPECT_EQ(doc.axisLabel(false, CTremorDoc::kLabelTime), QStringLiteral("Time A"));
}

// The new page goes after the last page, not after the current middle one. Its default title "Page
// 4" is one past the three existing pages.
TEST(PageCommands, NewPageFromAMiddlePageGoesToTheEndEmpty)
{
    Project project(3, 1);
    // The title is changed on the live page before leaving it. The check at the end shows this
    // change was stored with page 1.
    project.document.setPageTitles(CPageTitles(QStringLiteral("kept"), QString(), QString()));

    project.pages.newPageAtEnd(project.document, &project.plot);

    EXPECT_EQ(project.titles(), (std::vector<std::string>{"T0", "T1", "T2", "Page 4"}));
    EXPECT_EQ(project.pages.activePage(), 3);
    EXPECT_FALSE(project.pages.isCurrentPageStored());
    EXPECT_EQ(project.document.pFirstRecord, nullptr);
    EXPECT_EQ(project.document.pageTitles(), CPageTitles());
    EXPECT_TRUE(project.document.IsModified());
    EXPECT_EQ(project.pageRecords(), (std::vector<std::string>{"P0", "P1", "P2", "<none>"}));
    EXPECT_EQ(project.pages.pageState(1)->pageTitles().graphicTitle(), QStringLiteral("kept"));
}

TEST(PageCommands, RemovingThePageMakesItsNeighbourCurrent)
{
    struct Case {
        const char* szName;
        int nPages;
        int nCurrent;
        int nExpectedCurrent;
        std::vector<std::string> expectedRecords;
    };
    // Removing the first page makes the next page current, which then takes index 0. In every
    // other case the page before becomes current. The last case removes a current page that was
    // never stored.
    const Case cases[] = {
        {"first of three: the next page comes in", 3, 0, 0, {"P1", "P2"}},
        {"middle of three: the page before", 3, 1, 0, {"P0", "P2"}},
        {"last of three: the page before", 3, 2, 1, {"P0", "P1"}},
        {"last, never stored", 2, -1, 0, {"P0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Project project(c.nPages, c.nCurrent);
        // The id is taken before removal because the indices of the pages after the removed one
        // shift down.
        const int nRemoved = project.pages.activePage();
        const std::uint64_t nRemovedId = project.pages.pageId(nRemoved);

        const auto removedId = project.pages.removeCurrentPage(project.document, &project.plot);

        ASSERT_TRUE(removedId.has_value());
        EXPECT_EQ(*removedId, nRemovedId);
        EXPECT_EQ(project.pages.indexOfPageId(nRemovedId), -1);
        EXPECT_EQ(project.pages.activePage(), c.nExpectedCurrent);
        EXPECT_EQ(project.pageRecords(), c.expectedRecords);
        EXPECT_EQ(project.pages.count(), c.nPages - 1);
    }
}

// A one-page project is refused: no id comes back, and the document keeps its records.
TEST(PageCommands, TheOnlyPageIsNotRemoved)
{
    Project project(1);
    CRecord* pRecords = project.document.pFirstRecord;
    EXPECT_FALSE(project.pages.removeCurrentPage(project.document, &project.plot).has_value());
    EXPECT_EQ(project.pages.count(), 1);
    EXPECT_EQ(project.document.pFirstRecord, pRecords);
}

TEST(PageCommands, DraggedTabMovesItsPageAndKeepsTheCurrentOneLive)
{
    struct Case {
        const char* szName;
        int nCurrent;
        int nFrom;
        int nTo;
        int nNewSelection;
        bool bAccepted;
        std::vector<std::string> expectedTitles;
    };
    // nTo is an insertion index into the list before the move, so 3 means the end of three pages.
    // nNewSelection is the tab index after the move. Moving page 1 to index 2 leaves the order
    // unchanged. An insertion index of 4, or a selection of 3, is rejected and nothing changes.
    const Case cases[] = {
        {"first to the end, first current", 0, 0, 3, 2, true, {"T1", "T2", "T0"}},
        {"first to the end, second current", 1, 0, 3, 0, true, {"T1", "T2", "T0"}},
        {"last to the front", 2, 2, 0, 0, true, {"T2", "T0", "T1"}},
        {"dropped before its right neighbour", 1, 1, 2, 1, true, {"T0", "T1", "T2"}},
        {"insertion index beyond the list", 0, 0, 4, 0, false, {"T0", "T1", "T2"}},
        {"selection outside the list", 0, 0, 2, 3, false, {"T0", "T1", "T2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Project project(3, c.nCurrent);
        CRecord* pLive = project.document.pFirstRecord;
        const std::uint64_t nCurrentId = project.pages.pageId(c.nCurrent);

        EXPECT_EQ(project.pages.moveTab(c.nFrom, c.nTo, c.nNewSelection, project.document, &project.plot),
                  c.bAccepted);

        EXPECT_EQ(project.titles(), c.expectedTitles);
        // Whether the move is accepted or not, the same page stays current, now possibly at a new
        // index.
        EXPECT_EQ(project.pages.pageId(project.pages.activePage()), nCurrentId);
        // The document's record pointer does not change, so moving a tab does not switch pages.
        EXPECT_EQ(project.document.pFirstRecord, pLive) << "nothing is restored";
    }
}

// Here the current page is the never-stored last one. After the move, the records of the other
// pages are read from stored states, which shows their records moved with their titles.
TEST(PageCommands, DraggingStoresACurrentPageThatWasNeverStored)
{
    Project project(3);
    ASSERT_FALSE(project.pages.isCurrentPageStored());
    ASSERT_TRUE(project.pages.moveTab(2, 0, 0, project.document, &project.plot));
    EXPECT_TRUE(project.pages.isCurrentPageStored());
    EXPECT_EQ(project.titles(), (std::vector<std::string>{"T2", "T0", "T1"}));
    EXPECT_EQ(project.pageRecords(), (std::vector<std::string>{"P2", "P0", "P1"}));
}

TEST(PageMenus, SubmenusListTheFirstTenOtherPages)
{
    struct Case {
        const char* szName;
        int nPages;
        int nCurrent;
        std::vector<int> expectedTargets;
        bool bAllPages;
    };
    // The current page is never listed, and at most ten targets appear. In these cases All pages
    // is offered once ten other pages exist, as with eleven and twelve pages, but not with ten.
    const Case cases[] = {
        {"one page: nothing to offer", 1, 0, {}, false},
        {"three pages, second current", 3, 1, {0, 2}, false},
        {"ten pages, fourth current", 10, 3, {0, 1, 2, 4, 5, 6, 7, 8, 9}, false},
        {"eleven pages: full, All pages stays", 11, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"twelve pages, last current", 12, 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"twelve pages, page 10 current", 12, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A current index on the last page is passed as -1, so the last page stays current without
        // a switch, as the constructor left it.
        Project project(c.nPages, c.nCurrent == c.nPages - 1 ? -1 : c.nCurrent);
        ASSERT_EQ(project.pages.activePage(), c.nCurrent);
        EXPECT_EQ(project.pages.pageMenuTargets(), c.expectedTargets);
        EXPECT_EQ(project.pages.pageMenuOffersAllPages(), c.bAllPages);
        // Each menu offset k names the page listed at position k of the targets.
        for (size_t k = 0; k < c.expectedTargets.size(); ++k)
            EXPECT_EQ(project.pages.pageOfMenuOffset(static_cast<int>(k)), c.expectedTargets[k]);
    }
}

TEST(PageMenus, OffsetsWithoutAPageNameNone)
{
    // With page 1 of three current, only offsets 0 and 1 name a page. Negative, past-the-list and
    // large offsets all give -1.
    Project project(3, 1);
    for (int nOffset : {-1, 2, 9, 10, 1000}) {
        SCOPED_TRACE(nOffset);
        EXPECT_EQ(project.pages.pageOfMenuOffset(nOffset), -1);
    }
}

} // namespace
