// A folder imported as a link loses curves through Remove or Take out of folder; every later
// reload of its links (a page switch, an open) must leave each remaining curve with its own
// values, and so must a save and reopen.
#include "commands/document_commands.h"
#include "commands/project_commands.h"
#include "core/page_list.h"
#include "core/tree_item_ref.h"
#include "io/import_context.h"
#include "io/link_reload.h"
#include "ops/record_structure.h"
#include "document_command_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <vector>

namespace {

// The y values of every curve of the document's current page, by curve name.
std::map<QString, std::vector<float>> linkedFolderValuesByName(const CRecord* pFirst)
{
    std::map<QString, std::vector<float>> values;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            values[p->curveNames[i]].assign(p->ppY[i].begin(), p->ppY[i].begin() + p->pNumPoints[i]);
        }
    return values;
}

class LinkedFolderStructureTest : public cmdtest::PagedDocumentCommandTest {
protected:
    // A spectra folder "F" of three curves "a", "b", "c" linked to a DAT file of three
    // columns, its values read through the link.
    CRecord* addLinkedFolder()
    {
        writeFile(QStringLiteral("three.dat"), QByteArray("1 10 20 30\n2 11 21 31\n4 12 22 32\n8 13 23 33\n"));
        CRecord* pFolder = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {0, 0}}, {{1, 2}, {0, 0}}, {{1, 2}, {0, 0}}});
        const QStringList names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        for (int c = 0; c < 3; ++c)
            pFolder->curveNames[static_cast<std::size_t>(c)] = names[c];
        pFolder->strShortName = QStringLiteral("F");
        pFolder->strLinkFile = QStringLiteral("./three.dat");
        pFolder->nLinkType = kLinkDatSpectrum;
        testsupport::appendRecord(doc, pFolder);
        // Relative links resolve against the project's folder.
        doc.strProjectPath = filePath(QStringLiteral("linked.trp"));
        ImportContext context{doc, questions, {}};
        EXPECT_EQ(reloadFromLinksCommand(context), 1);
        return pFolder;
    }
};

TEST_F(LinkedFolderStructureTest, EveryCurveKeepsItsValuesThroughPageSwitchesAndReopening)
{
    struct LinkedFolderCase {
        const char* szName;
        bool bTakeOut;
        std::vector<int> curves;
        const char* szProject;
    };
    const LinkedFolderCase cases[] = {
        {"remove the first curve, binary project", false, {0}, "removed.trp"},
        {"remove the middle curve, XML project", false, {1}, "removed.trpx"},
        {"take out the first curve, binary project", true, {0}, "taken.trp"},
        {"take out two curves, XML project", true, {0, 2}, "taken.trpx"},
    };
    for (const LinkedFolderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        const CRecord* pFolder = addLinkedFolder();
        const std::map<QString, std::vector<float>> expected = linkedFolderValuesByName(doc.pFirstRecord);
        ASSERT_EQ(expected.at(QStringLiteral("a")).size(), 4u);
        ASSERT_NE(expected.at(QStringLiteral("a")), expected.at(QStringLiteral("b")));
        TreeItemList chosen;
        for (int nCurve : c.curves)
            chosen.push_back(TreeItemRef::curve(pFolder->nId, nCurve));

        if (c.bTakeOut)
            EXPECT_TRUE(takeOutOfFolder(doc.pFirstRecord, chosen));
        else
            EXPECT_TRUE(removeChosenItems(doc.pFirstRecord, chosen).bRemoved);
        std::map<QString, std::vector<float>> kept = expected;
        if (!c.bTakeOut)
            for (int nCurve : c.curves)
                kept.erase(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}[nCurve]);

        pages.appendNewPage(doc, nullptr);
        ASSERT_TRUE(pages.switchToPage(0, doc, nullptr));
        EXPECT_EQ(linkedFolderValuesByName(doc.pFirstRecord), kept) << "after the page switch";

        doc.strProjectPath = filePath(QString::fromLatin1(c.szProject));
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        emptyProject();
        openProjectCommand(doc, dialogs, filePath(QString::fromLatin1(c.szProject)));
        ASSERT_EQ(pages.count(), 2);
        EXPECT_EQ(linkedFolderValuesByName(doc.pFirstRecord), kept) << "after reopening";
    }
}

// A damaged project opens without a path, so that a plain Save cannot write over it; its
// relative links still start from the folder of the file that was opened, on the open and on
// every later reload, and a Save As to a new name beside it keeps what the window showed.
TEST_F(LinkedFolderStructureTest, RelativeLinksOfADamagedProjectStillStartFromItsFolder)
{
    struct DamagedLinkCase {
        const char* szName;
        const char* szProject;
        const char* szSavedAs;
        QByteArray (*damage)(QByteArray bytes);
    };
    const DamagedLinkCase cases[] = {
        {"binary project cut short in its pages", "cut.trp", "cut-saved.trp",
         [](QByteArray bytes) { return bytes.left(bytes.size() - 3); }},
        {"XML project with a damaged setting", "bad.trpx", "bad-saved.trpx",
         [](QByteArray bytes) { return bytes.replace("<show_type>", "<show_type>x"); }},
    };
    for (const DamagedLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        addLinkedFolder();
        const std::map<QString, std::vector<float>> expected = linkedFolderValuesByName(doc.pFirstRecord);
        pages.appendNewPage(doc, nullptr);
        ASSERT_TRUE(pages.switchToPage(0, doc, nullptr));
        const QString strProject = filePath(QString::fromLatin1(c.szProject));
        doc.strProjectPath = strProject;
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        QFile file(strProject);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray damaged = c.damage(file.readAll());
        file.close();
        writeFile(QString::fromLatin1(c.szProject), damaged);

        emptyProject();
        openProjectCommand(doc, dialogs, strProject);
        ASSERT_TRUE(doc.strProjectPath.isEmpty()) << "the file is taken as damaged";
        EXPECT_EQ(linkedFolderValuesByName(doc.pFirstRecord), expected) << "after the open";
        ImportContext context{doc, questions, {}};
        EXPECT_EQ(reloadFromLinksCommand(context), 1) << "F9";
        EXPECT_EQ(linkedFolderValuesByName(doc.pFirstRecord), expected) << "after F9";
        // Made absolute, the link names the file beside the damaged project.
        EXPECT_TRUE(convertLinksCommand(doc, true).empty());
        EXPECT_EQ(QFileInfo(doc.pFirstRecord->strLinkFile).canonicalFilePath(),
                  QFileInfo(filePath(QStringLiteral("three.dat"))).canonicalFilePath());

        const QString strSavedAs = filePath(QString::fromLatin1(c.szSavedAs));
        dialogs.answer({strSavedAs}, QString::fromLatin1(c.szSavedAs).endsWith(QLatin1String("x")) ? 2 : 1);
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        EXPECT_EQ(doc.strProjectPath, strSavedAs);
        emptyProject();
        openProjectCommand(doc, dialogs, strSavedAs);
        EXPECT_EQ(doc.strProjectPath, strSavedAs);
        EXPECT_EQ(linkedFolderValuesByName(doc.pFirstRecord), expected) << "after reopening the saved copy";

        // A new project no longer starts its links from the damaged file's folder.
        openProjectCommand(doc, dialogs, strProject);
        ASSERT_EQ(doc.linkBasePath(), strProject);
        emptyProject();
        EXPECT_TRUE(doc.linkBasePath().isEmpty());
    }
}

} // namespace
