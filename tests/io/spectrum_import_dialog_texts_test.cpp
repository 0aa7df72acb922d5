// What the file-type and comment-lines dialogs show.
#include "io/spectrum_import_dialog_texts.h"

#include "spectrum_import_test_support.h"
#include "support/test_files.h"

using namespace spectest;
using testsupport::readBytes;

// Checks the texts the import dialogs show. The file preview is capped at a file's first five
// lines, with CR LF turned into LF, and a missing file gives no value. The example for each of the
// four file types must equal that type's fixture file read as Latin-1, and type 5 gives an empty
// example. The comment-lines view counts a file's leading comment lines, and that count is
// converted to and from the picker's index. Inputs are either written into the fixture's temporary
// folder or read from the spectrum import data folder.
class ImportDialogTextsTest : public SpectrumImportTest {};

TEST_F(ImportDialogTextsTest, PreviewShowsAtMostTheFirstFiveLines)
{
    EXPECT_EQ(spectrumFilePreview(writeFile(QStringLiteral("three.dat"), "a\r\nb\r\nc\r\n")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(spectrumFilePreview(writeFile(QStringLiteral("ten.dat"), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n")),
              QStringLiteral("1\n2\n3\n4\n5"));
    // 8-bit text in the program's code page.
    EXPECT_EQ(spectrumFilePreview(writeFile(QStringLiteral("ru.dat"), "\xD1\xEF\xE5\xEA\xF2\xF0")),
              QStringLiteral("Спектр"));
    EXPECT_FALSE(spectrumFilePreview(tempDir.filePath(QStringLiteral("none.dat"))).has_value());
}

TEST_F(ImportDialogTextsTest, ExamplesAreTheFixturesOfTheFourTypes)
{
    const char* files[] = {"normal_dat_example.dat", "multicolumn_rs_example.rs", "varnik_rs_example.rs",
                           "korund_rs_example.rs"};
    // Types are numbered from 1, so type n is compared with files[n - 1].
    for (int nType = 1; nType <= 4; ++nType) {
        SCOPED_TRACE(nType);
        QString strFixture = QString::fromLatin1(readBytes(dataFile(files[nType - 1])));
        // The example text is compared with LF line ends, so any CR LF in the fixture is turned
        // into LF first.
        strFixture.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(spectrumFileTypeExample(nType), strFixture);
    }
    EXPECT_TRUE(spectrumFileTypeExample(5).isEmpty());
}

TEST_F(ImportDialogTextsTest, CommentLinesViewCountsAndPicks)
{
    CommentLinesView view = commentLinesView(dataFile("korund_rs_two_comments.rs"));
    EXPECT_EQ(view.nCounted, 2);
    EXPECT_TRUE(view.strFileText.startsWith(QStringLiteral("Site spectra, Korund export\nFloor 3")));
    EXPECT_EQ(commentLinesPickerIndex(view.nCounted), 98);
    EXPECT_EQ(commentLinesView(dataFile("korund_rs_example.rs")).nCounted, 0);
    // Only one line of this file is counted, although two text lines come before the numbers.
    EXPECT_EQ(commentLinesView(writeFile(QStringLiteral("t.rs"), "Title\n\nSecond\n1 2\n")).nCounted, 1);
    view = commentLinesView(tempDir.filePath(QStringLiteral("none.rs")));
    EXPECT_TRUE(view.strFileText.isEmpty());
    EXPECT_EQ(view.nCounted, 0);

    struct Case {
        int nCounted;
        int nIndex;
        int nConfirmed;
    } cases[] = {{0, 100, 0}, {2, 98, 2}, {100, 0, 100}, {150, -1, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCounted);
        EXPECT_EQ(commentLinesPickerIndex(c.nCounted), c.nIndex);
        EXPECT_EQ(commentLinesFromPickerIndex(c.nIndex), c.nConfirmed);
    }
}
