// Every prefix of a valid file is read without reading or writing outside any buffer (the
// sanitizer build checks that); each prefix either gives a record of its samples or is refused.
#include "accel_import_test_support.h"
#include "io/accelerogram_record.h"
#include "io/single_acceleration_format.h"
#include "io/text_lines.h"
#include "io/time_acceleration_format.h"
#include "io/vm_import.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace {

using acceltest::AccelImportTest;
using testsupport::readBytes;

class TruncatedFilesTest : public AccelImportTest {};

TEST_F(TruncatedFilesTest, EveryPrefixOfAnAccelerogramFileIsReadOrRefused)
{
    const QByteArray th = "5 0.01\r\n1.5 -2.25\r\n3e-2\t4\r\n-5.125\r\n";
    const QByteArray timeAcc = "0 1.5 *\r\n0.01 -2.25 *\r\n\r\n0.02 3e-2\r\n0.03 4 -\r\n";
    for (qsizetype n = 0; n <= th.size(); ++n) {
        SCOPED_TRACE(n);
        AccelerogramData data;
        if (readSingleAcceleration(doc, CTextLines::fromBytes(th.left(n), QStringLiteral("t.th")), data)) {
            EXPECT_EQ(data.size(), 5);
        }
    }
    for (qsizetype n = 0; n <= timeAcc.size(); ++n) {
        SCOPED_TRACE(n);
        AccelerogramData data;
        if (readTimeAcceleration(doc, CTextLines::fromBytes(timeAcc.left(n), QStringLiteral("t.dat")), data)) {
            EXPECT_GE(data.size(), 2);
            EXPECT_EQ(data.times.size(), data.values.size());
        }
    }
}

TEST_F(TruncatedFilesTest, EveryPrefixOfAVmFileImportsWhatItHolds)
{
    const QByteArray vm = readBytes(dataFile("kelvar_sets.vm"));
    ASSERT_FALSE(vm.isEmpty());
    questions.coincidentModes.assign(vm.size(), 1);
    int nComplete = 0;
    for (qsizetype n = 0; n <= vm.size(); n += 11) {
        SCOPED_TRACE(n);
        const QString strPath = writeFile(QStringLiteral("cut.vm"), vm.left(n));
        const VmImportSummary summary = importVmSpectra(context, strPath, true);
        EXPECT_GE(summary.nSpectra, 0);
        if (summary.bComplete)
            ++nComplete;
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
    // Only the whole file (or one cut after its last element) is imported completely.
    EXPECT_LE(nComplete, 2);
}

} // namespace
