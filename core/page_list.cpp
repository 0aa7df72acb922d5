#include "core/page_list.h"

#include "core/index_error.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr unsigned kStrNewPageTitle = 61303; // "Page %d"

} // namespace

CPageList::CPageList()
{
    pages.push_back(PageEntry{nextPageId(), newPageTitle(), std::nullopt});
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
    pages[static_cast<size_t>(nActivePage)].state.emplace(document, pPlotState);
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
    if (const CPageState* pState = pageState(nIndex)) {
        // Refresh requests raised while the page comes back (the reload of linked records)
        // are ignored; the caller refreshes once afterwards.
        document.setFrameBusy(true);
        pState->restoreTo(document, pPlotState);
        document.setFrameBusy(false);
    }
    notify();
    return true;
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
    appendEmptyPage(strTitle, document);
    // The new page inherits the ranges, switches, captions, settings and legend of the page
    // it was made from.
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
    appendEmptyPage(newPageTitle(), document);
    notifyPagesChanged();
}

void CPageList::appendEmptyPage(const QString& strTitle, CTremorDoc& document)
{
    pages.push_back(PageEntry{nextPageId(), strTitle, std::nullopt});
    // The records stay with the page just stored.
    document.pFirstRecord = nullptr;
    document.setPageTitles(CPageTitles());
    document.SetModifiedFlag();
    nActivePage = count() - 1;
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
    if (const CPageState* pState = pageState(nActivePage)) {
        document.setFrameBusy(true);
        pState->restoreTo(document, pPlotState);
        document.setFrameBusy(false);
    }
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
    pages.push_back(PageEntry{nextPageId(), newPageTitle(), std::nullopt});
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
        pages.push_back(PageEntry{nextPageId(), newPageTitle(), std::nullopt});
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
    std::vector<PageEntry> entries;
    // One allocation: a page state is copied, not moved, each time the vector grows.
    entries.reserve(newPages.size() + 1);
    for (int i = 0; i < nRead; ++i) {
        NewPage& page = newPages[static_cast<size_t>(i)];
        PageEntry entry{i == 0 ? nFirstId : nextPageId(), page.strTitle, std::nullopt};
        if (i == nActive) {
            // The document's own section holds this page; the copy read with the pages goes.
            page.state.clearRecords();
            entry.state.emplace(document, nullptr, 0);
        } else {
            entry.state = page.state;
            page.state.pFirstRecord = nullptr;
        }
        entries.push_back(std::move(entry));
    }
    if (nActive >= nRead) {
        const int nPagesThen = count() - (bReplacesBase ? 1 : 0) + static_cast<int>(entries.size());
        const QString strTitle = strActiveTitle.isEmpty() ? numberedPageTitle(nPagesThen + 1) : strActiveTitle;
        PageEntry entry{nextPageId(), strTitle, std::nullopt};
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
