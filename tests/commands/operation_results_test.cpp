#include "commands/operation_results.h"

#include "core/curve_colors.h"
#include "ops/op_result.h"
#include "document_command_test_support.h"

#include <memory>

using namespace cmdtest;

namespace {

// A spectra record of one curve named strName over x 1, 2, 3.
std::unique_ptr<CRecord> madeRecord(const char* szName)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra));
    pRecord->curveNames[0] = QString::fromLatin1(szName);
    pRecord->pVisible[0] = 0;
    return pRecord;
}

class OperationResultsTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        resetCurveColorIndex();
    }
    void TearDown() override
    {
        resetCurveColorIndex();
        DocumentCommandTest::TearDown();
    }
};

TEST_F(OperationResultsTest, MessagesAreShownAfterTheRecordsTheyFollow)
{
    OpResult result;
    result.addMessage(OpMessage::Target::Messages, 1, QStringLiteral("before"));
    result.addRecord(madeRecord("a"));
    result.addMessage(OpMessage::Target::Messages, 2, QStringLiteral("after a"));
    result.addRecord(madeRecord("b"));
    result.addMessage(OpMessage::Target::Messages, 3, QStringLiteral("last"));

    const int nJoined = addOperationResult(doc, result, nullptr, [this](CRecord& record) {
        frame.calls.push_back("joined " + record.curveNames[0].toStdString());
    });
    EXPECT_EQ(nJoined, 2);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"flush before", "joined a", "flush after a", "joined b", "flush last"}));
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
    EXPECT_TRUE(result.records.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(OperationResultsTest, EachRecordJoinsAsTheOperationAsks)
{
    struct Case {
        const char* szName;
        bool bKeepRanges;
        bool bLineColourPerCurve;
    };
    const Case cases[] = {
        {"as the document finishes a record", false, false},
        {"ranges kept", true, false},
        {"line colours of curves on their own", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        resetCurveColorIndex();
        std::unique_ptr<CRecord> pRecord = madeRecord("a");
        pRecord->pFreqMinimum[0] = 1.5f;
        pRecord->pFreqMaximum[0] = 2.5f;
        OpResult result;
        result.addRecord(std::move(pRecord), c.bKeepRanges, c.bLineColourPerCurve);
        ASSERT_EQ(addOperationResult(doc, result), 1);

        const CRecord& joined = *doc.pFirstRecord;
        EXPECT_EQ(joined.pFreqMinimum[0] == 1.5f && joined.pFreqMaximum[0] == 2.5f, c.bKeepRanges);
        EXPECT_EQ(joined.pLineColor[0], cycleColor(0));
        EXPECT_EQ(joined.pMarkerBorder[0], c.bLineColourPerCurve ? COLORREF{0} : cycleColor(0));
        EXPECT_EQ(curveColorIndex(), 1);
    }
}

TEST_F(OperationResultsTest, MessagesAloneGoWhereTheyAreMeantAndChangeNothing)
{
    OpResult result;
    result.addMessage(OpMessage::Target::Console, 1, QStringLiteral("console line\r\n"));
    result.addMessageBox(2, QStringLiteral("box text"), 61204, UserQuestions::Icon::Error);
    EXPECT_EQ(addOperationResult(doc, result, &questions), 0);
    EXPECT_TRUE(console.contains("console line"));
    EXPECT_EQ(questions.messages, std::vector<std::string>{"box text"});
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
