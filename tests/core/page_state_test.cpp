/*
 * Tests CPageState as a snapshot of one page. The tests capture it from a CTremorDoc and an
 * optional CPlotStateHolder, restore it into another document and plot, and check which groups
 * restore skips when they hold the unset markers. They also check that copies share the record
 * chain until clearRecords, and what restore writes to the log. PageFixture gives every captured
 * field a distinct value, so a capture or a restore can be checked field by field against it.
 * Several expectations depend on the process-wide CSettings and CLogFile instances.
 */
#include "core/page_state.h"

#include "core/log_file.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "support/language_scope.h"
#include "support/test_records.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using testsupport::makeRecord;

// A document and a plot state with every field of a page set to something recognisable.
struct PageFixture {
    // Holds the record chain built in the constructor; pages captured from it point at this same
    // chain instead of holding their own records.
    CTremorDoc document;
    CPlotStateHolder plot;

    // The eight ranges get distinct values so their order in fAxisRanges can be read off: spectra
    // frequency min/max, amplitude min/max, then the same four for the Accel group.
    PageFixture()
    {
        document.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
        document.fAxisFMinimum = 0.5f;
        document.fAxisFMaximum = 50.0f;
        document.fAxisAMinimum = 0.0f;
        document.fAxisAMaximum = 2.5f;
        document.fAxisFMinimumAccel = 0.0f;
        document.fAxisFMaximumAccel = 20.0f;
        document.fAxisAMinimumAccel = -3.0f;
        document.fAxisAMaximumAccel = 3.0f;
        document.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
        document.setPageTitles(CPageTitles(QStringLiteral("Graphic"), QStringLiteral("Table"), QStringLiteral("Text")));
        CAxisSettings settings;
        settings.setRanges(0, 2.5f, 0.5f, 50, 0);
        document.setAxisSettings(settings);
        document.updateLabel(true, CTremorDoc::kLabelAcceleration, QStringLiteral("Accel (g)"));
        document.updateLabel(true, CTremorDoc::kLabelFrequency, QStringLiteral("Freq (Hz)"));
        document.updateLabel(true, CTremorDoc::kLabelTime, QStringLiteral("Time (s)"));
        // Marked modified so a capture has a true flag to copy; the restore test then checks that
        // this flag does not reach the target document.
        document.SetModifiedFlag(true);
        // The four switches 1, 0, 1, 1 come back as nLogAxes in this order: X and Y of spectra,
        // then X and Y of Accel.
        plot.state.nLogXSpectra = 1;
        plot.state.nLogYSpectra = 0;
        plot.state.nLogXAccel = 1;
        plot.state.nLogYAccel = 1;
        // A non-null legend that is hidden, the opposite of a default page's null rectangle and
        // visible flag, so a capture that takes the legend can be told apart from one that
        // doesn't.
        plot.state.rcLegend = WindowRect{10, 20, 110, 120};
        plot.state.bLegendVisible = false;
        plot.state.bShowZpa = true;
        plot.state.nAxisTitleLanguage = 1;
    }
};

// bit_cast keeps the float's exact bits, so a marker compares bit for bit and not through float
// equality.
std::uint32_t bitsOf(float fValue)
{
    return std::bit_cast<std::uint32_t>(fValue);
}

TEST(PageState, DefaultHoldsTheUnsetMarkers)
{
    const CPageState page;
    // Every one of the eight ranges must carry the same marker bit pattern.
    for (float fValue : page.fAxisRanges)
        EXPECT_EQ(bitsOf(fValue), 0xF7DDDDFCu);
    for (int nValue : page.nLogAxes)
        EXPECT_EQ(nValue, CPageState::kUnsetLogAxis);
    EXPECT_EQ(page.firstRecord(), nullptr);
    EXPECT_EQ(page.nShowType, CPageState::kShowUnknown);
    EXPECT_TRUE(page.rcLegend.isNull());
    EXPECT_TRUE(page.bLegendVisible);
    // The default ZPA switch follows the CSettings instance, so the test compares against it and
    // not against a constant.
    EXPECT_EQ(page.bShowZpa, CSettings::instance().zpaInLegend());
    EXPECT_EQ(page.axisSettingsValue, CAxisSettings());
    EXPECT_EQ(page.pageTitles(), CPageTitles());
    // With every range still holding the marker, hasRanges reports false.
    EXPECT_FALSE(page.hasRanges());
}

TEST(PageState, CaptureTakesTheDocumentAndThePlotState)
{
    testsupport::LanguageScope english(1);
    PageFixture fixture;
    fixture.document.strProjectPath = QStringLiteral("/p/a.trp");

    // Without a third argument bModified comes out 1 here, where the document is also modified;
    // passing 0 as the third argument gives 0.
    const CPageState page(fixture.document, &fixture.plot);

    EXPECT_EQ(page.firstRecord(), fixture.document.pFirstRecord);
    EXPECT_EQ(page.strProjectPath, QStringLiteral("/p/a.trp"));
    EXPECT_EQ(page.bModified, 1);
    // Fixture values in capture order, for example 0.5 and 50 for the spectra frequency axis, then
    // -3 and 3 for the Accel amplitude axis.
    const std::array<float, 8> expected = {0.5f, 50.0f, 0.0f, 2.5f, 0.0f, 20.0f, -3.0f, 3.0f};
    EXPECT_EQ(page.fAxisRanges, expected);
    EXPECT_EQ(page.nLogAxes, (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_EQ(page.strAccelCaption, QStringLiteral("Accel (g)"));
    EXPECT_EQ(page.strFreqCaption, QStringLiteral("Freq (Hz)"));
    EXPECT_EQ(page.strTimeCaption, QStringLiteral("Time (s)"));
    // The document's kDisplayTimeSeries display mode is stored as the page's kShowTimeSeries show
    // type.
    EXPECT_EQ(page.nShowType, CPageState::kShowTimeSeries);
    EXPECT_EQ(page.axisSettingsValue, fixture.document.axisSettings());
    EXPECT_EQ(page.pageTitles().tableTitle(), QStringLiteral("Table"));
    EXPECT_EQ(page.rcLegend, (WindowRect{10, 20, 110, 120}));
    EXPECT_FALSE(page.bLegendVisible);
    EXPECT_TRUE(page.bShowZpa);
    EXPECT_TRUE(page.hasRanges());

    const CPageState notModified(fixture.document, &fixture.plot, 0);
    EXPECT_EQ(notModified.bModified, 0);
}

TEST(PageState, CaptureWithoutAPlotStateLeavesRangesAndSwitchesUnset)
{
    PageFixture fixture;
    // With no plot state, the ranges and view switches stay at their markers, while the titles and
    // the record pointer are still taken from the document.
    const CPageState page(fixture.document, nullptr, 0);
    EXPECT_FALSE(page.hasRanges());
    for (int nValue : page.nLogAxes)
        EXPECT_EQ(nValue, CPageState::kUnsetLogAxis);
    EXPECT_TRUE(page.rcLegend.isNull());
    EXPECT_TRUE(page.bLegendVisible);
    EXPECT_EQ(page.bShowZpa, CSettings::instance().zpaInLegend());
    EXPECT_EQ(page.pageTitles().graphicTitle(), QStringLiteral("Graphic"));
    EXPECT_EQ(page.firstRecord(), fixture.document.pFirstRecord);

    // Restoring such a page leaves the document's ranges and the view's switches alone.
    const CPlotStateHolder before = fixture.plot;
    // A value the page never saw: if restore wrote ranges, 77 would be overwritten by an unset
    // marker.
    fixture.document.fAxisFMaximum = 77.0f;
    page.restoreTo(fixture.document, &fixture.plot);
    EXPECT_EQ(fixture.document.fAxisFMaximum, 77.0f);
    EXPECT_EQ(fixture.plot.state.nLogXSpectra, before.state.nLogXSpectra);
    EXPECT_EQ(fixture.plot.state.rcLegend, before.state.rcLegend);
}

TEST(PageState, RestoreBringsBackWhatWasCaptured)
{
    testsupport::LanguageScope english(1);
    PageFixture fixture;
    const CPageState page(fixture.document, &fixture.plot);
    CRecord* pRecords = fixture.document.pFirstRecord;

    // A fresh document and plot as the target, so every checked value has to come from the page.
    CTremorDoc other;
    CPlotStateHolder otherPlot;
    // The same axis title language that the fixture's plot carries.
    otherPlot.state.nAxisTitleLanguage = 1;
    page.restoreTo(other, &otherPlot);

    EXPECT_EQ(other.pFirstRecord, pRecords);
    other.pFirstRecord = nullptr; // the fixture's document owns the chain
    EXPECT_EQ(other.displayMode(), CTremorDoc::kDisplayTimeSeries);
    EXPECT_EQ(other.fAxisFMaximum, 50.0f);
    EXPECT_EQ(other.fAxisAMinimumAccel, -3.0f);
    EXPECT_EQ(other.axisSettings(), fixture.document.axisSettings());
    EXPECT_EQ(other.pageTitles(), fixture.document.pageTitles());
    EXPECT_EQ(other.axisLabel(true, CTremorDoc::kLabelFrequency), QStringLiteral("Freq (Hz)"));
    EXPECT_EQ(otherPlot.state.nLogXSpectra, 1);
    EXPECT_EQ(otherPlot.state.nLogYAccel, 1);
    EXPECT_EQ(otherPlot.state.rcLegend, (WindowRect{10, 20, 110, 120}));
    EXPECT_FALSE(otherPlot.state.bLegendVisible);
    EXPECT_TRUE(otherPlot.state.bShowZpa);
    EXPECT_FALSE(other.IsModified()) << "a restore marks nothing; the page commands that change the project do";
}

// Restore reads ranges as a spectra group (entries 0 to 3) and a time-series group (4 to 7), and
// the four log switches follow the spectra group. If the first range or the first switch is unset,
// nothing is restored. A value of -5000 already counts as unset, while -4999 is a real value. A
// time-series group holding the marker is skipped even when the spectra group is taken.
TEST(PageState, RestoreTakesRangesAndSwitchesOnlyWhenTheFirstOfEachIsSet)
{
    const float fUnset = CPageState::kUnsetRange;
    const int nUnset = CPageState::kUnsetLogAxis;
    struct Case {
        const char* szName;
        std::array<float, 8> ranges;
        std::array<int, 4> logAxes;
        bool bSpectraRestored;
        bool bTimeSeriesRestored;
    };
    const Case cases[] = {
        {"both groups", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1}, true, true},
        {"first range unset: nothing, switches included", {fUnset, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 0, 1}, false, false},
        {"ranges unset, switches read as 0 (files of version 3 to 5, XML pages stored without a view)",
         {fUnset, fUnset, fUnset, fUnset, fUnset, fUnset, fUnset, fUnset}, {0, 0, 0, 0}, false, false},
        {"first switch unset: nothing, ranges included", {1, 2, 3, 4, 5, 6, 7, 8}, {nUnset, 1, 0, 1}, false, false},
        {"the document's own sentinels are values", {99999, -99999, 99999, -99999, 5, 6, 7, 8}, {1, 0, 1, 0}, true, true},
        {"first range at the limit of unset", {-5000, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1}, false, false},
        {"first switch at the limit of unset", {1, 2, 3, 4, 5, 6, 7, 8}, {-5000, 1, 1, 1}, false, false},
        {"first range just above the limit", {-4999, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1}, true, true},
        // A damaged file: a group holding the marker is never put into the document.
        {"time series unset behind a set first range", {1, 2, 3, 4, fUnset, fUnset, fUnset, fUnset}, {1, 0, 1, 1},
         true, false},
    };
    // Each case starts from a fresh document and plot, so earlier restores cannot leak into later
    // checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CPageState page;
        page.fAxisRanges = c.ranges;
        page.nLogAxes = c.logAxes;
        CTremorDoc document;
        // The values -1 and -2 mark untouched minimums; fAxisAMaximum is checked against
        // CTremorDoc::kUnsetMaximum, which is what the fresh document holds.
        document.fAxisFMinimum = -1.0f;
        document.fAxisFMinimumAccel = -2.0f;
        CPlotStateHolder plot;
        // The value 7 marks a switch that restore left alone.
        plot.state.nLogXSpectra = 7;
        plot.state.nLogYSpectra = 7;
        plot.state.nLogXAccel = 7;
        plot.state.nLogYAccel = 7;

        page.restoreTo(document, &plot);

        EXPECT_EQ(document.fAxisFMinimum, c.bSpectraRestored ? c.ranges[0] : -1.0f);
        EXPECT_EQ(document.fAxisAMaximum, c.bSpectraRestored ? c.ranges[3] : CTremorDoc::kUnsetMaximum);
        EXPECT_EQ(document.fAxisFMinimumAccel, c.bTimeSeriesRestored ? c.ranges[4] : -2.0f);
        const int flags[] = {plot.state.nLogXSpectra, plot.state.nLogYSpectra, plot.state.nLogXAccel,
                             plot.state.nLogYAccel};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(flags[i], c.bSpectraRestored ? c.logAxes[static_cast<size_t>(i)] : 7) << "flag " << i;
    }
}

TEST(PageState, EmptyCaptionsAndLegendLeaveTheDefaults)
{
    CTremorDoc document;
    // A custom frequency label in the set selected by false. An empty page caption puts back the
    // document's default label there instead of keeping this text.
    document.updateLabel(false, CTremorDoc::kLabelFrequency, QStringLiteral("Частота"));
    CPlotStateHolder plot;
    // With language 0, restore writes the captions into the labels selected by false, as the
    // time-caption check shows.
    plot.state.nAxisTitleLanguage = 0;
    // The default page's legend is all zeros, so restore must keep this placement.
    plot.state.rcLegend = WindowRect{5, 6, 7, 8};
    CPageState page;
    // Only the time caption is non-empty, so it is the one custom label expected after restore.
    page.strTimeCaption = QStringLiteral("Время, с");

    page.restoreTo(document, &plot);

    EXPECT_EQ(document.axisLabel(false, CTremorDoc::kLabelFrequency),
              document.defaultAxisLabel(false, CTremorDoc::kLabelFrequency));
    EXPECT_EQ(document.axisLabel(false, CTremorDoc::kLabelTime), QStringLiteral("Время, с"));
    EXPECT_EQ(plot.state.rcLegend, (WindowRect{5, 6, 7, 8})) << "an all-zero legend keeps the placement";
    // The default page's show type is kShowUnknown; the document ends up in kDisplaySpectra.
    EXPECT_EQ(document.displayMode(), CTremorDoc::kDisplaySpectra) << "plot kind 0 is not known";
}

TEST(PageState, CopiesShareTheRecordsAndOnlyClearRecordsFreesThem)
{
    CPageState page;
    // appendRecord adds at the tail, so the accelerogram record becomes the first record's pNext.
    page.appendRecord(makeRecord(CRecord::kSpectra, {{{1}, {1}}}));
    page.appendRecord(makeRecord(CRecord::kAccelerograms, {{{0, 1}, {2, 3}}}));
    ASSERT_EQ(page.recordCount(), 2);
    {
        const CPageState copy(page);
        EXPECT_EQ(copy.firstRecord(), page.firstRecord());
        CPageState assigned;
        assigned = page;
        EXPECT_EQ(assigned.firstRecord(), page.firstRecord());
        EXPECT_TRUE(assigned.sameStateAs(page));
    }
    EXPECT_EQ(page.firstRecord()->pNext->nKind, CRecord::kAccelerograms) << "destroying copies keeps the records";
    // clearRecords frees the chain and leaves the page empty, with a null first record and a count
    // of zero.
    page.clearRecords();
    EXPECT_EQ(page.firstRecord(), nullptr);
    EXPECT_EQ(page.recordCount(), 0);
}

TEST(PageState, LogEntriesNameTheCaptions)
{
    QTemporaryDir folder;
    const QString strLog = folder.filePath(QStringLiteral("page.log"));
    // The log goes to a file in a temporary folder, so the test can read back exactly what restore
    // wrote.
    CLogFile::instance().open(strLog);
    ASSERT_TRUE(CLogFile::instance().isOpen());
    {
        CPageState page;
        page.strAccelCaption = QStringLiteral("A-caption");
        CTremorDoc document;
        CPlotStateHolder plot;
        // Language 1 produces the "English local" line expected below.
        plot.state.nAxisTitleLanguage = 1;
        page.restoreTo(document, &plot);
    }
    CLogFile::instance().open(QString());
    QFile file(strLog);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The log is read as UTF-16 code units, one per two bytes, and its lines end in CR LF.
    const QString strText = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    // One entry comes from constructing the default page with its empty captions, the other from
    // restoreTo listing the page's captions, with unset ones left blank.
    EXPECT_TRUE(strText.contains(QStringLiteral("DEFAULT constructor set values:\r\n\tAccel Text: \r\n")));
    EXPECT_TRUE(strText.contains(QStringLiteral("\r\n \tTime text: ")));
    EXPECT_TRUE(strText.contains(QStringLiteral("Restore values for document:\r\n\tAccel Text: A-caption\r\n"
                                                "\tVelocity Text: \r\n\tDisplacement Text: \r\n")));
    EXPECT_TRUE(strText.contains(QStringLiteral("pView->uLanguage is English local")));
}

} // namespace
