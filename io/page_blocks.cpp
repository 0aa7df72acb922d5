#include "io/page_blocks.h"

#include "core/string_resources.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/page_state_format.h"
#include "io/project_io_strings.h"
#include "io/record_block.h"
#include "io/xml_value_text.h"

#include <utility>

namespace {

constexpr qint32 kMarkerLength = sizeof kPagesBlockMarker - 1;
// Titles are written at most 255 characters long; anything far beyond is damage.
constexpr qint32 kMaxTitleBytes = 1 << 16;

} // namespace

CReadPages::~CReadPages()
{
    clear();
}

CReadPages::CReadPages(CReadPages&& other) noexcept
    : pages(std::exchange(other.pages, {})), nActivePage(other.nActivePage),
      strActiveTitle(std::move(other.strActiveTitle)), strError(std::move(other.strError)),
      nSkippedRecords(other.nSkippedRecords)
{
}

CReadPages& CReadPages::operator=(CReadPages&& other) noexcept
{
    if (this != &other) {
        clear();
        pages = std::exchange(other.pages, {});
        nActivePage = other.nActivePage;
        strActiveTitle = std::move(other.strActiveTitle);
        strError = std::move(other.strError);
        nSkippedRecords = other.nSkippedRecords;
    }
    return *this;
}

void CReadPages::clear()
{
    for (NewPage& page : pages)
        page.state.clearRecords();
    pages.clear();
}

void CReadPages::commitOpen(CPageList& pageList, const CTremorDoc& document)
{
    pageList.replacePages(std::exchange(pages, {}), nActivePage, document, strActiveTitle);
}

void CReadPages::commitMerge(CPageList& pageList, const CTremorDoc& document)
{
    pageList.mergePages(std::exchange(pages, {}), nActivePage, document, strActiveTitle);
}

bool writePagesBlock(CBinaryWriter& writer, CPageList& pageList, const CTremorDoc& document,
                     const PlotStateProvider* pPlotState)
{
    pageList.storeCurrentPage(document, pPlotState);
    pageList.clampActivePage();
    writer.writeInt32(kMarkerLength);
    writer.writeBytes(QByteArrayView(kPagesBlockMarker, kMarkerLength));
    const int nCount = pageList.count();
    writer.writeInt32(nCount);
    writer.writeInt32(pageList.activePage());
    for (int i = 0; i < nCount; ++i) {
        writer.writeAnsiString(pageList.pageTitle(i));
        const CPageState* pState = pageList.pageState(i);
        // Storing the current page leaves every page with a state.
        if (pState == nullptr || !writePageState(writer, *pState))
            return false;
        if (i + 1 < nCount)
            writer.writeInt32(kPagesMarker);
    }
    return true;
}

bool readPagesBlock(CBinaryReader& reader, int nHeaderWord, int nVersion, CReadPages& pages,
                    CLinkedPointBudget& budget)
{
    qint32 nLength = 0;
    QByteArrayView marker;
    if (!reader.readInt32(nLength) || nLength != kMarkerLength || !reader.readBytes(kMarkerLength, marker) ||
        marker != QByteArrayView(kPagesBlockMarker, kMarkerLength))
        return false;
    qint32 nCount = 0;
    qint32 nActive = 0;
    if (!reader.readInt32(nCount) || !reader.readInt32(nActive))
        return false;
    if (nActive >= nCount && nCount >= 1)
        nActive = nCount - 1;
    if (nCount <= 1 || nActive < 0)
        return false;
    pages.nActivePage = nActive;

    // Every page the count announces must be there, and nothing may follow the last one: a
    // file that ends early, or a count or length that runs past the end, is damage.
    for (qint32 i = 0; i < nCount; ++i) {
        QString strTitle;
        const bool bTitleRead = reader.readAnsiString(strTitle, kMaxTitleBytes);
        if (bTitleRead && i == nActive)
            pages.strActiveTitle = strTitle;
        CPageState state;
        const bool bLast = i + 1 == nCount;
        if (!bTitleRead || !readPageState(reader, nHeaderWord, nVersion, state, budget) || bLast != reader.atEnd()) {
            state.clearRecords();
            pages.strError = loadString(kStrFileStructureBroken);
            return false;
        }
        pages.pages.push_back(NewPage{strTitle, state});
    }
    return true;
}

bool writePagesXml(pugi::xml_node& root, CPageList& pageList, const CTremorDoc& document,
                   const PlotStateProvider* pPlotState)
{
    pageList.storeCurrentPage(document, pPlotState);
    pageList.clampActivePage();
    pugi::xml_node pagesNode = root.append_child("pages");
    xmltext::setIntAttribute(pagesNode, "count", pageList.count());
    xmltext::setIntAttribute(pagesNode, "active_page", pageList.activePage());
    for (int i = 0; i < pageList.count(); ++i) {
        pugi::xml_node pageNode = pagesNode.append_child("page");
        xmltext::setAttribute(pageNode, "title", pageList.pageTitle(i));
        const CPageState* pState = pageList.pageState(i);
        if (pState == nullptr || !writePageStateXml(pageNode, *pState))
            return false;
    }
    return true;
}

void writeSinglePagePagesXml(pugi::xml_node& root)
{
    pugi::xml_node pagesNode = root.append_child("pages");
    xmltext::setIntAttribute(pagesNode, "count", 0);
    xmltext::setIntAttribute(pagesNode, "active_page", 0);
}

bool readPagesXml(const pugi::xml_node& pagesNode, CReadPages& pages, CLinkedPointBudget& budget)
{
    if (pagesNode.attribute("count").as_int(0) < 0)
        return false;
    pages.nActivePage = pagesNode.attribute("active_page").as_int(0);
    int i = 0;
    for (const pugi::xml_node pageNode : pagesNode.children("page")) {
        const QString strTitle = QString::fromUtf8(pageNode.attribute("title").value());
        if (i == pages.nActivePage)
            pages.strActiveTitle = strTitle;
        CPageState state;
        const int nSkipped = readPageStateXml(pageNode, state, budget, strTitle);
        // The records of the active page come from the file's own section.
        if (i != pages.nActivePage)
            pages.nSkippedRecords += nSkipped;
        pages.pages.push_back(NewPage{strTitle, state});
        ++i;
    }
    return true;
}
