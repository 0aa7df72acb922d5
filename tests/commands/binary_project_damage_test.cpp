// A binary project damaged in any one place, opened as File > Open opens it: the project either
// comes back with the structure that was saved, or the damage is reported and the project has
// no path, so that a plain Save asks for a name instead of writing over the file.
#include "commands/project_commands.h"

#include "core/avd_scale_service.h"
#include "core/axis_settings.h"
#include "core/finite_values.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_template_list.h"
#include "io/binary_project_file.h"
#include "io/binary_writer.h"
#include "io/record_block.h"
#include "document_command_test_support.h"

#include "support/damage_sweep.h"
#include "support/project_shape.h"
#include "support/test_files.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <string>
#include <vector>

using namespace cmdtest;

namespace {

using testsupport::describe;
using testsupport::ProjectShape;
using testsupport::projectShapeOf;

// What the Messages pane says of a file whose own section is another page's than its current one.
constexpr const char* kDamagedSampleSectionLine = "WARNING: The file's own section holds the records of the page";

// The byte with its low seven bits set: the high byte of a stored float then gives an infinity
// or a NaN (0x3F800000, 1.0, becomes 0x7F800000; 0x3DCCCCCD, 0.1, a NaN).
char toNonFiniteExponent(char c)
{
    return static_cast<char>(c | 0x7F);
}

// The names of the curves, on any page, that hold a time or a value that is not a finite
// number; empty when there are none.
std::string curvesNotFiniteIn(const CTremorDoc& doc, const CPageList& pages)
{
    std::string strNames;
    const auto collect = [&strNames](const CRecord* pFirst) {
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            for (const QString& strName : curvesNotFinite(*p))
                strNames += " " + strName.toStdString();
    };
    collect(doc.pFirstRecord);
    for (int i = 0; i < pages.count(); ++i)
        if (i != pages.activePage() && pages.pageState(i) != nullptr)
            collect(pages.pageState(i)->firstRecord());
    return strNames;
}

// Every value of an axis setting; one that is no finite number names itself in the text.
void describeAxisValuesNotFinite(const CAxisSettings& settings, const std::string& strWhere, std::string& strOut)
{
    for (const CAxisRange* pRange : {&settings.spectrumAbscissa, &settings.spectrumOrdinate, &settings.accelAbscissa,
                                     &settings.accelOrdinate})
        for (const CAxisValue* pValue : {&pRange->minimum, &pRange->maximum, &pRange->major, &pRange->minor})
            if (!std::isfinite(pValue->value))
                strOut += " " + strWhere + " axis settings";
}

// The view values of the project, on any page, that are not finite numbers: the document's eight
// ranges, each page's ranges, the axis settings and the remembered scales. Empty when there are
// none.
std::string viewValuesNotFiniteIn(const CTremorDoc& doc, const CPageList& pages)
{
    std::string strNames;
    for (const float fRange : {doc.fAxisAMaximum, doc.fAxisFMaximum, doc.fAxisAMinimum, doc.fAxisFMinimum,
                               doc.fAxisAMaximumAccel, doc.fAxisFMaximumAccel, doc.fAxisAMinimumAccel,
                               doc.fAxisFMinimumAccel})
        if (!std::isfinite(fRange))
            strNames += " a range of the document";
    describeAxisValuesNotFinite(doc.axisSettingsValue, "the document's", strNames);
    for (int i = 0; i < pages.count(); ++i) {
        const CPageState* pState = pages.pageState(i);
        if (i == pages.activePage() || pState == nullptr)
            continue;
        for (const float fRange : pState->fAxisRanges)
            if (!std::isfinite(fRange))
                strNames += " a range of page " + std::to_string(i + 1);
        describeAxisValuesNotFinite(pState->axisSettingsValue, "page " + std::to_string(i + 1) + "'s", strNames);
    }
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity) {
            const AxisMinMaxPair pair = CAVDScaleService::instance().range(nQuantity, nKind);
            for (const float fBound : {pair.axisX.minimum, pair.axisX.maximum, pair.axisY.minimum, pair.axisY.maximum})
                if (!std::isfinite(fBound))
                    strNames += " a remembered scale";
        }
    return strNames;
}

class BinaryProjectDamageTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        doc.pPageList = &pages;
    }
    void TearDown() override
    {
        emptyDocument();
        CPlotTemplateList::instance().clear();
        doc.pPageList = nullptr;
        DocumentCommandTest::TearDown();
    }

    void emptyDocument()
    {
        doc.SetModifiedFlag(false);
        ASSERT_TRUE(newDocumentCommand(doc));
    }

    // Two pages of spectra and accelerograms, records of one and of several curves and a
    // linked record, built by the program's writer with nActivePage current. Its bytes; when
    // pBlocks is given, the block of each record of each page (in tab order) as the writer
    // writes it.
    QByteArray writeSample(int nActivePage, std::vector<std::vector<QByteArray>>* pBlocks = nullptr)
    {
        CPageList samplePages;
        CTremorDoc sample;
        sample.pPageList = &samplePages;
        CRecord* pSpectra = testsupport::makeRecord(
            CRecord::kSpectra, {{{1.0f, 2.0f, 5.0f, 9.0f}, {0.2f, 0.4f, 0.3f, 0.1f}}, {{1.0f, 3.0f, 4.0f, 6.0f}, {0.5f, 0.6f, 0.4f, 0.2f}}});
        appendRecord(sample, pSpectra);
        appendRecord(sample, testsupport::accelerogramRecord(QStringLiteral("A1"), {0.1f, -0.2f, 0.3f}, 0.01f));
        // The plot regions an open computes are saved, so that a file cut between two records
        // writes back as it is.
        sample.updateAllRecordRanges();
        samplePages.appendNewPage(sample, nullptr);
        appendRecord(sample, testsupport::accelerogramRecord(QStringLiteral("A2"), {0.0f, 0.5f}, 0.02f));
        // The file holds no points of a linked record: it reads with zeros until its link is
        // reloaded.
        CRecord* pLinked = testsupport::makeRecord(CRecord::kSpectra, {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}});
        pLinked->nLinkType = 1;
        pLinked->strLinkFile = QStringLiteral("./absent.dat");
        appendRecord(sample, pLinked);
        appendRecord(sample, makeRecord(CRecord::kSpectra));
        sample.updateAllRecordRanges();
        if (nActivePage != samplePages.activePage()) {
            EXPECT_TRUE(samplePages.switchToPage(nActivePage, sample, nullptr));
        }
        // As an open leaves it: the stored pages hold no project name (a page's name is kept
        // by halves, see the page state's format), the current page holds the path.
        sample.strProjectPath = strPath;
        sample.SetModifiedFlag(false);
        // View values whose stored bytes one changed byte can make an infinity or a NaN: the
        // page ranges never captured (0xF7DDDDFC) and the document's unset ones are such already;
        // an axis limit of 1e5 (0x40F86A...) and a remembered scale of 1 to 6 (0x3F800000,
        // 0x40C00000) by -6 to 1.5 (0xC0C00000, 0x3FC00000).
        sample.axisSettingsPtr()->spectrumAbscissa.maximum = CAxisValue(false, 1e5);
        CAVDScaleService::instance().setRange({AxisMinMax(1.0f, 6.0f, true), AxisMinMax(-6.0f, 1.5f, false)}, 0, 0);
        // A plot template whose pen width, marker size and axis limits one changed byte can take
        // out of what the program uses: 15 (0x0F) by 0x55 (xor 0x5A) or 0xFFFFFFF0 (inverted);
        // the largest and the lowest float (0x7F7FFFFF, 0xFF7FFFFF) by a NaN when their third
        // byte is inverted, and 0.1 and 1.5 (0x3DCCCCCD, 0x3FC00000) when their high byte gets
        // its low seven bits set. None of its limits is 0, which no such change gives.
        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setEnabled(true);
        CPlotTemplateItem item;
        item.pen = {0x000000FF, 15, 0};
        item.marker = {3, 50, 0, 0x00FFFFFF};
        spTemplate->items.push_back(item);
        CPlotTemplateAxes axes(false, true);
        axes.minX = 0.1f;
        axes.maxX = 1.5f;
        axes.minY = std::numeric_limits<float>::lowest();
        axes.maxY = std::numeric_limits<float>::max();
        spTemplate->setAxes(axes);
        CPlotTemplateList::instance().clear();
        EXPECT_TRUE(CPlotTemplateList::instance().addUnique(spTemplate, QStringLiteral("T")));
        savedTemplates = {*spTemplate};
        QByteArray bytes;
        EXPECT_TRUE(buildBinaryProject(sample, bytes));
        for (int i = 0; pBlocks != nullptr && i < samplePages.count(); ++i) {
            pBlocks->emplace_back();
            for (CRecord* p = samplePages.pageState(i)->firstRecord(); p != nullptr; p = p->pNext) {
                QByteArray block;
                CBinaryWriter writer(block);
                writeRecordBlock(writer, *p);
                pBlocks->back().push_back(block);
            }
        }
        CAVDScaleService::instance().reset();
        CPlotTemplateList::instance().clear();
        // The sample's records belong to its pages and its document.
        samplePages.resetPages();
        sample.pPageList = nullptr;
        return bytes;
    }

    // Opens bytes (written to the sample's path) into an emptied document. Empty when the open
    // is acceptable; otherwise what went wrong.
    std::string openDamaged(const QByteArray& bytes, const ProjectShape& saved)
    {
        emptyDocument();
        writeFile(QStringLiteral("sample.trp"), bytes);
        questions.messages.clear();
        console.clear();
        openProjectCommand(doc, dialogs, strPath);
        const ProjectShape opened = projectShapeOf(doc, pages);
        // A pen or marker beyond what the program uses, or a template limit that is no number,
        // is never held, whatever else the open said.
        if (const std::string strHeld = testsupport::styleValuesOutOfRangeIn(doc, pages); !strHeld.empty())
            return "holds" + strHeld;
        if (doc.strProjectPath.isEmpty()) {
            // Refused (the empty document stays) or read in part: either way the user is told.
            if (questions.messages.empty())
                return "the path was dropped without a word";
            return {};
        }
        if (doc.strProjectPath != strPath)
            return "the project took another path";
        // A plot template's axes with a limit that is no finite number are left out and told
        // of; a limit is never taken for another without a word.
        if (const std::string strLimits = testsupport::plotTemplateLimitsReadAsZero(savedTemplates); !strLimits.empty())
            return "opened without a word with plot template limits read as 0:" + strLimits;
        // A record never holds a time or a value that is not a finite number, however it reads.
        if (const std::string strNames = curvesNotFiniteIn(doc, pages); !strNames.empty())
            return "opened without a word with values that are not finite numbers in" + strNames;
        // Nor does the view: a range, an axis setting or a remembered scale is held as a finite
        // number, or not at all.
        if (const std::string strNames = viewValuesNotFiniteIn(doc, pages); !strNames.empty())
            return "opened without a word with view values that are not finite numbers:" + strNames;
        if (opened == saved)
            return {};
        // An active index changed to the other page's is what a file edited by hand holds: each
        // page keeps its own records, the page the index names is current, and the Messages pane
        // says that the file's own section is another page's.
        if (opened.pages == saved.pages && opened.nActivePage != saved.nActivePage &&
            console.contains(kDamagedSampleSectionLine))
            return {};
        // A file the program reads without a word and writes back byte for byte is well-formed:
        // a cut between two records of the last list, say. Nothing can tell it from a real file.
        QByteArray again;
        if (buildBinaryProject(doc, again) && again == bytes)
            return {};
        return "kept the path with the structure " + describe(opened) + " instead of " + describe(saved) +
               (questions.messages.empty() ? ", without a word" : ", after: " + questions.messages[0]);
    }

    // Every cut and every byte changed with each of the damages: each one is acceptable.
    void sweep(int nActivePage)
    {
        const QByteArray whole = writeSample(nActivePage);
        writeFile(QStringLiteral("sample.trp"), whole);
        openProjectCommand(doc, dialogs, strPath);
        ASSERT_EQ(doc.strProjectPath, strPath);
        const ProjectShape saved = projectShapeOf(doc, pages);
        ASSERT_EQ(saved.pages.size(), 2u);
        ASSERT_EQ(saved.pages[0].size(), 2u);
        ASSERT_EQ(saved.pages[1].size(), 3u);

        int nFaults = 0;
        const auto check = [&](const QByteArray& damaged, const std::string& strDamage) {
            const std::string strFault = openDamaged(damaged, saved);
            if (!strFault.empty() && ++nFaults <= 200)
                ADD_FAILURE() << strDamage << ": " << strFault;
        };
        testsupport::forEachDamage(whole, {testsupport::xor5A, testsupport::inverted}, check);
        EXPECT_EQ(nFaults, 0) << "of " << whole.size() << " bytes";
    }

    CPageList pages;
    const QString strPath = filePath(QStringLiteral("sample.trp"));
    // The plot templates of the last sample written.
    std::vector<CPlotTemplate> savedTemplates;
};

TEST_F(BinaryProjectDamageTest, EveryCutOrChangedByteGivesTheSavedProjectOrKeepsTheFileFromAPlainSave)
{
    for (const int nActivePage : {0, 1}) {
        SCOPED_TRACE(nActivePage);
        sweep(nActivePage);
    }
}

// Where each record of a sample ends in its file, so that the structure a cut must give back is
// known from the file alone: the records of the file's own section, then each page's title and
// records in the pages block.
struct SampleCutPoints {
    qsizetype nOwnStart = 0;
    std::vector<qsizetype> ownEnds;
    std::vector<qsizetype> titleEnds;
    std::vector<std::vector<qsizetype>> recordEnds;
};

// The ends of consecutive blocks, the first at nStart; empty when they do not stand there.
std::vector<qsizetype> endsOfBlocks(const QByteArray& whole, qsizetype nStart, const std::vector<QByteArray>& blocks)
{
    std::vector<qsizetype> ends;
    for (const QByteArray& block : blocks) {
        if (nStart < 0 || whole.mid(nStart, block.size()) != block)
            return {};
        nStart += block.size();
        ends.push_back(nStart);
    }
    return ends;
}

SampleCutPoints cutPointsOf(const QByteArray& whole, const std::vector<std::vector<QByteArray>>& blocks,
                            int nActivePage)
{
    SampleCutPoints points;
    const std::vector<QByteArray>& own = blocks[static_cast<std::size_t>(nActivePage)];
    points.nOwnStart = whole.indexOf(own.front());
    points.ownEnds = endsOfBlocks(whole, points.nOwnStart, own);
    qsizetype nFrom = whole.indexOf("PAGES_BLOCK");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The pages keep the titles the new-page rule gave them, written with their length.
        const QByteArray title = QByteArray("\x06\x00\x00\x00", 4) + "Page " + QByteArray::number(qsizetype(i) + 1);
        nFrom = whole.indexOf(title, nFrom) + title.size();
        points.titleEnds.push_back(nFrom);
        points.recordEnds.push_back(endsOfBlocks(whole, whole.indexOf(blocks[i].front(), nFrom), blocks[i]));
        nFrom = points.recordEnds.back().empty() ? nFrom : points.recordEnds.back().back();
    }
    return points;
}

// The records of a page whose blocks end at ends that a cut to nSize bytes leaves whole.
std::vector<std::vector<int>> recordsWholeBefore(qsizetype nSize, const std::vector<qsizetype>& ends,
                                                 const std::vector<std::vector<int>>& records)
{
    const auto nWhole = std::count_if(ends.begin(), ends.end(), [nSize](qsizetype nEnd) { return nEnd <= nSize; });
    return {records.begin(), records.begin() + nWhole};
}

// What a cut to nSize bytes gives back of the saved project: a cut before the records refuses
// the file (none: the open project stays as it was); one in the file's own section keeps its
// records whole before the cut, alone; one in the pages block keeps the pages before the cut
// and, of the page it cuts, the records whole before it, unless it cuts the page's title. The
// page on show keeps the file's own section; when the cut left it out, it follows the pages
// kept.
std::optional<ProjectShape> shapeAfterCut(qsizetype nSize, const SampleCutPoints& points, const ProjectShape& saved)
{
    const std::vector<std::vector<int>>& own = saved.pages[static_cast<std::size_t>(saved.nActivePage)];
    if (nSize < points.nOwnStart)
        return std::nullopt;
    if (nSize < points.ownEnds.back())
        return ProjectShape{0, {recordsWholeBefore(nSize, points.ownEnds, own)}};
    std::vector<std::vector<std::vector<int>>> pagesKept;
    for (std::size_t i = 0; i < points.titleEnds.size() && nSize >= points.titleEnds[i]; ++i)
        pagesKept.push_back(recordsWholeBefore(nSize, points.recordEnds[i], saved.pages[i]));
    if (pagesKept.empty())
        return ProjectShape{0, {own}};
    if (static_cast<std::size_t>(saved.nActivePage) >= pagesKept.size())
        pagesKept.push_back(own);
    const int nActive = std::min(saved.nActivePage, static_cast<int>(pagesKept.size()) - 1);
    pagesKept[static_cast<std::size_t>(nActive)] = own;
    return ProjectShape{nActive, pagesKept};
}

// Every cut, whichever page is on show: the project opened gives back the structure saved as far
// as the file was read, pages and their whole records, and the cut is reported.
TEST_F(BinaryProjectDamageTest, EveryCutGivesBackThePagesAndTheWholeRecordsBeforeIt)
{
    for (const int nActivePage : {0, 1}) {
        SCOPED_TRACE(nActivePage);
        std::vector<std::vector<QByteArray>> blocks;
        const QByteArray whole = writeSample(nActivePage, &blocks);
        emptyDocument();
        writeFile(QStringLiteral("sample.trp"), whole);
        openProjectCommand(doc, dialogs, strPath);
        ASSERT_EQ(doc.strProjectPath, strPath);
        const ProjectShape saved = projectShapeOf(doc, pages);
        ASSERT_EQ(saved.nActivePage, nActivePage);
        const SampleCutPoints points = cutPointsOf(whole, blocks, nActivePage);
        ASSERT_EQ(points.ownEnds.size(), blocks[static_cast<std::size_t>(nActivePage)].size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            ASSERT_EQ(points.recordEnds[i].size(), blocks[i].size()) << "page " << i;
        }
        ASSERT_EQ(points.recordEnds.back().back(), whole.size());

        int nFaults = 0;
        for (qsizetype nSize = 0; nSize < whole.size(); ++nSize) {
            emptyDocument();
            const ProjectShape before = projectShapeOf(doc, pages);
            std::string strFault = openDamaged(whole.left(nSize), saved);
            const ProjectShape opened = projectShapeOf(doc, pages);
            const ProjectShape expected = shapeAfterCut(nSize, points, saved).value_or(before);
            if (strFault.empty() && opened != expected)
                strFault = "gave back " + describe(opened) + " instead of " + describe(expected);
            if (!strFault.empty() && ++nFaults <= 200)
                ADD_FAILURE() << "a cut to " << nSize << " bytes: " << strFault;
        }
        EXPECT_EQ(nFaults, 0) << "of " << whole.size() << " bytes";
    }
}

// A stored value whose high byte makes it an infinity or a NaN, on either page: a point, damping,
// ZPA or plot region is reported as damage, never opened into a record without a word; a view
// value (a range, an axis setting, a remembered scale) is never held; a plot template's axes with
// such a limit are left out and reported.
TEST_F(BinaryProjectDamageTest, EveryStoredValueChangedToInfinityOrNanIsReportedAsDamage)
{
    const QByteArray whole = writeSample(1);
    writeFile(QStringLiteral("sample.trp"), whole);
    openProjectCommand(doc, dialogs, strPath);
    ASSERT_EQ(doc.strProjectPath, strPath);
    const ProjectShape saved = projectShapeOf(doc, pages);
    // The cuts are the other sweep's: here every byte changed only.
    int nFaults = 0;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        QByteArray damaged = whole;
        damaged[i] = toNonFiniteExponent(whole[i]);
        if (damaged[i] == whole[i])
            continue;
        const std::string strFault = openDamaged(damaged, saved);
        if (!strFault.empty() && ++nFaults <= 200)
            ADD_FAILURE() << "byte " << i << ": " << strFault;
    }
    EXPECT_EQ(nFaults, 0) << "of " << whole.size() << " bytes";
}

// One stored sample made infinite, then NaN: the user is told the file is damaged and which
// record was left out, the records after it are kept, and Save asks for a name.
TEST_F(BinaryProjectDamageTest, AStoredSampleThatIsNoFiniteNumberLeavesItsRecordOutAndSaveAsksForAName)
{
    const QByteArray whole = writeSample(1);
    // The file's own section (the second page's) begins with the accelerogram A2: its point
    // count 2, its curve count 1, ..., then its samples 0 and 0.5 (0x3F000000).
    const qsizetype nFirstRecord = whole.indexOf(QByteArray("\x02\x00\x00\x00\x01\x00\x00\x00", 8));
    ASSERT_GT(nFirstRecord, 0);
    const qsizetype nSample = whole.indexOf(QByteArray("\x00\x00\x00\x00\x00\x00\x00\x3F", 8), nFirstRecord);
    ASSERT_GT(nSample, nFirstRecord);
    for (const quint32 uBits : {0x7F800000u, 0x7FC00000u, 0xFF800000u}) {
        SCOPED_TRACE(uBits);
        QByteArray damaged = whole;
        for (int k = 0; k < 4; ++k)
            damaged[nSample + 4 + k] = static_cast<char>((uBits >> (8 * k)) & 0xFFu);
        emptyDocument();
        writeFile(QStringLiteral("sample.trp"), damaged);
        questions.messages.clear();

        console.clear();

        openProjectCommand(doc, dialogs, strPath);

        ASSERT_FALSE(questions.messages.empty());
        EXPECT_NE(questions.messages[0].find("the records that could not be read were left out"), std::string::npos)
            << questions.messages[0];
        EXPECT_TRUE(console.contains("WARNING: Record 1 of the page \"Page 2\" cannot be read")) << console.text();
        EXPECT_EQ(curvesNotFiniteIn(doc, pages), "");
        // The page keeps the two records after A2, the other page its own two.
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
        EXPECT_EQ(pages.count(), 2);
        ASSERT_NE(pages.pageState(0), nullptr);
        EXPECT_EQ(testsupport::recordCount(pages.pageState(0)->firstRecord()), 2);
        EXPECT_TRUE(doc.strProjectPath.isEmpty());
        dialogs.requests.clear();
        EXPECT_FALSE(saveProjectCommand(doc, dialogs)) << "Save asks for a name, and Cancel writes nothing";
        EXPECT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(testsupport::readBytes(strPath), damaged);
    }
}

// A length that runs past the end: the damage is reported and Save asks for a name. (An active
// page index that names another page was reported as damage here too; such a file is what an
// index edited by hand gives, and opens whole: see the test after this one.)
TEST_F(BinaryProjectDamageTest, DamagedCountsAreReportedAndSaveAsksForAName)
{
    const QByteArray whole = writeSample(1);
    struct Case {
        const char* szName;
        qsizetype nAt;
        char cMask;
        const char* szMessage;
    };
    const qsizetype nFirstTitle = whole.indexOf(QByteArray("\x06\x00\x00\x00Page 1", 10));
    ASSERT_GT(nFirstTitle, 0);
    // The first record of the file's own section (the second page's) begins with its point
    // count of 2, then its curve count of 1.
    const qsizetype nFirstRecord = whole.indexOf(QByteArray("\x02\x00\x00\x00\x01\x00\x00\x00", 8));
    ASSERT_GT(nFirstRecord, 0);
    const Case cases[] = {
        {"first page's title length", nFirstTitle, 0x5A, "Error loading data for additional pages of the project."},
        {"first record's point count", nFirstRecord, 0x5A, "Most likely the file structure was broken."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        QByteArray damaged = whole;
        damaged[c.nAt] = static_cast<char>(damaged[c.nAt] ^ c.cMask);
        emptyDocument();
        writeFile(QStringLiteral("sample.trp"), damaged);
        questions.messages.clear();

        openProjectCommand(doc, dialogs, strPath);

        ASSERT_FALSE(questions.messages.empty());
        EXPECT_NE(questions.messages[0].find(c.szMessage), std::string::npos) << questions.messages[0];
        EXPECT_NE(questions.messages[0].find("Most likely the file structure was broken."), std::string::npos)
            << questions.messages[0];
        EXPECT_TRUE(doc.strProjectPath.isEmpty());
        dialogs.requests.clear();
        EXPECT_FALSE(saveProjectCommand(doc, dialogs)) << "Save asks for a name, and Cancel writes nothing";
        EXPECT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(testsupport::readBytes(strPath), damaged);
    }
}

// The active index of a two-page file changed from the second page to the first: the file's own
// section holds the second page's records, value for value, so it was written from that page.
// Every page opens with its own records and the first is current, the project keeps its path,
// and the Messages pane says what was found; a save writes both pages back. (The second page's
// records used to be dropped for the section's with the file reported as damaged.) A file cut at a
// record's end inside its last, active page, whose section is no page's, stays reported (the
// cut sweep above).
TEST_F(BinaryProjectDamageTest, AnActiveIndexNamingAnotherPageOpensEveryPageWithItsOwnRecords)
{
    const QByteArray whole = writeSample(1);
    writeFile(QStringLiteral("sample.trp"), whole);
    openProjectCommand(doc, dialogs, strPath);
    const ProjectShape saved = projectShapeOf(doc, pages);
    ASSERT_EQ(saved.nActivePage, 1);
    // The pages block: its marker, the page count 2 and the active index 1.
    const qsizetype nActiveIndex = whole.indexOf("PAGES_BLOCK") + 11 + 4;
    ASSERT_GT(nActiveIndex, 15);
    ASSERT_EQ(whole[nActiveIndex], 1);
    QByteArray edited = whole;
    edited[nActiveIndex] = 0;
    emptyDocument();
    writeFile(QStringLiteral("sample.trp"), edited);
    questions.messages.clear();
    console.clear();

    openProjectCommand(doc, dialogs, strPath);

    EXPECT_TRUE(questions.messages.empty());
    EXPECT_EQ(doc.strProjectPath, strPath);
    const ProjectShape opened = projectShapeOf(doc, pages);
    EXPECT_EQ(opened.nActivePage, 0);
    EXPECT_EQ(opened.pages, saved.pages);
    EXPECT_TRUE(console.contains(loadString(22800).arg(QStringLiteral("Page 1"), QStringLiteral("Page 2")).trimmed().toStdString()))
        << console.text();
    ASSERT_TRUE(saveProjectCommand(doc, dialogs));
    emptyDocument();
    openProjectCommand(doc, dialogs, strPath);
    EXPECT_EQ(projectShapeOf(doc, pages), opened);
}

} // namespace
