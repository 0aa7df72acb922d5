// Over 600 lines: one case per version gate and per failure path of the binary project file.
#include "binary_project_fixture.h"
#include "project_file_test_support.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include "core/page_state.h"
#include "core/string_resources.h"
#include "core/units.h"
#include "io/binary_project_file.h"
#include "io/project_content.h"
#include "io/xml_project_file.h"
#include "platform/code_page.h"
#include "platform/atomic_save.h"

#include <QDir>
#include <QFileInfo>

#include <sys/resource.h>

#include <cfloat>
#include <csignal>
#include <limits>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace projtest;
using testsupport::appendRecord;
using testsupport::readBytes;
using testsupport::recordCount;

namespace {

// Axis settings with every value of its own.
CAxisSettings distinctAxisSettings()
{
    CAxisSettings settings;
    // The values run 1.5, 2.75, 4.0 and on in steps of 1.25 over four ranges of four values each,
    // so the sixteenth is 20.25. Because no two fields share a value, a reader or writer that
    // swaps two fields fails the comparison instead of passing by chance.
    double dValue = 1.5;
    for (CAxisRange* pRange : {&settings.spectrumAbscissa, &settings.spectrumOrdinate, &settings.accelAbscissa,
                               &settings.accelOrdinate})
        for (CAxisValue* pValue : {&pRange->minimum, &pRange->maximum, &pRange->major, &pRange->minor}) {
            *pValue = CAxisValue(dValue > 10.0, dValue);
            // The flag given to each value is true only once dValue has passed 10.0. The first
            // seven values (1.5 to 9.0) therefore get false and the last nine (10.25 to 20.25) get
            // true, so the flag also differs between fields.
            dValue += 1.25;
        }
    return settings;
}

// The remembered ranges of the fixture: the spectrum acceleration abscissa 1 .. 10, logarithmic;
// everything else unset.
QByteArray avdFixtureBlock()
{
    // Twelve entries of two floats and two bytes each are written through CBinaryWriter.
    // fixtureProject stores this buffer as the project's remembered-ranges block.
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    for (int nAxis = 0; nAxis < 12; ++nAxis) {
        // Only entry 0 is set. The other eleven carry FLT_MAX in both floats and zero in both
        // bytes, which is how this block marks an entry as unset.
        const bool bSet = nAxis == 0;
        // Entry 0's floats 1 and 10 and its two 0xFF bytes must read back equal to avdFixturePair.
        // EveryVersionFrom3To23 compares range(0, 0) of version-23 files against that pair.
        writer.writeFloat(bSet ? 1.0f : FLT_MAX);
        writer.writeFloat(bSet ? 10.0f : FLT_MAX);
        writer.writeByte(bSet ? 0xFF : 0);
        writer.writeByte(bSet ? 0xFF : 0);
    }
    return bytes;
}

AxisMinMaxPair avdFixturePair()
{
    AxisMinMaxPair pair;
    // Only axisX is given; the rest of the pair stays default-built. A default pair is also what
    // range(0, 0) must equal for files before version 23, which hold no remembered ranges.
    pair.axisX = AxisMinMax(1.0f, 10.0f, true);
    return pair;
}

FixtureCurve fixtureCurveOf(const CRecord& record, int c)
{
    // The index is converted once for the container lookups below. c must lie from 0 to
    // nCurveCount - 1.
    const auto i = static_cast<std::size_t>(c);
    // Only the first pNumPoints[c] points of each curve are copied, so the record's arrays may be
    // longer than its curve. The count must be 0 or more and no larger than the arrays.
    const auto n = static_cast<std::size_t>(record.pNumPoints[i]);
    FixtureCurve curve;
    curve.y.assign(record.ppY[i].begin(), record.ppY[i].begin() + static_cast<std::ptrdiff_t>(n));
    curve.x.assign(record.ppX[i].begin(), record.ppX[i].begin() + static_cast<std::ptrdiff_t>(n));
    curve.nActive = record.pActive[i];
    curve.fDamping = record.pDamping[i];
    curve.strName = record.curveNames[i];
    curve.strComment = record.curveComments[i];
    curve.fAccelMaximum = record.pAccelMaximum[i];
    curve.fFreqMaximum = record.pFreqMaximum[i];
    curve.fAccelMinimum = record.pAccelMinimum[i];
    curve.fFreqMinimum = record.pFreqMinimum[i];
    curve.nWidth = record.pLineWidth[i];
    curve.nMarkerStyle = record.pMarkerStyle[i];
    curve.nDash = record.pLineDash[i];
    curve.nMarkerSize = record.pMarkerSize[i];
    curve.uLineColour = record.pLineColor[i];
    curve.uBorderColour = record.pMarkerBorder[i];
    curve.uFillColour = record.pMarkerBackground[i];
    curve.nQuantity = record.pQuantity[i];
    curve.nVisible = record.pVisible[i];
    curve.fZpa = record.pZpa[i];
    // The sub-type is narrowed to qint8 on its way into the fixture.
    curve.nSubType = static_cast<qint8>(record.pSubType[i]);
    return curve;
}

FixtureRecord fixtureRecordOf(const CRecord& record)
{
    // Maps a live record onto the fixture's description of a record block. A test can then build
    // expected bytes from the same record it saved, as SinglePageProjectEndsAfterItsLastRecord
    // does.
    FixtureRecord fixture;
    fixture.strSource = record.strSourceFile;
    // The import format and the source time become the block's attribute word and attribute value.
    fixture.nAttributeWord = record.nImportFormat;
    fixture.nAttributeValue = record.tSourceTime;
    fixture.strShortName = record.strShortName;
    fixture.nKind = record.nKind;
    fixture.nLinkType = record.nLinkType;
    fixture.strLinkPath = record.strLinkFile;
    // Curves are added in index order, so fixture curve i is record curve i.
    for (int c = 0; c < record.nCurveCount; ++c)
        fixture.curves.push_back(fixtureCurveOf(record, c));
    return fixture;
}

// The fixture's project with a spectrum record of two curves and an accelerogram record.
FixtureProject fixtureProject()
{
    FixtureProject project;
    // The axis settings go in as their binary block. Files of version 18 and later thus carry the
    // sixteen distinct values that the version test compares against distinctAxisSettings.
    project.axisSettingsBlock = distinctAxisSettings().binaryBlock();
    project.avdBlock = avdFixtureBlock();
    // These are the same kinds, curve counts, point counts, numbers and names as the two records
    // the golden-layout test appends to its document. If either side changes, that byte-for-byte
    // comparison fails. The unique_ptrs free the records once they are converted.
    std::unique_ptr<CRecord> pSpectra(makeRecord(CRecord::kSpectra, 2, 5, 1, QStringLiteral("spectra")));
    std::unique_ptr<CRecord> pAccel(makeRecord(CRecord::kAccelerograms, 1, 8, 2, QStringLiteral("accel")));
    // Records keep chain order, spectra first. Tests that damage records[0] rely on this when they
    // expect "accel" to be the first record left.
    project.records = {fixtureRecordOf(*pSpectra), fixtureRecordOf(*pAccel)};
    return project;
}

// What a page keeps besides its records, as both formats store it (the project path of a page
// is informative and stored cut in the binary form).
void expectSamePage(const CPageState& actual, const CPageState& expected)
{
    // Only page settings are compared here; expectSamePages compares each page's record chain
    // separately.
    EXPECT_EQ(actual.fAxisRanges, expected.fAxisRanges);
    EXPECT_EQ(actual.nLogAxes, expected.nLogAxes);
    EXPECT_EQ(actual.strAccelCaption, expected.strAccelCaption);
    EXPECT_EQ(actual.strFreqCaption, expected.strFreqCaption);
    EXPECT_EQ(actual.strTimeCaption, expected.strTimeCaption);
    EXPECT_EQ(actual.axisSettingsValue, expected.axisSettingsValue);
    EXPECT_EQ(actual.nShowType, expected.nShowType);
    EXPECT_EQ(actual.rcLegend, expected.rcLegend);
    EXPECT_EQ(actual.pageTitlesValue, expected.pageTitlesValue);
    EXPECT_EQ(actual.bLegendVisible, expected.bLegendVisible);
    EXPECT_EQ(actual.bShowZpa, expected.bShowZpa);
}

// The file with the point count of the record of that short name made negative (the record's
// source is "/data/<name>.dat", which stands 12 bytes after the start of its block).
QByteArray withDamagedRecord(const QByteArray& bytes, const char* szShortName)
{
    // The record's source path is the text searched for. A name whose source also stands earlier
    // in the file would hit that first occurrence instead.
    const QByteArray source = QByteArray("/data/") + szShortName + ".dat";
    const qsizetype nSource = bytes.indexOf(source);
    // Rejects -1 (source not found) and any index so small that the block's start would fall
    // before the file's start.
    EXPECT_GT(nSource, 12);
    QByteArray damaged = bytes;
    // nSource - 12 is the start of the record's block. Writing 0x80 into its fourth byte is the
    // change the description above takes to make the point count negative, so the reader meets a
    // block whose length it cannot use.
    damaged[nSource - 12 + 3] = '\x80';
    return damaged;
}

// Builds on ProjectFileTest, whose doc, pageList, plotState, questions, console, frame and tempDir
// the tests use. The members below build multi-page documents and compare them after a save and a
// reopen.
class BinaryProjectFileTest : public ProjectFileTest {
protected:
    // Page 1 with a spectrum record, page 2 (titled in Russian) with two records, and, when
    // asked, page 3 with an accelerogram; the page given becomes current.
    void buildPages(int nPages, int nCurrent)
    {
        // The range is 12.5 while page 1 is built and 30 afterwards. The pages therefore differ in
        // a stored range, and a reader that mixes up page settings fails the comparison.
        doc.fAxisAMaximum = 12.5f;
        plotState.state.rcLegend = WindowRect{5, 6, 105, 100};
        appendRecord(doc, makeRecord(CRecord::kSpectra, 2, 6, 1, QStringLiteral("first page")));
        doc.setPageTitles(CPageTitles(QStringLiteral("График 1"), QStringLiteral("Таблица 1"), QString()));
        // Records appended after this call land on page 2 (index 1), whose title is set next. The
        // first spectrum record stays with page 1.
        pageList.appendNewPage(doc, &plotState);
        pageList.setPageTitle(1, QStringLiteral("Страница «Б»"));
        appendRecord(doc, makeRecord(CRecord::kSpectra, 3, 4, 2, QStringLiteral("Спектры")));
        appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 9, 3, QStringLiteral("Акселерограмма")));
        doc.fAxisAMaximum = 30.0f;
        // The display mode is switched while page 2 is being built, so page 2 stores a different
        // show type than page 1.
        doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
        // Page 3 differs from the others in its logarithmic spectrum abscissa as well as in its
        // records.
        if (nPages > 2) {
            pageList.appendNewPage(doc, &plotState);
            appendRecord(doc, makeRecord(CRecord::kAccelerograms, 2, 7, 4, QStringLiteral("third")));
            plotState.state.nLogXSpectra = 1;
        }
        // Switching last makes nCurrent the page held in doc, so nCurrent must be below nPages.
        // The callers use (2, 0), (2, 1), (3, 0), (3, 1) and (3, 2).
        pageList.switchToPage(nCurrent, doc, &plotState);
    }

    QString saveProject(const QString& strName)
    {
        const QString strPath = filePath(strName);
        // The flag true marks a user's save: SavingReplacesTheFileInPlace shows that such a save
        // sets the title, clears the modified flag and deletes the crash backup. The path is
        // returned even if the save failed; the EXPECT reports the failure.
        EXPECT_TRUE(writeBinaryProject(doc, strPath, true));
        return strPath;
    }

    // The pages of the source (stored into its list by the save) against the opened project.
    void expectSamePages(ProjectDocument& opened)
    {
        // Page count and active page are checked first, because the loop walks the source's pages
        // and indexes the opened list by the same numbers.
        ASSERT_EQ(opened.pageList.count(), pageList.count());
        EXPECT_EQ(opened.pageList.activePage(), pageList.activePage());
        for (int i = 0; i < pageList.count(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            EXPECT_EQ(opened.pageList.pageTitle(i), pageList.pageTitle(i));
            const CPageState* pExpected = pageList.pageState(i);
            ASSERT_NE(pExpected, nullptr);
            // The active page's records live in the document, not in its page state, so its chain
            // is compared through doc.pFirstRecord. Its settings are left to the caller, which
            // compares ranges, titles, display mode and legend.
            if (i == pageList.activePage()) {
                expectSameChain(opened.doc.pFirstRecord, doc.pFirstRecord, Kept::Binary);
                continue;
            }
            const CPageState* pActual = opened.pageList.pageState(i);
            ASSERT_NE(pActual, nullptr);
            expectSamePage(*pActual, *pExpected);
            expectSameChain(pActual->firstRecord(), pExpected->firstRecord(), Kept::Binary);
        }
    }
};

} // namespace

TEST_F(BinaryProjectFileTest, Version23FileIsTheGoldenLayoutByteForByte)
{
    const FixtureProject fixture = fixtureProject();
    // r holds the eight view ranges in file order, maxima first, and they go into the eight doc
    // fields in that order. With these values, the golden bytes and the written bytes can agree.
    const auto& r = fixture.ranges;
    doc.fAxisAMaximum = r[0];
    doc.fAxisFMaximum = r[1];
    doc.fAxisAMinimum = r[2];
    doc.fAxisFMinimum = r[3];
    doc.fAxisAMaximumAccel = r[4];
    doc.fAxisFMaximumAccel = r[5];
    doc.fAxisAMinimumAccel = r[6];
    doc.fAxisFMinimumAccel = r[7];
    // The scaling switch, the log flags and the legend are set on the plot state rather than the
    // document. TwoAndThreePageProjectsReopenIdentical likewise reads the legend back from the
    // plot state.
    plotState.state.bAutoZoom = false;
    plotState.state.nLogXSpectra = 1;
    plotState.state.nLogYSpectra = 0;
    // The view reports its legend with a bottom of 100.
    plotState.state.rcLegend = WindowRect{12, 34, 162, 100};
    doc.strAccelAxisNameRu = fixture.strAccelRu;
    doc.strAccelAxisNameEn = fixture.strAccelEn;
    doc.strFrequencyAxisNameRu = fixture.strFrequencyRu;
    doc.strFrequencyAxisNameEn = fixture.strFrequencyEn;
    doc.strTimeAxisNameRu = fixture.strTimeRu;
    doc.strTimeAxisNameEn = fixture.strTimeEn;
    doc.pageTitlesValue = CPageTitles(fixture.strGraphicTitle, fixture.strTableTitle, fixture.strDescription);
    doc.setDisplayMode(fixture.nDisplayMode);
    doc.axisSettingsValue = distinctAxisSettings();
    doc.reportBlob.assign(fixture.reportBlob.begin(), fixture.reportBlob.end());
    // The remembered ranges live in the CAVDScaleService singleton, not in the document. Setting
    // entry (0, 0) is what makes the written block equal avdFixtureBlock, and the setting stays in
    // the singleton after this test.
    CAVDScaleService::instance().setRange(avdFixturePair(), 0, 0);
    // These are the same two records fixtureProject describes, in the same order.
    appendRecord(doc, makeRecord(CRecord::kSpectra, 2, 5, 1, QStringLiteral("spectra")));
    appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 8, 2, QStringLiteral("accel")));

    QByteArray bytes;
    // buildBinaryProject fills a buffer in memory, so no file is involved in the comparison.
    ASSERT_TRUE(buildBinaryProject(doc, bytes));

    // The first 14 bytes are checked on their own so a header mismatch shows up apart from the
    // body. The refusal test shows that byte 10 holds the version, byte 6 lies in a reserved word
    // and byte 0 starts the signature.
    EXPECT_EQ(bytes.left(14).toHex(), QByteArray("5472656d6f72" "00000000" "17000000"));
    // Comparing hex strings prints both files readably when they differ.
    EXPECT_EQ(bytes.toHex(), fixtureProjectBytes(fixture, 23).toHex());
}

// One row per file version; each gate of the header is checked where it opens.
TEST_F(BinaryProjectFileTest, EveryVersionFrom3To23ReadsTheFieldsItHolds)
{
    struct Case {
        int nVersion;
        const char* szGate;
    };
    // A row with an empty gate is a version that adds nothing this test checks. It is still
    // parsed, so a version the reader refuses or misreads fails.
    const Case cases[] = {
        {3, "oldest: ranges, switches, records"}, {4, "axis labels"}, {5, ""}, {6, ""}, {7, ""}, {8, ""},
        {9, ""}, {10, "graphic title"}, {11, "table title, plot templates"}, {12, "legend"},
        {13, "description, display mode, time labels"}, {14, ""}, {15, ""}, {16, ""}, {17, ""},
        {18, "axis settings of the spectrum axes"}, {19, "time-series ranges, four axes"},
        {20, "report variables; last with the four old labels"}, {21, ""}, {22, ""},
        {23, "remembered ranges"},
    };
    // One fixture serves every row; fixtureProjectBytes lays it out in the format of the row's
    // version.
    const FixtureProject fixture = fixtureProject();
    const CAxisSettings settings = distinctAxisSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nVersion) + " " + c.szGate);
        const int v = c.nVersion;
        CProjectContent content;

        // parseBinaryProject reads the bytes into a fresh CProjectContent without touching any
        // document.
        const ProjectReadResult result = parseBinaryProject(fixtureProjectBytes(fixture, v), content);

        ASSERT_EQ(result.status, ProjectReadStatus::Read) << result.strError.toStdString();
        EXPECT_EQ(content.fAxisAMaximum, 50.0f);
        EXPECT_EQ(content.fAxisFMinimum, 0.2f);
        // Before version 19 the time-series ranges are not in the file and are taken from the
        // spectrum ranges: 50, 60 and -5 instead of 3, 40 and -3.
        EXPECT_EQ(content.fAxisAMaximumAccel, v >= 19 ? 3.0f : 50.0f);
        EXPECT_EQ(content.fAxisFMaximumAccel, v >= 19 ? 40.0f : 60.0f);
        EXPECT_EQ(content.fAxisAMinimumAccel, v >= 19 ? -3.0f : -5.0f);
        EXPECT_FALSE(content.bAutoZoom);
        EXPECT_EQ(content.nLogXSpectra, 1);
        // Labels are optional values: std::nullopt before version 4 (before 13 for the time
        // labels) says the file held none, which is different from an empty label.
        EXPECT_EQ(content.strAccelAxisNameRu, v >= 4 ? std::optional(fixture.strAccelRu) : std::nullopt);
        EXPECT_EQ(content.strFrequencyAxisNameEn, v >= 4 ? std::optional(fixture.strFrequencyEn) : std::nullopt);
        EXPECT_EQ(content.strTimeAxisNameEn, v >= 13 ? std::optional(fixture.strTimeEn) : std::nullopt);
        EXPECT_EQ(content.pageTitles.strGraphicTitle, v >= 10 ? fixture.strGraphicTitle : QString());
        EXPECT_EQ(content.pageTitles.strTableTitle, v >= 11 ? fixture.strTableTitle : QString());
        // The plot-template flag is true only from version 11 on.
        EXPECT_EQ(content.bHasPlotTemplates, v >= 11);
        EXPECT_EQ(content.pageTitles.strDescription, v >= 13 ? fixture.strDescription : QString());
        EXPECT_EQ(content.nDisplayMode, v >= 13 ? std::optional(1) : std::nullopt);
        EXPECT_EQ(content.rcLegend, v >= 12 ? std::optional(WindowRect{12, 34, 162, 100}) : std::nullopt);
        // Axis settings come in three forms. From version 19 all four ranges are read; at 18 only
        // the spectrum axes are read and the accelerogram ones stay default-built; before 18 the
        // settings are derived from the view ranges and the scaling switches.
        if (v >= 19) {
            EXPECT_EQ(content.axisSettings, settings);
        } else if (v == 18) {
            EXPECT_EQ(content.axisSettings.spectrumOrdinate, settings.spectrumOrdinate);
            EXPECT_EQ(content.axisSettings.accelOrdinate, CAxisRange());
        } else {
            // Derived: no automatic scaling, so both ranges of each kind are fixed.
            EXPECT_EQ(content.axisSettings.spectrumAbscissa.maximum, CAxisValue(false, 60.0f));
            EXPECT_EQ(content.axisSettings.accelOrdinate.minimum, CAxisValue(false, -5.0f));
        }
        // The report blob is held from version 20 on; older files give an empty one.
        EXPECT_EQ(content.reportBlob.size(), v >= 20 ? fixture.reportBlob.size() : 0u);
        EXPECT_EQ(content.avdScales.range(0, 0), v >= 23 ? avdFixturePair() : AxisMinMaxPair());
        // Both records read at every version. Index 7 is the last of the accelerogram's eight
        // points.
        ASSERT_EQ(recordCount(content.pFirstRecord), 2);
        EXPECT_EQ(content.pFirstRecord->curveNames[1], QStringLiteral("spectra curve 2"));
        EXPECT_EQ(content.pFirstRecord->pNext->ppY[0][7], fixture.records[1].curves[0].y[7]);
        // The fixture writes no pages block, so every version reads as a project without pages.
        EXPECT_FALSE(content.bHasPages);
    }
}

// A view range that is no finite number is never held (nor written again): it reads unset, as a
// new project holds it, before anything is derived from it (the time-series ranges of files
// before version 19, the axis settings of files before version 18). A view range is no data of
// the project, so the file reads whole.
TEST_F(BinaryProjectFileTest, AViewRangeThatIsNoFiniteNumberReadsUnset)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMin = CTremorDoc::kUnsetMinimum;
    constexpr float kMax = CTremorDoc::kUnsetMaximum;
    struct RangeCase {
        const char* szName;
        int nVersion;
        int nRange; // in file order
        float fStored;
        std::array<float, 8> expected; // in file order
    };
    // The fixture's ranges: 50, 60, -5, 0.2, then 3, 40, -3, 0 (maxima first).
    const RangeCase cases[] = {
        {"a nan spectra ordinate maximum", 23, 0, std::numeric_limits<float>::quiet_NaN(),
         {kMax, 60.0f, -5.0f, 0.2f, 3.0f, 40.0f, -3.0f, 0.0f}},
        {"an infinite time maximum", 23, 5, kInf, {50.0f, 60.0f, -5.0f, 0.2f, 3.0f, kMax, -3.0f, 0.0f}},
        {"a minus infinite frequency minimum", 23, 3, -kInf, {50.0f, 60.0f, -5.0f, kMin, 3.0f, 40.0f, -3.0f, 0.0f}},
        {"an infinite time-series ordinate minimum", 23, 6, kInf, {50.0f, 60.0f, -5.0f, 0.2f, 3.0f, 40.0f, kMin, 0.0f}},
        {"version 18: the time series take the range as read", 18, 1, kInf,
         {50.0f, kMax, -5.0f, 0.2f, 50.0f, kMax, -5.0f, 0.2f}},
        {"boundary: the largest float is kept", 23, 2, -FLT_MAX,
         {50.0f, 60.0f, -FLT_MAX, 0.2f, 3.0f, 40.0f, -3.0f, 0.0f}},
    };
    // Each row starts from a fresh fixture with one range replaced, so the other seven must read
    // back as the fixture stores them.
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureProject fixture = fixtureProject();
        // A replaced maximum that is no finite number reads as kMax, and a replaced minimum reads
        // as kMin. In the version-18 row the unset spectrum maximum is copied into the time-series
        // maximum, so index 5 is also kMax: the check comes before the copy.
        fixture.ranges[static_cast<std::size_t>(c.nRange)] = c.fStored;
        CProjectContent content;

        const ProjectReadResult result = parseBinaryProject(fixtureProjectBytes(fixture, c.nVersion), content);

        // The status stays Read, because a view range is no project data.
        EXPECT_EQ(result.status, ProjectReadStatus::Read);
        // The eight fields are gathered in file order so a single comparison shows every range of
        // the row.
        const std::array<float, 8> ranges = {content.fAxisAMaximum,      content.fAxisFMaximum,
                                             content.fAxisAMinimum,      content.fAxisFMinimum,
                                             content.fAxisAMaximumAccel, content.fAxisFMaximumAccel,
                                             content.fAxisAMinimumAccel, content.fAxisFMinimumAccel};
        EXPECT_EQ(ranges, c.expected);
    }
    // Below version 18 the axis settings are derived from the ranges as read.
    FixtureProject fixture = fixtureProject();
    fixture.ranges[1] = kInf;
    CProjectContent content;
    ASSERT_EQ(parseBinaryProject(fixtureProjectBytes(fixture, 17), content).status, ProjectReadStatus::Read);
    // The derived abscissa maximum takes kMax, the unset value, rather than the infinity stored in
    // the file.
    EXPECT_EQ(content.axisSettings.spectrumAbscissa.maximum, CAxisValue(false, kMax));
}

TEST_F(BinaryProjectFileTest, StoredLabelsOfThreeCharactersOrFewerKeepTheDocumentsLabel)
{
    FixtureProject fixture = fixtureProject();
    // The accelerogram label "A" has one character and is ignored; "Freq" has four and is taken.
    fixture.strAccelEn = QStringLiteral("A");
    fixture.strFrequencyEn = QStringLiteral("Freq");
    doc.strAccelAxisNameEn = QStringLiteral("kept label");
    const QString strPath = writeFile(QStringLiteral("labels.trp"), fixtureProjectBytes(fixture, 23));

    // The flag false opens the file into the document; the adding tests pass true.
    ASSERT_TRUE(readBinaryProject(doc, strPath, false));

    EXPECT_EQ(doc.strAccelAxisNameEn, QStringLiteral("kept label"));
    EXPECT_EQ(doc.strFrequencyAxisNameEn, QStringLiteral("Freq"));
}


// Files before version 13 hold no display mode: opened, they show spectra as a new project
// does, whatever the project open before showed; a file that holds the mode keeps it.
TEST_F(BinaryProjectFileTest, OpeningAFileWithoutADisplayModeShowsSpectra)
{
    struct DisplayModeCase {
        int nVersion;
        int nExpectedMode;
    };
    const DisplayModeCase cases[] = {
        {3, CTremorDoc::kDisplaySpectra},
        {12, CTremorDoc::kDisplaySpectra},
        {13, CTremorDoc::kDisplayTimeSeries},
    };
    // The fixture stores time series, which a version-13 file holds. Versions 3 and 12 hold no
    // mode, so spectra must come from the reader itself.
    FixtureProject fixture = fixtureProject();
    fixture.nDisplayMode = CTremorDoc::kDisplayTimeSeries;
    for (const DisplayModeCase& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.nVersion));
        // Each row starts the document in time series, so a reader that kept the previous mode
        // fails on versions 3 and 12.
        doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
        const QString strPath =
            writeFile(QStringLiteral("mode%1.trp").arg(c.nVersion), fixtureProjectBytes(fixture, c.nVersion));

        ASSERT_TRUE(readBinaryProject(doc, strPath, false));

        EXPECT_EQ(doc.displayMode(), c.nExpectedMode);
    }
}
TEST_F(BinaryProjectFileTest, Version3AxisSettingsFollowTheScalingSwitches)
{
    struct Case {
        std::array<qint32, 3> switches;
        CAxisValue spectrumAbscissaMax;
        CAxisValue accelOrdinateMax;
    };
    // With the first switch set, both maxima are automatic (CAxisValue(true)). With the second and
    // third set, only the accelerogram ordinate is automatic. With none set, both are fixed at the
    // view ranges 60 and 50.
    const Case cases[] = {
        {{1, 0, 0}, CAxisValue(true), CAxisValue(true)},
        {{0, 1, 1}, CAxisValue(false, 60.0f), CAxisValue(true)},
        {{0, 0, 0}, CAxisValue(false, 60.0f), CAxisValue(false, 50.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.switches));
        FixtureProject fixture = fixtureProject();
        // The three switches replace the first three words the fixture writes.
        std::copy(c.switches.begin(), c.switches.end(), fixture.words.begin());
        CProjectContent content;

        ASSERT_EQ(parseBinaryProject(fixtureProjectBytes(fixture, 3), content).status, ProjectReadStatus::Read);

        EXPECT_EQ(content.axisSettings.spectrumAbscissa.maximum, c.spectrumAbscissaMax);
        EXPECT_EQ(content.axisSettings.accelOrdinate.maximum, c.accelOrdinateMax);
    }
}

TEST_F(BinaryProjectFileTest, FilesThatAreNoProjectAreRefusedLeavingTheProjectUntouched)
{
    struct Case {
        const char* szName;
        QByteArray bytes;
    };
    // Each bad file differs from a sound one by a single change, so only one check can refuse it.
    const QByteArray good = fixtureProjectBytes(fixtureProject(), 23);
    // The version-2 file starts from a version-3 file, whose layout is the oldest the reader
    // takes, and changes only its version byte.
    QByteArray version2 = fixtureProjectBytes(fixtureProject(), 3);
    version2[10] = 2;
    QByteArray version24 = good;
    // 24 is one above the newest version the reader takes.
    version24[10] = 24;
    QByteArray reserved = good;
    reserved[6] = 1;
    QByteArray signature = good;
    signature[0] = 't';
    const Case cases[] = {
        {"version 2", version2},
        {"version 24", version24},
        {"reserved word not 0", reserved},
        {"signature", signature},
        {"empty", QByteArray()},
        {"damaged header", good.left(60)},
    };
    // The document holds a record and a path before each read. A refused file must leave both and
    // show the user no message.
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 4, 9, QStringLiteral("open before")));
    doc.strProjectPath = QStringLiteral("/projects/open.trp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strPath = writeFile(QStringLiteral("refused.trp"), c.bytes);
        // The status starts as Read, so Refused can only come from the reader.
        ProjectReadStatus status = ProjectReadStatus::Read;

        EXPECT_FALSE(readBinaryProject(doc, strPath, false, &status));

        EXPECT_EQ(status, ProjectReadStatus::Refused);
        ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
        EXPECT_EQ(doc.pFirstRecord->strShortName, QStringLiteral("open before"));
        EXPECT_EQ(doc.strProjectPath, QStringLiteral("/projects/open.trp"));
        EXPECT_TRUE(questions.messages.empty());
    }
    // A file that does not exist is refused as well.
    EXPECT_FALSE(readBinaryProject(doc, filePath(QStringLiteral("missing.trp")), false));
}

TEST_F(BinaryProjectFileTest, SinglePageProjectEndsAfterItsLastRecord)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("only")));
    const QString strPath = saveProject(QStringLiteral("single.trp"));
    FixtureProject fixture;
    fixture.records = {fixtureRecordOf(*doc.pFirstRecord)};

    const QByteArray bytes = readBytes(strPath);

    // The file ends with the block of its only record, so a single-page project writes nothing
    // after it. fixtureRecordBytes builds that block from the same record.
    EXPECT_TRUE(bytes.endsWith(fixtureRecordBytes(fixture.records[0], 23)));
}

TEST_F(BinaryProjectFileTest, TwoAndThreePageProjectsReopenIdentical)
{
    struct Case {
        int nPages;
        int nCurrent;
    };
    // The rows cover each current page of two pages, and a middle and a last current page of
    // three.
    for (const Case& c : {Case{2, 0}, Case{2, 1}, Case{3, 1}, Case{3, 2}}) {
        SCOPED_TRACE(std::to_string(c.nPages) + " pages, current " + std::to_string(c.nCurrent));
        buildPages(c.nPages, c.nCurrent);
        const QString strPath = saveProject(QStringLiteral("pages.trp"));
        ProjectDocument opened;

        ASSERT_TRUE(readBinaryProject(opened.doc, strPath, false));

        expectSamePages(opened);
        EXPECT_EQ(opened.doc.fAxisAMaximum, doc.fAxisAMaximum);
        EXPECT_EQ(opened.doc.pageTitlesValue, doc.pageTitlesValue);
        EXPECT_EQ(opened.doc.displayMode(), doc.displayMode());
        EXPECT_EQ(opened.plotState.state.rcLegend, plotState.state.rcLegend);
        // Pages and records are cleared at the end of each row. pFirstRecord is reset after
        // deleteRecordChain, so the next buildPages starts from an empty chain rather than a freed
        // one.
        pageList.resetPages();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

TEST_F(BinaryProjectFileTest, CyrillicTitleCurveNameAndReportBlobSurvive)
{
    // Cyrillic text reaches every kind of text the file holds: a short name, a curve name with a
    // percent sign, three page titles, the blob and the file name.
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("Спектр")));
    doc.pFirstRecord->curveNames[0] = QStringLiteral("Кривая ускорения 5%");
    doc.setPageTitles(CPageTitles(QStringLiteral("Заголовок графика"), QStringLiteral("Таблица"),
                                  QStringLiteral("Описание страницы")));
    // The blob is UTF-8 with CRLF and non-ASCII text. It is compared byte for byte, so any
    // recoding of it fails.
    const QByteArray blob = QStringLiteral("<?xml version=\"1.0\"?>\r\n<переменные/>").toUtf8();
    doc.reportBlob.assign(blob.begin(), blob.end());
    const QString strPath = saveProject(QStringLiteral("кириллица.trp"));
    ProjectDocument opened;

    ASSERT_TRUE(readBinaryProject(opened.doc, strPath, false));

    EXPECT_EQ(opened.doc.pFirstRecord->curveNames[0], QStringLiteral("Кривая ускорения 5%"));
    EXPECT_EQ(opened.doc.pageTitlesValue, doc.pageTitlesValue);
    EXPECT_EQ(opened.doc.reportBlob, doc.reportBlob);
}

// Windows-1251 holds no "²", yet the unit tables build the labels from "m/sec²": every label
// the delivered tables build and every default label reads back from a .trp as it was
// written, and goes on from there into a .trpx unchanged.
TEST_F(BinaryProjectFileTest, AxisLabelsOfTheUnitTablesAndTheDefaultsSurviveATrpAndThenATrpx)
{
    CUnits units;
    // The unit tables are read from the source tree, so the labels tested are those delivered with
    // the program.
    ASSERT_TRUE(units.load(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini")));
    QStringList labels;
    for (CUnitGroup* pGroup : {&units.acceleration(), &units.velocity(), &units.displacement(), &units.frequency(),
                               &units.time()})
        for (int i = 0; i < pGroup->count(); ++i) {
            // Each unit of each group is made current in turn to get its English and its Russian
            // axis title.
            pGroup->setCurrentIndex(i);
            labels << pGroup->axisTitle(kLanguageEnglish) << pGroup->axisTitle(kLanguageRussian);
        }
    for (const bool bEnglish : {true, false})
        for (const int nType : {CTremorDoc::kLabelAcceleration, CTremorDoc::kLabelFrequency, CTremorDoc::kLabelTime})
            labels << doc.defaultAxisLabel(bEnglish, nType);
    // Boundary: a power written by hand with more digits than one stays as typed.
    labels << QStringLiteral("Energy, 10^23 J");
    // These asserts keep the test from passing on a list that lacks the labels with "²".
    ASSERT_TRUE(labels.contains(QStringLiteral("Acceleration, m/sec²")));
    ASSERT_TRUE(labels.contains(QStringLiteral("Ускорение, см/сек²")));

    for (const QString& strLabel : labels) {
        SCOPED_TRACE(strLabel.toStdString());
        // The same label goes into all six label fields, so every field is checked with every
        // label.
        for (QString* pLabel : {&doc.strAccelAxisNameRu, &doc.strAccelAxisNameEn, &doc.strFrequencyAxisNameRu,
                                &doc.strFrequencyAxisNameEn, &doc.strTimeAxisNameRu, &doc.strTimeAxisNameEn})
            *pLabel = strLabel;
        // Each row saves over the same .trp and .trpx paths.
        const QString strBinary = saveProject(QStringLiteral("labels.trp"));
        ProjectDocument fromBinary;
        ASSERT_TRUE(readBinaryProject(fromBinary.doc, strBinary, false));
        const QString strXml = filePath(QStringLiteral("labels.trpx"));
        // The .trpx is written from what the .trp gave back, so a label changed by the first step
        // would carry into the second.
        ASSERT_TRUE(writeXmlProject(fromBinary.doc, strXml));
        ProjectDocument fromXml;

        ASSERT_TRUE(readXmlProject(fromXml.doc, strXml));

        for (const CTremorDoc* pDoc : {&fromBinary.doc, &fromXml.doc})
            for (const QString* pLabel :
                 {&pDoc->strAccelAxisNameRu, &pDoc->strAccelAxisNameEn, &pDoc->strFrequencyAxisNameRu,
                  &pDoc->strFrequencyAxisNameEn, &pDoc->strTimeAxisNameRu, &pDoc->strTimeAxisNameEn})
                EXPECT_EQ(*pLabel, strLabel);
    }
}

// An XML project holds an unset ZPA as unset; a spectrum stored there from high to low (as the
// program once saved a spectrum clicked in from right to left) keeps, saved as .trp, the ZPA of
// the same curve in order: the value at its highest frequency.
TEST_F(BinaryProjectFileTest, SpectrumOfAnXmlProjectStoredFromHighToLowIsSavedWithTheZpaAtItsHighestFrequency)
{
    ProjectDocument older;
    // The x values fall from 50 to 1 with y values 0.3, 0.5, 0.9 and 0.2. pZpa set to -FLT_MAX is
    // the unset ZPA.
    CRecord* pStored = testsupport::makeRecord(CRecord::kSpectra, {{{50, 20, 10, 1}, {0.3f, 0.5f, 0.9f, 0.2f}}});
    pStored->pZpa[0] = -FLT_MAX;
    appendRecord(older.doc, pStored);
    const QString strXml = filePath(QStringLiteral("older.trpx"));
    ASSERT_TRUE(writeXmlProject(older.doc, strXml));
    ProjectDocument fromXml;
    ASSERT_TRUE(readXmlProject(fromXml.doc, strXml));
    const QString strBinary = filePath(QStringLiteral("saved.trp"));

    // The flag false saves without touching the title or the modified flag, as
    // AutosaveChangesNeitherTitleNorModifiedFlag shows.
    ASSERT_TRUE(writeBinaryProject(fromXml.doc, strBinary, false));

    ProjectDocument reopened;
    ASSERT_TRUE(readBinaryProject(reopened.doc, strBinary, false));
    ASSERT_NE(reopened.doc.pFirstRecord, nullptr);
    // Reopened, the points run from x = 1 to x = 50, and the ZPA is 0.3, the y at x = 50.
    EXPECT_EQ(reopened.doc.pFirstRecord->pZpa[0], 0.3f);
    EXPECT_EQ(testsupport::curvePoints(*reopened.doc.pFirstRecord, 0),
              (std::vector<std::pair<float, float>>{{1, 0.2f}, {10, 0.9f}, {20, 0.5f}, {50, 0.3f}}));
}

// The writer writes every text in full: a long page description, axis label, curve comment,
// name or path comes back from the program's own file, which opens whole.
TEST_F(BinaryProjectFileTest, LongTextsOfTheProgramsOwnFileReadBackWhole)
{
    buildPages(2, 0);
    // The text has 3004 characters ending in " end", so a text cut anywhere shows up at its tail.
    const QString strLong = QString(3000, QLatin1Char('d')) + QStringLiteral(" end");
    doc.setPageTitles(CPageTitles(strLong, strLong, strLong));
    doc.strAccelAxisNameEn = strLong;
    CRecord* pRecord = makeRecord(CRecord::kSpectra, 2, 4, 5, QStringLiteral("long texts"));
    pRecord->curveComments[0] = strLong;
    pRecord->curveNames[1] = strLong;
    pRecord->strShortName = strLong;
    pRecord->strSourceFile = strLong;
    appendRecord(doc, pRecord);
    CRecord* pLinked = makeRecord(CRecord::kAccelerograms, 1, 4, 6, QStringLiteral("linked"));
    // The linked record carries a long link path as well.
    pLinked->nLinkType = 3;
    pLinked->strLinkFile = QStringLiteral("/") + strLong;
    appendRecord(doc, pLinked);
    const QString strPath = saveProject(QStringLiteral("long.trp"));
    ProjectDocument opened;

    ASSERT_TRUE(readBinaryProject(opened.doc, strPath, false));

    // No message may appear: the program's own file must open whole, not partly read.
    EXPECT_TRUE(opened.questions.messages.empty());
    expectSamePages(opened);
    EXPECT_EQ(opened.doc.pageTitlesValue, doc.pageTitlesValue);
    EXPECT_EQ(opened.doc.strAccelAxisNameEn, strLong);
}

// Cut at every length and with every byte changed, the reader never reads or writes outside
// its buffers (the sanitizers watch) and never claims a damaged file was read whole.
TEST_F(BinaryProjectFileTest, TruncatedFilesKeepWhatWasReadAndNeverCrash)
{
    // Three pages with page 2 current, so the file has a pages block as well as its own section.
    buildPages(3, 1);
    QByteArray whole;
    ASSERT_TRUE(buildBinaryProject(doc, whole));
    int nRefused = 0, nPartly = 0, nRead = 0;
    // Every prefix from 0 to size - 1 bytes is parsed; the whole file never is.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        CProjectContent content;
        const ProjectReadResult result = parseBinaryProject(whole.left(n), content);
        nRefused += result.status == ProjectReadStatus::Refused;
        nPartly += result.status == ProjectReadStatus::PartlyRead;
        nRead += result.status == ProjectReadStatus::Read;
        // A refused file must hand back no records; a partly read one may keep some.
        if (result.status == ProjectReadStatus::Refused) {
            EXPECT_EQ(content.pFirstRecord, nullptr) << n;
        }
    }
    // All three outcomes must occur at least once, so a reader that refuses every cut fails.
    EXPECT_GT(nRefused, 0);
    EXPECT_GT(nPartly, 0);
    // A file cut right after a record of the document's own section reads as a whole project.
    EXPECT_GT(nRead, 0);
}

TEST_F(BinaryProjectFileTest, OpeningADamagedFileKeepsWhatWasRead)
{
    FixtureProject fixture = fixtureProject();
    FixtureRecord damaged = fixture.records[0];
    // The third record is a copy of the first with a point count of -7. The first two blocks are
    // sound and must load.
    damaged.nPoints = -7;
    fixture.records.push_back(damaged);
    const QString strPath = writeFile(QStringLiteral("damaged.trp"), fixtureProjectBytes(fixture, 23));
    ProjectReadStatus status = ProjectReadStatus::Refused;

    // Opening a partly read file returns false, with PartlyRead as its status.
    EXPECT_FALSE(readBinaryProject(doc, strPath, false, &status));

    EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
    EXPECT_EQ(pageList.count(), 1);
    ASSERT_EQ(questions.messages.size(), 1u);
    // One message only, telling of a broken structure, and the project stays on one page.
    EXPECT_NE(questions.messages[0].find("Most likely the file structure was broken."), std::string::npos);
}

// A project of three records whose first holds a damping, a ZPA, a plot region value or a
// point that is no finite number: the block's lengths are sound, so that record alone is left
// out, named in a WARNING line, and the two after it load; the user is told as the XML reader
// tells of a record it left out, and the project is taken as partly read (Save asks for a name).
TEST_F(BinaryProjectFileTest, ARecordHoldingAValueThatIsNoFiniteNumberIsLeftOutAndTheRecordsAfterItLoad)
{
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct LeftOutRecordCase {
        const char* szName;
        void (*damage)(FixtureRecord&);
    };
    const LeftOutRecordCase cases[] = {
        {"a nan damping", [](FixtureRecord& r) { r.curves[0].fDamping = kNan; }},
        {"an infinite damping of the second curve", [](FixtureRecord& r) { r.curves[1].fDamping = kInf; }},
        {"a nan ZPA", [](FixtureRecord& r) { r.curves[0].fZpa = kNan; }},
        {"an infinite plot region value", [](FixtureRecord& r) { r.curves[1].fFreqMaximum = kInf; }},
        {"one point", [](FixtureRecord& r) { r.curves[0].y[2] = kNan; }},
        {"a nan damping of a linked record",
         [](FixtureRecord& r) {
             r.nLinkType = 1;
             r.strLinkPath = QStringLiteral("./absent.dat");
             r.curves[0].fDamping = kNan;
         }},
    };
    for (const LeftOutRecordCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureProject fixture = fixtureProject();
        // A third record follows the damaged one, so the test can count the records read after it.
        std::unique_ptr<CRecord> pThird(makeRecord(CRecord::kSpectra, 1, 4, 3, QStringLiteral("third")));
        fixture.records.push_back(fixtureRecordOf(*pThird));
        // Only records[0] is damaged. The linked case shows that a damaged value leaves the record
        // out even when its data would come from a link.
        c.damage(fixture.records[0]);
        const QString strPath = writeFile(QStringLiteral("three.trp"), fixtureProjectBytes(fixture, 23));
        ProjectDocument opened;
        ProjectReadStatus status = ProjectReadStatus::Read;
        // The console is cleared each row so contains() sees this row's lines only.
        console.clear();

        EXPECT_FALSE(readBinaryProject(opened.doc, strPath, false, &status));

        EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
        ASSERT_EQ(recordCount(opened.doc.pFirstRecord), 2);
        EXPECT_EQ(opened.doc.pFirstRecord->strShortName, QStringLiteral("accel"));
        EXPECT_EQ(opened.doc.pFirstRecord->pNext->strShortName, QStringLiteral("third"));
        // The warning counts records from 1 and names the page by its default title.
        EXPECT_TRUE(console.contains("WARNING: Record 1 of the page \"Page 1\" cannot be read (a value in it is "
                                     "damaged"))
            << console.text();
        ASSERT_EQ(opened.questions.messages.size(), 1u);
        // The whole message is compared, including the file's path.
        EXPECT_EQ(opened.questions.messages[0],
                  "Severe error during reading the file.\n\nThe project file \"" + strPath.toStdString() +
                      "\" is damaged: the records that could not be read were left out (see the Messages pane). "
                      "Save it under another name to keep what was read.");
    }
}

// The same on a page other than the file's own section: the page is read on, the record left
// out is named with its page.
TEST_F(BinaryProjectFileTest, ARecordLeftOutOfAnotherPageIsNamedWithThatPage)
{
    // The damaged record lies on page 1, which stops being current once the new page is added. Its
    // copy therefore stands only in the pages block.
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 6, 1, QStringLiteral("damaged")));
    doc.pFirstRecord->pDamping[0] = 12.375f; // 0x41460000, held by no other float of the file
    appendRecord(doc, makeRecord(CRecord::kSpectra, 2, 6, 2, QStringLiteral("kept")));
    pageList.appendNewPage(doc, &plotState);
    pageList.setPageTitle(1, QStringLiteral("Страница «Б»"));
    appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 9, 3, QStringLiteral("current")));
    QByteArray bytes;
    ASSERT_TRUE(buildBinaryProject(doc, bytes));
    const QByteArray damping("\x00\x00\x46\x41", 4);
    // The damping is located by its bytes and must occur exactly once, so the two bytes changed
    // below hit it alone.
    const qsizetype nDamping = bytes.indexOf(damping);
    ASSERT_GT(nDamping, 0);
    ASSERT_EQ(bytes.indexOf(damping, nDamping + 1), -1);
    bytes[nDamping + 3] = '\x7F';
    bytes[nDamping + 2] = '\xC0'; // a NaN
    const QString strPath = writeFile(QStringLiteral("pages.trp"), bytes);
    ProjectDocument opened;
    ProjectReadStatus status = ProjectReadStatus::Read;

    EXPECT_FALSE(readBinaryProject(opened.doc, strPath, false, &status));

    EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
    ASSERT_EQ(opened.pageList.count(), 2);
    // Page 2 stays current. Page 1 keeps only "kept", and the current page keeps "current".
    EXPECT_EQ(opened.pageList.activePage(), 1);
    ASSERT_EQ(recordCount(opened.doc.pFirstRecord), 1);
    ASSERT_NE(opened.pageList.pageState(0), nullptr);
    const CRecord* pKept = opened.pageList.pageState(0)->firstRecord();
    ASSERT_EQ(recordCount(pKept), 1);
    EXPECT_EQ(pKept->strShortName, QStringLiteral("kept"));
    EXPECT_TRUE(console.contains("WARNING: Record 1 of the page \"Page 1\" cannot be read")) << console.text();
    // The warning names page 1 by its default title, not by the current page's Russian title.
    EXPECT_FALSE(console.contains("Страница")) << console.text();
    ASSERT_EQ(opened.questions.messages.size(), 1u);
    EXPECT_NE(opened.questions.messages[0].find("the records that could not be read were left out"), std::string::npos);
}

// A file of two pages, "Этаж 1" and "Этаж 2" (current), each with a spectrum record; the one of
// page nDamaged holds a damping that is no finite number.
QByteArray twoPagesWithARecordLeftOut(int nDamaged)
{
    // Page 0 is built first; each later page starts with appendNewPage.
    ProjectDocument source;
    for (int nPage = 0; nPage < 2; ++nPage) {
        if (nPage > 0)
            source.pageList.appendNewPage(source.doc, &source.plotState);
        source.pageList.setPageTitle(nPage, nPage == 0 ? QStringLiteral("Этаж 1") : QStringLiteral("Этаж 2"));
        // The page number goes into makeRecord so the two records differ. Only the record of page
        // nDamaged is named "damaged" and carries the damping.
        appendRecord(source.doc, makeRecord(CRecord::kSpectra, 1, 6, nPage + 1,
                                            nPage == nDamaged ? QStringLiteral("damaged") : QStringLiteral("kept")));
        if (nPage == nDamaged)
            lastRecordOfChain(source.doc.pFirstRecord)->pDamping[0] = 12.375f; // 0x41460000
    }
    QByteArray bytes;
    EXPECT_TRUE(buildBinaryProject(source.doc, bytes));
    // The page's record stands in the pages block, and the current page's once more in the
    // file's own section: every copy is damaged.
    const QByteArray damping("\x00\x00\x46\x41", 4);
    // Stepping to nAt + 4 skips the four bytes just matched, so every copy of the damping is
    // changed.
    for (qsizetype nAt = bytes.indexOf(damping); nAt >= 0; nAt = bytes.indexOf(damping, nAt + 4)) {
        bytes[nAt + 3] = '\x7F';
        bytes[nAt + 2] = '\xC0'; // a NaN
    }
    return bytes;
}

// Add project takes a file whose damaged records were left out: the rest is added, and the user
// is told which records are missing, each named with its page as the tabs show it after the add
// (the file's own section lands on the page the add made after the pages open before; a file
// of one page calls that page "Page 1", the tab says "Page 2").
TEST_F(BinaryProjectFileTest, AddingAProjectWithARecordLeftOutAddsTheRestAndSaysSo)
{
    FixtureProject fixture = fixtureProject();
    // Curve 1 of the spectrum record gets an infinite ZPA, so that record is left out.
    fixture.records[0].curves[1].fZpa = std::numeric_limits<float>::infinity();
    struct AddedLeftOutCase {
        const char* szName;
        QByteArray bytes;
        int nPages;
        const char* szPage;
    };
    // A one-page file becomes page 2 after the existing page and is named "Page 2" in the warning.
    // A two-page file adds two pages, making three, and the warning uses the file's own title for
    // the page that holds the damage.
    const AddedLeftOutCase cases[] = {
        {"a file of one page", fixtureProjectBytes(fixture, 23), 2, "Page 2"},
        {"a file of two pages, damaged on the page that was not current", twoPagesWithARecordLeftOut(0), 3, "Этаж 1"},
        {"a file of two pages, damaged on its current page", twoPagesWithARecordLeftOut(1), 3, "Этаж 2"},
    };
    for (const AddedLeftOutCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ProjectDocument adding;
        appendRecord(adding.doc, makeRecord(CRecord::kSpectra, 1, 3, 6, QStringLiteral("existing")));
        const QString strPath = writeFile(QStringLiteral("added.trp"), c.bytes);
        console.clear();

        // Adding returns true even though a record was left out, unlike opening, which returns
        // false on a partly read file.
        ASSERT_TRUE(readBinaryProject(adding.doc, strPath, true));

        ASSERT_EQ(adding.pageList.count(), c.nPages);
        EXPECT_EQ(adding.pageList.activePage(), c.nPages - 1);
        ASSERT_NE(adding.pageList.pageState(0), nullptr);
        // The page open before keeps its record and its title.
        EXPECT_EQ(adding.pageList.pageState(0)->firstRecord()->strShortName, QStringLiteral("existing"));
        EXPECT_EQ(adding.pageList.pageTitle(0), QStringLiteral("Page 1"));
        const std::string strLine = std::string("WARNING: Record 1 of the page \"") + c.szPage + "\" cannot be read";
        EXPECT_TRUE(console.contains(strLine)) << console.text();
        // The warning never names the existing page.
        EXPECT_FALSE(console.contains("of the page \"Page 1\"")) << "the page open before holds nothing of the file";
        ASSERT_EQ(adding.questions.messages.size(), 1u);
        EXPECT_NE(adding.questions.messages[0].find("the records that could not be read were left out"),
                  std::string::npos);
    }
    // The fixture's own records: the record after the one left out is added.
    ProjectDocument adding;
    appendRecord(adding.doc, makeRecord(CRecord::kSpectra, 1, 3, 6, QStringLiteral("existing")));
    // With the fixture's own records, "spectra" is left out and "accel" alone lands on the current
    // page.
    ASSERT_TRUE(readBinaryProject(adding.doc, writeFile(QStringLiteral("one.trp"), cases[0].bytes), true));
    ASSERT_EQ(recordCount(adding.doc.pFirstRecord), 1);
    EXPECT_EQ(adding.doc.pFirstRecord->strShortName, QStringLiteral("accel"));
}

// The line setting dialog offers widths of 1 to 15 and marker sizes of 1 to 50. A curve or a plot
// template of the file whose pen or marker lies outside them (two billion pixels paint the whole
// plot) is brought into range and named in a WARNING line; the project opens as partly read, so
// that a plain Save asks for a name instead of writing other values over the file.
TEST_F(BinaryProjectFileTest, ALineWidthOrMarkerSizeOutsideWhatTheProgramUsesIsBroughtIntoRangeAndNamed)
{
    struct BinaryStyleRangeCase {
        const char* szName;
        bool bTemplate;
        int nWidth;
        int nSize;
        int nWidthRead;
        int nSizeRead;
        const char* szWarning;
        const char* szMessage;
    };
    // A value of 2000000000 becomes 15 as a width and 50 as a size. A width of -5 becomes 1, while
    // a size of 3 is in range and stays. The template row brings the same values into range in its
    // item 1.
    const BinaryStyleRangeCase cases[] = {
        {"a curve two billion pixels wide", false, 2000000000, 2000000000, 15, 50,
         "WARNING: Record 2 of the page \"Page 1\" holds what the project format does not have: curve 1: line width "
         "2000000000 (outside 1 to 15, read as 15); curve 1: marker size 2000000000 (outside 1 to 50, read as 50). It "
         "was read as the format reads it.",
         "holds what the project format does not have in some records"},
        {"a curve of a negative width", false, -5, 3, 1, 3,
         "WARNING: Record 2 of the page \"Page 1\" holds what the project format does not have: curve 1: line width -5 "
         "(outside 1 to 15, read as 1).",
         "holds what the project format does not have in some records"},
        {"a plot template", true, 2000000000, 2000000000, 15, 50,
         "WARNING: The plot template \"wide\" holds values outside what the program uses: item 1: line width "
         "2000000000 (outside 1 to 15, read as 15); item 1: marker size 2000000000 (outside 1 to 50, read as 50). "
         "They were read as noted.",
         "some of its settings or plot templates could not be read"},
    };
    for (const BinaryStyleRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The template list is a singleton. It is cleared before each row and again after the
        // save, so only templates read from the file are in it afterwards.
        CPlotTemplateList::instance().clear();
        ProjectDocument saved;
        appendRecord(saved.doc, makeRecord(CRecord::kSpectra, 1, 4, 1, QStringLiteral("first")));
        appendRecord(saved.doc, makeRecord(CRecord::kSpectra, 1, 4, 2, QStringLiteral("second")));
        if (c.bTemplate) {
            auto spTemplate = std::make_shared<CPlotTemplate>();
            spTemplate->setEnabled(true);
            CPlotTemplateItem item;
            // The pen's second field is the width and the marker's second field is the size, as
            // the reads at the end check.
            item.pen = {0x000000FF, c.nWidth, 2};
            item.marker = {3, c.nSize, 0, 0};
            spTemplate->items.push_back(item);
            ASSERT_TRUE(CPlotTemplateList::instance().addUnique(spTemplate, QStringLiteral("wide")));
        } else {
            // pNext is the second record, the one the warning names as "Record 2".
            saved.doc.pFirstRecord->pNext->pLineWidth[0] = c.nWidth;
            saved.doc.pFirstRecord->pNext->pMarkerSize[0] = c.nSize;
        }
        const QString strPath = filePath(QStringLiteral("wide.trp"));
        // The save takes the values as they are; only the reader brings them into range.
        ASSERT_TRUE(writeBinaryProject(saved.doc, strPath, false));
        CPlotTemplateList::instance().clear();
        ProjectDocument opened;
        ProjectReadStatus status = ProjectReadStatus::Read;
        console.clear();

        EXPECT_FALSE(readBinaryProject(opened.doc, strPath, false, &status));

        EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
        ASSERT_EQ(recordCount(opened.doc.pFirstRecord), 2);
        if (c.bTemplate) {
            // The file brings back exactly the one template.
            ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
            EXPECT_EQ(CPlotTemplateList::instance().templateAt(0)->itemRef(0).pen.width, c.nWidthRead);
            EXPECT_EQ(CPlotTemplateList::instance().templateAt(0)->itemRef(0).marker.size, c.nSizeRead);
        } else {
            EXPECT_EQ(opened.doc.pFirstRecord->pNext->pLineWidth[0], c.nWidthRead);
            EXPECT_EQ(opened.doc.pFirstRecord->pNext->pMarkerSize[0], c.nSizeRead);
        }
        // A curve's warning ends with the record's note, and a template's warning with its own.
        EXPECT_TRUE(console.contains(c.szWarning)) << console.text();
        ASSERT_EQ(opened.questions.messages.size(), 1u);
        EXPECT_NE(opened.questions.messages[0].find(c.szMessage), std::string::npos) << opened.questions.messages[0];
    }
}

// A plot template whose axes hold a limit that is no finite number (a maximum y of inf would
// give the plot the range -3 to 0 when applied) reads as a template without axes, so that
// applying it leaves the plot's axes alone; a WARNING line names it and the project opens as
// damaged, so that a plain Save asks for a name. Written again, it holds no such limit.
TEST_F(BinaryProjectFileTest, APlotTemplateWithAnAxisLimitThatIsNoFiniteNumberReadsWithoutAxesAndIsNamed)
{
    auto spTemplate = std::make_shared<CPlotTemplate>();
    spTemplate->setEnabled(true);
    // Both axis flags are set and maxY is infinite, so the template's axes hold a limit that is no
    // finite number.
    CPlotTemplateAxes axes(true, true);
    axes.minX = 0.1f;
    axes.maxX = 100.0f;
    axes.minY = -3.0f;
    axes.maxY = std::numeric_limits<float>::infinity();
    spTemplate->setAxes(axes);
    ASSERT_TRUE(CPlotTemplateList::instance().addUnique(spTemplate, QStringLiteral("axes")));
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 4, 1, QStringLiteral("first")));
    const QString strPath = filePath(QStringLiteral("axes.trp"));
    ASSERT_TRUE(writeBinaryProject(doc, strPath, false));
    // The list is cleared so the template counted later comes from the file alone.
    CPlotTemplateList::instance().clear();
    ProjectDocument opened;
    ProjectReadStatus status = ProjectReadStatus::Read;
    console.clear();

    EXPECT_FALSE(readBinaryProject(opened.doc, strPath, false, &status));

    EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
    ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
    const CPlotTemplate& read = *CPlotTemplateList::instance().templateAt(0);
    // After the read the template has no axes, and its axes equal default-built ones, so no limit
    // from the file survives.
    EXPECT_FALSE(read.hasAxes());
    EXPECT_EQ(read.axes(), CPlotTemplateAxes());
    EXPECT_EQ(recordCount(opened.doc.pFirstRecord), 1);
    EXPECT_TRUE(console.contains("WARNING: The plot template \"axes\" holds values outside what the program uses: "
                                 "axis limits that are no finite number (read without axes). They were read as "
                                 "noted."))
        << console.text();
    ASSERT_EQ(opened.questions.messages.size(), 1u);
    EXPECT_NE(opened.questions.messages[0].find("some of its settings or plot templates could not be read"),
              std::string::npos)
        << opened.questions.messages[0];

    // The opened document is saved again and reopened. That read returns true, a whole read, and
    // the template still has no axes.
    const QString strAgain = filePath(QStringLiteral("again.trp"));
    ASSERT_TRUE(writeBinaryProject(opened.doc, strAgain, false));
    CPlotTemplateList::instance().clear();
    ProjectDocument reopened;
    EXPECT_TRUE(readBinaryProject(reopened.doc, strAgain, false));
    ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
    EXPECT_FALSE(CPlotTemplateList::instance().templateAt(0)->hasAxes());
}

TEST_F(BinaryProjectFileTest, DamagedPagesBlockKeepsThePagesReadBefore)
{
    // Three pages with page 1 current. The damaged record "third" lies on page 3, so the read
    // stops in the pages block after two pages.
    buildPages(3, 0);
    QByteArray whole;
    ASSERT_TRUE(buildBinaryProject(doc, whole));
    const QString strPath = writeFile(QStringLiteral("pages.trp"), withDamagedRecord(whole, "third"));
    ProjectDocument opened;
    ProjectReadStatus status = ProjectReadStatus::Read;

    EXPECT_FALSE(readBinaryProject(opened.doc, strPath, false, &status));

    EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
    EXPECT_EQ(opened.pageList.count(), 2);
    EXPECT_EQ(opened.pageList.activePage(), 0);
    // The current page's records come from the file's own section and survive whole.
    expectSameChain(opened.doc.pFirstRecord, doc.pFirstRecord, Kept::Binary);
    ASSERT_EQ(opened.questions.messages.size(), 1u);
    EXPECT_NE(opened.questions.messages[0].find("Error loading data for additional pages of the project."),
              std::string::npos);
}

// A file of two pages, "Floor 1" holding the accelerograms "acc 1" to "acc 3" and shown as time
// series, "Floor 2" the spectra "sp 1" to "sp 3", each page with a graphic title of its own;
// page nCurrent on show when saved.
QByteArray twoFloors(int nCurrent)
{
    ProjectDocument source;
    // The display mode and graphic title set before appendNewPage belong to page 1; those set
    // after it belong to page 2.
    source.doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    source.doc.setPageTitles(CPageTitles(QStringLiteral("Graphic of floor 1"), QString(), QString()));
    for (int n = 1; n <= 3; ++n)
        appendRecord(source.doc, makeRecord(CRecord::kAccelerograms, 1, 40, n, QStringLiteral("acc %1").arg(n)));
    source.pageList.appendNewPage(source.doc, &source.plotState);
    source.doc.setDisplayMode(CTremorDoc::kDisplaySpectra);
    source.doc.setPageTitles(CPageTitles(QStringLiteral("Graphic of floor 2"), QString(), QString()));
    for (int n = 1; n <= 3; ++n)
        appendRecord(source.doc, makeRecord(CRecord::kSpectra, 2, 12, 3 + n, QStringLiteral("sp %1").arg(n)));
    source.pageList.setPageTitle(0, QStringLiteral("Floor 1"));
    source.pageList.setPageTitle(1, QStringLiteral("Floor 2"));
    // The switch happens only when the requested page differs from the active one.
    if (nCurrent != source.pageList.activePage()) {
        EXPECT_TRUE(source.pageList.switchToPage(nCurrent, source.doc, &source.plotState));
    }
    QByteArray bytes;
    EXPECT_TRUE(buildBinaryProject(source.doc, bytes));
    return bytes;
}

std::vector<std::string> shortNamesOf(const CRecord* pFirst)
{
    std::vector<std::string> names;
    // Short names are collected in chain order; an empty chain gives an empty list.
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        names.push_back(p->strShortName.toStdString());
    return names;
}

QByteArray utf16BytesOf(const QString& strText)
{
    // Takes the UTF-16 code units as the host stores them, size * 2 bytes with no terminator. The
    // test uses the result to find a graphic title in the file.
    return QByteArray(reinterpret_cast<const char*>(strText.utf16()), strText.size() * 2);
}

// A file cut inside the block of a page keeps the pages before it and, of the page cut, its
// title, the settings read before the cut and every record whole before it; the page on show
// keeps its records from the file's own section, and the user is told the file is damaged.
TEST_F(BinaryProjectFileTest, AFileCutInsideAPageKeepsItsTitleItsSettingsAndItsRecordsWholeBeforeTheCut)
{
    struct PageCutCase {
        const char* szName;
        int nCurrent;
        // The cut lies nFromAnchor bytes from the first place after the block's marker that holds
        // anchor: a title, a record's source or a graphic title in UTF-16.
        QByteArray anchor;
        qsizetype nFromAnchor;
        std::vector<std::string> titles;
        // The page that was not on show, when the project has it.
        std::vector<std::string> otherRecords;
        const char* szOtherGraphicTitle;
        int nOtherShowType;
    };
    // When the first page is cut, the second page's block is never reached. That page appears
    // under its default title "Page 2" and holds the current page's records from the file's own
    // section.
    const std::vector<std::string> kCutFirstTitles = {"Floor 1", "Page 2"};
    const std::vector<std::string> kAccelerograms = {"acc 1", "acc 2", "acc 3"};
    const QByteArray graphicTitle = utf16BytesOf(QStringLiteral("Graphic of floor 1"));
    const PageCutCase cases[] = {
        {"inside the second accelerogram of the first page", 1, "/data/acc 2.dat", 40, kCutFirstTitles,
         {"acc 1"}, "Graphic of floor 1", CPageState::kShowTimeSeries},
        {"right after the first page's title", 1, "Floor 1", 7, kCutFirstTitles, {}, "", CPageState::kShowUnknown},
        {"right after the first page's graphic title", 1, graphicTitle, graphicTitle.size(), kCutFirstTitles, {},
         "Graphic of floor 1", CPageState::kShowTimeSeries},
        {"inside the first accelerogram", 1, "/data/acc 1.dat", 40, kCutFirstTitles, {}, "Graphic of floor 1",
         CPageState::kShowTimeSeries},
        {"between the first and the second accelerogram", 1, "/data/acc 2.dat", -12, kCutFirstTitles, {"acc 1"},
         "Graphic of floor 1", CPageState::kShowTimeSeries},
        {"inside the marker after the first page", 1, "Floor 2", -6, kCutFirstTitles, kAccelerograms,
         "Graphic of floor 1", CPageState::kShowTimeSeries},
        {"inside the second spectrum of the page on show", 1, "/data/sp 2.dat", 40, {"Floor 1", "Floor 2"},
         kAccelerograms, "Graphic of floor 1", CPageState::kShowTimeSeries},
        {"inside the second spectrum of the second page, the first on show", 0, "/data/sp 2.dat", 40,
         {"Floor 1", "Floor 2"}, {"sp 1"}, "Graphic of floor 2", CPageState::kShowSpectra},
        {"inside the second accelerogram of the first page, on show", 0, "/data/acc 2.dat", 40, {"Floor 1"}, {}, "",
         CPageState::kShowUnknown},
    };
    for (const PageCutCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QByteArray whole = twoFloors(c.nCurrent);
        // Searching from the "PAGES_BLOCK" marker skips any copy of the anchor that stands before
        // it.
        const qsizetype nAnchor = whole.indexOf(c.anchor, whole.indexOf("PAGES_BLOCK"));
        ASSERT_GT(nAnchor, 0);
        // A negative offset cuts before the anchor. From a record's source, -12 reaches its
        // block's start, so that cut falls between two records.
        const QString strPath = writeFile(QStringLiteral("cut.trp"), whole.left(nAnchor + c.nFromAnchor));
        ProjectDocument opened;
        ProjectReadStatus status = ProjectReadStatus::Read;

        EXPECT_FALSE(readBinaryProject(opened.doc, strPath, false, &status));

        EXPECT_EQ(status, ProjectReadStatus::PartlyRead);
        std::vector<std::string> titles;
        for (int i = 0; i < opened.pageList.count(); ++i)
            titles.push_back(opened.pageList.pageTitle(i).toStdString());
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(opened.pageList.activePage(), c.nCurrent);
        // The page on show holds its three records from the file's own section, whatever the cut.
        EXPECT_EQ(shortNamesOf(opened.doc.pFirstRecord),
                  c.nCurrent == 0 ? kAccelerograms : (std::vector<std::string>{"sp 1", "sp 2", "sp 3"}));
        // The other page is checked only when it was kept; the last row keeps one page alone.
        if (titles.size() > 1) {
            const CPageState* pOther = opened.pageList.pageState(1 - c.nCurrent);
            ASSERT_NE(pOther, nullptr);
            EXPECT_EQ(shortNamesOf(pOther->firstRecord()), c.otherRecords);
            EXPECT_EQ(pOther->pageTitlesValue.strGraphicTitle, QString::fromUtf8(c.szOtherGraphicTitle));
            EXPECT_EQ(pOther->nShowType, c.nOtherShowType);
        }
        ASSERT_EQ(opened.questions.messages.size(), 1u);
        EXPECT_NE(opened.questions.messages[0].find("is damaged; only the part before the damage was loaded"),
                  std::string::npos)
            << opened.questions.messages[0];
    }
}

TEST_F(BinaryProjectFileTest, AddingAProjectAppendsItsPagesAfterTheExistingOnes)
{
    ProjectDocument added;
    // The added project holds "added 1" on its page 1 and "added 2" on its current page 2.
    added.doc.pFirstRecord = makeRecord(CRecord::kSpectra, 1, 3, 7, QStringLiteral("added 1"));
    added.pageList.appendNewPage(added.doc, &added.plotState);
    added.doc.pFirstRecord = makeRecord(CRecord::kSpectra, 1, 3, 8, QStringLiteral("added 2"));
    const QString strPath = filePath(QStringLiteral("added.trp"));
    ASSERT_TRUE(writeBinaryProject(added.doc, strPath, false));
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 3, 6, QStringLiteral("existing")));

    // The flag true adds the file to the open project.
    ASSERT_TRUE(readBinaryProject(doc, strPath, true));

    // The existing page stays first, the file's pages follow, and the file's current page becomes
    // the current page.
    ASSERT_EQ(pageList.count(), 3);
    EXPECT_EQ(pageList.activePage(), 2);
    EXPECT_EQ(pageList.pageState(0)->firstRecord()->strShortName, QStringLiteral("existing"));
    EXPECT_EQ(pageList.pageState(1)->firstRecord()->strShortName, QStringLiteral("added 1"));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord->strShortName, QStringLiteral("added 2"));
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}

TEST_F(BinaryProjectFileTest, AddingADamagedProjectCommitsNothing)
{
    // The damaged record "third" lies on page 3, which is current.
    buildPages(3, 2);
    QByteArray whole;
    ASSERT_TRUE(buildBinaryProject(doc, whole));
    const QString strPath = writeFile(QStringLiteral("damaged.trp"), withDamagedRecord(whole, "third"));
    // After the file is built, the document is reset to one page with one record and the template
    // list is emptied.
    pageList.resetPages();
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, 1, 3, 6, QStringLiteral("existing"));
    CPlotTemplateList::instance().clear();

    // The add fails as a whole: the existing page and record stay, and none of the file's pages is
    // added, not even its sound first pages.
    EXPECT_FALSE(readBinaryProject(doc, strPath, true));

    EXPECT_EQ(pageList.count(), 1);
    ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.pFirstRecord->strShortName, QStringLiteral("existing"));
}

TEST_F(BinaryProjectFileTest, SavingReplacesTheFileInPlaceAndDeletesTheCrashBackupOnlyOnSuccess)
{
    int nBackupsDeleted = 0;
    // The crash-backup hook counts calls instead of deleting a file.
    doc.hooks.deleteBackup = [&] { ++nBackupsDeleted; };
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("saved")));
    const QString strPath = writeFile(QStringLiteral("p.trp"), QByteArray("previous content"));
    doc.SetModifiedFlag(true);

    ASSERT_TRUE(writeBinaryProject(doc, strPath, true));

    EXPECT_TRUE(readBytes(strPath).startsWith("Tremor"));
    // Only p.trp remains, hidden files included, so no temporary file is left beside it.
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.trp")});
    EXPECT_EQ(nBackupsDeleted, 1);
    EXPECT_FALSE(doc.IsModified());
    // The title gains the saved path, followed by the program's name.
    EXPECT_NE(frame.strTitle.find(strPath.toStdString() + " - Tremor-QS"), std::string::npos);

    const QString strUnreachable = filePath(QStringLiteral("no folder/p.trp"));
    // The folder "no folder" does not exist, so the file cannot be created.
    EXPECT_FALSE(writeBinaryProject(doc, strUnreachable, true));

    // The failed save deletes no backup and leaves the document marked modified again. Its message
    // says the previous file is left unchanged.
    EXPECT_EQ(nBackupsDeleted, 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_NE(questions.messages[0].find("Unable to create file."), std::string::npos);
    EXPECT_NE(questions.messages[0].find("The previous file is left unchanged."), std::string::npos);
}

// A file-size limit makes the write fail part-way, as a full disk does.
TEST_F(BinaryProjectFileTest, SaveFailingPartWayLeavesThePreviousFile)
{
    const QString strPath = writeFile(QStringLiteral("p.trp"), QByteArray("previous content"));
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 400, 1, QStringLiteral("too large")));
    // The current limit and the SIGXFSZ action are saved first so both can be restored after the
    // write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction previousAction {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &previousAction), 0);
    // With the signal ignored, going past the limit makes the write fail instead of ending the
    // test process.
    ignoreFileSizeLimitSignal(); // as the program does at its start
    rlimit limited = saved;
    // A limit of 1000 bytes is below the size of a file holding a record of 400 points, so the
    // write fails part-way.
    limited.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const bool bSaved = writeBinaryProject(doc, strPath, true);

    // Limit and signal action are restored before any check, so a failing expectation cannot leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previousAction, nullptr);
    EXPECT_FALSE(bSaved);
    // The previous content is intact and no temporary file is left, as in the in-place save.
    EXPECT_EQ(readBytes(strPath), QByteArray("previous content"));
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.trp")});
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_NE(questions.messages[0].find("Not enough space on the disk."), std::string::npos);
}

TEST_F(BinaryProjectFileTest, AutosaveChangesNeitherTitleNorModifiedFlag)
{
    int nBackupsDeleted = 0;
    doc.hooks.deleteBackup = [&] { ++nBackupsDeleted; };
    doc.SetModifiedFlag(true);

    // The flag false writes as an autosave does; the second write goes to a folder that does not
    // exist.
    ASSERT_TRUE(writeBinaryProject(doc, filePath(QStringLiteral("backup.tbk")), false));
    EXPECT_FALSE(writeBinaryProject(doc, filePath(QStringLiteral("none/backup.tbk")), false));

    // Neither the success nor the failure changes the modified flag, the title or the backup, and
    // the failure shows no message.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(frame.strTitle.empty());
    EXPECT_EQ(nBackupsDeleted, 0);
    EXPECT_TRUE(questions.messages.empty());
}
