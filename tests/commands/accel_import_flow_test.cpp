/*
 * Tests importAccelerogramFiles, which asks for the accelerogram file type once per call, then
 * tries each given path in turn. Each readable path adds one record, and each attempt is reported
 * on the console. The fixture writes four small input files before each test. Each test then
 * scripts the answers in questions, and sometimes a frame, before one import call. It checks the
 * returned outcome, the console text, the record chain and the document's modified flag.
 */
#include "commands/accel_import_flow.h"

#include "io/accel_import_test_support.h"
#include "io/link_reload.h"
#include "support/recording_frame.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

using acceltest::AccelImportTest;
using testsupport::lastRecord;
using testsupport::recordCount;

class AccelImportFlowTest : public AccelImportTest {
protected:
    void SetUp() override
    {
        AccelImportTest::SetUp();
        // The first three files hold the same three values, each in a different layout. The bad
        // file holds only text, so its load fails.
        strTh = writeFile(QStringLiteral("a.th"), "3 0.01\n1\n2\n3\n");
        strTimeAcc = writeFile(QStringLiteral("b.dat"), "0 1\n0.01 2\n0.02 3\n");
        strRaw = writeFile(QStringLiteral("c.txt"), "1\n2\n3\n");
        strBad = writeFile(QStringLiteral("bad.th"), "nothing here\n");
    }
    QString strTh, strTimeAcc, strRaw, strBad;
};

TEST_F(AccelImportFlowTest, EachFileIsAnnouncedAndARefusedOneReported)
{
    doc.pMainFrame = nullptr;
    // The same path is given twice around a failing file. The failure is reported and skipped, so
    // two of the three paths add records. With false as the last argument, the raw choice stays
    // enabled, unlike the linked calls in the next test.
    const AccelImportOutcome outcome = importAccelerogramFiles(doc, questions, {strTh, strBad, strTh}, false);
    EXPECT_FALSE(outcome.bCancelled);
    EXPECT_EQ(outcome.nAdded, 2);
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"accel file type"}));
    EXPECT_FALSE(questions.bLastRawDisabled);
    const std::string strTh8 = strTh.toStdString();
    const std::string strBad8 = strBad.toStdString();
    // The files added are named once their units are settled, after the last file.
    EXPECT_EQ(console.text(), "Import accelerogram from file: " + strTh8 + "\r\n" +
                              "Import accelerogram from file: " + strBad8 + "\r\n" +
                              "ERROR: File " + strBad8 + " load failed.\r\n" +
                              "Import accelerogram from file: " + strTh8 + "\r\n" +
                              "Accelerogramms from file: a.th added from projects." +
                              "Accelerogramms from file: a.th added from projects.");
    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("a.th"));
    // Importing the same file a second time adds a "(1)" suffix to the name, so the two records
    // stay distinct.
    EXPECT_EQ(doc.pFirstRecord->pNext->curveName(0), QStringLiteral("a.th(1)"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(AccelImportFlowTest, LinkedRecordsGetTheLinkTypeOfTheirFormat)
{
    struct Case {
        int nFileType;
        QString strPath;
        int nLinkType;
    };
    // Each case pairs a file-type answer with a file in that layout and with the link type its
    // record must get.
    const Case cases[] = {
        {AccelImportQuestions::kSingleAcceleration, strTh, kLinkSingleAcceleration},
        {AccelImportQuestions::kTimeAcceleration, strTimeAcc, kLinkTimeAcceleration},
        // A raw file cannot be read again without its step: it is never linked.
        {AccelImportQuestions::kRawFormat, strRaw, kLinkNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFileType);
        questions.accelFileType = c.nFileType;
        // A step is scripted in every case because the raw layout cannot be read without one.
        questions.accelSteps = {0.1};
        const AccelImportOutcome outcome = importAccelerogramFiles(doc, questions, {c.strPath}, true);
        ASSERT_EQ(outcome.nAdded, 1);
        EXPECT_TRUE(questions.bLastRawDisabled);
        EXPECT_EQ(lastRecord(doc.pFirstRecord)->nLinkType, c.nLinkType);
        // A record that is not linked keeps an empty link path.
        EXPECT_EQ(lastRecord(doc.pFirstRecord)->strLinkFile, c.nLinkType == kLinkNone ? QString() : c.strPath);
    }
}

TEST_F(AccelImportFlowTest, CancelledFileTypeReadsNothing)
{
    // No answer to the file-type question cancels the whole import before any file is read or
    // announced.
    questions.accelFileType = std::nullopt;
    const AccelImportOutcome outcome = importAccelerogramFiles(doc, questions, {strTh}, false);
    EXPECT_TRUE(outcome.bCancelled);
    EXPECT_EQ(outcome.nAdded, 0);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_EQ(console.text(), "");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(AccelImportFlowTest, EveryAddedRecordRefreshesTheFrame)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    importAccelerogramFiles(doc, questions, {strTh, strBad}, false);
    // The frame lives on this test's stack, so the document must not keep pointing at it after the
    // call.
    doc.pMainFrame = nullptr;
    // Only the one readable file adds a record, so exactly one "refresh 0" is expected; the failed
    // load adds no refresh.
    EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), "refresh 0"), 1);
}

} // namespace
