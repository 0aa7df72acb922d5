/*
 * Checks the texts and fields behind the record property forms: spectrumPointTable and
 * spectrumDescription for spectra, accelerogramSummary for accelerograms, fillUnsetZpa, and the
 * read and apply pairs spectrumCurveFields, spectrumFolderFields and applySpectrumFields, and
 * accelerogramFields and applyAccelerogramFields. Each case fixes the interface language through a
 * scope object and passes loaded or unloaded unit tables, because both choose the words and unit
 * names in the expected strings. The apply tests read fields from a record, change some as a form
 * would, apply them and read the record back.
 */
#include "ops/record_properties.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/units.h"
#include "ops/manual_spectrum.h"

#include "support/language_scope.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::CurvePoints;

using InterfaceLanguage = testsupport::InterfaceLanguageScope;

std::unique_ptr<CRecord> spectrum(CurvePoints points, int nQuantity = 0)
{
    // A one-curve spectrum whose quantity picks the unit; the source file name is what the
    // descriptions show under "Source:".
    std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kSpectra, {std::move(points)}));
    pRecord->pQuantity[0] = nQuantity;
    pRecord->strSourceFile = QStringLiteral("floor.dat");
    return pRecord;
}

// Unit tables whose base names differ from the built-in texts, or tables never loaded.
const CUnits& unitsOf(bool bLoaded)
{
    // Both tables are function-local statics, so the unit file is written and read only once, in
    // whichever test first asks for it.
    static const CUnits unloaded;
    static const CUnits loaded = [] {
        CUnits units;
        // The temporary folder is removed when the lambda returns, after the unit file has been
        // read from it.
        const QTemporaryDir folder;
        const bool bRead = testsupport::loadUnitFile(units, folder,
                                                     QStringLiteral("$AXIS_ACC Acceleration Ускорение\n"
                                                                    "$UNIT_ACC mps2 мс2 1\n"
                                                                    "$UNIT_ACC cmps2 смс2 100\n"
                                                                    "$AXIS_VEL Velocity Скорость\n"
                                                                    "$UNIT_VEL mps мс 1\n"
                                                                    "$AXIS_DSP Displacement Перемещение\n"
                                                                    "$UNIT_DSP metre метр 1\n"
                                                                    "$AXIS_FRQ Frequency Частота\n"
                                                                    "$UNIT_FRQ cps кгц 1\n"
                                                                    "$AXIS_PRD Period Период\n"
                                                                    "$UNIT_PRD sec сек 1\n"
                                                                    "$AXIS_TME Time Время\n"
                                                                    "$UNIT_TME sec сек 1\n"));
        // A failed load shows as a failure in the test that first asks for the tables.
        EXPECT_TRUE(bRead);
        return units;
    }();
    return bLoaded ? loaded : unloaded;
}

TEST(RecordProperties, PointTableListsCountUnitsAndPoints)
{
    const std::vector<float> x{0.5f, 12.25f};
    const std::vector<float> y{0.25f, -3.0f};
    const QString strCountEn = QStringLiteral("Number of data points in the spectrum: 2\r\n\r\n");
    const QString strPoints = QStringLiteral("      1               0.500               0.250\r\n"
                                             "      2              12.250              -3.000\r\n");
    // nTypeIndex picks the y unit: 0 gives mps2, 1 gives мс and 2 gives metre. A row is the
    // number, then x and y with three decimals, in columns 7, 20 and 20 wide, ended by CRLF.
    struct Case {
        const char* szName;
        int nLanguage;
        bool bUnitsLoaded;
        bool bFolderMode;
        int nTypeIndex;
        QString strExpected;
    };
    // There is no units line when the type is -1 or the tables are not loaded; folder mode gives
    // the count line and no rows.
    const Case cases[] = {
        {"English units of acceleration", kLanguageEnglish, true, false, 0,
         strCountEn + QStringLiteral("      #                 cps                mps2\r\n") + strPoints},
        {"Russian units of velocity", kLanguageRussian, true, false, 1,
         QStringLiteral("Количество точек в спектре: 2\r\n\r\n      №                 кгц                  мс\r\n") + strPoints},
        {"displacement", kLanguageEnglish, true, false, 2,
         strCountEn + QStringLiteral("      #                 cps               metre\r\n") + strPoints},
        {"no type: no units line", kLanguageEnglish, true, false, -1, strCountEn + strPoints},
        {"units not loaded: no units line", kLanguageEnglish, false, false, 0, strCountEn + strPoints},
        {"folder: the count line only", kLanguageEnglish, true, true, 0, strCountEn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const InterfaceLanguage language(c.nLanguage);
        SpectrumPropertyFields fields;
        fields.pX = x.data();
        fields.pY = y.data();
        fields.nPointCount = 2;
        fields.bFolderMode = c.bFolderMode;
        fields.nTypeIndex = c.nTypeIndex;
        EXPECT_EQ(spectrumPointTable(fields, unitsOf(c.bUnitsLoaded)).toStdString(), c.strExpected.toStdString());
    }
}

TEST(RecordProperties, PointTableKeepsThreeSignificantDigitsInTheUnitsItNames)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    const InterfaceLanguage language(kLanguageEnglish);
    // The plot shows g and mm; the listing names and holds the base units all the same.
    CUnits units = CSettings::instance().units;
    // The plot units change, yet the table must still name and hold the base units m, Hz and
    // m/sec².
    units.setCurrentUnit(2, 0);
    units.setCurrentUnit(1, 2);
    // Builds a row in the table's layout: the first column right-justified to 7, the other two to
    // 20, then CRLF.
    const auto line = [](const char* szFirst, const char* szX, const char* szY) {
        return QString::fromUtf8(szFirst).rightJustified(7) + QString::fromUtf8(szX).rightJustified(20)
               + QString::fromUtf8(szY).rightJustified(20) + QStringLiteral("\r\n");
    };
    struct PointTableDigitsCase {
        const char* szName;
        int nQuantity;
        std::vector<float> vecY;
        QString strExpectedRows;
    };
    // Three significant digits: 4.35e-4 reads 0.000435, 1.2e-3 reads 0.00120 and 0.05 reads
    // 0.0500, while 4.905 and 33 keep three decimals as 4.905 and 33.000.
    const PointTableDigitsCase cases[] = {
        {"a displacement of 4.35e-4 m no longer reads 0.000", 2, {4.35e-4f, 1.2e-3f},
         line("#", "Hz", "m")
             + line("1", "0.0500", "0.000435")
             + line("2", "33.000", "0.00120")},
        {"boundary: 0.5 g in m/sec² keeps its three decimals", 0, {static_cast<float>(0.5 * 9.81), 12.5f},
         line("#", "Hz", "m/sec²")
             + line("1", "0.0500", "4.905")
             + line("2", "33.000", "12.500")},
    };
    const std::vector<float> x{0.05f, 33.0f};
    for (const PointTableDigitsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SpectrumPropertyFields fields;
        fields.pX = x.data();
        fields.pY = c.vecY.data();
        fields.nPointCount = 2;
        fields.nTypeIndex = c.nQuantity;
        EXPECT_EQ(spectrumPointTable(fields, units).toStdString(),
                  (QStringLiteral("Number of data points in the spectrum: 2\r\n\r\n") + c.strExpectedRows).toStdString());
    }
}

TEST(RecordProperties, PointTableOfAFolderWithoutCountShowsZero)
{
    const InterfaceLanguage language(kLanguageEnglish);
    SpectrumPropertyFields fields;
    fields.bFolderMode = true;
    // Default fields hold no points, so the count line reads 0.
    EXPECT_EQ(spectrumPointTable(fields, unitsOf(false)), QStringLiteral("Number of data points in the spectrum: 0\r\n\r\n"));
}

TEST(RecordProperties, SpectrumDescriptionShowsRangeAndZpa)
{
    struct Case {
        const char* szName;
        CurvePoints points;
        int nQuantity;
        bool bUnitsLoaded;
        int nLanguage;
        bool bFillZpa;
        QString strExpected;
    };
    // The range is the smallest and largest abscissa. With tables loaded the names come from the
    // unit file (cps, mps2); without them the built-in names are used, by quantity: 0 m/sec², 1
    // m/sec, 2 m. A curve without points gives zeros everywhere.
    const Case cases[] = {
        {"unset ZPA filled from the last ordinate", {{0.5f, 50.0f}, {1.0f, 0.3f}}, 0, true, kLanguageEnglish, true,
         QStringLiteral("Source:\r\nfloor.dat\r\n\r\nFrequency range:\r\n\tMinimum:\t0.5000, cps\r\n"
                        "\tMaximum:\t50.0000, cps\r\n\r\nZPA =0.300000, mps2")},
        {"built-in units without tables", {{0.5f, 50.0f}, {1.0f, 0.3f}}, 1, false, kLanguageEnglish, true,
         QStringLiteral("Source:\r\nfloor.dat\r\n\r\nFrequency range:\r\n\tMinimum:\t0.5000, Hz\r\n"
                        "\tMaximum:\t50.0000, Hz\r\n\r\nZPA =0.300000, m/sec")},
        {"Russian built-in units", {{0.5f, 50.0f}, {1.0f, 0.3f}}, 0, false, kLanguageRussian, true,
         QStringLiteral("Источник:\r\nfloor.dat\r\n\r\nДиапазон частот:\r\n\t Минимальная:\t0.5000,Гц\r\n"
                        "\tМаксимальная:\t50.0000, Гц\r\n\r\nZPA = 0.300000, м/сек²")},
        {"one point: both ends are that point", {{2.0f}, {0.7f}}, 2, false, kLanguageEnglish, true,
         QStringLiteral("Source:\r\nfloor.dat\r\n\r\nFrequency range:\r\n\tMinimum:\t2.0000, Hz\r\n"
                        "\tMaximum:\t2.0000, Hz\r\n\r\nZPA =0.700000, m")},
        {"no point: zeros", {{}, {}}, 0, false, kLanguageEnglish, true,
         QStringLiteral("Source:\r\nfloor.dat\r\n\r\nFrequency range:\r\n\tMinimum:\t0.0000, Hz\r\n"
                        "\tMaximum:\t0.0000, Hz\r\n\r\nZPA =0.000000, m/sec²")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const InterfaceLanguage language(c.nLanguage);
        const std::unique_ptr<CRecord> pRecord = spectrum(c.points, c.nQuantity);
        // fillUnsetZpa runs first, so the ZPA line shows the last ordinate, 0.3 here.
        if (c.bFillZpa)
            fillUnsetZpa(*pRecord, 0);
        EXPECT_EQ(spectrumDescription(*pRecord, 0, unitsOf(c.bUnitsLoaded)).toStdString(), c.strExpected.toStdString());
    }
}

TEST(RecordProperties, SpectrumClickedInFromRightToLeftShowsItsLowestAndHighestFrequencyAndTheZpaAtTheHighest)
{
    const InterfaceLanguage language(kLanguageEnglish);
    ManualSpectrumParams params;
    params.strName = QStringLiteral("RL");
    // Frequencies clicked as 50, 20, 1: the range must read 1 to 50, and the ZPA must be 0.3,
    // typed with 50, not 0.2 of the last click.
    OpResult made = makeManualSpectrum({50, 20, 1}, {0.3f, 0.5f, 0.2f}, params, nullptr);
    ASSERT_EQ(made.recordCount(), 1);
    CRecord& record = *made.records.front().pRecord;
    record.strSourceFile = QStringLiteral("floor.dat");

    fillUnsetZpa(record, 0);

    EXPECT_EQ(spectrumDescription(record, 0, unitsOf(true)).toStdString(),
              QStringLiteral("Source:\r\nfloor.dat\r\n\r\nFrequency range:\r\n\tMinimum:\t1.0000, cps\r\n"
                             "\tMaximum:\t50.0000, cps\r\n\r\nZPA =0.300000, mps2")
                  .toStdString());
}

TEST(RecordProperties, UnsetZpaBecomesTheLastOrdinate)
{
    struct Case {
        const char* szName;
        CurvePoints points;
        float fZpaBefore;
        float fZpaAfter;
    };
    // A negative ZPA counts as unset and 0 as set; a curve without points has no last ordinate, so
    // its ZPA stays -1.
    const Case cases[] = {
        {"unset", {{1.0f, 2.0f, 3.0f}, {0.1f, 0.2f, 0.4f}}, -1.0f, 0.4f},
        {"set stays", {{1.0f, 2.0f}, {0.1f, 0.2f}}, 0.9f, 0.9f},
        {"zero counts as set", {{1.0f, 2.0f}, {0.1f, 0.2f}}, 0.0f, 0.0f},
        {"no point: stays unset", {{}, {}}, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CRecord> pRecord = spectrum(c.points);
        pRecord->pZpa[0] = c.fZpaBefore;
        fillUnsetZpa(*pRecord, 0);
        EXPECT_EQ(pRecord->pZpa[0], c.fZpaAfter);
    }
}

TEST(RecordProperties, SpectrumCurveFieldsOfferTwoPercentWithoutDampingAndTheLinkOnlyWhenLinked)
{
    struct Case {
        const char* szName;
        float fDamping;
        QString strLink;
        int nLinkType;
        float fOffered;
        bool bDampingGiven;
        bool bHasLink;
    };
    // A negative damping is offered as 2 with bDampingGiven false, and 0 counts as given. The link
    // shows only when the record has a link type other than 0 and a path: type 0 with a path and
    // type 2 without one both give none.
    const Case cases[] = {
        {"no damping given", -1.0f, QStringLiteral("a.dat"), 1, 2.0f, false, true},
        {"damping given", 5.0f, QString(), 0, 5.0f, true, false},
        {"zero damping is given", 0.0f, QStringLiteral("a.dat"), 0, 0.0f, true, false},
        {"link type without path", 3.0f, QString(), 2, 3.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CRecord> pRecord = spectrum({{1.0f, 2.0f}, {0.5f, 0.6f}}, 1);
        pRecord->pDamping[0] = c.fDamping;
        pRecord->strLinkFile = c.strLink;
        pRecord->nLinkType = c.nLinkType;
        pRecord->setCurveComment(0, QStringLiteral("note"));
        const SpectrumPropertyFields fields = spectrumCurveFields(*pRecord, 0, unitsOf(false));
        EXPECT_EQ(fields.fDamping, c.fOffered);
        EXPECT_EQ(fields.bDampingGiven, c.bDampingGiven);
        EXPECT_EQ(fields.bHasLink, c.bHasLink);
        EXPECT_EQ(fields.strLinkFile, c.bHasLink ? c.strLink : QString());
        // "C1" is the name the test record gives its first curve; the quantity set by spectrum()
        // appears as nTypeIndex.
        EXPECT_EQ(fields.strName, QStringLiteral("C1"));
        EXPECT_EQ(fields.nTypeIndex, 1);
        EXPECT_EQ(fields.strComment, QStringLiteral("note"));
        EXPECT_EQ(fields.nPointCount, 2);
        EXPECT_FALSE(fields.bFolderMode);
    }
}

TEST(RecordProperties, AppliedSpectrumFieldsChangeTheCurveOrTheFolder)
{
    std::unique_ptr<CRecord> pRecord(
        testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {0.5f, 0.6f}}, {{1.0f, 2.0f}, {0.7f, 0.8f}}}));
    pRecord->strShortName = QStringLiteral("Folder");
    pRecord->strLinkFile = QStringLiteral("old.dat");
    pRecord->nLinkType = 1;
    // Fields of curve 1; the edits below must reach that curve and the record's link, while curve
    // 0 and the folder name stay as they were.
    SpectrumPropertyFields edited = spectrumCurveFields(*pRecord, 1, unitsOf(false));
    edited.strName = QStringLiteral("Renamed");
    edited.fDamping = 7.0f;
    edited.bDampingGiven = true; // typed in the dialog
    edited.nTypeIndex = 2;
    edited.strComment = QStringLiteral("new comment");
    edited.strLinkFile = QStringLiteral("new.dat");

    applySpectrumFields(*pRecord, 1, edited);

    EXPECT_EQ(pRecord->curveName(1), QStringLiteral("Renamed"));
    EXPECT_EQ(pRecord->pDamping[1], 7.0f);
    EXPECT_EQ(pRecord->pQuantity[1], 2);
    EXPECT_EQ(pRecord->curveComment(1), QStringLiteral("new comment"));
    EXPECT_EQ(pRecord->strLinkFile, QStringLiteral("new.dat"));
    EXPECT_EQ(pRecord->curveName(0), QStringLiteral("C1"));
    EXPECT_EQ(pRecord->strShortName, QStringLiteral("Folder"));

    SpectrumPropertyFields folder = spectrumFolderFields(*pRecord);
    EXPECT_TRUE(folder.bFolderMode);
    EXPECT_EQ(folder.strName, QStringLiteral("Folder"));
    folder.strName = QStringLiteral("Floors");
    folder.strComment = QStringLiteral("folder comment");
    // Index -1 applies the folder fields: the name goes into strShortName and the comment into
    // curve 0's comment, and no curve is renamed.
    applySpectrumFields(*pRecord, -1, folder);
    EXPECT_EQ(pRecord->strShortName, QStringLiteral("Floors"));
    EXPECT_EQ(pRecord->curveComment(0), QStringLiteral("folder comment"));
    EXPECT_EQ(pRecord->curveName(1), QStringLiteral("Renamed"));
}

TEST(RecordProperties, AnOfferedDampingNobodyTypedLeavesTheCurveWithoutDamping)
{
    struct AppliedDampingCase {
        const char* szName;
        float fDampingBefore;
        bool bTyped;
        float fTyped;
        float fExpected;
    } const cases[] = {
        {"offered 2 % not typed: still without damping", -1.0f, false, 2.0f, -1.0f},
        {"offered 2 % typed as 2 %", -1.0f, true, 2.0f, 2.0f},
        {"offered 2 % typed as 5 %", -1.0f, true, 5.0f, 5.0f},
        {"a given damping is written as it stands", 5.0f, false, 5.0f, 5.0f},
    };
    for (const AppliedDampingCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CRecord> pRecord = spectrum({{1.0f, 2.0f}, {0.5f, 0.6f}});
        pRecord->pDamping[0] = c.fDampingBefore;
        SpectrumPropertyFields fields = spectrumCurveFields(*pRecord, 0, unitsOf(false));
        fields.fDamping = c.fTyped;
        // Given if the curve already had one or the case types it, as the form would mark it.
        fields.bDampingGiven = fields.bDampingGiven || c.bTyped;

        applySpectrumFields(*pRecord, 0, fields);

        EXPECT_EQ(pRecord->pDamping[0], c.fExpected);
    }
}

TEST(RecordProperties, LinkIsNotWrittenIntoARecordWithoutLink)
{
    const std::unique_ptr<CRecord> pRecord = spectrum({{1.0f, 2.0f}, {0.5f, 0.6f}});
    pRecord->strLinkFile = QStringLiteral("kept.dat");
    // Link type 0 means the record has no link, so the path typed in the form is not written and
    // "kept.dat" stays.
    pRecord->nLinkType = 0;
    SpectrumPropertyFields fields = spectrumCurveFields(*pRecord, 0, unitsOf(false));
    fields.strLinkFile = QStringLiteral("typed.dat");
    applySpectrumFields(*pRecord, 0, fields);
    EXPECT_EQ(pRecord->strLinkFile, QStringLiteral("kept.dat"));
}

// A link edited to name another file has not been tried: the mark of a failed reload, which
// makes a save name the record, goes with the old path; OK on the same path keeps it.
TEST(RecordProperties, ALinkEditedToAnotherFileClearsTheMarkOfAFailedReload)
{
    struct EditedLinkCase {
        const char* szName;
        const char* szTyped;
        bool bMarked;
    } const cases[] = {
        {"another file", "other.dat", false},
        {"boundary: the same path", "lnk.dat", true},
    };
    for (const EditedLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CRecord> pRecord = spectrum({{1.0f, 2.0f}, {0.5f, 0.6f}});
        pRecord->strLinkFile = QStringLiteral("lnk.dat");
        pRecord->nLinkType = 1;
        pRecord->bLinkLoadFailed = true;
        SpectrumPropertyFields fields = spectrumCurveFields(*pRecord, 0, unitsOf(false));
        fields.strLinkFile = QString::fromLatin1(c.szTyped);

        applySpectrumFields(*pRecord, 0, fields);

        EXPECT_EQ(pRecord->strLinkFile, QString::fromLatin1(c.szTyped));
        // Applying the same path keeps the failed-reload mark; another path clears it.
        EXPECT_EQ(pRecord->bLinkLoadFailed, c.bMarked);
    }
}

TEST(RecordProperties, AccelerogramSummaryShowsPointsStepDurationAndExtremes)
{
    // Zeros with one peak and one trough placed well inside the series, so MAX and MIN must come
    // from the whole curve, not from its ends.
    std::vector<float> vecLong(2001, 0.0f);
    vecLong[100] = 2.5f;
    vecLong[700] = -1.25f;
    struct Case {
        const char* szName;
        CurvePoints points;
        bool bUnitsLoaded;
        int nLanguage;
        QString strExpected;
    };
    CurvePoints longSeries;
    for (std::size_t i = 0; i < vecLong.size(); ++i) {
        // The time is worked out in double and then cast, so each sample lies close to i × 0.01
        // instead of a sum of float steps.
        longSeries.x.push_back(static_cast<float>(static_cast<double>(i) * 0.01));
        longSeries.y.push_back(vecLong[i]);
    }
    // 2001 points at 0.01 s span 0 to 20 s: step 20 / 2000 = 0.01 and duration 20. With one point
    // the step is 0 and the duration that point's time, 3.
    const Case cases[] = {
        {"2001 points at 0.01 s", longSeries, true, kLanguageEnglish,
         QStringLiteral("Source:\r\nquake.acc\r\n\r\n\tNumber of data points = 2001\r\n\tTime step    = 0.01, sec.\r\n"
                        "\tDuration           = 20, sec\r\n\r\nMAX = 2.500000, mps2;\r\nMIN  = -1.250000, mps2")},
        // Eleven times from 100 s: the step spans from the first time to the last, the duration
        // is the last time.
        {"times not starting at 0", {{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
         false, kLanguageEnglish,
         QStringLiteral("Source:\r\nquake.acc\r\n\r\n\tNumber of data points = 11\r\n\tTime step    = 1, sec.\r\n"
                        "\tDuration           = 110, sec\r\n\r\nMAX = 11.000000, m/sec²;\r\nMIN  = 1.000000, m/sec²")},
        {"Russian", {{0.0f, 0.5f}, {0.1f, 0.2f}}, false, kLanguageRussian,
         QStringLiteral("Источник:\r\nquake.acc\r\n\r\n\tКоличество точек = 2\r\n\tШаг по времени    = 0.5, сек.\r\n"
                        "\tДлительность           = 0.5, сек\r\n\r\nMAX = 0.200000, м/сек²;\r\nMIN  = 0.100000, м/сек²")},
        {"one point: no step", {{3.0f}, {0.4f}}, false, kLanguageEnglish,
         QStringLiteral("Source:\r\nquake.acc\r\n\r\n\tNumber of data points = 1\r\n\tTime step    = 0, sec.\r\n"
                        "\tDuration           = 3, sec\r\n\r\nMAX = 0.400000, m/sec²;\r\nMIN  = 0.400000, m/sec²")},
        {"no point: zeros", {{}, {}}, false, kLanguageEnglish,
         QStringLiteral("Source:\r\nquake.acc\r\n\r\n\tNumber of data points = 0\r\n\tTime step    = 0, sec.\r\n"
                        "\tDuration           = 0, sec\r\n\r\nMAX = 0.000000, m/sec²;\r\nMIN  = 0.000000, m/sec²")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const InterfaceLanguage language(c.nLanguage);
        std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kAccelerograms, {c.points}));
        pRecord->strSourceFile = QStringLiteral("quake.acc");
        EXPECT_EQ(accelerogramSummary(*pRecord, 0, unitsOf(c.bUnitsLoaded)).toStdString(), c.strExpected.toStdString());
    }
}

// The step shown is the span from the first to the last time over the steps between them, the
// duration the last time, wherever the record starts.
TEST(RecordProperties, AccelerogramSummaryStepSpansTheFirstToTheLastTime)
{
    // Step = (last − first) / (n − 1): 401 points from 100 s at 0.005 s end at 102 s, so 2 / 400 =
    // 0.005 and the duration is 102. For 3 points at 2 s, 4 / 2 gives 2.
    struct StepSpanCase {
        const char* szName;
        int nPoints;
        double dFirstTime;
        double dStep;
        const char* szStep;
        const char* szDuration;
    } const cases[] = {
        {"2001 at 0.01 s from 0", 2001, 0.0, 0.01, "0.01", "20"},
        {"11 at 1 s from 0", 11, 0.0, 1.0, "1", "10"},
        {"3 at 2 s from 0: n steps miss the span by more than 1 s", 3, 0.0, 2.0, "2", "4"},
        {"1001 at 0.01 s from 5 s", 1001, 5.0, 0.01, "0.01", "15"},
        {"401 at 0.005 s from 100 s", 401, 100.0, 0.005, "0.005", "102"},
    };
    for (const StepSpanCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const InterfaceLanguage language(kLanguageEnglish);
        CurvePoints points;
        for (int i = 0; i < c.nPoints; ++i) {
            points.x.push_back(static_cast<float>(c.dFirstTime + i * c.dStep));
            points.y.push_back(1.0f);
        }
        const std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kAccelerograms, {points}));

        const QString strSummary = accelerogramSummary(*pRecord, 0, unitsOf(false));

        EXPECT_TRUE(strSummary.contains(QStringLiteral("\tTime step    = %1, sec.\r\n").arg(QLatin1String(c.szStep))))
            << strSummary.toStdString();
        EXPECT_TRUE(
            strSummary.contains(QStringLiteral("\tDuration           = %1, sec\r\n").arg(QLatin1String(c.szDuration))))
            << strSummary.toStdString();
    }
}

TEST(RecordProperties, AccelerogramFieldsOfTheRecordItselfShowItsShortNameWithoutSummaryOrDataType)
{
    const std::unique_ptr<CRecord> pRecord(
        testsupport::makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f}, {1.0f, 2.0f}}, {{0.0f, 0.01f}, {3.0f, 4.0f}}}));
    pRecord->strShortName = QStringLiteral("Station");
    // Index -1 is the record itself: its fields carry the short name, no summary and data type -1.
    AccelerogramPropertyFields fields = accelerogramFields(*pRecord, -1, unitsOf(false));
    EXPECT_EQ(fields.strName, QStringLiteral("Station"));
    EXPECT_TRUE(fields.strSummary.isEmpty());
    EXPECT_EQ(fields.nDataType, -1);

    fields.strName = QStringLiteral("Renamed station");
    fields.nDataType = 2;
    // Data type 2 typed for the record changes no curve's quantity and renames no curve; only
    // strShortName changes.
    applyAccelerogramFields(*pRecord, -1, fields);
    EXPECT_EQ(pRecord->strShortName, QStringLiteral("Renamed station"));
    EXPECT_EQ(pRecord->curveName(0), QStringLiteral("C1"));
    EXPECT_EQ(pRecord->pQuantity[0], 0);
    EXPECT_EQ(pRecord->pQuantity[1], 0);
}

// The description shown by a folder's form, then what OK does with the text typed there, by the
// form of the record's kind.
QString shownFolderDescription(const CRecord& record)
{
    // Index -1 reads the folder through the form of the record's kind.
    return record.nKind == CRecord::kSpectra ? spectrumFolderFields(record).strComment
                                             : accelerogramFields(record, -1, unitsOf(false)).strComment;
}

void confirmFolderDescription(CRecord& record, const QString& strTyped)
{
    // The same OK path as the form: read the folder fields, change only the comment, apply with
    // index -1.
    if (record.nKind == CRecord::kSpectra) {
        SpectrumPropertyFields fields = spectrumFolderFields(record);
        fields.strComment = strTyped;
        applySpectrumFields(record, -1, fields);
    } else {
        AccelerogramPropertyFields fields = accelerogramFields(record, -1, unitsOf(false));
        fields.strComment = strTyped;
        applyAccelerogramFields(record, -1, fields);
    }
}

// Both folder forms hold the folder's description as the comment of its first curve: they show
// it, OK keeps what was typed there and the next opening shows it; the other curves keep theirs.
TEST(RecordProperties, FolderFormsOfBothKindsKeepTheTypedDescriptionAsTheFirstCurvesComment)
{
    struct FolderDescriptionCase {
        const char* szName;
        int nKind;
        QString strBefore;
        QString strTyped;
    } const cases[] = {
        {"spectra folder", CRecord::kSpectra, QStringLiteral("first"), QStringLiteral("pack note")},
        {"accelerogram folder", CRecord::kAccelerograms, QStringLiteral("first"), QStringLiteral("pack note")},
        {"accelerogram folder without a description", CRecord::kAccelerograms, QString(), QStringLiteral("Пачка 3")},
        {"accelerogram folder, description cleared", CRecord::kAccelerograms, QStringLiteral("first"), QString()},
    };
    for (const FolderDescriptionCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const CurvePoints points{{0.5f, 1.0f}, {0.2f, 0.4f}};
        // Three curves: the second has a comment of its own and the third none, so both must come
        // through unchanged.
        const std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(c.nKind, {points, points, points}));
        pRecord->strShortName = QStringLiteral("Pack");
        pRecord->setCurveComment(0, c.strBefore);
        pRecord->setCurveComment(1, QStringLiteral("second"));

        EXPECT_EQ(shownFolderDescription(*pRecord), c.strBefore);
        confirmFolderDescription(*pRecord, c.strTyped);

        EXPECT_EQ(pRecord->curveComment(0), c.strTyped);
        EXPECT_EQ(shownFolderDescription(*pRecord), c.strTyped);
        EXPECT_EQ(pRecord->curveComment(1), QStringLiteral("second"));
        // The third curve had no comment and must still have none after OK.
        EXPECT_EQ(pRecord->curveComment(2), QString());
        EXPECT_EQ(pRecord->strShortName, QStringLiteral("Pack"));
    }
}

TEST(RecordProperties, AppliedAccelerogramFieldsRelabelTheCurveWithoutConvertingIt)
{
    const std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f}, {1.0f, 2.0f}}}));
    AccelerogramPropertyFields fields = accelerogramFields(*pRecord, 0, unitsOf(false));
    EXPECT_EQ(fields.nDataType, 0);
    fields.strName = QStringLiteral("Velocity record");
    // Data type 1 relabels the quantity only; the ordinate 2.0 must stay as it was, with no
    // conversion.
    fields.nDataType = 1;
    fields.strComment = QStringLiteral("integrated");
    applyAccelerogramFields(*pRecord, 0, fields);
    EXPECT_EQ(pRecord->curveName(0), QStringLiteral("Velocity record"));
    EXPECT_EQ(pRecord->pQuantity[0], 1);
    EXPECT_EQ(pRecord->curveComment(0), QStringLiteral("integrated"));
    EXPECT_EQ(pRecord->ppY[0][1], 2.0f);
}

} // namespace
