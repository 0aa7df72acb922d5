// Every way of damaging a small XML project by one byte or by cutting it short, each opened as
// File > Open opens it: the open gives back the project's structure, or it tells the user and
// leaves the project without a path, so that a plain Save cannot write over the file.
#include "commands/project_commands.h"

#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_template_list.h"
#include "document_command_test_support.h"

#include "io/accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "support/damage_sweep.h"
#include "support/project_shape.h"
#include "support/test_files.h"

#include <QFile>

#include <limits>
#include <string>
#include <vector>

using namespace cmdtest;

inline namespace xml_project_damage_test {

using testsupport::ProjectShape;
using testsupport::projectShapeOf;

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
        CPlotTemplateList::instance().clear();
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
        // A plot template at the edges of what the program uses: a width of 15 and a marker
        // size of 50, which a changed digit takes outside, and axes whose limits reach the largest
        // and the lowest float ("3.40282347e+38"), which a changed digit takes beyond the float
        // range. None of its limits is 0, which no changed digit gives.
        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setEnabled(true);
        CPlotTemplateItem item;
        item.pen = {0x000000FF, 15, 0};
        item.marker = {3, 50, 0, 0x00FFFFFF};
        spTemplate->items.push_back(item);
        CPlotTemplateAxes axes(true, false);
        axes.minX = 0.5f;
        axes.maxX = 2.0f;
        axes.minY = std::numeric_limits<float>::lowest();
        axes.maxY = std::numeric_limits<float>::max();
        spTemplate->setAxes(axes);
        CPlotTemplateList::instance().clear();
        EXPECT_TRUE(CPlotTemplateList::instance().addUnique(spTemplate, QStringLiteral("T")));
        savedTemplates = {*spTemplate};
        strPath = filePath(QStringLiteral("small.trpx"));
        doc.strProjectPath = strPath;
        EXPECT_TRUE(saveProjectCommand(doc, dialogs));
        return testsupport::readBytes(strPath);
    }

    // Opens the bytes as File > Open does, from an empty project. True when the open gave
    // back the shape or was reported with the project left without a path.
    bool opensSafely(const QByteArray& bytes, const ProjectShape& whole)
    {
        doc.SetModifiedFlag(false);
        newDocument(doc);
        questions.messages.clear();
        frame.calls.clear();
        console.clear();
        // A new file each time: rewriting one in place makes the file system flush it at every
        // close.
        QFile::remove(strPath);
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        openProjectCommand(doc, dialogs, strPath);
        // A pen or marker beyond what the program uses, or a template limit that is no number,
        // is never held, whatever else the open said.
        if (!testsupport::styleValuesOutOfRangeIn(doc, pages).empty())
            return false;
        const ProjectShape opened = projectShapeOf(doc, pages);
        // An "active_page" changed to the other page's is what a file edited by hand holds: each
        // page keeps its own records, the page it names is current, and the Messages pane says
        // that the file's own section is another page's.
        const bool bSameShape = opened == whole ||
                                (opened.pages == whole.pages && opened.nActivePage != whole.nActivePage &&
                                 console.contains("WARNING: The file's own section holds the records of the page"));
        const bool bReported = !questions.messages.empty() && doc.strProjectPath.isEmpty();
        if (bReported)
            return true;
        // A plot template's axes with a limit that is no finite number are left out and told
        // of; a limit is never taken for another without a word.
        return bSameShape && testsupport::plotTemplateLimitsReadAsZero(savedTemplates).empty();
    }

    CPageList pages;
    QString strPath;
    // The plot templates of the sample written.
    std::vector<CPlotTemplate> savedTemplates;
};

} // namespace

TEST_F(XmlProjectDamageTest, EveryCutAndChangedByteOpensWholeOrIsReported)
{
    const QByteArray whole = writeSmallProject();
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_FALSE(opensSafely(whole, ProjectShape())) << "the check tells shapes apart";
    ASSERT_TRUE(opensSafely(whole, projectShapeOf(doc, pages)));
    const ProjectShape shape = projectShapeOf(doc, pages);
    ASSERT_EQ(shape.pages.size(), 2u);
    ASSERT_FALSE(doc.strProjectPath.isEmpty()) << "the whole file opens with its path";

    const int nUnsafe = testsupport::countUnsafeDamage(
        whole, {testsupport::toLetter, testsupport::neighbour},
        [&](const QByteArray& bytes) { return opensSafely(bytes, shape); });
    EXPECT_EQ(nUnsafe, 0);
}

// A record whose step the file holds in double precision (times i × 0.01 s, which no float step
// gives back: "1.0000000000000000e-02"), written by the program: every cut and changed byte
// opens with the project's structure and times that are finite and increase, or is reported.
TEST_F(XmlProjectDamageTest, AStepInDoublePrecisionOpensWholeOrIsReportedWhateverTheDamage)
{
    CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("d"), {0.5f, -1.0f, 0.25f, 2.0f, 0.0f, 1.5f}, 0.01f);
    pRecord->ppX[0] = evenTimes(6, 0.01);
    appendRecord(doc, pRecord);
    strPath = filePath(QStringLiteral("step.trpx"));
    doc.strProjectPath = strPath;
    ASSERT_TRUE(saveProjectCommand(doc, dialogs));
    const QByteArray whole = testsupport::readBytes(strPath);
    ASSERT_TRUE(whole.contains("time_step=\"1.0000000000000000e-02\"")) << whole.toStdString();
    ASSERT_FALSE(whole.contains("<data>0.0000000000000000 0.0099999997764826"));
    ASSERT_TRUE(opensSafely(whole, projectShapeOf(doc, pages)));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord->ppX[0], evenTimes(6, 0.01));
    const ProjectShape shape = projectShapeOf(doc, pages);

    const int nUnsafe = testsupport::countUnsafeDamage(
        whole, {testsupport::toLetter, testsupport::neighbour}, [&](const QByteArray& bytes) {
            if (!opensSafely(bytes, shape))
                return false;
            if (!questions.messages.empty() && doc.strProjectPath.isEmpty())
                return true;
            // Opened without a word: the times it holds are finite and increase (a linked
            // record's come from its file).
            for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
                if (p->nKind == CRecord::kAccelerograms && p->nLinkType == 0 && !acceltest::isSoundAccelerogram(*p, 0))
                    return false;
            return true;
        });
    EXPECT_EQ(nUnsafe, 0);
}
