/*
 * Builds multi-page projects in memory, writes their page list as a binary block or as XML, reads
 * it back into a CReadPages and commits that into another project. The Project helper ties a
 * CTremorDoc to a CPageList: page i holds one record named P<i>, and the shown page's records live
 * in the document itself. Reading and committing are separate steps. A reader fills CReadPages,
 * with a CLinkedPointBudget passed in, and only commitOpen or commitMerge then changes a page
 * list. Before committing, the receiving project takes the saved document's own section, which
 * becomes the active page's records. Damaged, cut or inconsistent input must either keep the pages
 * read before the damage or fall back to a single page.
 */
#include "io/page_blocks.h"
#include "io/record_element.h"
#include "io/linked_point_budget.h"

#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/project_io_strings.h"
#include "io/record_block.h"
#include "support/console_capture.h"
#include "support/test_records.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;

// The first curve's name is the tag that namesOf reads back to tell records apart.
CRecord* namedRecord(const QString& strName)
{
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    pRecord->curveNames[0] = strName;
    return pRecord;
}

// Follows pNext from the given record and collects each first curve name in chain order; a null
// start gives an empty list.
std::vector<std::string> namesOf(const CRecord* pFirst)
{
    std::vector<std::string> names;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        names.push_back(p->curveNames[0].toStdString());
    return names;
}

// Titles in page index order, for whole-list comparison.
std::vector<std::string> titlesOf(const CPageList& pages)
{
    std::vector<std::string> titles;
    for (int i = 0; i < pages.count(); ++i)
        titles.push_back(pages.pageTitle(i).toStdString());
    return titles;
}

// A project of n pages titled by titles, page i holding one record "P<i>", page nCurrent on
// show.
struct Project {
    // The document points at pages, so page operations and the shown records stay tied together.
    CTremorDoc document;
    CPlotStateHolder plot;
    CPageList pages;

    // appendNewPage runs before the next record enters the document, so each page keeps the record
    // made for it and the last page's record stays in the document.
    Project(const std::vector<QString>& titles, int nCurrent)
    {
        document.pPageList = &pages;
        document.pFirstRecord = namedRecord(QStringLiteral("P0"));
        for (size_t i = 1; i < titles.size(); ++i) {
            pages.appendNewPage(document, &plot);
            document.pFirstRecord = namedRecord(QStringLiteral("P%1").arg(i));
        }
        // Titles are set only after every page exists, since setPageTitle takes an index.
        for (size_t i = 0; i < titles.size(); ++i)
            pages.setPageTitle(static_cast<int>(i), titles[i]);
        // Switching happens only when another page is wanted; afterwards the document holds the
        // chosen page's records.
        if (nCurrent != pages.activePage()) {
            EXPECT_TRUE(pages.switchToPage(nCurrent, document, &plot));
        }
    }

    // The file's own section as the project reader leaves it: the current page's records
    // read again into a document of their own.
    void takeOwnSection(const CTremorDoc& source)
    {
        // The project's own records are freed before the copies replace them.
        deleteRecordChain(document.pFirstRecord);
        document.pFirstRecord = nullptr;
        // Copies are prepended, so a longer chain would come out reversed; each page here holds
        // one record, so order does not matter.
        for (const CRecord* p = source.pFirstRecord; p != nullptr; p = p->pNext) {
            CRecord* pCopy = namedRecord(p->curveNames[0]);
            pCopy->pNext = document.pFirstRecord;
            document.pFirstRecord = pCopy;
        }
    }
};

// EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns a
// value.
QByteArray pagesBlockOf(Project& project)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    EXPECT_TRUE(writePagesBlock(writer, project.pages, project.document, &project.plot));
    return bytes;
}

TEST(PageBlocks, TwoPageBinaryProjectReopensWithTheCurrentPageOnce)
{
    CLinkedPointBudget budget;
    Project saved({QStringLiteral("Первая"), QStringLiteral("Second")}, 1);
    const QByteArray bytes = pagesBlockOf(saved);

    // The receiving project starts with one page, "Old", which the commit replaces.
    Project opened({QStringLiteral("Old")}, 0);
    opened.takeOwnSection(saved.document);
    CBinaryReader reader(bytes);
    CReadPages pages;
    ASSERT_TRUE(readPagesBlock(reader, 0, kProjectFileVersion, pages, budget));
    // The block must be consumed exactly, leaving no bytes behind.
    EXPECT_TRUE(reader.atEnd());
    // commitOpen moves the read pages out, which is why pages is empty afterwards.
    pages.commitOpen(opened.pages, opened.document);

    EXPECT_EQ(titlesOf(opened.pages), (std::vector<std::string>{"Первая", "Second"}));
    EXPECT_EQ(opened.pages.activePage(), 1);
    EXPECT_EQ(namesOf(opened.pages.pageState(0)->firstRecord()), (std::vector<std::string>{"P0"}));
    // The active page's records are the document's own, P1 from the own section, rather than a
    // second copy from the block.
    EXPECT_EQ(opened.pages.pageState(1)->firstRecord(), opened.document.pFirstRecord);
    EXPECT_EQ(namesOf(opened.document.pFirstRecord), (std::vector<std::string>{"P1"}));
    EXPECT_TRUE(pages.isEmpty());
}

TEST(PageBlocks, BinaryBlockStartsWithItsMarkerAndClampsTheActiveIndex)
{
    CLinkedPointBudget budget;
    Project saved({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2);
    const QByteArray bytes = pagesBlockOf(saved);
    CBinaryReader reader(bytes);
    qint32 nLength = 0;
    QByteArrayView marker;
    qint32 nCount = 0;
    qint32 nActive = 0;
    // Header layout: 4-byte length, 11-byte marker, 4-byte count and 4-byte active index, 23 bytes
    // in all.
    ASSERT_TRUE(reader.readInt32(nLength) && reader.readBytes(11, marker) && reader.readInt32(nCount) &&
                reader.readInt32(nActive));
    EXPECT_EQ(nLength, 11);
    EXPECT_EQ(marker, QByteArrayView("PAGES_BLOCK"));
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(nActive, 2);

    // A stored active index of 5 with three pages opens on the last page.
    QByteArray patched = bytes;
    // Offset 19 follows 4 length, 11 marker and 4 count bytes, so it is the first byte of the
    // active index.
    patched[19] = 5;
    CBinaryReader again(patched);
    CReadPages pages;
    ASSERT_TRUE(readPagesBlock(again, 0, kProjectFileVersion, pages, budget));
    // An index beyond the pages is clamped to the last one, 2, rather than refused.
    EXPECT_EQ(pages.nActivePage, 2);
}

TEST(PageBlocks, BinaryBlockRefusedBeforeAnyPage)
{
    CLinkedPointBudget budget;
    struct Case {
        const char* szName;
        qsizetype nOffset;
        char cValue;
    };
    // Offset 15 is the first byte of the count, and offset 22 is the last byte of the active
    // index, where 0x80 sets the sign.
    const Case cases[] = {
        {"wrong length", 0, 10},
        {"wrong marker", 4, 'X'},
        {"one page", 15, 1},
        {"negative active index", 22, static_cast<char>(0x80)},
    };
    Project saved({QStringLiteral("A"), QStringLiteral("B")}, 0);
    const QByteArray bytes = pagesBlockOf(saved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        QByteArray damaged = bytes;
        damaged[c.nOffset] = c.cValue;
        CBinaryReader reader(damaged);
        CReadPages pages;
        EXPECT_FALSE(readPagesBlock(reader, 0, kProjectFileVersion, pages, budget));
        // Refused before any page, so nothing is kept and no error text is set for the caller to
        // show.
        EXPECT_TRUE(pages.isEmpty());
        EXPECT_TRUE(pages.strError.isEmpty());

        // Opening goes on with the document's own page alone.
        Project opened({QStringLiteral("Old1"), QStringLiteral("Old2")}, 1);
        // Committing an empty read discards the old pages, leaving a single "Page 1" that has
        // never been stored.
        pages.commitOpen(opened.pages, opened.document);
        EXPECT_EQ(titlesOf(opened.pages), (std::vector<std::string>{"Page 1"}));
        EXPECT_FALSE(opened.pages.isCurrentPageStored());
    }
}

TEST(PageBlocks, BinaryBlockCutShortKeepsThePagesBefore)
{
    CLinkedPointBudget budget;
    Project saved({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 0);
    const QByteArray bytes = pagesBlockOf(saved);
    testsupport::ConsoleCapture console;
    // Starting at 23, the header's size, every cut leaves the header whole and ends somewhere
    // inside the page data.
    for (qsizetype nSize = 23; nSize < bytes.size(); ++nSize) {
        SCOPED_TRACE(nSize);
        const QByteArray cut = bytes.first(nSize);
        CBinaryReader reader(cut);
        CReadPages pages;
        const bool bRead = readPagesBlock(reader, 0, kProjectFileVersion, pages, budget);
        const size_t nRead = pages.pages.size();
        EXPECT_LE(nRead, 3u);
        if (!bRead) {
            // Any cut that makes the read fail reports the broken-structure string.
            EXPECT_EQ(pages.strError, loadString(kStrFileStructureBroken));
        }

        Project opened({QStringLiteral("Old")}, 0);
        opened.takeOwnSection(saved.document);
        pages.commitOpen(opened.pages, opened.document);
        // The saved active page was 0, so page 0 takes the own section however much of the block
        // was read.
        EXPECT_EQ(opened.pages.activePage(), 0) << "the stored active page holds the document";
        if (nRead == 0) {
            EXPECT_EQ(opened.pages.count(), 1);
            EXPECT_FALSE(opened.pages.isCurrentPageStored()) << "no page read: one page, never stored";
            continue;
        }
        ASSERT_NE(opened.pages.pageState(0), nullptr);
        // Page 0 shares its records with the document instead of holding a separate copy.
        EXPECT_EQ(opened.pages.pageState(0)->firstRecord(), opened.document.pFirstRecord);
    }
}

TEST(PageBlocks, DamagedPageKeepsThePagesReadBeforeIt)
{
    CLinkedPointBudget budget;
    Project saved({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2);
    QByteArray bytes = pagesBlockOf(saved);
    // The third page's title "C" is followed by its modified flag; make its project path
    // length impossible.
    const qsizetype nTitle = bytes.lastIndexOf(QByteArray("\x01\x00\x00\x00" "C", 5));
    ASSERT_GT(nTitle, 0);
    // Adding 5 skips the length and title and 4 skips the modified flag, which leaves the path
    // length; its four bytes become 0x7F.
    const qsizetype nPathLength = nTitle + 5 + 4;
    for (int i = 0; i < 4; ++i)
        bytes[nPathLength + i] = static_cast<char>(0x7F);

    CBinaryReader reader(bytes);
    CReadPages pages;
    EXPECT_FALSE(readPagesBlock(reader, 0, kProjectFileVersion, pages, budget));
    EXPECT_EQ(pages.strError, loadString(kStrFileStructureBroken));
    // Pages A and B survive; the active title "C" is still known, although page C itself was not
    // read.
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.strActiveTitle, QStringLiteral("C"));

    Project opened({QStringLiteral("Old")}, 0);
    opened.takeOwnSection(saved.document);
    pages.commitOpen(opened.pages, opened.document);
    // The commit rebuilds C as the active page from the document's own section.
    EXPECT_EQ(titlesOf(opened.pages), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(opened.pages.activePage(), 2);
    EXPECT_EQ(opened.pages.pageState(2)->firstRecord(), opened.document.pFirstRecord);
}

TEST(PageBlocks, AddedProjectFollowsTheExistingPages)
{
    CLinkedPointBudget budget;
    Project added({QStringLiteral("X"), QStringLiteral("Y")}, 0);
    const QByteArray bytes = pagesBlockOf(added);

    // Current shows a fourth, new page holding the added file's own section, X-own.
    Project current({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 1);
    current.pages.appendNewPage(current.document, &current.plot);
    current.document.pFirstRecord = namedRecord(QStringLiteral("X-own"));
    CBinaryReader reader(bytes);
    CReadPages pages;
    ASSERT_TRUE(readPagesBlock(reader, 0, kProjectFileVersion, pages, budget));
    // commitMerge gives the shown new page the added project's active title, X, and appends its
    // other pages after it.
    pages.commitMerge(current.pages, current.document);

    EXPECT_EQ(titlesOf(current.pages), (std::vector<std::string>{"A", "B", "C", "X", "Y"}));
    EXPECT_EQ(current.pages.activePage(), 3);
    EXPECT_EQ(current.pages.pageState(3)->firstRecord(), current.document.pFirstRecord);
    EXPECT_EQ(namesOf(current.pages.pageState(4)->firstRecord()), (std::vector<std::string>{"P1"}));
    // Each project keeps its own P1: Y took the added file's, and B keeps the current one's.
    EXPECT_EQ(namesOf(current.pages.pageState(1)->firstRecord()), (std::vector<std::string>{"P1"}));
}

TEST(PageBlocks, ThreePageXmlRoundTrip)
{
    CLinkedPointBudget budget;
    Project saved({QStringLiteral("Страница А"), QStringLiteral("B"), QStringLiteral("C")}, 1);
    // A non-default plot state on the shown page must come back through XML.
    saved.plot.state.nLogXSpectra = 1;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("project");
    // The file's own section, as the document's writer puts it before the pages.
    ASSERT_TRUE(writeRecordListXml(root, saved.document.pFirstRecord, false));
    ASSERT_TRUE(writePagesXml(root, saved.pages, saved.document, &saved.plot));
    const pugi::xml_node pagesNode = root.child("pages");
    EXPECT_EQ(pagesNode.attribute("count").as_int(), 3);
    EXPECT_EQ(pagesNode.attribute("active_page").as_int(), 1);

    CReadPages pages;
    bool bSectionOnActive = false;
    ASSERT_TRUE(readPagesXml(pagesNode, pages, budget, bSectionOnActive));
    EXPECT_TRUE(bSectionOnActive);
    ASSERT_EQ(pages.pages.size(), 3u);
    // The active page is skipped, because its state lives in plot rather than in the page list.
    for (int i = 0; i < 3; ++i)
        if (i != 1) {
            EXPECT_TRUE(pages.pages[static_cast<size_t>(i)].state.sameStateAs(*saved.pages.pageState(i))) << i;
        }

    Project opened({QStringLiteral("Old")}, 0);
    opened.takeOwnSection(saved.document);
    pages.commitOpen(opened.pages, opened.document);
    EXPECT_EQ(titlesOf(opened.pages), (std::vector<std::string>{"Страница А", "B", "C"}));
    EXPECT_EQ(opened.pages.activePage(), 1);
    EXPECT_EQ(namesOf(opened.pages.pageState(2)->firstRecord()), (std::vector<std::string>{"P2"}));
}

TEST(PageBlocks, XmlPagesElementVariants)
{
    CLinkedPointBudget budget;
    struct Case {
        const char* szName;
        const char* szXml;
        bool bResult;
        std::vector<std::string> titles;
        int nActive;
        // Checked only for cases the reader accepts.
        bool bSectionOnActive = true;
    };
    const Case cases[] = {
        {"no pages element", "<project/>", true, {"Page 1"}, 0},
        {"single-page form", "<project><pages count='0' active_page='0'/></project>", true, {"Page 1"}, 0},
        {"no active_page opens the first", "<project><pages count='2'><page title='A'/><page title='B'/></pages></project>",
         true, {"A", "B"}, 0},
        {"active page beyond the pages", "<project><pages count='2' active_page='7'><page title='A'/><page/></pages></project>",
         false, {"Page 1"}, 0},
        {"active page that is no number", "<project><pages count='2' active_page='x'><page title='A'/><page/></pages></project>",
         false, {"Page 1"}, 0},
        {"count other than the pages", "<project><pages count='3' active_page='0'><page title='A'/><page/></pages></project>",
         false, {"Page 1"}, 0},
        {"count with a blank", "<project><pages count='2 ' active_page='0'><page title='A'/><page/></pages></project>",
         false, {"Page 1"}, 0},
        {"a damaged attribute name", "<project><pages cxunt='2' active_page='0'><page title='A'/><page/></pages></project>",
         false, {"Page 1"}, 0},
        // An active index edited by hand: the section is another page's, which the caller looks
        // for. (Refused before, which lost every other page.)
        {"own section of another page than the active one",
         "<project><set><accels><accel name='a'/></accels></set><pages count='2' active_page='1'>"
         "<page title='A'><set><accels><accel name='a'/></accels></set></page><page title='B'/></pages></project>",
         true, {"A", "B"}, 1, false},
        {"own section of no page",
         "<project><set><accels><accel name='z'/></accels></set><pages count='2' active_page='1'>"
         "<page title='A'><set><accels><accel name='a'/></accels></set></page><page title='B'/></pages></project>",
         false, {"Page 1"}, 0},
        {"negative count", "<project><pages count='-1'><page title='A'/></pages></project>", false, {"Page 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.szXml));
        CReadPages pages;
        bool bSectionOnActive = false;
        // pugixml gives an empty node when pages is absent, which the reader accepts as a single
        // page.
        EXPECT_EQ(readPagesXml(document.child("project").child("pages"), pages, budget, bSectionOnActive), c.bResult);
        if (c.bResult) {
            EXPECT_EQ(bSectionOnActive, c.bSectionOnActive);
        }
        // Every refused case must fall back to one "Page 1", dropping Old1 and Old2.
        Project opened({QStringLiteral("Old1"), QStringLiteral("Old2")}, 0);
        pages.commitOpen(opened.pages, opened.document);
        EXPECT_EQ(titlesOf(opened.pages), c.titles);
        EXPECT_EQ(opened.pages.activePage(), c.nActive);
    }
}

// Writes the count-0 form, with no page children, which readPagesXml accepts as one "Page 1".
TEST(PageBlocks, SinglePageFormHasNoChildren)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("project");
    writeSinglePagePagesXml(root);
    std::ostringstream out;
    // Raw format without a declaration makes the output exactly comparable as one string.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(out.str(), "<project><pages count=\"0\" active_page=\"0\"/></project>");
}

} // namespace
