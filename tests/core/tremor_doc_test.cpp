/*
 * Tests CTremorDoc's core behaviour: initial values, storing and looking up axis labels with or
 * without unit tables, the log lines those calls write, Serialize's dispatch by suffix,
 * SaveModified's question flow, which setters mark the document modified, the curve counting and
 * selection helpers, and how messages are routed to the frame or the console. Commands are
 * std::function hooks that each test fills with recorders. The tests show that with no hook
 * installed, Serialize returns false.
 */
#include "core/tremor_doc.h"

#include "core/log_file.h"
#include "core/main_frame_link.h"
#include "core/record.h"
#include "core/settings.h"
#include "platform/code_page.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/console_capture.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;
using testsupport::RecordingFrame;
using testsupport::ScriptedQuestions;

// Each maximum starts at -99999 and each minimum at 99999, so every axis range begins inverted.
TEST(TremorDoc, FreshDocumentHoldsTheInitialValues)
{
    const CTremorDoc doc;
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.displayMode(), 0);
    for (float fMaximum : {doc.fAxisAMaximum, doc.fAxisFMaximum, doc.fAxisAMaximumAccel, doc.fAxisFMaximumAccel})
        EXPECT_EQ(fMaximum, -99999.0f);
    for (float fMinimum : {doc.fAxisAMinimum, doc.fAxisFMinimum, doc.fAxisAMinimumAccel, doc.fAxisFMinimumAccel})
        EXPECT_EQ(fMinimum, 99999.0f);
    EXPECT_EQ(doc.calcSettings.kind, -1);
    EXPECT_EQ(doc.calcSettings.dampingCount(), 0);
    EXPECT_EQ(doc.freqSetSettings.bLinearX, 1);
    EXPECT_EQ(doc.freqSetSettings.bLinearY, 1);
    EXPECT_EQ(doc.nInputAccelUnit, 0);
    EXPECT_EQ(doc.nSpectrumAbscissaKind, 0);
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
    EXPECT_TRUE(doc.strMessage.isEmpty());
    EXPECT_EQ(doc.pMainFrame, nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.zoomDepth(), 0);
    EXPECT_EQ(doc.axisSettings(), CAxisSettings());
    EXPECT_EQ(doc.pageTitles(), CPageTitles());
    EXPECT_EQ(doc.currentPlotTemplate(), nullptr);
}

// Without unit tables, types 1 to 3 all return the stored acceleration label. The defaults differ
// instead, giving V for type 2 and D for type 3. Types 0 and 6 lie outside the label range and
// yield an empty string.
TEST(TremorDoc, LabelsWithoutUnitTablesAreTheStoredOnes)
{
    CTremorDoc doc;
    ASSERT_FALSE(CSettings::instance().units.isLoaded());
    struct Case {
        bool bEnglish;
        int nType;
        const char* szLabel;
        const char* szDefault;
    };
    const Case cases[] = {
        {true, 1, "A,(m/sec2)", "A,(m/sec2)"}, {false, 1, "A,(м/c2)", "A,(м/c2)"},
        {true, 2, "A,(m/sec2)", "V, (m/sec)"}, {false, 2, "A,(м/c2)", "V, (м/c)"},
        {true, 3, "A,(m/sec2)", "D, (m)"},     {false, 3, "A,(м/c2)", "D, (м)"},
        {true, 4, "F,(Hz)", "F,(Hz)"},         {false, 4, "F,(Гц)", "F,(Гц)"},
        {true, 5, "T,(sec)", "T,(sec)"},       {false, 5, "T,(сек)", "T,(сек)"},
        {true, 0, "", ""},                     {false, 6, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nType) + (c.bEnglish ? " en" : " ru"));
        EXPECT_EQ(doc.axisLabel(c.bEnglish, c.nType), QString::fromUtf8(c.szLabel));
        EXPECT_EQ(doc.defaultAxisLabel(c.bEnglish, c.nType), QString::fromUtf8(c.szDefault));
    }
}

// Only types 1, 4 and 5 are stored. Types 2 and 3 read the type-1 ordinate label, so they show
// "Acc". Each language keeps its own labels, so setting the Russian frequency label leaves the
// English one unchanged.
TEST(TremorDoc, UpdateLabelStoresOrdinateFrequencyAndTimeOnly)
{
    CTremorDoc doc;
    doc.updateLabel(true, 1, QStringLiteral("Acc"));
    doc.updateLabel(false, 4, QStringLiteral("Частота"));
    doc.updateLabel(true, 5, QStringLiteral("Time"));
    doc.updateLabel(true, 2, QStringLiteral("ignored"));
    doc.updateLabel(true, 3, QStringLiteral("ignored"));
    doc.updateLabel(true, 7, QStringLiteral("ignored"));
    EXPECT_EQ(doc.axisLabel(true, 1), QStringLiteral("Acc"));
    EXPECT_EQ(doc.axisLabel(true, 2), QStringLiteral("Acc"));
    EXPECT_EQ(doc.axisLabel(true, 3), QStringLiteral("Acc"));
    EXPECT_EQ(doc.axisLabel(false, 1), QStringLiteral("A,(м/c2)"));
    EXPECT_EQ(doc.axisLabel(false, 4), QStringLiteral("Частота"));
    EXPECT_EQ(doc.axisLabel(true, 4), QStringLiteral("F,(Hz)"));
    EXPECT_EQ(doc.axisLabel(true, 5), QStringLiteral("Time"));
    EXPECT_EQ(doc.defaultAxisLabel(true, 2), QStringLiteral("V, (m/sec)"));
}

// updateLabel logs start and end lines around its language, type and value. An invalid type adds
// an error line. axisLabel and defaultAxisLabel each log only a start line.
TEST(TremorDoc, LabelCallsWriteTheirLinesToAnOpenLog)
{
    QTemporaryDir folder;
    const QString strPath = folder.filePath(QStringLiteral("doc.log"));
    CLogFile::instance().open(strPath);
    ASSERT_TRUE(CLogFile::instance().isOpen());
    CTremorDoc doc;
    doc.updateLabel(true, 4, QStringLiteral("F"));
    doc.updateLabel(false, 7, QStringLiteral("Ч"));
    (void)doc.axisLabel(true, 1);
    (void)doc.defaultAxisLabel(true, 1);
    // Opening with an empty path ends writing to the file before it is read back.
    CLogFile::instance().open(QString());

    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log is read as UTF-16LE with CRLF line ends. The search for the first start line skips
    // anything written earlier.
    const QString strLog = fromUtf16Le(file.readAll());
    const qsizetype nStart = strLog.indexOf(QStringLiteral("Start updateLabel CTremorDoc::updateLabel()"));
    ASSERT_GE(nStart, 0) << strLog.toStdString();
    EXPECT_EQ(strLog.mid(nStart),
              QStringLiteral("Start updateLabel CTremorDoc::updateLabel()\r\n"
                             "Language: ENG, Type: 4, Value: F\r\n"
                             "End updateLabel CTremorDoc::updateLabel()\r\n"
                             "Start updateLabel CTremorDoc::updateLabel()\r\n"
                             "Language: RUS, Type: 7, Value: Ч\r\n"
                             "ERROR: Type of Label not valid.\r\n"
                             "End updateLabel CTremorDoc::updateLabel()\r\n"
                             "Start updateLabel CTremorDoc::axisLabel()\r\n"
                             "Start updateLabel CTremorDoc::defaultAxisLabel()\r\n"));
}

// With unit tables loaded, labels come from the groups' axis titles and the stored "stored" text
// is not used. Type 6 still yields an empty string.
TEST(TremorDoc, LabelsWithUnitTablesAreTheGroupsAxisTitles)
{
    const testsupport::UnitTablesScope tables;
    ASSERT_TRUE(tables.bLoaded);
    CTremorDoc doc;
    doc.updateLabel(true, 1, QStringLiteral("stored"));
    EXPECT_EQ(doc.axisLabel(true, 1), QStringLiteral("Acceleration, m/sec²"));
    EXPECT_EQ(doc.axisLabel(false, 2), QStringLiteral("Скорость, м/сек"));
    EXPECT_EQ(doc.axisLabel(true, 3), QStringLiteral("Displacement, m"));
    EXPECT_EQ(doc.axisLabel(true, 4), QStringLiteral("Frequency, Hz"));
    EXPECT_EQ(doc.axisLabel(false, 5), QStringLiteral("Время, сек"));
    EXPECT_EQ(doc.axisLabel(true, 6), QString());
}

// The suffix test is case-insensitive and looks only at the file name. A folder called "x.vm" does
// not count, "a.vm.txt" ends in "txt", and backslash paths are split as well.
TEST(TremorDoc, LoadingDispatchesVmSuffixesToTheVmImport)
{
    struct Case {
        const char* szPath;
        bool bVm;
    };
    const Case cases[] = {
        {"/data/a.VM", true},     {"/data/a.vm", true},        {"/data/a.vM", true},
        {"/data/a.Vm", true},     {"/data/x.vm/a.Vm", true},   {"/data/x.vm/a.trp", false},
        {"/data/a.vm.txt", false}, {"/data/a.trpx", false},    {"C:\\p\\a.VM", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPath);
        CTremorDoc doc;
        std::vector<std::string> calls;
        doc.hooks.importSpectraVm = [&] { calls.push_back("vm " + doc.strMessage.toStdString()); };
        doc.hooks.openProject = [&](const QString& strPath) {
            calls.push_back("open [" + strPath.toStdString() + "] " + doc.strMessage.toStdString());
        };
        EXPECT_TRUE(doc.Serialize(QString::fromUtf8(c.szPath), false));
        ASSERT_EQ(calls.size(), 1u);
        // The VM import gets the path through strMessage. openProject receives an empty argument,
        // with the path likewise in strMessage.
        EXPECT_EQ(calls[0], (c.bVm ? "vm " : "open [] ") + std::string(c.szPath));
        EXPECT_EQ(CTremorDoc::loadTargetOf(QString::fromUtf8(c.szPath)) == CTremorDoc::LoadTarget::ImportVmSpectra,
                  c.bVm);
    }
}

// Storing first adds the path to the recent files, then sets strProjectPath before fileSave runs,
// which the save recorder reads.
TEST(TremorDoc, StoringTakesThePathAndSavesByExtension)
{
    CTremorDoc doc;
    std::vector<std::string> calls;
    doc.hooks.addToRecentFiles = [&](const QString& strPath) { calls.push_back("recent " + strPath.toStdString()); };
    doc.hooks.fileSave = [&] { calls.push_back("save " + doc.strProjectPath.toStdString()); };
    EXPECT_TRUE(doc.Serialize(QStringLiteral("/p/a.trp"), true));
    EXPECT_EQ(calls, (std::vector<std::string>{"recent /p/a.trp", "save /p/a.trp"}));
    EXPECT_EQ(doc.GetPathName(), QStringLiteral("/p/a.trp"));
}

TEST(TremorDoc, SerializeWithoutTheCommandInstalledReportsThatNothingRan)
{
    CTremorDoc doc;
    EXPECT_FALSE(doc.Serialize(QStringLiteral("/p/a.vm"), false));
    EXPECT_FALSE(doc.Serialize(QStringLiteral("/p/a.trp"), false));
    // A failed dispatch leaves no path behind in strMessage.
    EXPECT_TRUE(doc.strMessage.isEmpty());
    EXPECT_FALSE(doc.Serialize(QStringLiteral("/p/a.trp"), true));
}

// An unmodified document closes without asking. No closes without saving, and Cancel keeps the
// document open. Yes closes only if the save succeeds, and the backup is deleted only when the
// result is true.
TEST(TremorDoc, SaveModifiedAsksAndDeletesTheBackupWhenTheDocumentMayClose)
{
    using Answer = UserQuestions::Answer;
    struct Case {
        const char* szName;
        bool bModified;
        Answer answer;
        bool bSaveSucceeds;
        bool bResult;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"unmodified closes without a question", false, Answer::Cancel, false, true, {"deleteBackup"}},
        {"no closes without saving", true, Answer::No, false, true, {"deleteBackup"}},
        {"cancel keeps the document", true, Answer::Cancel, false, false, {}},
        {"yes saves and closes", true, Answer::Yes, true, true, {"save", "deleteBackup"}},
        {"yes with a failed save keeps it", true, Answer::Yes, false, false, {"save"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc doc;
        ScriptedQuestions questions;
        questions.answers.push_back(c.answer);
        doc.pQuestions = &questions;
        doc.SetTitle(QStringLiteral("site.trp"));
        doc.SetModifiedFlag(c.bModified);
        std::vector<std::string> calls;
        doc.hooks.saveDocument = [&] {
            calls.push_back("save");
            return c.bSaveSucceeds;
        };
        doc.hooks.deleteBackup = [&] { calls.push_back("deleteBackup"); };
        EXPECT_EQ(doc.SaveModified(), c.bResult);
        EXPECT_EQ(calls, c.calls);
        // The question is asked only for a modified document, and its text includes the title.
        EXPECT_EQ(questions.asked.size(), c.bModified ? 1u : 0u);
        if (c.bModified) {
            EXPECT_NE(questions.asked[0].find("site.trp"), std::string::npos);
        }
    }
}

// With no question object, a modified document is kept: the result is false and the backup
// survives.
TEST(TremorDoc, SaveModifiedWithoutQuestionsKeepsAModifiedDocument)
{
    CTremorDoc doc;
    doc.SetModifiedFlag();
    bool bDeleted = false;
    doc.hooks.deleteBackup = [&] { bDeleted = true; };
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_FALSE(bDeleted);
}

// setPageTitles re-reads links on every call, and setDisplayMode does not set the modified flag.
// setAxisSettings and setReportVariablesBlob both set it.
TEST(TremorDoc, SettersMarkModifiedWhereTheyShould)
{
    CTremorDoc doc;
    int nReloads = 0;
    doc.hooks.reloadFromLinks = [&] { ++nReloads; };
    doc.setPageTitles(CPageTitles());
    doc.setPageTitles(CPageTitles());
    EXPECT_EQ(nReloads, 2) << "linked records are re-read even when the titles do not change";
    doc.setDisplayMode(1);
    EXPECT_FALSE(doc.IsModified());
    CAxisSettings settings;
    settings.setOrdinateRange(1, 5, 0);
    doc.setAxisSettings(settings);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.axisSettingsPtr()->spectrumOrdinate.maximum.value, 5.0);
    doc.SetModifiedFlag(false);
    doc.setReportVariablesBlob({1, 2, 3});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.reportVariablesBlob(), (std::vector<std::uint8_t>{1, 2, 3}));
}

// Records are walked through pNext. The spectra record has 3 curves, with curve 1 hidden and curve
// 2 inactive, leaving 1 shown. The accelerogram record has 2 curves, with curve 0 hidden, leaving
// 1 shown. countCurves gives (2, 3), accelerogram curves first. A null list counts (0, 0).
TEST(TremorDoc, CountsCurvesByRecordKindAndShownState)
{
    CTremorDoc doc;
    CRecord* pSpectra = makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}});
    pSpectra->pVisible[1] = 0;
    pSpectra->pActive[2] = 0;
    CRecord* pAccel = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1, 2}}, {{0, 1}, {1, 2}}});
    pAccel->pVisible[0] = 0;
    doc.pFirstRecord = pSpectra;
    pSpectra->pNext = pAccel;
    EXPECT_EQ(countShownCurves(doc.pFirstRecord), std::make_pair(1, 1));
    EXPECT_EQ(countCurves(doc.pFirstRecord), std::make_pair(2, 3));
    EXPECT_EQ(countCurves(nullptr), std::make_pair(0, 0));
}

// A match needs both numbers to agree: {9, 1} misses even though record 9 is selected. An empty
// selection contains nothing.
TEST(TremorDoc, SelectionContainsOnlyValidSelectedCurves)
{
    const CurveSelection selection = {{CurveRef{7, 0}, std::nullopt}, {CurveRef{9, 2}, CurveFolder{9, "F"}}};
    EXPECT_TRUE(selectionContains(selection, CurveRef{9, 2}));
    EXPECT_FALSE(selectionContains(selection, CurveRef{9, 1}));
    EXPECT_FALSE(selectionContains(selection, CurveRef{}));
    EXPECT_FALSE(selectionContains({}, CurveRef{7, 0}));
}

// Each frame call carries its own argument, so flushing leaves strMessage empty.
TEST(TremorDoc, FrameCallsCarryTheirOwnValuesAndLeaveTheMessageTextEmpty)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    doc.flushMessage(QStringLiteral("a line\r\n"));
    doc.allUpdate(true);
    doc.allUpdate(false);
    doc.setFrameBusy(true);
    doc.setFrameBusy(false);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"flush a line\r\n", "refresh 1", "refresh 0", "busy on",
                                                     "busy off"}));
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

// While the frame has no document, "first" is held back and sent in front of "second". It is then
// cleared, so "third" goes out alone. The file path in strMessage is never used as message text.
TEST(TremorDoc, AMessageTheFrameCannotShowWaitsForTheNextFlush)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    // A file name handed in to the next command is no message.
    doc.strMessage = QStringLiteral("/p/handed-in.trp");
    frame.bHasDocument = false;
    doc.flushMessage(QStringLiteral("first\n"));
    frame.bHasDocument = true;
    doc.flushMessage(QStringLiteral("second\n"));
    doc.flushMessage(QStringLiteral("third\n"));
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"flush first\n", "flush first\nsecond\n", "flush third\n"}));
    EXPECT_EQ(doc.strMessage, QStringLiteral("/p/handed-in.trp"));
}

// Without a frame, the text goes to the console at once and strMessage stays empty.
TEST(TremorDoc, MessagesWithoutAFrameWaitForTheConsole)
{
    testsupport::ConsoleCapture console;
    CTremorDoc doc;
    doc.flushMessage(QStringLiteral("before the window\n"));
    EXPECT_EQ(console.taken(), (std::vector<std::string>{"before the window\n"}));
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

// An empty path never reaches the openProject hook.
TEST(TremorDoc, OpenProjectFileIgnoresAnEmptyPath)
{
    CTremorDoc doc;
    std::vector<std::string> opened;
    doc.hooks.openProject = [&](const QString& strPath) { opened.push_back(strPath.toStdString()); };
    doc.openProjectFile(QString());
    doc.openProjectFile(QStringLiteral("/p/dropped.trp"));
    EXPECT_EQ(opened, (std::vector<std::string>{"/p/dropped.trp"}));
}

} // namespace
