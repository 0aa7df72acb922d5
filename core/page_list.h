#pragma once
// The pages of a project: one ordered list, one entry per tab, each with a stable page id
// (never stored in files), the title shown on its tab and the page's stored state; and the
// index of the current page. The main frame owns the list and the tab bar mirrors it.
//
// The current page's live state is in the document and the plot state; its entry, when it
// has one, is a snapshot refreshed whenever the current page is stored. Only the current page,
// and only when it is the last, may have no state yet (it was never stored). The records of
// every stored page other than the current one belong to its entry and are freed with it;
// the current page's records are the document's chain.
//
// Every operation keeps nActivePage inside the list.
#include "core/avd_scale_service.h"
#include "core/page_state.h"
#include "core/zoom_snapshot.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CTremorDoc;
class PlotStateProvider;

// What a page keeps of its view while the program runs, beside its stored state and never in
// a file: the frame's automatic-fit switches (Auto Zoom, abscissa, ordinate), which a zoom
// turns off on its own page only; the axis scales remembered per quantity, which the
// process-wide store holds for the page on show (and a project file for its current page);
// and the views Rollback steps back through, oldest first.
struct PageViewMemory {
    // None while the page was never stored with a plot state.
    std::optional<std::array<bool, 3>> fitSwitches;
    // The quantity on show when the page was left, which its ranges belong to; none while the
    // page was never stored with a plot state.
    std::optional<int> nQuantity;
    CAVDScaleService scales;
    std::vector<ZoomSnapshot> zoomHistory;
};

struct PageEntry {
    std::uint64_t nPageId = 0;
    QString strTitle;
    std::optional<CPageState> state;
    PageViewMemory view;
};

// A page about to join the list, as the project readers deliver them.
struct NewPage {
    QString strTitle;
    CPageState state;
};

class CPageList {
public:
    // Tab texts are read with a buffer of 256 characters: titles handed to the project files
    // are cut to this length.
    static constexpr int kMaxTitleLength = 255;

    // One page titled by the new-page rule ("Page 1"), never stored, current.
    CPageList();
    // Frees the records of every stored page except the current one.
    ~CPageList();
    CPageList(const CPageList&) = delete;
    CPageList& operator=(const CPageList&) = delete;

    int count() const { return static_cast<int>(pages.size()); }
    bool hasMultiplePages() const { return pages.size() > 1; }
    int activePage() const { return nActivePage; }
    // False while the current page has no stored state yet (it was never stored); only the
    // last page can be in that state.
    bool isCurrentPageStored() const;

    // nIndex must lie in [0, count()); otherwise CIndexError.
    const PageEntry& entry(int nIndex) const;
    // The stored state of page nIndex; null when it has none or the index is outside the list.
    CPageState* pageState(int nIndex);
    const CPageState* pageState(int nIndex) const;
    // The title of page nIndex cut to kMaxTitleLength; empty outside the list.
    QString pageTitle(int nIndex) const;
    // Outside the list nothing changes.
    void setPageTitle(int nIndex, const QString& strTitle);
    std::uint64_t pageId(int nIndex) const;
    // -1 when no page has this id.
    int indexOfPageId(std::uint64_t nPageId) const;

    // "Page %d" (string 61303) with the number of pages plus one.
    QString newPageTitle() const;
    // "Page %d" with nNumber.
    static QString numberedPageTitle(int nNumber);

    // Captures the document and the plot state into the current page's entry (replacing a
    // stored one), with the view it keeps in memory.
    void storeCurrentPage(const CTremorDoc& document, const PlotStateProvider* pPlotState);
    // The same only when the current page was never stored; true when it stored.
    bool storeCurrentPageIfNeverStored(const CTremorDoc& document, const PlotStateProvider* pPlotState);
    // Makes page nIndex current: stores the current page, then restores page nIndex into
    // the document and the plot state (the document's frame is busy meanwhile). A page that
    // was never stored restores nothing. An axis the page holds no range of its own for gets
    // none (the sentinels, which the next fit fits) rather than the page left's; the page's
    // fit switches, remembered scales and zoom history come back, or none are remembered.
    // False, with nothing changed, when nIndex is outside the list or already current.
    bool switchToPage(int nIndex, CTremorDoc& document, PlotStateProvider* pPlotState);
    // Page nIndex, shown for a while and left again (a report's walk over the pages), gets back
    // the view it had before: its ranges and logarithmic switches, fit switches, remembered
    // scales and zoom history, whatever showing it fitted or pushed. Its records and titles
    // stay as they are. Nothing for the current page or an index outside the list.
    void restoreViewOf(int nIndex, const PageEntry& before);
    // Stores the current page and makes a new empty page at the end current: the document
    // keeps its ranges, settings and captions, loses its records to the page it leaves and
    // gets empty titles; it is marked modified. The new page remembers no scales nor views
    // and fits every axis its settings leave automatic (a zoom stays on its page). From any
    // page this
    // walks to the last one first, as the next-or-new command does.
    void appendNewPage(CTremorDoc& document, PlotStateProvider* pPlotState);
    // Stores the current page and makes a new empty page with this title current, stored at
    // once (the results of generation and synthesis go there); its view starts as that of a
    // page made by appendNewPage.
    void addPage(const QString& strTitle, CTremorDoc& document, PlotStateProvider* pPlotState);
    // The current page gets these titles: a page never stored is stored now (its titles come
    // from the document), a stored one only takes the titles. Marks the document modified.
    void saveCurrentPage(const CPageTitles& titles, CTremorDoc& document, const PlotStateProvider* pPlotState);
    // Back to one page titled "Page 1", never stored, current. Frees the records of every
    // stored page except the current one (those are the document's).
    void resetPages();
    // The new-page command: stores the current page, appends a new empty page titled by the
    // new-page rule and makes it current without storing it; the document loses its records
    // to the page it leaves, gets empty titles and is marked modified.
    void newPageAtEnd(CTremorDoc& document, PlotStateProvider* pPlotState);
    // Removes the current page: stores it, takes it out of the list, makes the following page
    // current when it was the first and the preceding one otherwise, restores that page into
    // the document and frees the removed page's records. Refused (nothing changes) while the
    // list holds one page. The id of the page removed, so that state kept per page can go.
    std::optional<std::uint64_t> removeCurrentPage(CTremorDoc& document, PlotStateProvider* pPlotState);
    // A tab was dragged: page nFrom now stands before the page that was at nTo (an insertion
    // index, 0 .. count(), in the numbering before the move) and nNewSelection is current.
    // The current page is stored first when it never was; nothing is restored. False, with
    // nothing changed, for an index outside the list or a selection outside it.
    bool moveTab(int nFrom, int nTo, int nNewSelection, const CTremorDoc& document,
                 const PlotStateProvider* pPlotState);

    // The Move to page and Copy to page submenus list at most this many pages.
    static constexpr int kPageMenuItems = 10;
    // The pages those submenus list, in tab order: the first kPageMenuItems pages other than
    // the current one. Item k of a submenu targets entry k.
    std::vector<int> pageMenuTargets() const;
    // The page of submenu item nOffset (the current page skipped); -1 when there is none.
    int pageOfMenuOffset(int nOffset) const;
    // "All pages..." is offered once the submenu is full.
    bool pageMenuOffersAllPages() const { return count() > kPageMenuItems; }

    // Brings nActivePage into [0, count() - 1].
    void clampActivePage();

    // For the project readers. Replaces every page by newPages, freeing the records of the
    // pages replaced except the current one's; the page at nActive (clamped) takes a capture
    // of the document with no plot state and modified 0, and the records read for it are
    // freed (the document's own section holds that page). The fit switches in force (those the
    // project file gave), the remembered scales read and the document's zoom history are the
    // page at nActive's; every other page takes the switches its own axis settings give, as a
    // new page does. When nActive lies beyond the pages given, the document's page is
    // appended as the last page and becomes current, titled by the new-page rule unless
    // strActiveTitle is given. With no page given the list is one page holding the document,
    // never stored.
    void replacePages(std::vector<NewPage> newPages, int nActive, const CTremorDoc& document,
                      const QString& strActiveTitle = QString());
    // For adding a project: the pages take the place of the current page (the empty page the
    // caller made current with appendNewPage and filled from the added project's own section)
    // and follow it, with the same rules for the page at nActive.
    void mergePages(std::vector<NewPage> newPages, int nActive, const CTremorDoc& document,
                    const QString& strActiveTitle = QString());

    // Called after every change of the pages, their titles or the current page, so that a tab
    // bar can mirror the list.
    void setChangeListener(std::function<void()> listener) { onChanged = std::move(listener); }
    // Changes whenever the pages, their order or their titles change, not when only the current
    // page does: a mirror of the titles need not copy them again for a page switch (from the
    // first page of many, adding a project walks every page to the last).
    std::uint64_t pagesRevision() const { return nPagesRevision; }

private:
    static std::uint64_t nextPageId();
    void notify() const;
    void notifyPagesChanged();
    void freeStoredRecordsExceptActive();
    // Appends a page that was never stored and makes it current: the document starts on it
    // empty and untitled, and is marked modified; the view starts as a new page's.
    void appendEmptyPage(const QString& strTitle, CTremorDoc& document, PlotStateProvider* pPlotState);
    // Restores page nIndex (when it was stored) and its view into the document and the plot
    // state.
    void enterPage(int nIndex, CTremorDoc& document, PlotStateProvider* pPlotState) const;
    // The page entered was left in quantity nLeftIn and the plot shows another: as a change of
    // quantity on the page does, its ranges are remembered for nLeftIn, and the scale it
    // remembers for the quantity shown is taken, or none (the axes are then fitted): a view of
    // one quantity is never shown over the curves of another.
    static void enterInQuantity(int nLeftIn, CTremorDoc& document, PlotStateProvider& plotState);
    void insertPages(int nBase, std::vector<NewPage> newPages, int nActive, const CTremorDoc& document,
                     const QString& strActiveTitle);

    std::vector<PageEntry> pages;
    int nActivePage = 0;
    std::uint64_t nPagesRevision = 0;
    std::function<void()> onChanged;
};
