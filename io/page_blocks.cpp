#include "io/page_blocks.h"

#include "core/console_output.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/page_state_format.h"
#include "io/project_io_strings.h"
#include "io/record_block.h"
#include "io/xml_value_text.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

constexpr qint32 kMarkerLength = sizeof kPagesBlockMarker - 1;
// Titles are written at most 255 characters long; anything far beyond is damage.
constexpr qint32 kMaxTitleBytes = 1 << 16;
// "WARNING: The file's own section holds the records of the page "%2", not those of its current
// page "%1". Every page was opened with the records stored for it."
constexpr unsigned kStrSectionOfAnotherPage = 22800;

// What tells the records of a section apart without their point texts (which a page indents
// deeper): per "set" of one kind (the others are left out wherever they stand), its kind and
// each curve's name and stated point count.
std::vector<std::string> xmlRecordSignatures(const pugi::xml_node& section)
{
    std::vector<std::string> signatures;
    for (const pugi::xml_node& set : section.children("set")) {
        if (!set.child("spectrums") == !set.child("accels"))
            continue;
        std::string strSignature;
        for (const pugi::xml_node& kind : set.children()) {
            strSignature += kind.name();
            for (const pugi::xml_node& curve : kind.children()) {
                strSignature += '|';
                strSignature += curve.attribute("name").value();
                strSignature += '/';
                strSignature += curve.attribute("num_points").value();
            }
        }
        signatures.push_back(std::move(strSignature));
    }
    return signatures;
}

} // namespace

CReadPages::~CReadPages()
{
    clear();
}

CReadPages::CReadPages(CReadPages&& other) noexcept
    : pages(std::exchange(other.pages, {})), nActivePage(other.nActivePage),
      strActiveTitle(std::move(other.strActiveTitle)), strError(std::move(other.strError)),
      nSkippedRecords(other.nSkippedRecords), bSettingsDamaged(other.bSettingsDamaged),
      nRecordsWithUnexpectedParts(other.nRecordsWithUnexpectedParts), recordNotes(std::move(other.recordNotes)),
      activeNotes(std::move(other.activeNotes)), pageNoteCounts(std::move(other.pageNoteCounts)),
      nSectionPage(std::exchange(other.nSectionPage, -1))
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
        bSettingsDamaged = other.bSettingsDamaged;
        nRecordsWithUnexpectedParts = other.nRecordsWithUnexpectedParts;
        recordNotes = std::move(other.recordNotes);
        activeNotes = std::move(other.activeNotes);
        pageNoteCounts = std::move(other.pageNoteCounts);
        nSectionPage = std::exchange(other.nSectionPage, -1);
    }
    return *this;
}

void CReadPages::clear()
{
    for (NewPage& page : pages)
        page.state.clearRecords();
    pages.clear();
    pageNoteCounts.clear();
    nSectionPage = -1;
}

bool CReadPages::placeSection(const CRecord* pSection, bool bSectionReadAsStored, bool bActiveOfSameShape)
{
    nSectionPage = -1;
    const auto nPages = static_cast<int>(pages.size());
    if (nActivePage < 0 || nActivePage >= nPages)
        return false;
    if (sameRecordChains(pSection, pages[static_cast<std::size_t>(nActivePage)].state.firstRecord()))
        return true;
    const auto readAsStored = [this](int nPage) {
        return static_cast<std::size_t>(nPage) < pageNoteCounts.size() &&
               pageNoteCounts[static_cast<std::size_t>(nPage)] == 0;
    };
    if (bSectionReadAsStored && readAsStored(nActivePage))
        for (int i = 0; i < nPages; ++i)
            if (i != nActivePage && readAsStored(i) &&
                sameRecordChains(pSection, pages[static_cast<std::size_t>(i)].state.firstRecord())) {
                nSectionPage = i;
                return true;
            }
    return bActiveOfSameShape;
}

void CReadPages::showStoredActivePage(CPageList& pageList, CTremorDoc& document, int nBase, int nActive,
                                      int nSection) const
{
    (void)pageList.switchToPage(nBase + nActive, document, document.pPlotState);
    consoleWrite(loadString(kStrSectionOfAnotherPage)
                     .arg(pageList.pageTitle(nBase + nActive), pageList.pageTitle(nBase + nSection)));
}

void CReadPages::commitOpen(CPageList& pageList, CTremorDoc& document)
{
    // The section is the live state of the page it was written from; that page takes it, as
    // the active page takes it in a file of the program's own writers.
    const int nSection = nSectionPage;
    const int nActive = nActivePage;
    pageList.replacePages(std::exchange(pages, {}), nSection >= 0 ? nSection : nActive, document, strActiveTitle);
    if (nSection >= 0)
        showStoredActivePage(pageList, document, 0, nActive, nSection);
    clear();
}

void CReadPages::commitMerge(CPageList& pageList, CTremorDoc& document)
{
    const int nSection = nSectionPage;
    const int nActive = nActivePage;
    pageList.clampActivePage();
    // The file's first page takes the place of the current page (the one the add made).
    const int nBase = pageList.activePage();
    pageList.mergePages(std::exchange(pages, {}), nSection >= 0 ? nSection : nActive, document, strActiveTitle);
    if (nSection >= 0)
        showStoredActivePage(pageList, document, nBase, nActive, nSection);
    clear();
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
        if (!reader.readAnsiString(strTitle, kMaxTitleBytes)) {
            pages.strError = loadString(kStrFileStructureBroken);
            return false;
        }
        if (i == nActive)
            pages.strActiveTitle = strTitle;
        CPageState state;
        const bool bLast = i + 1 == nCount;
        RecordListNotes notes;
        const bool bPageRead = readPageState(reader, nHeaderWord, nVersion, state, budget, &notes);
        // A page whose bytes end early, inside it or right after it, keeps its title, the
        // settings and the records read whole before the end, as the file's own section keeps
        // its records: in a file cut short they are what the writer wrote. A page damaged in
        // place (a count, length or kind no writer writes, or bytes after the last page) is
        // left out: the reader cannot tell where the damage began.
        const bool bCutShort = bPageRead ? !bLast && reader.atEnd() : reader.error() == BinaryReadError::Truncated;
        const bool bWhole = bPageRead && bLast == reader.atEnd();
        if (!bWhole && !bCutShort) {
            state.clearRecords();
            pages.strError = loadString(kStrFileStructureBroken);
            return false;
        }
        pages.pageNoteCounts.push_back(notes.leftOutCount() + notes.adjustedCount());
        // The records of the active page come from the file's own section, which has its own
        // lines.
        if (i == nActive) {
            pages.activeNotes = std::move(notes);
        } else {
            pages.nSkippedRecords += notes.leftOutCount();
            pages.nRecordsWithUnexpectedParts += notes.adjustedCount();
            if (!notes.entries.empty())
                pages.recordNotes.push_back({i, std::move(notes)});
        }
        pages.pages.push_back(NewPage{strTitle, state});
        if (!bWhole) {
            pages.strError = loadString(kStrFileStructureBroken);
            return false;
        }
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

bool readPagesXml(const pugi::xml_node& pagesNode, CReadPages& pages, CLinkedPointBudget& budget,
                  bool& bSectionOnActive)
{
    bSectionOnActive = true;
    xmltext::CheckedValues values;
    values.expectAttributes(pagesNode, {"count", "active_page"});
    const int nCount = values.intAttribute(pagesNode, "count");
    const int nActive = values.intAttribute(pagesNode, "active_page");
    const auto pageNodes = pagesNode.children("page");
    const auto nPages = static_cast<int>(std::distance(pageNodes.begin(), pageNodes.end()));
    // The writer states the count of the pages it writes, and the active page, whose records
    // stand once more in the file's own section, is one of them: a file that says otherwise
    // is damaged, and its own section would land on another page.
    if (values.damaged() || nCount < 0 || nCount != nPages || (nPages > 0 && (nActive < 0 || nActive >= nPages)))
        return false;
    if (nPages > 0) {
        // A section that is another page's is no damage by itself (an active index edited by
        // hand): the caller then finds the page whose records it holds.
        const std::vector<std::string> section = xmlRecordSignatures(pagesNode.parent());
        if (section != xmlRecordSignatures(*std::next(pageNodes.begin(), nActive))) {
            const bool bAnotherPages = std::any_of(pageNodes.begin(), pageNodes.end(), [&](const pugi::xml_node& page) {
                return xmlRecordSignatures(page) == section;
            });
            if (!bAnotherPages)
                return false;
            bSectionOnActive = false;
        }
    }
    pages.nActivePage = nActive;
    int i = 0;
    for (const pugi::xml_node pageNode : pageNodes) {
        values.expectAttributes(pageNode, {"title"});
        if (values.damaged())
            return false;
        const QString strTitle = QString::fromUtf8(pageNode.attribute("title").value());
        if (i == pages.nActivePage)
            pages.strActiveTitle = strTitle;
        CPageState state;
        bool bDamaged = false;
        int nWithUnexpectedParts = 0;
        const int nSkipped = readPageStateXml(pageNode, state, budget, strTitle, &bDamaged, &nWithUnexpectedParts);
        pages.bSettingsDamaged = pages.bSettingsDamaged || bDamaged;
        pages.pageNoteCounts.push_back(nSkipped + nWithUnexpectedParts);
        // The records of the active page come from the file's own section.
        if (i != pages.nActivePage) {
            pages.nSkippedRecords += nSkipped;
            pages.nRecordsWithUnexpectedParts += nWithUnexpectedParts;
        }
        pages.pages.push_back(NewPage{strTitle, state});
        ++i;
    }
    return true;
}
