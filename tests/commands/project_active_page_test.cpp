// Projects whose stored current page is not the page their own section was written from (an
// active index edited by hand, or written by another program), in both formats: every page opens
// with the records stored for it and the stored page is current, the project keeps its path,
// the Messages pane says what was found, and a save writes every page back.
#include "commands/project_commands.h"

#include "core/page_list.h"
#include "core/page_state.h"
#include "document_command_test_support.h"

#include "support/test_files.h"

#include <QFileInfo>

#include <string>
#include <vector>

using namespace cmdtest;

inline namespace project_active_page_test {

constexpr int kActivePagePages = 5;
// What the Messages pane says when the section is another page's.
constexpr const char* kActivePageSectionLine = "WARNING: The file's own section holds the records of the page";

class ProjectActivePageTest : public PagedDocumentCommandTest {
protected:
    void TearDown() override
    {
        doc.SetModifiedFlag(false);
        emptyProject();
        PagedDocumentCommandTest::TearDown();
    }

    // Five pages saved by the program with the last page current. Its bytes; names receives
    // the records (their curve names and first values) page by page. Of distinct shapes, page i
    // holds i + 1 records (a spectrum of one curve, the others accelerograms) named "P<i>R<k>";
    // of one shape, every page holds one accelerogram "A" of three samples, the first i + 1,
    // so that only the values tell the pages apart.
    QByteArray writeFivePages(const QString& strName, bool bOneShape, std::vector<std::vector<std::string>>& names)
    {
        emptyProject();
        names.clear();
        for (int i = 0; i < kActivePagePages; ++i) {
            if (i > 0)
                pages.appendNewPage(doc, nullptr);
            for (int k = 0; k <= (bOneShape ? 0 : i); ++k) {
                const QString strCurve = bOneShape ? QStringLiteral("A") : QStringLiteral("P%1R%2").arg(i).arg(k);
                CRecord* pRecord =
                    k == 0 && !bOneShape
                        ? testsupport::makeRecord(CRecord::kSpectra,
                                                  {{{1.0f, 2.0f, 5.0f + static_cast<float>(i)}, {0.2f, 0.4f, 0.1f}}})
                        : testsupport::accelerogramRecord(strCurve, {static_cast<float>(i + 1 + k), -0.2f, 0.3f}, 0.01f);
                pRecord->curveNames[0] = strCurve;
                appendRecord(doc, pRecord);
            }
        }
        for (int i = 0; i < kActivePagePages; ++i) {
            (void)pages.switchToPage(i, doc, nullptr);
            names.push_back(recordsOf(doc.pFirstRecord));
        }
        doc.updateAllRecordRanges();
        strPath = filePath(strName);
        doc.strProjectPath = strPath;
        EXPECT_TRUE(saveProjectCommand(doc, dialogs));
        return testsupport::readBytes(strPath);
    }

    // Each record of a chain as its first curve's name and first value.
    static std::vector<std::string> recordsOf(const CRecord* pFirst)
    {
        std::vector<std::string> records;
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            records.push_back(p->curveName(0).toStdString() + " " + std::to_string(p->ppY[0][0]));
        return records;
    }

    // The records of each page of the open project.
    std::vector<std::vector<std::string>> openNames() const
    {
        std::vector<std::vector<std::string>> names;
        for (int i = 0; i < pages.count(); ++i) {
            const CPageState* pState = pages.pageState(i);
            names.push_back(recordsOf(i == pages.activePage() || pState == nullptr ? doc.pFirstRecord
                                                                                   : pState->firstRecord()));
        }
        return names;
    }

    // Opens the bytes as File > Open does, from an empty project.
    void open(const QByteArray& bytes)
    {
        doc.SetModifiedFlag(false);
        emptyProject();
        questions.messages.clear();
        console.clear();
        writeFile(QFileInfo(strPath).fileName(), bytes);
        openProjectCommand(doc, dialogs, strPath);
    }

    QString strPath;
};

// The bytes of a binary project whose stored active index reads nActive.
QByteArray withBinaryActiveIndex(QByteArray bytes, int nActive)
{
    const qsizetype nAt = bytes.indexOf("PAGES_BLOCK") + 11 + 4;
    for (int k = 0; k < 4; ++k)
        bytes[nAt + k] = static_cast<char>((static_cast<quint32>(nActive) >> (8 * k)) & 0xFFu);
    return bytes;
}

// The bytes of an XML project whose "active_page" reads nActive.
QByteArray withXmlActivePage(QByteArray bytes, int nActive)
{
    const QByteArray stored = QByteArray("active_page=\"") + QByteArray::number(kActivePagePages - 1) + '"';
    return bytes.replace(stored, QByteArray("active_page=\"") + QByteArray::number(nActive) + '"');
}

} // namespace

TEST_F(ProjectActivePageTest, EveryPageKeepsItsOwnRecordsWhicheverPageIsStoredAsCurrent)
{
    struct ActivePageFormatCase {
        const char* szName;
        const char* szFile;
        QByteArray (*withActive)(QByteArray, int);
        bool bOneShape;
    };
    const ActivePageFormatCase formats[] = {
        {"binary, pages of distinct shapes", "five.trp", withBinaryActiveIndex, false},
        {"XML, pages of distinct shapes", "five.trpx", withXmlActivePage, false},
        // Only the values tell the pages apart: the shapes the readers compare to find damage
        // are alike.
        {"binary, pages of one shape", "five.trp", withBinaryActiveIndex, true},
        {"XML, pages of one shape", "five.trpx", withXmlActivePage, true},
    };
    for (const ActivePageFormatCase& format : formats) {
        std::vector<std::vector<std::string>> saved;
        const QByteArray whole = writeFivePages(QString::fromLatin1(format.szFile), format.bOneShape, saved);
        for (int nActive = 0; nActive < kActivePagePages; ++nActive) {
            SCOPED_TRACE(std::string(format.szName) + ", page " + std::to_string(nActive + 1) + " stored as current");
            const QByteArray edited = format.withActive(whole, nActive);
            ASSERT_EQ(edited == whole, nActive == kActivePagePages - 1);

            open(edited);

            EXPECT_TRUE(questions.messages.empty()) << (questions.messages.empty() ? "" : questions.messages.front());
            EXPECT_EQ(doc.strProjectPath, strPath) << "opened whole";
            EXPECT_FALSE(doc.IsModified());
            ASSERT_EQ(pages.count(), kActivePagePages);
            EXPECT_EQ(pages.activePage(), nActive);
            EXPECT_EQ(openNames(), saved);
            const bool bSectionElsewhere = nActive != kActivePagePages - 1;
            EXPECT_EQ(console.contains(kActivePageSectionLine), bSectionElsewhere)
                << console.text();
            if (bSectionElsewhere) {
                const QString strLine = loadString(22800).arg(QStringLiteral("Page %1").arg(nActive + 1),
                                                              QStringLiteral("Page %1").arg(kActivePagePages));
                EXPECT_TRUE(console.contains(strLine.trimmed().toStdString())) << console.text();
            }

            // A save writes every page with its own records, the current page's in the section.
            ASSERT_TRUE(saveProjectCommand(doc, dialogs));
            open(testsupport::readBytes(strPath));
            EXPECT_EQ(pages.activePage(), nActive);
            EXPECT_EQ(openNames(), saved);
            EXPECT_FALSE(console.contains(kActivePageSectionLine)) << console.text();
            EXPECT_EQ(doc.strProjectPath, strPath);
        }
    }
}

// File > Add project of a binary file whose stored current page is not its section's: its pages
// follow the open page, each with its own records, and its stored current page is current.
TEST_F(ProjectActivePageTest, AnAddedProjectKeepsEveryPagesRecordsWhicheverPageIsStoredAsCurrent)
{
    std::vector<std::vector<std::string>> saved;
    const QByteArray whole = writeFivePages(QStringLiteral("five.trp"), true, saved);
    constexpr int kStoredCurrent = 2;
    const QString strAdded = writeFile(QStringLiteral("added.trp"), withBinaryActiveIndex(whole, kStoredCurrent));
    doc.SetModifiedFlag(false);
    emptyProject();
    CRecord* pOwn = makeRecord(CRecord::kSpectra);
    pOwn->curveNames[0] = QStringLiteral("Own");
    appendRecord(doc, pOwn);
    const std::vector<std::string> own = recordsOf(pOwn);
    questions.messages.clear();
    console.clear();
    dialogs.answer({strAdded});

    addProjectCommand(doc, dialogs);

    EXPECT_TRUE(questions.messages.empty()) << (questions.messages.empty() ? "" : questions.messages.front());
    ASSERT_EQ(pages.count(), 1 + kActivePagePages);
    EXPECT_EQ(pages.activePage(), 1 + kStoredCurrent);
    std::vector<std::vector<std::string>> expected{own};
    expected.insert(expected.end(), saved.begin(), saved.end());
    EXPECT_EQ(openNames(), expected);
    EXPECT_TRUE(console.contains(kActivePageSectionLine)) << console.text();
}
