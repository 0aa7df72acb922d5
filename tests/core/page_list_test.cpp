/*
 * Tests of CPageList, which keeps a project's pages: their titles, stable ids and stored
 * CPageState snapshots. The current page lives in the CTremorDoc and CPlotStateHolder themselves.
 * Switching stores the current page into its snapshot and loads the target's, so records, axis
 * limits, plot state, titles, zoom history, fit switches and the scales held in the process-wide
 * CAVDScaleService all move with their page. ProjectFixture builds a document with n pages whose
 * records carry the curve names P0, P1 and so on, so a test can tell by the first curve name whose
 * records it sees. readPages builds read pages the same way for the project-reading calls.
 */
#include "core/page_list.h"

#include "core/avd_scale_service.h"
#include "core/index_error.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "support/recording_frame.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <array>
#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;

// A record whose one curve is named strName, so that a test can tell pages apart.
CRecord* namedRecord(const QString& strName)
{
    // The curve data do not matter; only the first curve name is read back.
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    pRecord->curveNames[0] = strName;
    return pRecord;
}

QString firstCurveName(const CRecord* pFirst)
{
    return pFirst != nullptr ? pFirst->curveNames[0] : QStringLiteral("<none>");
}

// The titles are turned into std::string so that a failed vector comparison prints them.
std::vector<std::string> titlesOf(const CPageList& pages)
{
    std::vector<std::string> titles;
    for (int i = 0; i < pages.count(); ++i)
        titles.push_back(pages.pageTitle(i).toStdString());
    return titles;
}

// A document with a page list of n pages whose records are named P0, P1, ...; page n - 1 is
// current and was never stored.
struct ProjectFixture {
    CTremorDoc document;
    CPlotStateHolder plot;
    CPageList pages;

    // Each appendNewPage stores the page being built, records and all, and leaves the document
    // without records, so the next record is assigned only after it. With nPages = 3, P0 is stored
    // as page 0 and P1 as page 1, while P2 stays in the document as the current page 2.
    explicit ProjectFixture(int nPages)
    {
        document.pPageList = &pages;
        document.pFirstRecord = namedRecord(QStringLiteral("P0"));
        for (int i = 1; i < nPages; ++i) {
            pages.appendNewPage(document, &plot);
            document.pFirstRecord = namedRecord(QStringLiteral("P%1").arg(i));
        }
    }
};

// A default list has one page with no snapshot, so pageState(0) is null. For an index outside the
// list, pageTitle gives an empty title, while entry throws CIndexError.
TEST(PageList, FreshListHasOneCurrentPageNeverStored)
{
    const CPageList pages;
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.activePage(), 0);
    EXPECT_FALSE(pages.isCurrentPageStored());
    EXPECT_FALSE(pages.hasMultiplePages());
    EXPECT_EQ(pages.pageTitle(0), QStringLiteral("Page 1"));
    EXPECT_EQ(pages.pageState(0), nullptr);
    EXPECT_EQ(pages.pageTitle(-1), QString());
    EXPECT_EQ(pages.pageTitle(1), QString());
    EXPECT_THROW(pages.entry(1), CIndexError);
}

// Appending stores the current page with its records and titles. The document then starts over
// with no records and empty titles but keeps its axis limits. The modified flag was cleared
// beforehand so that appending is seen to set it.
TEST(PageList, AppendNewPageStoresTheCurrentPageAndStartsAnEmptyOne)
{
    ProjectFixture fixture(1);
    fixture.document.setPageTitles(CPageTitles(QStringLiteral("G"), QString(), QString()));
    fixture.document.fAxisFMaximum = 40.0f;
    fixture.document.SetModifiedFlag(false);
    CRecord* pFirstPageRecords = fixture.document.pFirstRecord;

    fixture.pages.appendNewPage(fixture.document, &fixture.plot);

    EXPECT_EQ(fixture.pages.count(), 2);
    EXPECT_EQ(fixture.pages.activePage(), 1);
    EXPECT_FALSE(fixture.pages.isCurrentPageStored());
    EXPECT_EQ(titlesOf(fixture.pages), (std::vector<std::string>{"Page 1", "Page 2"}));
    ASSERT_NE(fixture.pages.pageState(0), nullptr);
    EXPECT_EQ(fixture.pages.pageState(0)->firstRecord(), pFirstPageRecords);
    EXPECT_EQ(fixture.document.pFirstRecord, nullptr);
    EXPECT_EQ(fixture.document.pageTitles(), CPageTitles());
    EXPECT_EQ(fixture.document.fAxisFMaximum, 40.0f) << "the new page keeps the ranges";
    EXPECT_TRUE(fixture.document.IsModified());
}

// From page 0 of three, appending first walks to the last page. So pages 0 to 2 each still hold
// their own records, P0 to P2, and the new page is index 3.
TEST(PageList, AppendNewPageWalksToTheLastPageFirst)
{
    ProjectFixture fixture(3);
    ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
    ASSERT_EQ(firstCurveName(fixture.document.pFirstRecord), QStringLiteral("P0"));

    fixture.pages.appendNewPage(fixture.document, &fixture.plot);

    EXPECT_EQ(fixture.pages.count(), 4);
    EXPECT_EQ(fixture.pages.activePage(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(fixture.pages.pageState(i), nullptr);
        EXPECT_EQ(firstCurveName(fixture.pages.pageState(i)->firstRecord()), QStringLiteral("P%1").arg(i));
    }
    EXPECT_EQ(fixture.document.pFirstRecord, nullptr);
}

// Changes made while on page 0 (limits 2 to 99, linear x) are stored with page 0 when it is left
// and do not leak into page 1. Page 1 gets back its limits 1 to 12, its log x, its legend
// rectangle and its title.
TEST(PageList, SwitchingAwayAndBackRestoresThePage)
{
    ProjectFixture fixture(2);
    fixture.document.fAxisFMinimum = 1.0f;
    fixture.document.fAxisFMaximum = 12.0f;
    fixture.plot.state.nLogXSpectra = 1;
    fixture.plot.state.rcLegend = WindowRect{1, 2, 3, 4};
    fixture.document.setPageTitles(CPageTitles(QStringLiteral("Second"), QString(), QString()));
    const std::uint64_t nSecondId = fixture.pages.pageId(1);

    ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
    EXPECT_EQ(firstCurveName(fixture.document.pFirstRecord), QStringLiteral("P0"));
    fixture.document.fAxisFMinimum = 2.0f;
    fixture.document.fAxisFMaximum = 99.0f;
    fixture.plot.state.nLogXSpectra = 0;
    ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));

    EXPECT_EQ(firstCurveName(fixture.document.pFirstRecord), QStringLiteral("P1"));
    EXPECT_EQ(fixture.document.fAxisFMinimum, 1.0f);
    EXPECT_EQ(fixture.document.fAxisFMaximum, 12.0f);
    EXPECT_EQ(fixture.plot.state.nLogXSpectra, 1);
    EXPECT_EQ(fixture.plot.state.rcLegend, (WindowRect{1, 2, 3, 4}));
    EXPECT_EQ(fixture.document.pageTitles().graphicTitle(), QStringLiteral("Second"));
    EXPECT_EQ(fixture.pages.pageId(1), nSecondId) << "page ids are stable";
}

// A switch to the current page or to an index outside the list returns false. It neither stores
// the page nor calls the frame.
TEST(PageList, SwitchingToTheCurrentPageOrOutsideDoesNothing)
{
    ProjectFixture fixture(2);
    testsupport::RecordingFrame frame;
    fixture.document.pMainFrame = &frame;
    EXPECT_FALSE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
    EXPECT_FALSE(fixture.pages.switchToPage(2, fixture.document, &fixture.plot));
    EXPECT_FALSE(fixture.pages.switchToPage(-1, fixture.document, &fixture.plot));
    EXPECT_FALSE(fixture.pages.isCurrentPageStored());
    EXPECT_TRUE(frame.calls.empty());

    EXPECT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
    // Then the page's own zoom history comes back; neither page has views to step back to, so
    // whether Rollback can step back does not change, and the frame hears nothing of it.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"busy on", "busy off"}))
        << "the frame ignores refreshes while a page comes back";

    // A page with views to step back to, left and entered again: the frame hears each change.
    fixture.document.setAxisRanges(1, 2, 3, 4);
    // Page 0 now has one view to step back to and page 1 has none. So the switch to page 1 turns
    // Rollback off and the switch back turns it on, each after the busy pair.
    fixture.document.zoomHistory(CTremorDoc::kZoomPush);
    fixture.document.setAxisRanges(5, 6, 7, 8);
    frame.calls.clear();
    EXPECT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"busy on", "busy off", "rollback off"}));
    frame.calls.clear();
    EXPECT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"busy on", "busy off", "rollback on"}));
    // The frame is a local declared after the fixture, so it is destroyed first; the document is
    // left without a pointer to it.
    fixture.document.pMainFrame = nullptr;
}

// addPage stores the current page, then appends a named page that is stored at once. The new page
// has no records and empty titles but inherits the limits of the page left (33 here).
TEST(PageList, AddPageInheritsTheStateAndIsStoredAtOnce)
{
    ProjectFixture fixture(1);
    fixture.document.fAxisFMaximum = 33.0f;
    fixture.document.setPageTitles(CPageTitles(QStringLiteral("Old"), QString(), QString()));

    fixture.pages.addPage(QStringLiteral("Results"), fixture.document, &fixture.plot);

    EXPECT_EQ(titlesOf(fixture.pages), (std::vector<std::string>{"Page 1", "Results"}));
    EXPECT_EQ(fixture.pages.activePage(), 1);
    ASSERT_TRUE(fixture.pages.isCurrentPageStored());
    const CPageState* pNew = fixture.pages.pageState(1);
    EXPECT_EQ(pNew->firstRecord(), nullptr);
    EXPECT_EQ(pNew->pageTitles(), CPageTitles());
    EXPECT_EQ(pNew->fAxisRanges[CPageState::kFMaximum], 33.0f);
    EXPECT_EQ(firstCurveName(fixture.pages.pageState(0)->firstRecord()), QStringLiteral("P0"));
}

// On a page not yet stored, saveCurrentPage takes a snapshot with the document's titles and
// ignores the titles passed. On a page already stored it replaces only the titles, so a limit
// changed afterwards (5) does not enter the snapshot.
TEST(PageList, SaveCurrentPageStoresOrOnlyRetitles)
{
    ProjectFixture fixture(1);
    const CPageTitles fromTemplate(QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("V"));
    fixture.document.setPageTitles(fromTemplate);
    fixture.document.SetModifiedFlag(false);

    fixture.pages.saveCurrentPage(CPageTitles(QStringLiteral("ignored"), QString(), QString()), fixture.document,
                                  &fixture.plot);
    ASSERT_TRUE(fixture.pages.isCurrentPageStored());
    EXPECT_EQ(fixture.pages.pageState(0)->pageTitles(), fromTemplate) << "a new snapshot takes the document's";
    EXPECT_TRUE(fixture.document.IsModified());

    fixture.document.fAxisFMaximum = 5.0f;
    const CPageTitles later(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"));
    fixture.pages.saveCurrentPage(later, fixture.document, &fixture.plot);
    EXPECT_EQ(fixture.pages.pageState(0)->pageTitles(), later);
    EXPECT_NE(fixture.pages.pageState(0)->fAxisRanges[CPageState::kFMaximum], 5.0f)
        << "a stored page changes only its titles";
}

// The next default title counts the pages, so 3 pages give "Page 4" whatever they are called. A
// title longer than kMaxTitleLength is cut to that length.
TEST(PageList, NewPageTitleCountsThePages)
{
    ProjectFixture fixture(3);
    fixture.pages.setPageTitle(0, QStringLiteral("A"));
    fixture.pages.setPageTitle(1, QStringLiteral("B"));
    fixture.pages.setPageTitle(2, QStringLiteral("C"));
    EXPECT_EQ(fixture.pages.newPageTitle(), QStringLiteral("Page 4"));
    fixture.pages.setPageTitle(0, QString(300, QLatin1Char('x')));
    EXPECT_EQ(fixture.pages.pageTitle(0).size(), CPageList::kMaxTitleLength);
}

// After a reset, the page being shown becomes the only page, unstored, and its records (P1 here)
// stay the document's.
TEST(PageList, ResetLeavesOnePageAndTheDocumentsRecords)
{
    ProjectFixture fixture(3);
    ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
    CRecord* pCurrent = fixture.document.pFirstRecord;

    fixture.pages.resetPages();

    EXPECT_EQ(fixture.pages.count(), 1);
    EXPECT_EQ(fixture.pages.activePage(), 0);
    EXPECT_FALSE(fixture.pages.isCurrentPageStored());
    EXPECT_EQ(fixture.pages.pageTitle(0), QStringLiteral("Page 1"));
    EXPECT_EQ(fixture.document.pFirstRecord, pCurrent) << "the current page's records stay the document's";
    EXPECT_EQ(firstCurveName(pCurrent), QStringLiteral("P1"));
}

// Pages as a project reader delivers them: records named R<i>.
std::vector<NewPage> readPages(const std::vector<QString>& titles)
{
    // Each read page's snapshot holds one record named R<i>, so a test can see which stored page
    // took which read page.
    std::vector<NewPage> pages;
    for (size_t i = 0; i < titles.size(); ++i) {
        NewPage page{titles[i], CPageState()};
        page.state.appendRecord(namedRecord(QStringLiteral("R%1").arg(i)));
        pages.push_back(page);
    }
    return pages;
}

// replacePages drops the pages held and takes the read ones, and the active index picks the page
// the document's records belong to. An index inside the list takes that page. Past the end, one
// new page is added after the read ones: 2 pages with active 4 give 3 pages, active 2. Below 0 the
// index becomes 0, and with no pages read the list is one unstored page.
TEST(PageList, ReplacePagesPutsTheDocumentAtTheActivePage)
{
    struct Case {
        const char* szName;
        std::vector<QString> titles;
        int nActive;
        std::vector<std::string> expectedTitles;
        int nExpectedActive;
    };
    const Case cases[] = {
        {"active in the middle", {"A", "B", "C"}, 1, {"A", "B", "C"}, 1},
        {"active beyond the pages read", {"A", "B"}, 4, {"A", "B", "Page 3"}, 2},
        {"negative active", {"A", "B"}, -3, {"A", "B"}, 0},
        {"no pages", {}, 0, {"Page 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ProjectFixture fixture(4);
        // The reader has put the file's own section into the document already.
        deleteRecordChain(fixture.document.pFirstRecord);
        fixture.document.pFirstRecord = namedRecord(QStringLiteral("D"));

        fixture.pages.replacePages(readPages(c.titles), c.nActive, fixture.document);

        EXPECT_EQ(titlesOf(fixture.pages), c.expectedTitles);
        EXPECT_EQ(fixture.pages.activePage(), c.nExpectedActive);
        for (int i = 0; i < fixture.pages.count(); ++i) {
            SCOPED_TRACE(i);
            const CPageState* pState = fixture.pages.pageState(i);
            // The active page's snapshot takes the document's records, unmodified and without
            // ranges of its own.
            if (i == c.nExpectedActive) {
                if (c.titles.empty()) {
                    EXPECT_EQ(pState, nullptr) << "a single page is never stored";
                    continue;
                }
                ASSERT_NE(pState, nullptr);
                EXPECT_EQ(pState->firstRecord(), fixture.document.pFirstRecord);
                EXPECT_EQ(pState->bModified, 0);
                EXPECT_FALSE(pState->hasRanges());
            } else {
                ASSERT_NE(pState, nullptr);
                EXPECT_EQ(firstCurveName(pState->firstRecord()), QStringLiteral("R%1").arg(i));
            }
        }
    }
}

// Read pages are merged after the ones held. The first read page takes over the empty page just
// appended and keeps its id. The read active index 1 lands on 3 + 1 = 4, whose snapshot takes the
// document's records D.
TEST(PageList, MergePagesFollowTheAppendedPage)
{
    ProjectFixture fixture(3);
    fixture.pages.appendNewPage(fixture.document, &fixture.plot);
    const std::uint64_t nAppendedId = fixture.pages.pageId(3);
    fixture.document.pFirstRecord = namedRecord(QStringLiteral("D"));

    fixture.pages.mergePages(readPages({QStringLiteral("X"), QStringLiteral("Y")}), 1, fixture.document);

    EXPECT_EQ(titlesOf(fixture.pages), (std::vector<std::string>{"Page 1", "Page 2", "Page 3", "X", "Y"}));
    EXPECT_EQ(fixture.pages.activePage(), 4);
    EXPECT_EQ(fixture.pages.pageId(3), nAppendedId) << "the appended page takes the first added page";
    EXPECT_EQ(firstCurveName(fixture.pages.pageState(3)->firstRecord()), QStringLiteral("R0"));
    EXPECT_EQ(fixture.pages.pageState(4)->firstRecord(), fixture.document.pFirstRecord);
    EXPECT_EQ(firstCurveName(fixture.pages.pageState(2)->firstRecord()), QStringLiteral("P2"));
}

// The listener runs once per change: an append, a retitle, a switch and a reset make 4.
TEST(PageList, ListenerHearsEveryChange)
{
    ProjectFixture fixture(1);
    int nChanges = 0;
    fixture.pages.setChangeListener([&nChanges] { ++nChanges; });
    fixture.pages.appendNewPage(fixture.document, &fixture.plot);
    fixture.pages.setPageTitle(0, QStringLiteral("A"));
    ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
    fixture.pages.resetPages();
    EXPECT_EQ(nChanges, 4);
}

// A mirror of the titles copies them again only when the revision says they may have changed:
// every change of the pages, their order or titles changes it, a page switch does not.
TEST(PageList, RevisionFollowsThePagesAndTheirTitlesNotTheCurrentPage)
{
    // std::function lets each row apply its own change to a fresh three-page fixture.
    struct RevisionCase {
        const char* szName;
        std::function<void(ProjectFixture&)> change;
        bool bChangesRevision;
    };
    const RevisionCase cases[] = {
        {"a switch", [](ProjectFixture& f) { f.pages.switchToPage(0, f.document, &f.plot); }, false},
        {"a switch back and forth",
         [](ProjectFixture& f) {
             f.pages.switchToPage(0, f.document, &f.plot);
             f.pages.switchToPage(2, f.document, &f.plot);
         },
         false},
        {"a title", [](ProjectFixture& f) { f.pages.setPageTitle(1, QStringLiteral("Roof")); }, true},
        {"the same title again", [](ProjectFixture& f) { f.pages.setPageTitle(1, f.pages.pageTitle(1)); }, true},
        {"a new page", [](ProjectFixture& f) { f.pages.newPageAtEnd(f.document, &f.plot); }, true},
        {"an added page", [](ProjectFixture& f) { f.pages.addPage(QStringLiteral("R"), f.document, &f.plot); }, true},
        {"a walk to a new page", [](ProjectFixture& f) {
             f.pages.switchToPage(0, f.document, &f.plot);
             f.pages.appendNewPage(f.document, &f.plot);
         },
         true},
        {"a moved tab", [](ProjectFixture& f) { f.pages.moveTab(0, 3, 1, f.document, &f.plot); }, true},
        {"a removed page", [](ProjectFixture& f) { f.pages.removeCurrentPage(f.document, &f.plot); }, true},
        {"a reset", [](ProjectFixture& f) { f.pages.resetPages(); }, true},
        {"pages read", [](ProjectFixture& f) { f.pages.replacePages({}, 0, f.document); }, true},
    };
    // Only whether the revision moved is checked, not by how much. Setting a title to its own
    // value counts as a change.
    for (const RevisionCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ProjectFixture fixture(3);
        const std::uint64_t nBefore = fixture.pages.pagesRevision();
        c.change(fixture);
        EXPECT_EQ(fixture.pages.pagesRevision() != nBefore, c.bChangesRevision);
    }
}

using FitSwitches = std::array<bool, 3>;

// The switches come in the order bAutoZoom, X only, Y only, the order of FitSwitches in every
// expectation.
FitSwitches fitSwitchesOfPlot(const CPlotStateHolder& plot)
{
    return {plot.state.bAutoZoom, plot.state.bAutoZoomXOnly, plot.state.bAutoZoomYOnly};
}

void setFitSwitchesOfPlot(CPlotStateHolder& plot, const FitSwitches& switches)
{
    plot.state.bAutoZoom = switches[0];
    plot.state.bAutoZoomXOnly = switches[1];
    plot.state.bAutoZoomYOnly = switches[2];
}

// A velocity scale of spectrum plots, as the quantity switch remembers it.
AxisMinMaxPair rememberedVelocityScale(float fMaximum)
{
    // The pair is built from one maximum, so scales remembered from different maxima (40 and 7
    // below) compare unequal.
    AxisMinMaxPair pair;
    pair.axisX = AxisMinMax(0.0f, fMaximum, false);
    pair.axisY = AxisMinMax(0.0f, 2.0f * fMaximum, true);
    return pair;
}

// The process-wide store of remembered scales is the current page's; the test leaves it empty.
struct RememberedScalesReset {
    RememberedScalesReset() { CAVDScaleService::instance().reset(); }
    ~RememberedScalesReset() { CAVDScaleService::instance().reset(); }
};

// A zoom turns fitting off, goes onto the zoom history and the quantity switch remembers scales
// on the page it is made on: all stay there through switches and the removal of another page,
// a new page starts with fitting on and nothing remembered, and a project read gives its
// switches and its scales to its current page alone, the other pages taking the switches their
// own axis settings give.
TEST(PageList, FitSwitchesAndRememberedScalesStayWithTheirPage)
{
    const RememberedScalesReset resetScales;
    ProjectFixture fixture(3);
    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{true, true, true})) << "a new page fits";
    EXPECT_FALSE(CAVDScaleService::instance().range(1, 0).isValid()) << "and remembers nothing";
    EXPECT_EQ(fixture.document.zoomDepth(), 0) << "and has no views to step back to";
    // Page 2, the current one, is zoomed: fitting is off, a velocity scale is remembered, and two
    // views are pushed onto its zoom history before the view shown now.
    setFitSwitchesOfPlot(fixture.plot, {false, false, false});
    CAVDScaleService::instance().setRange(rememberedVelocityScale(40.0f), 1, 0);
    fixture.document.setAxisRanges(10, 40, 0.6f, 2.4f);
    fixture.document.zoomHistory(CTremorDoc::kZoomPush);
    fixture.document.setAxisRanges(12, 30, 1, 2);
    fixture.document.zoomHistory(CTremorDoc::kZoomPush);
    fixture.document.setAxisRanges(14, 28, 1, 2);

    // Page 1 is entered with fresh settings: it fits, remembers nothing and has no views to step
    // back to.
    ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{true, true, true}));
    EXPECT_FALSE(CAVDScaleService::instance().range(1, 0).isValid());
    EXPECT_EQ(fixture.document.zoomDepth(), 0);

    ASSERT_TRUE(fixture.pages.switchToPage(2, fixture.document, &fixture.plot));
    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{false, false, false}));
    EXPECT_EQ(CAVDScaleService::instance().range(1, 0), rememberedVelocityScale(40.0f));
    // Back on page 2 all of its state returns. Each step back returns the depth left and restores
    // the view pushed before it: first 12 to 30, then 10 to 40.
    ASSERT_EQ(fixture.document.zoomDepth(), 2);
    EXPECT_EQ(fixture.document.zoomHistory(CTremorDoc::kZoomBack), 1);
    EXPECT_EQ(fixture.document.axisRanges(), (std::vector<float>{12, 30, 1, 2}));
    EXPECT_EQ(fixture.document.zoomHistory(CTremorDoc::kZoomBack), 0);
    EXPECT_EQ(fixture.document.axisRanges(), (std::vector<float>{10, 40, 0.6f, 2.4f}));

    ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
    // Removing page 1 makes page 0 current, with the switches page 0 was stored with and no
    // remembered scale.
    ASSERT_TRUE(fixture.pages.removeCurrentPage(fixture.document, &fixture.plot));
    EXPECT_EQ(fixture.pages.activePage(), 0);
    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{true, false, false})) << "as page 0 was stored";
    EXPECT_FALSE(CAVDScaleService::instance().range(1, 0).isValid());

    // A project read: the reader has put the file's switches and scales in force.
    fixture.document.pPlotState = &fixture.plot;
    // The read makes page 1 active. Page 1 alone takes these switches and the scale for 7, while
    // page 0 takes the switches its own settings give.
    setFitSwitchesOfPlot(fixture.plot, {false, true, false});
    CAVDScaleService::instance().setRange(rememberedVelocityScale(7.0f), 1, 0);
    fixture.pages.replacePages(readPages({QStringLiteral("A"), QStringLiteral("B")}), 1, fixture.document);
    ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{true, true, true})) << "as its settings say";
    EXPECT_FALSE(CAVDScaleService::instance().range(1, 0).isValid());
    ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{false, true, false})) << "the file's";
    EXPECT_EQ(CAVDScaleService::instance().range(1, 0), rememberedVelocityScale(7.0f));
    fixture.document.pPlotState = nullptr;
}

// A page left in one quantity and entered while the plot shows another comes back as a change of
// quantity on it would leave it: the scale it remembers for the quantity shown, or none (the
// axes are then fitted), and the view it was left with remembered for the quantity it was left
// in. (Before, a velocity zoom came back over the acceleration curves, and an acceleration zoom
// remembered on the page was lost.)
TEST(PageList, APageEnteredInAnotherQuantityTakesTheScaleItRemembersForIt)
{
    struct QuantityEntryCase {
        const char* szName;
        bool bRemembersAcceleration;
        int nShownOnReturn;
        std::vector<float> expectedRanges;
    };
    // These are the remembered acceleration zoom, the velocity view left, and the unset pair each
    // axis gets when nothing is remembered, all in the order of axisRanges.
    const std::vector<float> accelerationZoom{10, 40, 0.6f, 2.4f};
    const std::vector<float> velocityView{0, 100, 0, 5};
    const std::vector<float> unset{CTremorDoc::kUnsetMinimum, CTremorDoc::kUnsetMaximum, CTremorDoc::kUnsetMinimum,
                                   CTremorDoc::kUnsetMaximum};
    const QuantityEntryCase cases[] = {
        {"a zoom remembered for acceleration", true, 0, accelerationZoom},
        {"nothing remembered for acceleration", false, 0, unset},
        {"the quantity it was left in", true, 1, velocityView},
    };
    for (const QuantityEntryCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const RememberedScalesReset resetScales;
        ProjectFixture fixture(2);
        // Page 0 is left in quantity 1 with the view 0 to 100 by 0 to 5. nQuantity is then set to
        // the quantity shown when page 0 is entered again.
        ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
        // On page 0, in velocity, the view velocityView; acceleration's zoom remembered or not.
        if (c.bRemembersAcceleration) {
            AxisMinMaxPair zoom;
            zoom.axisX = AxisMinMax(10.0f, 40.0f, false);
            zoom.axisY = AxisMinMax(0.6f, 2.4f, false);
            CAVDScaleService::instance().setRange(zoom, 0, 0);
        }
        fixture.plot.nQuantity = 1;
        fixture.document.setAxisRanges(0, 100, 0, 5);
        ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));
        fixture.plot.nQuantity = c.nShownOnReturn;

        ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));

        // Entered in quantity 0, page 0 shows the zoom remembered for it, or unset axes. Entered
        // in quantity 1, it shows the view it was left with.
        EXPECT_EQ(fixture.document.axisRanges(), c.expectedRanges);
        // When the quantity shown differs, the view left is remembered under quantity 1, as its
        // maxima 100 and 5 show.
        if (c.nShownOnReturn != 1) {
            const AxisMinMaxPair remembered = CAVDScaleService::instance().range(1, 0);
            EXPECT_EQ(remembered.axisX.maximum, 100.0f) << "the view left is remembered for velocity";
            EXPECT_EQ(remembered.axisY.maximum, 5.0f);
        }
    }
}

// A new page made while an axis is fixed in the settings it inherits keeps that axis as set.
TEST(PageList, ANewPageFitsTheAxesItsSettingsLeaveAutomatic)
{
    const RememberedScalesReset resetScales;
    ProjectFixture fixture(1);
    // Fixing the maximum of spectrum ordinate 0 turns off bAutoZoom and bAutoZoomYOnly on the new
    // page, while bAutoZoomXOnly stays on.
    fixture.document.axisSettingsPtr()->ordinateRef(0).maximum = CAxisValue(false, 3.0);
    setFitSwitchesOfPlot(fixture.plot, {false, false, false});

    fixture.pages.appendNewPage(fixture.document, &fixture.plot);

    EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{false, true, false}));
}

// A project read with a zoom on its current page (every switch off in the file): the other pages
// took those switches, so that a curve shown there later ran off axes nothing fitted. Each takes
// the switches its own axis settings give for its plot kind, as a new page does.
TEST(PageList, APageReadBesideTheCurrentOneTakesTheSwitchesOfItsOwnSettings)
{
    // Each row sets the second read page's plot kind and fixes one axis in its settings. A fixed
    // spectrum ordinate on a spectrum page gives {false, true, false}. A fixed time axis on a
    // time-series page gives {false, false, true}. An axis fixed only for the other plot kind
    // leaves all switches on, and an unknown kind is taken as spectra.
    struct ReadPageSwitchCase {
        const char* szName;
        int nShowType;
        bool bFixSpectrumOrdinate;
        bool bFixAccelAbscissa;
        FitSwitches expected;
    };
    const ReadPageSwitchCase cases[] = {
        {"spectra, automatic axes", CPageState::kShowSpectra, false, false, {true, true, true}},
        {"spectra, the ordinate fixed", CPageState::kShowSpectra, true, false, {false, true, false}},
        {"spectra, the time axis fixed", CPageState::kShowSpectra, false, true, {true, true, true}},
        {"time series, the time axis fixed", CPageState::kShowTimeSeries, false, true, {false, false, true}},
        {"time series, the spectrum ordinate fixed", CPageState::kShowTimeSeries, true, false, {true, true, true}},
        {"plot kind unknown, shown as spectra", CPageState::kShowUnknown, true, false, {false, true, false}},
    };
    for (const ReadPageSwitchCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const RememberedScalesReset resetScales;
        ProjectFixture fixture(1);
        fixture.document.pPlotState = &fixture.plot;
        std::vector<NewPage> read = readPages({QStringLiteral("Zoomed"), QStringLiteral("Other")});
        CPageState& other = read[1].state;
        other.nShowType = c.nShowType;
        // Ordinate 0 belongs to spectra and abscissa 1 to time series, as the row names give them.
        if (c.bFixSpectrumOrdinate)
            other.axisSettingsValue.ordinateRef(0).maximum = CAxisValue(false, 3.0);
        if (c.bFixAccelAbscissa)
            other.axisSettingsValue.abscissaRef(1).minimum = CAxisValue(false, 1.0);
        setFitSwitchesOfPlot(fixture.plot, {false, false, false});
        // Read page 0 is current and takes the all-off switches in force; page 1 must not inherit
        // them.
        fixture.pages.replacePages(std::move(read), 0, fixture.document);

        ASSERT_TRUE(fixture.pages.switchToPage(1, fixture.document, &fixture.plot));

        EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), c.expected);
        ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));
        EXPECT_EQ(fitSwitchesOfPlot(fixture.plot), (FitSwitches{false, false, false})) << "the zoomed page's own";
        fixture.document.pPlotState = nullptr;
    }
}

// The document's eight limits in the order of a page's ranges.
constexpr float CTremorDoc::*kDocumentLimits[] = {
    &CTremorDoc::fAxisFMinimum,      &CTremorDoc::fAxisFMaximum,      &CTremorDoc::fAxisAMinimum,
    &CTremorDoc::fAxisAMaximum,      &CTremorDoc::fAxisFMinimumAccel, &CTremorDoc::fAxisFMaximumAccel,
    &CTremorDoc::fAxisAMinimumAccel, &CTremorDoc::fAxisAMaximumAccel};

// The axes of a page entered are its own: an axis the page holds no range of its own for is
// left unset (the next fit fits it), not at the range of the page left.
TEST(PageList, AnAxisThePageEnteredHoldsNoRangeForIsLeftUnset)
{
    const RememberedScalesReset resetScales;
    struct EnteredPageCase {
        const char* szName;
        std::array<float, 8> stored; // the page's ranges: spectra x, y, then time x, y
        std::array<float, 8> expected;
    };
    // kU is the page's marker for a range it never held, distinct from the document's kMin and
    // kMax, which mark an unset axis.
    const float kU = CPageState::kUnsetRange;
    constexpr float kMin = CTremorDoc::kUnsetMinimum;
    constexpr float kMax = CTremorDoc::kUnsetMaximum;
    // A range held as kU becomes the document's unset pair, and so does a range of no width (0 to
    // 0). An inverted range is taken as given.
    const EnteredPageCase cases[] = {
        {"a page of an older file", {kU, kU, kU, kU, kU, kU, kU, kU}, {kMin, kMax, kMin, kMax, kMin, kMax, kMin, kMax}},
        {"spectra fitted, time series never shown",
         {0, 33, 0, 4, kMin, kMax, kMin, kMax},
         {0, 33, 0, 4, kMin, kMax, kMin, kMax}},
        {"time series read without ranges", {0, 33, 0, 4, kU, kU, kU, kU}, {0, 33, 0, 4, kMin, kMax, kMin, kMax}},
        {"an ordinate of no width", {0, 33, 0, 0, 0, 3, -1, 1}, {0, 33, kMin, kMax, 0, 3, -1, 1}},
        {"an inverted range, as a template may give it", {0, 33, 4, 0, 0, 3, -1, 1}, {0, 33, 4, 0, 0, 3, -1, 1}},
    };
    for (const EnteredPageCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ProjectFixture fixture(2);
        // The page left shows a zoom on both plot kinds.
        const std::array<float, 8> zoom{10, 40, 0.6f, 2.4f, 1, 2, -0.1f, 0.1f};
        // Page 0 is stored, since the fixture appended after it, so its snapshot can be edited
        // before it is entered.
        CPageState& entered = *fixture.pages.pageState(0);
        entered.fAxisRanges = c.stored;
        entered.nLogAxes = {0, 0, 0, 0};
        // The document first shows a zoom on all eight limits, so any limit left over from the
        // page left would show up as a zoom value.
        for (size_t i = 0; i < zoom.size(); ++i)
            fixture.document.*kDocumentLimits[i] = zoom[i];

        ASSERT_TRUE(fixture.pages.switchToPage(0, fixture.document, &fixture.plot));

        std::array<float, 8> ranges{};
        for (size_t i = 0; i < ranges.size(); ++i)
            ranges[i] = fixture.document.*kDocumentLimits[i];
        EXPECT_EQ(ranges, c.expected);
    }
}

} // namespace
