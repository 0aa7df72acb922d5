// Every reader of a file that the user names refuses a folder, a FIFO, a device and a socket
// with its own message, without waiting on the FIFO or reading the device without end.
#include "accel_import_test_support.h"
#include "core/plot_template_list.h"
#include "io/dat_spectrum_format.h"
#include "io/korund_rs_format.h"
#include "io/multicolumn_rs_format.h"
#include "io/plot_template_format.h"
#include "io/raw_acceleration_format.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "io/varnik_rs_format.h"
#include "io/vm_import.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Adds nothing to AccelImportTest; the tests use its tempDir, context, doc, console and questions,
// resetting the last two for each read.
class NonFileInputTest : public acceltest::AccelImportTest {};

TEST_F(NonFileInputTest, EveryImportRefusesANonFileWithItsOwnMessage)
{
    // Each case wraps one reader behind a common signature so the loop can drive every reader the
    // same way.
    struct NonFileReaderCase {
        const char* pszReader;
        std::function<bool(ImportContext&, const QString&)> read; // true: something was read
        std::string strMessage; // in the Messages pane or a message box
    };
    // Shared by the four spectrum readers, which report the refusal with the same text.
    const std::string strOpening = "Error opening the file.";
    const NonFileReaderCase cases[] = {
        {"DAT spectrum", [](ImportContext& c, const QString& p) { return importDatSpectrum(c, p, false, 5.0, 0, false).nResult > 0; },
         strOpening},
        {"multicolumn RS", [](ImportContext& c, const QString& p) { return importMulticolumnRs(c, p, false, true).nResult > 0; },
         strOpening},
        {"Varnik RS", [](ImportContext& c, const QString& p) { return importVarnikRs(c, p, false, true).nResult > 0; },
         strOpening},
        {"Korund RS", [](ImportContext& c, const QString& p) { return importKorundRs(c, p, false, true).nResult > 0; },
         strOpening},
        {"single acceleration", [](ImportContext& c, const QString& p) { return importSingleAccelerationFile(c, p).nResult > 0; },
         ""},
        {"time - acceleration", [](ImportContext& c, const QString& p) { return importTimeAccelerationFile(c, p).nResult > 0; },
         ""},
        {"VM spectra", [](ImportContext& c, const QString& p) { const VmImportSummary s = importVmSpectra(c, p, true); return s.nSpectra + s.nAccelerograms > 0; },
         "cannot be opened"},
        {"VM accelerograms", [](ImportContext& c, const QString& p) { return importVmAccelerograms(c, p, false); },
         "cannot be opened"},
    };
    // Gives every reader and kind pair its own name (in0.dat, in1.dat, ...), so no path is made
    // twice inside tempDir.
    int nEntry = 0;
    for (const NonFileReaderCase& c : cases) {
        // Every kind in kAllNotAFiles is tried against every reader.
        for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
            SCOPED_TRACE(std::string(c.pszReader) + ", " + testsupport::notAFileName(kind));
            const QString strPath = testsupport::makeNotAFile(tempDir, QStringLiteral("in%1.dat").arg(nEntry++), kind);
            // Output from the previous pair is cleared, so the message check sees only what this
            // read printed or asked.
            console.clear();
            questions.messages.clear();

            // A reader that waited on the FIFO or kept reading the device would hang here instead
            // of returning false.
            EXPECT_FALSE(c.read(context, strPath));

            // Not even part of a record may reach the document's chain.
            EXPECT_EQ(doc.pFirstRecord, nullptr);
            // Console text and every message box are joined, because some readers report in the
            // Messages pane and others in a box.
            std::string strShown = console.text();
            for (const std::string& strBox : questions.messages)
                strShown += strBox;
            // On failure the joined text is printed, to show what was reported instead.
            EXPECT_NE(strShown.find(c.strMessage), std::string::npos) << strShown;
        }
    }
}

TEST_F(NonFileInputTest, APlotTemplateFileThatIsNoFileIsNotOpened)
{
    // The plot template loader reports through an out string rather than the console or a box.
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        // The kind's integer value makes each file name unique within the loop.
        const QString strPath = testsupport::makeNotAFile(tempDir, QStringLiteral("t%1.trpt").arg(static_cast<int>(kind)), kind);
        // A fresh list for each kind, so nothing loaded in one case carries into the next.
        CPlotTemplateList list;
        QString strError;

        EXPECT_FALSE(loadPlotTemplateFile(strPath, list, &strError));

        // The error must match exactly and quote the path as it was passed.
        EXPECT_EQ(strError, QStringLiteral("The plot template file \"%1\" cannot be opened.").arg(strPath));
    }
}

} // namespace
