#include "core/page_list.h"

#include "core/index_error.h"
#include "core/plot_state_provider.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr unsigned kStrNewPageTitle = 61303; // "Page %d"

std::optional<std::array<bool, 3>> fitSwitchesOf(const PlotStateProvider* pPlotState)
{
    if (pPlotState == nullptr)
        return std::nullopt;
    const PlotState state = pPlotState->plotState();
    return std::array<bool, 3>{state.bAutoZoom, state.bAutoZoomXOnly, state.bAutoZoomYOnly};
}

void setFitSwitches(PlotStateProvider& plotState, const std::array<bool, 3>& switches)
{
    PlotState state = plotState.plotState();
    state.bAutoZoom = switches[0];
    state.bAutoZoomXOnly = switches[1];
    state.bAutoZoomYOnly = switches[2];
    plotState.setPlotState(state);
}

// The switches of a page whose view nothing but its axis settings decided, for plot kind nKind
// (0 spectra, 1 accelerograms): an axis is fitted unless its settings fix a limit, as the axis
// parameters dialog leaves the switches.
std::array<bool, 3> fitSwitchesOfSettings(const CAxisSettings& settings, int nKind)
{
    const auto automatic = [](const CAxisRange& range) { return range.minimum.isAuto && range.maximum.isAuto; };
    const bool bFitX = automatic(settings.abscissa(nKind));
    const bool bFitY = automatic(settings.ordinate(nKind));
    return {bFitX && bFitY, bFitX, bFitY};
}

// A new page has nothing the user set on its axes but the limits its settings fix: a zoom of
// the page it was made from stays there.
std::array<bool, 3> newPageFitSwitches(const CTremorDoc& document)
{
    return fitSwitchesOfSettings(document.axisSettings(),
                                 document.displayMode() == CTremorDoc::kDisplaySpectra ? 0 : 1);
}

// A page read from a project file that was not the current one at the save: the file's switches
// are those of that page, so this one fits what it shows as a new page does. A page of no known
// plot kind is shown in the kind the document has.
std::array<bool, 3> readPageFitSwitches(const CPageState& state, const CTremorDoc& document)
{
    const bool bSpectra = state.nShowType == CPageState::kShowUnknown
                              ? document.displayMode() == CTremorDoc::kDisplaySpectra
                              : state.nShowType == CPageState::kShowSpectra;
    return fitSwitchesOfSettings(state.axisSettingsValue, bSpectra ? 0 : 1);
}

// An axis the entered page holds no range of its own for shows none, not the range of the page
// on show before (a zoom there, or the axes of a page without data): the next fit fits it to
// the page's curves, whatever the fit switches say.
void dropRangesNotRestored(const CPageState& state, CTremorDoc& document)
{
    struct AxisOfPage {
        CPageState::RangeIndex nMinimum;
        float CTremorDoc::*pMinimum;
        float CTremorDoc::*pMaximum;
    };
    static constexpr AxisOfPage kAxesOfPage[] = {
        {CPageState::kFMinimum, &CTremorDoc::fAxisFMinimum, &CTremorDoc::fAxisFMaximum},
        {CPageState::kAMinimum, &CTremorDoc::fAxisAMinimum, &CTremorDoc::fAxisAMaximum},
        {CPageState::kFMinimumAccel, &CTremorDoc::fAxisFMinimumAccel, &CTremorDoc::fAxisFMaximumAccel},
        {CPageState::kAMinimumAccel, &CTremorDoc::fAxisAMinimumAccel, &CTremorDoc::fAxisAMaximumAccel},
    };
    for (const AxisOfPage& axis : kAxesOfPage) {
        if (state.restoresRange(axis.nMinimum))
            continue;
        document.*axis.pMinimum = CTremorDoc::kUnsetMinimum;
        document.*axis.pMaximum = CTremorDoc::kUnsetMaximum;
    }
}

} // namespace

CPageList::CPageList()
{
    pages.push_back(PageEntry{nextPageId(), newPageTitle(), std::nullopt, {}});
}

CPageList::~CPageList()
{
    freeStoredRecordsExceptActive();
}

std::uint64_t CPageList::nextPageId()
{
    static std::atomic<std::uint64_t> nLastId{0};
    return ++nLastId;
}

void CPageList::notify() const
{
    if (onChanged)
        onChanged();
}

void CPageList::notifyPagesChanged()
{
    ++nPagesRevision;
    notify();
}

void CPageList::freeStoredRecordsExceptActive()
{
    for (int i = 0; i < count(); ++i)
        if (i != nActivePage && pages[static_cast<size_t>(i)].state)
            pages[static_cast<size_t>(i)].state->clearRecords();
}

bool CPageList::isCurrentPageStored() const
{
    return nActivePage >= 0 && nActivePage < count() && pages[static_cast<size_t>(nActivePage)].state.has_value();
}

const PageEntry& CPageList::entry(int nIndex) const
{
    if (nIndex < 0 || nIndex >= count())
        throw CIndexError();
    return pages[static_cast<size_t>(nIndex)];
}

CPageState* CPageList::pageState(int nIndex)
{
    if (nIndex < 0 || nIndex >= count() || !pages[static_cast<size_t>(nIndex)].state)
        return nullptr;
    return &*pages[static_cast<size_t>(nIndex)].state;
}

const CPageState* CPageList::pageState(int nIndex) const
{
    return const_cast<CPageList*>(this)->pageState(nIndex);
}

QString CPageList::pageTitle(int nIndex) const
{
    if (nIndex < 0 || nIndex >= count())
        return QString();
    return pages[static_cast<size_t>(nIndex)].strTitle.left(kMaxTitleLength);
}

void CPageList::setPageTitle(int nIndex, const QString& strTitle)
{
    if (nIndex < 0 || nIndex >= count())
        return;
    pages[static_cast<size_t>(nIndex)].strTitle = strTitle;
    notifyPagesChanged();
}

std::uint64_t CPageList::pageId(int nIndex) const
{
    return entry(nIndex).nPageId;
}

int CPageList::indexOfPageId(std::uint64_t nPageId) const
{
    const auto it = std::find_if(pages.begin(), pages.end(),
                                 [nPageId](const PageEntry& page) { return page.nPageId == nPageId; });
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

QString CPageList::newPageTitle() const
{
    return numberedPageTitle(count() + 1);
}

QString CPageList::numberedPageTitle(int nNumber)
{
    return QString(loadString(kStrNewPageTitle)).replace(QStringLiteral("%d"), QString::number(nNumber));
}

void CPageList::storeCurrentPage(const CTremorDoc& document, const PlotStateProvider* pPlotState)
{
    clampActivePage();
    PageEntry& page = pages[static_cast<size_t>(nActivePage)];
    page.state.emplace(document, pPlotState);
    page.view.scales = CAVDScaleService::instance();
    page.view.zoomHistory = document.zoomSnapshots();
    if (const std::optional<std::array<bool, 3>> switches = fitSwitchesOf(pPlotState))
        page.view.fitSwitches = switches;
    if (pPlotState != nullptr)
        page.view.nQuantity = pPlotState->plottedQuantity();
}

bool CPageList::storeCurrentPageIfNeverStored(const CTremorDoc& document, const PlotStateProvider* pPlotState)
{
    if (isCurrentPageStored())
        return false;
    storeCurrentPage(document, pPlotState);
    return true;
}

bool CPageList::switchToPage(int nIndex, CTremorDoc& document, PlotStateProvider* pPlotState)
{
    if (nIndex < 0 || nIndex >= count() || nIndex == nActivePage)
        return false;
    storeCurrentPage(document, pPlotState);
    nActivePage = nIndex;
    enterPage(nIndex, document, pPlotState);
    notify();
    return true;
}

void CPageList::restoreViewOf(int nIndex, const PageEntry& before)
{
    if (nIndex < 0 || nIndex >= count() || nIndex == nActivePage)
        return;
    PageEntry& page = pages[static_cast<size_t>(nIndex)];
    page.view = before.view;
    if (page.state && before.state) {
        page.state->fAxisRanges = before.state->fAxisRanges;
        page.state->nLogAxes = before.state->nLogAxes;
    }
}

void CPageList::enterPage(int nIndex, CTremorDoc& document, PlotStateProvider* pPlotState) const
{
    const PageEntry& page = pages[static_cast<size_t>(nIndex)];
    if (page.state) {
        // Refresh requests raised while the page comes back (the reload of linked records)
        // are ignored; the caller refreshes once afterwards.
        document.setFrameBusy(true);
        page.state->restoreTo(document, pPlotState);
        document.setFrameBusy(false);
        dropRangesNotRestored(*page.state, document);
    }
    CAVDScaleService::instance() = page.view.scales;
    document.setZoomSnapshots(page.view.zoomHistory);
    if (page.view.fitSwitches && pPlotState != nullptr)
        setFitSwitches(*pPlotState, *page.view.fitSwitches);
    if (page.state && page.view.nQuantity && pPlotState != nullptr &&
        *page.view.nQuantity != pPlotState->plottedQuantity())
        enterInQuantity(*page.view.nQuantity, document, *pPlotState);
}

void CPageList::enterInQuantity(int nLeftIn, CTremorDoc& document, PlotStateProvider& plotState)
{
    const int nKind = document.displayMode() == CTremorDoc::kDisplaySpectra ? 0 : 1;
    PlotState state = plotState.plotState();
    const std::vector<float> ranges = document.axisRanges();
    AxisMinMaxPair left;
    left.axisX = AxisMinMax(ranges[0], ranges[1], state.nLogXSpectra != 0);
    left.axisY = AxisMinMax(ranges[2], ranges[3], state.nLogYSpectra != 0);
    CAVDScaleService& scales = CAVDScaleService::instance();
    scales.setRange(left, nLeftIn, nKind);
    const bool bSpectraHidden = nKind == 1;
    document.switchQuantityOfKindNotShown(nLeftIn, plotState.plottedQuantity(),
                                          (bSpectraHidden ? state.nLogXSpectra : state.nLogXAccel) != 0,
                                          (bSpectraHidden ? state.nLogYSpectra : state.nLogYAccel) != 0);
    const AxisMinMaxPair shown = scales.range(plotState.plottedQuantity(), nKind);
    if (!shown.isValid()) {
        document.setAxisRanges(CTremorDoc::kUnsetMinimum, CTremorDoc::kUnsetMaximum, CTremorDoc::kUnsetMinimum,
                               CTremorDoc::kUnsetMaximum);
        return;
    }
    document.setAxisRanges(shown.axisX.minimum, shown.axisX.maximum, shown.axisY.minimum, shown.axisY.maximum);
    state.nLogXSpectra = shown.axisX.isLog ? 1 : 0;
    state.nLogYSpectra = shown.axisY.isLog ? 1 : 0;
    plotState.setPlotState(state);
}

void CPageList::appendNewPage(CTremorDoc& document, PlotStateProvider* pPlotState)
{
    while (nActivePage < count() - 1)
        switchToPage(nActivePage + 1, document, pPlotState);
    newPageAtEnd(document, pPlotState);
}

void CPageList::addPage(const QString& strTitle, CTremorDoc& document, PlotStateProvider* pPlotState)
{
    storeCurrentPage(document, pPlotState);
    appendEmptyPage(strTitle, document, pPlotState);
    // The new page inherits the ranges, logarithmic switches, captions, settings and legend of
    // the page it was made from.
    storeCurrentPage(document, pPlotState);
    notifyPagesChanged();
}

void CPageList::saveCurrentPage(const CPageTitles& titles, CTremorDoc& document,
                                const PlotStateProvider* pPlotState)
{
    if (!storeCurrentPageIfNeverStored(document, pPlotState))
        pageState(nActivePage)->setPageTitles(titles);
    document.SetModifiedFlag();
}

void CPageList::newPageAtEnd(CTremorDoc& document, PlotStateProvider* pPlotState)
{
    storeCurrentPage(document, pPlotState);
    appendEmptyPage(newPageTitle(), document, pPlotState);
    notifyPagesChanged();
}

void CPageList::appendEmptyPage(const QString& strTitle, CTremorDoc& document, PlotStateProvider* pPlotState)
{
    pages.push_back(PageEntry{nextPageId(), strTitle, std::nullopt, {}});
    // The records stay with the page just stored.
    document.pFirstRecord = nullptr;
    document.setPageTitles(CPageTitles());
    document.SetModifiedFlag();
    nActivePage = count() - 1;
    CAVDScaleService::instance().reset();
    document.zoomHistory(CTremorDoc::kZoomReset);
    if (pPlotState != nullptr)
        setFitSwitches(*pPlotState, newPageFitSwitches(document));
}

std::optional<std::uint64_t> CPageList::removeCurrentPage(CTremorDoc& document, PlotStateProvider* pPlotState)
{
    if (count() < 2)
        return std::nullopt;
    storeCurrentPage(document, pPlotState);
    const auto itRemoved = pages.begin() + nActivePage;
    PageEntry removed = std::move(*itRemoved);
    pages.erase(itRemoved);
    if (nActivePage >= 1)
        --nActivePage;
    clampActivePage();
    // The removed page's records are still the document's chain until the next page comes in.
    document.pFirstRecord = nullptr;
    enterPage(nActivePage, document, pPlotState);
    if (removed.state)
        removed.state->clearRecords();
    notifyPagesChanged();
    return removed.nPageId;
}

bool CPageList::moveTab(int nFrom, int nTo, int nNewSelection, const CTremorDoc& document,
                        const PlotStateProvider* pPlotState)
{
    if (nFrom < 0 || nFrom >= count() || nTo < 0 || nTo > count() || nNewSelection < 0 || nNewSelection >= count())
        return false;
    storeCurrentPageIfNeverStored(document, pPlotState);
    PageEntry moved = std::move(pages[static_cast<size_t>(nFrom)]);
    pages.erase(pages.begin() + nFrom);
    const int nInsert = nTo > nFrom ? nTo - 1 : nTo;
    pages.insert(pages.begin() + nInsert, std::move(moved));
    nActivePage = nNewSelection;
    notifyPagesChanged();
    return true;
}

std::vector<int> CPageList::pageMenuTargets() const
{
    std::vector<int> targets;
    for (int i = 0; i < count() && static_cast<int>(targets.size()) < kPageMenuItems; ++i)
        if (i != nActivePage)
            targets.push_back(i);
    return targets;
}

int CPageList::pageOfMenuOffset(int nOffset) const
{
    if (nOffset < 0 || nOffset >= kPageMenuItems)
        return -1;
    const int nPage = nOffset < nActivePage ? nOffset : nOffset + 1;
    return nPage < count() ? nPage : -1;
}

void CPageList::resetPages()
{
    freeStoredRecordsExceptActive();
    pages.clear();
    nActivePage = 0;
    pages.push_back(PageEntry{nextPageId(), newPageTitle(), std::nullopt, {}});
    notifyPagesChanged();
}

void CPageList::clampActivePage()
{
    nActivePage = std::clamp(nActivePage, 0, std::max(0, count() - 1));
}

void CPageList::replacePages(std::vector<NewPage> newPages, int nActive, const CTremorDoc& document,
                             const QString& strActiveTitle)
{
    freeStoredRecordsExceptActive();
    pages.clear();
    nActivePage = 0;
    if (newPages.empty()) {
        pages.push_back(PageEntry{nextPageId(), newPageTitle(), std::nullopt, {}});
        notifyPagesChanged();
        return;
    }
    insertPages(0, std::move(newPages), nActive, document, strActiveTitle);
}

void CPageList::mergePages(std::vector<NewPage> newPages, int nActive, const CTremorDoc& document,
                           const QString& strActiveTitle)
{
    if (newPages.empty())
        return;
    clampActivePage();
    insertPages(nActivePage, std::move(newPages), nActive, document, strActiveTitle);
}

void CPageList::insertPages(int nBase, std::vector<NewPage> newPages, int nActive, const CTremorDoc& document,
                            const QString& strActiveTitle)
{
    // The first page takes the place of the page at nBase (the current one, whose records are
    // the document's), keeping its id; the others follow it.
    std::uint64_t nFirstId = nextPageId();
    bool bReplacesBase = false;
    if (nBase < count()) {
        nFirstId = pages[static_cast<size_t>(nBase)].nPageId;
        bReplacesBase = true;
    }
    const int nRead = static_cast<int>(newPages.size());
    nActive = std::max(nActive, 0);
    // The file keeps one set of fit switches and remembered scales, those of the page that was
    // current when it was written, which is the page at nActive again. A zoom stays on the
    // page it was made on: the other pages take the switches their own axis settings give, as
    // a new page does, and no scales and no zoom history, since a view remembered on one page
    // is no view of another.
    PageViewMemory currentView;
    currentView.fitSwitches = fitSwitchesOf(document.pPlotState);
    currentView.scales = CAVDScaleService::instance();
    currentView.zoomHistory = document.zoomSnapshots();
    std::vector<PageEntry> entries;
    // One allocation: a page state is copied, not moved, each time the vector grows.
    entries.reserve(newPages.size() + 1);
    for (int i = 0; i < nRead; ++i) {
        NewPage& page = newPages[static_cast<size_t>(i)];
        PageEntry entry{i == 0 ? nFirstId : nextPageId(), page.strTitle, std::nullopt, {}};
        entry.view.fitSwitches = readPageFitSwitches(page.state, document);
        if (i == nActive) {
            // The document's own section holds this page; the copy read with the pages goes.
            page.state.clearRecords();
            entry.state.emplace(document, nullptr, 0);
            entry.view = currentView;
        } else {
            entry.state = page.state;
            page.state.pFirstRecord = nullptr;
        }
        entries.push_back(std::move(entry));
    }
    if (nActive >= nRead) {
        const int nPagesThen = count() - (bReplacesBase ? 1 : 0) + static_cast<int>(entries.size());
        const QString strTitle = strActiveTitle.isEmpty() ? numberedPageTitle(nPagesThen + 1) : strActiveTitle;
        PageEntry entry{nextPageId(), strTitle, std::nullopt, currentView};
        entry.state.emplace(document, nullptr, 0);
        entries.push_back(std::move(entry));
        nActive = static_cast<int>(entries.size()) - 1;
    }
    const auto itBase = pages.begin() + nBase;
    const auto itAfter = bReplacesBase ? pages.erase(itBase) : itBase;
    pages.insert(itAfter, std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    nActivePage = nBase + nActive;
    notifyPagesChanged();
}
