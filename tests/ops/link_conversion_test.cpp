/*
 * Checks how record links are judged and converted between absolute and relative form against the
 * project path. chosenLinksConvertible gives nullopt for an empty selection, otherwise whether any
 * selected record's link is not yet in the wanted form. convertChosenRecordLinks rewrites those
 * links and reports the paths that failed, a message for each, and whether anything changed.
 * Records are selected through tree items named by record letter and curve number.
 */
#include "ops/link_conversion.h"

#include "record_tree_test_support.h"

#include <gtest/gtest.h>

using recordtest::Page;

namespace {

// A page of project "/data/proj/p.trp" whose records A, B, C ... of one curve each have these
// links (link type 1; an empty path means no link).
void linkRecords(Page& page, std::initializer_list<const char*> links)
{
    // Relative links resolve against the project's folder, /data/proj.
    page.doc.strProjectPath = QStringLiteral("/data/proj/p.trp");
    for (const char* szLink : links) {
        CRecord* pRecord = page.add(1);
        pRecord->strLinkFile = QString::fromUtf8(szLink);
        // An empty path gets link type 0, so that record has no link to judge or convert.
        pRecord->nLinkType = *szLink != '\0' ? 1 : 0;
    }
}

// One entry per record in chain order, including empty links.
std::vector<std::string> linksOf(const Page& page)
{
    std::vector<std::string> links;
    for (const CRecord* p = page.doc.pFirstRecord; p != nullptr; p = p->pNext)
        links.push_back(p->strLinkFile.toStdString());
    return links;
}

} // namespace

TEST(ChosenLinkConversion, ConvertsOnlyTheSelectedRecordsNotYetInTheWantedForm)
{
    struct Case {
        const char* szName;
        bool bToAbsolute;
        std::vector<const char*> selected;
        std::vector<std::string> links;
    };
    // A absolute, B relative, C relative (never selected but in one case).
    const Case cases[] = {
        {"absolute converts only the relative one", true, {"A1", "B1"},
         {"/data/proj/a.dat", "/data/other/b.dat", "./c.dat"}},
        {"relative converts only the absolute one", false, {"A1", "B1"}, {"./a.dat", "../other/b.dat", "./c.dat"}},
        {"unselected records keep their links", true, {"C1"}, {"/data/proj/a.dat", "../other/b.dat", "/data/proj/c.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        linkRecords(page, {"/data/proj/a.dat", "../other/b.dat", "./c.dat"});
        TreeItemList selected;
        for (const char* szItem : c.selected)
            selected.push_back(page.item(szItem));

        // Before conversion some selected link is in the other form; afterwards none is, so the
        // same query gives false.
        EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, selected, c.bToAbsolute), true);
        const LinkConversion conversion =
            convertChosenRecordLinks(page.doc.pFirstRecord, page.doc.strProjectPath, selected, c.bToAbsolute);
        EXPECT_TRUE(conversion.failed.empty());

        EXPECT_EQ(linksOf(page), c.links);
        EXPECT_TRUE(conversion.bModified);
        EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, selected, c.bToAbsolute), false);
    }
}

TEST(ChosenLinkConversion, EnabledStateByTheFormOfTheSelectedLinks)
{
    struct Case {
        const char* szName;
        const char* szLink;
        std::optional<bool> toAbsolute;
        std::optional<bool> toRelative;
    };
    // toAbsolute is false when the link is already absolute, and toRelative is false when it is
    // already relative. A drive letter with a colon counts as absolute with either slash. A record
    // without a link gives false both ways rather than nullopt, because the selection is not
    // empty.
    const Case cases[] = {
        {"absolute path of this system", "/data/a.dat", false, true},
        {"drive letter and colon counts as absolute", "D:\\data\\a.dat", false, true},
        {"forward slashes after a drive letter", "d:/data/a.dat", false, true},
        {"two dots are relative", "..\\data\\a.dat", true, false},
        {"a plain name is relative", "a.dat", true, false},
        {"no link", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        linkRecords(page, {c.szLink});
        EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, page.items({"A1"}), true), c.toAbsolute);
        EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, page.items({"A1"}), false), c.toRelative);
    }
}

TEST(ChosenLinkConversion, FolderItemsAndEmptySelectionsConvertNothing)
{
    Page page;
    page.doc.strProjectPath = QStringLiteral("/data/proj/p.trp");
    // A record of two curves. Selecting its item "A" alone is neither convertible nor converted,
    // while an empty selection gives nullopt.
    CRecord* pFolder = page.add(2);
    pFolder->strLinkFile = QStringLiteral("./f.dat");
    pFolder->nLinkType = 1;

    EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, page.items({"A"}), true), false);
    EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, page.items({"A"}), false), false);
    EXPECT_EQ(chosenLinksConvertible(page.doc.pFirstRecord, {}, true), std::nullopt);

    EXPECT_TRUE(convertChosenRecordLinks(page.doc.pFirstRecord, page.doc.strProjectPath, page.items({"A"}), true)
                    .failed.empty());
    EXPECT_EQ(pFolder->strLinkFile, QStringLiteral("./f.dat"));
    EXPECT_FALSE(convertChosenRecordLinks(page.doc.pFirstRecord, page.doc.strProjectPath, {}, true).bModified)
        << "an empty selection changes nothing";

    // Through either curve of the folder the record is converted.
    EXPECT_TRUE(convertChosenRecordLinks(page.doc.pFirstRecord, page.doc.strProjectPath, page.items({"A2", "A1"}), true)
                    .failed.empty());
    EXPECT_EQ(pFolder->strLinkFile, QStringLiteral("/data/proj/f.dat"));
}

TEST(ChosenLinkConversion, FailuresKeepThePathAndAreReportedOncePerRecord)
{
    Page page;
    // Drive-letter paths cannot be made relative to /data/proj, so both records fail and keep
    // their paths.
    linkRecords(page, {"D:\\win\\a.dat"});
    page.add(2);
    page.records[1]->strLinkFile = QStringLiteral("E:\\b.dat");
    page.records[1]->nLinkType = 2;

    // B is selected through two curves but appears only once in failed and in messages, in record
    // order.
    const LinkConversion conversion = convertChosenRecordLinks(page.doc.pFirstRecord, page.doc.strProjectPath,
                                                               page.items({"A1", "B1", "B2"}), false);

    const std::vector<QString> failed{QStringLiteral("D:\\win\\a.dat"), QStringLiteral("E:\\b.dat")};
    EXPECT_EQ(conversion.failed, failed);
    EXPECT_EQ(linksOf(page), (std::vector<std::string>{"D:\\win\\a.dat", "E:\\b.dat"}));
    ASSERT_EQ(conversion.messages.size(), failed.size());
    for (std::size_t k = 0; k < failed.size(); ++k) {
        EXPECT_EQ(conversion.messages[k].nStringId, kStrLinkConversionFailed);
        EXPECT_EQ(conversion.messages[k].args, QStringList{failed[k]});
    }
    // No link changed, so the conversion reports nothing modified.
    EXPECT_FALSE(conversion.bModified);
}

TEST(ChosenLinkConversion, ConversionsThatWorkedAreKeptBesideFailures)
{
    Page page;
    // A fails while B converts: /data/proj/sub/b.dat becomes ./sub/b.dat.
    linkRecords(page, {"D:\\win\\a.dat", "/data/proj/sub/b.dat"});

    const LinkConversion conversion =
        convertChosenRecordLinks(page.doc.pFirstRecord, page.doc.strProjectPath, page.items({"A1", "B1"}), false);

    EXPECT_EQ(conversion.failed.size(), 1u);
    EXPECT_EQ(linksOf(page), (std::vector<std::string>{"D:\\win\\a.dat", "./sub/b.dat"}));
    // One successful conversion is enough to mark the result modified despite the failure.
    EXPECT_TRUE(conversion.bModified);
}
