// Every way of damaging a small XML project by one byte or by cutting it short, each opened as
// File > Open opens it: the open gives back the project's structure, or it tells the user and
// leaves the project without a path, so that a plain Save cannot write over the file.
#include "commands/project_commands.h"

#include "core/page_list.h"
#include "core/page_state.h"
#include "document_command_test_support.h"

#include "support/test_files.h"

#include <QFile>

#include <string>
#include <vector>

using namespace cmdtest;

namespace {

// Pages, records, curves and point counts: what a damaged file must not change unnoticed.
struct ProjectShape {
    int nActivePage = 0;
    // Per page, per record: the kind, the link type and each curve's point count.
    std::vector<std::vector<std::vector<int>>> pages;

    bool operator==(const ProjectShape&) const = default;
};

ProjectShape shapeOf(const CTremorDoc& doc, const CPageList& pages)
{
    ProjectShape shape;
    shape.nActivePage = pages.activePage();
    for (int i = 0; i < std::max(1, pages.count()); ++i) {
        const CPageState* pState = pages.pageState(i);
        shape.pages.push_back(i == pages.activePage() || pState == nullptr ? testsupport::chainShape(doc.pFirstRecord)
                                                                           : testsupport::chainShape(pState->firstRecord()));
    }
    return shape;
}

std::string describe(const QByteArray& bytes)
{
    return bytes.size() > 60 ? "(" + std::to_string(bytes.size()) + " bytes)" : bytes.toStdString();
}

class XmlProjectDamageTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        doc.pPageList = &pages;
    }
    void TearDown() override
    {
        newDocument(doc);
        doc.pPageList = nullptr;
        DocumentCommandTest::TearDown();
    }

    // Two pages: the first with a spectrum record of two curves and an accelerogram, the
    // second (current) with an accelerogram of irregular times and a spectrum; saved by the
    // program itself. Its bytes.
    QByteArray writeSmallProject()
    {
        appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {{{0.5f, 1.0f, 2.0f}, {1.5f, 2.5f, 1.0f}},
                                                                      {{0.5f, 1.0f}, {0.25f, 0.75f}}}));
        appendRecord(doc, testsupport::accelerogramRecord(QStringLiteral("a1"), {0.1f, -0.2f, 0.3f, 0.0f}, 0.01f));
        pages.appendNewPage(doc, nullptr);
        appendRecord(doc, testsupport::makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f, 0.03f}, {1.0f, 2.0f, 3.0f}}}));
        appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {{{2.0f, 4.0f}, {0.5f, 0.25f}}}));
        strPath = filePath(QStringLiteral("small.trpx"));
        doc.strProjectPath = strPath;
        EXPECT_TRUE(saveProjectCommand(doc, dialogs));
        return testsupport::readBytes(strPath);
    }

    // Opens the bytes as File > Open does, from an empty project. True when the open gave
    // back the shape or was reported with the project left without a path; a failure names
    // the variant.
    ::testing::AssertionResult opensSafely(const QByteArray& bytes, const ProjectShape& whole, const std::string& strVariant)
    {
        doc.SetModifiedFlag(false);
        newDocument(doc);
        questions.messages.clear();
        frame.calls.clear();
        {
            // A new file each time: rewriting one in place makes the file system flush it at
            // every close.
            QFile::remove(strPath);
            QFile file(strPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return ::testing::AssertionFailure() << "cannot write " << strVariant;
        }
        openProjectCommand(doc, dialogs, strPath);
        const bool bSameShape = shapeOf(doc, pages) == whole;
        const bool bReported = !questions.messages.empty() && doc.strProjectPath.isEmpty();
        if (bSameShape || bReported)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << strVariant << ": opened with another structure and no report "
                                             << describe(bytes);
    }

    CPageList pages;
    QString strPath;
};

} // namespace

TEST_F(XmlProjectDamageTest, EveryCutAndChangedByteOpensWholeOrIsReported)
{
    const QByteArray whole = writeSmallProject();
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_FALSE(opensSafely(whole, ProjectShape(), "an empty project")) << "the check tells shapes apart";
    ASSERT_TRUE(opensSafely(whole, shapeOf(doc, pages), "the file as written"));
    const ProjectShape shape = shapeOf(doc, pages);
    ASSERT_EQ(shape.pages.size(), 2u);
    ASSERT_FALSE(doc.strProjectPath.isEmpty()) << "the whole file opens with its path";

    int nFailures = 0;
    auto check = [&](const QByteArray& bytes, const std::string& strVariant) {
        const ::testing::AssertionResult result = opensSafely(bytes, shape, strVariant);
        if (!result && ++nFailures <= 20)
            ADD_FAILURE() << result.message();
    };
    for (qsizetype n = 0; n < whole.size(); ++n)
        check(whole.left(n), "cut to " + std::to_string(n) + " bytes");
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const char cOld = whole[i];
        // Another byte there, and a letter there (in place of a digit, a blank, a name's letter).
        for (const char cNew : {static_cast<char>(cOld ^ 0x01), 'x'}) {
            if (cNew == cOld)
                continue;
            QByteArray damaged = whole;
            damaged[i] = cNew;
            check(damaged, "byte " + std::to_string(i) + " '" + std::string(1, cOld) + "' -> '" + std::string(1, cNew) + "'");
        }
    }
    EXPECT_EQ(nFailures, 0);
}
