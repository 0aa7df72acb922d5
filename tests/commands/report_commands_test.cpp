/*
 * Checks that the create-report command, once registered, is disabled for an empty document, is
 * enabled once the document holds a record, and on running calls the form opener exactly once.
 */
#include "commands/report_commands.h"

#include "commands/command_ids.h"
#include "commands/fake_frame.h"
#include "core/tremor_doc.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

class CountingOpener : public ReportFormOpener {
public:
    void openReportForm() override { ++nOpened; }
    int nOpened = 0;
};

TEST(CreateReportCommand, EnabledWithRecordsAndOpensTheForm)
{
    commandtest::FakeFrame frame;
    CTremorDoc doc;
    CountingOpener opener;
    registerReportCommands(frame, doc, opener);

    EXPECT_FALSE(frame.state(cmd::kCreateReport).bEnabled);
    // One curve record is enough to enable the command.
    testsupport::appendRecord(doc, testsupport::makeCurveRecord(0, QStringLiteral("S"), {{1.0F, 0.1F}, {10.0F, 0.2F}}));
    EXPECT_TRUE(frame.state(cmd::kCreateReport).bEnabled);

    ASSERT_TRUE(frame.run(cmd::kCreateReport));

    EXPECT_EQ(opener.nOpened, 1);
}

} // namespace
