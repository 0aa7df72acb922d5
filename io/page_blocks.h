#pragma once
// The containers of every page in the project files, written only for projects of more
// than one page: in the binary file the block "PAGES_BLOCK" after the int32 0x80000000 that
// ends the document's records, in the XML file the element "pages" under the root.
//
// Binary block: int32 11, the 11 bytes "PAGES_BLOCK", int32 count, int32 active index, then
// each page as int32 n, n bytes of its title in Windows-1251 and the page layout of
// io/page_state_format.h; the int32 0x80000000 between two pages also ends the records of
// the page before it. XML: "pages" with the attributes "count" and "active_page" and one
// "page" child with the attribute "title" per page.
//
// Reading never touches the page list: the pages land in a CReadPages, which holds their
// records until the caller commits them (open: replacing the pages; add project: after the
// current ones). A reader that fails part-way keeps in it the pages read so far.
#include "core/page_list.h"
#include "io/record_block.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <vector>

class CBinaryReader;
class CBinaryWriter;
class CLinkedPointBudget;
class CTremorDoc;
class PlotStateProvider;

// The marker of the binary block, without terminator.
inline constexpr char kPagesBlockMarker[] = "PAGES_BLOCK";
// The int32 0x80000000 that ends a page's records before the next page (and the document's
// records before the block) is kPagesMarker of io/record_block.h.

class CReadPages {
public:
    CReadPages() = default;
    // Frees the records of every page not committed.
    ~CReadPages();
    CReadPages(CReadPages&& other) noexcept;
    CReadPages& operator=(CReadPages&& other) noexcept;
    CReadPages(const CReadPages&) = delete;
    CReadPages& operator=(const CReadPages&) = delete;

    // Frees the records of every page and empties the list.
    void clear();
    bool isEmpty() const { return pages.empty(); }

    // Hands the pages to the list as the pages of a project just opened (replacing every
    // page; the page the file's own section belongs to takes the document's state) and leaves
    // this empty. The stored active page is current.
    void commitOpen(CPageList& pageList, CTremorDoc& document);
    // Hands the pages to the list as the pages of an added project: the first takes the place
    // of the current page, which the caller made with CPageList::appendNewPage and filled
    // from the added project's own section, and the rest follow; the file's active page is
    // current. Leaves this empty.
    void commitMerge(CPageList& pageList, CTremorDoc& document);

    // Finds the page the file's own section (pSection) belongs to, once the pages are read.
    // The program's writers write the current page's records twice, in the section and in the
    // entry of the stored active page, so the section is that page's when the entry holds the
    // same records, value for value. When another page's entry does instead (an active index
    // edited by hand, or written by another program), the section is that page's (nSectionPage):
    // committed so, every page keeps the records stored for it, the stored active page is
    // current, nothing the section held is lost, and a line in the Messages pane says so; this
    // needs the section, that page and the active page read without a record left out or
    // changed. Otherwise, when bActiveOfSameShape (the format's own comparison of the section
    // with the active entry, which passes over records left out of either copy), the section
    // stands for the active page as before. False otherwise: the file is damaged (a file cut at
    // a record's end inside its last, active page, a damaged entry of its active page), and the
    // caller reports it.
    bool placeSection(const CRecord* pSection, bool bSectionReadAsStored, bool bActiveOfSameShape);

    std::vector<NewPage> pages;
    // The stored active index, brought below the stored count.
    int nActivePage = 0;
    // The title read for the active page, kept when that page itself could not be read.
    QString strActiveTitle;
    // For the user when reading failed: the text of the failure ("Error loading file.\nMost
    // likely the file structure was broken." for a damaged page), empty for a block refused
    // before any page.
    QString strError;
    // Records of the pages other than the active one that could not be read and were left out.
    int nSkippedRecords = 0;
    // XML: a page's settings held a value not of the writer's form (read as before).
    bool bSettingsDamaged = false;
    // Records of the pages other than the active one that held what the format does not have
    // (XML; read as the format reads them) or values outside the range the program uses (both
    // formats; brought into range).
    int nRecordsWithUnexpectedParts = 0;
    // Binary: what was left out or changed in the records of a page other than the active one,
    // for the caller to tell once the page has its place in the project (an added project's
    // pages follow the pages open before): the index of the page in the file (and in pages)
    // and its notes. The XML reader writes its lines as it reads.
    struct PageRecordNotes {
        int nPage = 0;
        RecordListNotes notes;
    };
    std::vector<PageRecordNotes> recordNotes;
    // Binary: what was left out of the active page's entry, which repeats the file's own
    // section, so that the two can be compared record by record.
    RecordListNotes activeNotes;
    // Per page in the order of pages: the records the reading left out of it or changed (both
    // formats; 0 for a page read as it was stored).
    std::vector<int> pageNoteCounts;
    // The page the file's own section belongs to when that is not the stored active page
    // (placeSection); -1 while the section is the active page's, as the program's writers
    // write it.
    int nSectionPage = -1;

private:
    // After the pages were committed from nBase on with the section's page current: the stored
    // active page becomes current, and the Messages pane says why.
    void showStoredActivePage(CPageList& pageList, CTremorDoc& document, int nBase, int nActive, int nSection) const;
};

// Stores the current page (replacing its entry), clamps the active index and writes the
// block from its length word on: the caller has written the int32 0x80000000 before it.
// Titles are cut to CPageList::kMaxTitleLength. False when a page's records cannot be
// written.
[[nodiscard]] bool writePagesBlock(CBinaryWriter& writer, CPageList& pageList, const CTremorDoc& document,
                                   const PlotStateProvider* pPlotState);

// Reads the block, starting at its length word, into pages (which must be empty). Refused
// (false, nothing read) for a wrong marker, a count of one or less or a negative active
// index. A negative title length or a page damaged in place makes it false with the pages
// read before it kept. Bytes that end before the last page was read whole make it false too,
// with the pages before kept and, of the page they end in, its title, the settings and the
// records read whole before the end (nothing of a page whose title they cut). A record
// holding a value that is no finite number is left out of its page, which is read on; the
// records left out or changed are counted and noted in pages.recordNotes.
[[nodiscard]] bool readPagesBlock(CBinaryReader& reader, int nHeaderWord, int nVersion, CReadPages& pages,
                                  CLinkedPointBudget& budget);

// Stores the current page and appends "pages" to root with every page. False when a page's
// records cannot be written.
[[nodiscard]] bool writePagesXml(pugi::xml_node& root, CPageList& pageList, const CTremorDoc& document,
                                 const PlotStateProvider* pPlotState);

// Appends the "pages" element of a project of one page: count 0, active_page 0, no child.
void writeSinglePagePagesXml(pugi::xml_node& root);

// Reads a "pages" element (an empty node when the file has none) into pages (which must be
// empty), counting the records it had to leave out. False, before any page is read, for a
// damaged element: a "count" or "active_page" that is no number, an attribute of another name,
// a count other than the number of "page" children, an active page that is none of them, or a
// file's own section whose records (kinds, curve names and stated point counts) are those of no
// page; false, with the pages read before it kept, for a "page" with an attribute other than
// "title". bSectionOnActive tells whether the section's records are those of the active page by
// those signatures (false: they are another page's); the caller then finds the page the section
// belongs to (CReadPages::placeSection).
[[nodiscard]] bool readPagesXml(const pugi::xml_node& pagesNode, CReadPages& pages, CLinkedPointBudget& budget,
                                bool& bSectionOnActive);
