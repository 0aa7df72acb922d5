// The report program run as a process, as the report form runs it: one start per command, the
// context kept in a folder between starts.
#include "platform/quillet/report_page.h"
#include "platform/repgen/repgen.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The outcome of one start of the program. The default exit code of -1 stands for a start that did
// not finish within the timeout; a crash also gives -1, with whatever the program wrote to stderr.
struct RunResult {
    int nExitCode = -1;
    QString strError;
};

// Each test gets a fresh temporary folder holding a 400 x 300 picture and a one-row table file.
// The context folder lies inside it, so every start of the program in one test shares that
// context.
class QuilletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The context path lies inside the temporary folder, so it goes away with it when the
        // fixture is destroyed.
        strContext = dir.filePath(QStringLiteral("context"));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(path(QStringLiteral("page 1.png"))));
        writeFile(QStringLiteral("table \"1\".TMP"),
                  QStringLiteral("\uFEFFFile name\tFmin, Hz\tNote\r\nСпектр 1<file://rep_data/a.txt>\t0.5\t-\r\n").toUtf8());
    }

    QString path(const QString& strName) const { return dir.filePath(strName); }

    // A failed open records a fatal failure but returns only from this helper, so the calling test
    // goes on.
    void writeFile(const QString& strName, const QByteArray& bytes) const
    {
        QFile file(path(strName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Each start puts "--context" with the fixture's folder ahead of the command's own arguments,
    // with QUILLET_NO_VIEWER=1 added to the inherited environment.
    RunResult run(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLET_NO_VIEWER"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        // QUILLET_PATH has to be a string literal, since QStringLiteral takes only literals.
        process.start(QStringLiteral(QUILLET_PATH), QStringList{QStringLiteral("--context"), strContext} + arguments);
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

    // One start per command, as the form sends them.
    void runEach(const QList<QStringList>& commands) const
    {
        // The first command that exits non-zero ends the loop, with its words and stderr in the
        // message; later commands are not started.
        for (const QStringList& command : commands) {
            const RunResult result = run(command);
            ASSERT_EQ(result.nExitCode, 0) << command.join(u' ').toStdString() << ": " << result.strError.toStdString();
        }
    }

    QByteArray readFile(const QString& strPath) const
    {
        QFile file(strPath);
        // A file that cannot be opened reads as empty, so the counters below give 0 instead of
        // stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Page nPage (from 1) of the PDF as a grey image at nDpi, cropped to rcCrop (pixels) unless
    // it is null; without smoothing the rules come out black on white, their width exact to a
    // pixel. A null image when pdftoppm is not installed.
    QImage pdfPageImage(const QString& strPdf, int nPage, int nDpi, const QRect& rcCrop = {}, bool bSmooth = true) const
    {
        // pdfPageImage with -singlefile writes a single file named after the prefix with a .pgm
        // extension, grey because of -gray.
        const QString strTool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (strTool.isEmpty())
            return {};
        QStringList arguments{QStringLiteral("-gray"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(nDpi),
                              QStringLiteral("-f"), QString::number(nPage), QStringLiteral("-l"), QString::number(nPage)};
        // The crop switches take pixels at the requested resolution, so callers scale their
        // coordinates by nDpi.
        if (!rcCrop.isNull())
            arguments << QStringLiteral("-x") << QString::number(rcCrop.x()) << QStringLiteral("-y") << QString::number(rcCrop.y())
                      << QStringLiteral("-W") << QString::number(rcCrop.width()) << QStringLiteral("-H")
                      << QString::number(rcCrop.height());
        // These options switch off anti-aliasing for both text and vector drawing, so each pixel
        // is either fully drawn or blank.
        if (!bSmooth)
            arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
        const QString strPrefix = path(QStringLiteral("page"));
        // A .pgm left from an earlier call is removed first, so a failed run yields a null image
        // and not the previous page.
        QFile::remove(strPrefix + QStringLiteral(".pgm"));
        QProcess process;
        process.start(strTool, arguments + QStringList{strPdf, strPrefix});
        process.waitForFinished(60000);
        return QImage(strPrefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    }

    // The temporary folder is deleted with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QString strContext;
};

// First and last index of each run of consecutive indices below nCount for which isDrawn holds.
template <typename Predicate>
std::vector<std::pair<int, int>> runsOf(int nCount, Predicate isDrawn)
{
    // Example: if isDrawn holds for 2, 3, 4 and 7 with nCount 8, the result is (2, 4) and (7, 7).
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < nCount; ++i) {
        if (!isDrawn(i))
            continue;
        // An index right after the end of the last run extends that run; any gap starts a new one.
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}

int pdfPageCount(const QByteArray& pdf)
{
    // Counts the "/Type /Page" entries in the PDF. The lookahead rejects "/Pages", the page tree's
    // type, so the page tree is not counted as a page. Latin-1 maps each byte to one character, so
    // binary streams cannot break the decoding.
    static const QRegularExpression kPage(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(kPage));
}

int rtfPageBreakCount(const QByteArray& rtf)
{
    // Matches the RTF control word for a page break. The lookahead keeps longer control words that
    // begin with "page" out of the count.
    static const QRegularExpression kBreak(QStringLiteral("\\\\page(?![a-z])"));
    return int(QString::fromLatin1(rtf).count(kBreak));
}

// What pdftotext prints with these options for the PDF; empty when it is not installed.
QString pdfToText(const QStringList& options, const QString& strPdf)
{
    // When the tool is missing, callers get empty text and skip their text checks.
    const QString strTool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (strTool.isEmpty())
        return {};
    QProcess process;
    // An output name of "-" makes pdftotext print to stdout, which is read back here.
    process.start(strTool, options + QStringList{strPdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& strPdf)
{
    return pdfToText({QStringLiteral("-enc"), QStringLiteral("UTF-8")}, strPdf);
}

// The coordinate strName ("xMin", "yMin") of the first word strWord in the PDF, in points from
// the top left of its page; NaN when the word is not there.
double pdfWordCoordinate(const QString& strPdf, const QString& strWord, const QString& strName)
{
    // With -bbox, pdftotext prints each word as an element whose attributes hold its box; the
    // named attribute must come before the tag's closing '>'. The word is escaped so that
    // characters such as '.' or '(' match literally.
    const QRegularExpression word(
        QStringLiteral("%1=\"([0-9.]+)\"[^>]*>%2</word>").arg(strName, QRegularExpression::escape(strWord)));
    // A missing tool gives empty text, hence no match and NaN, which callers take as the signal to
    // skip.
    const QRegularExpressionMatch match = word.match(pdfToText({QStringLiteral("-bbox")}, strPdf));
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

double pdfWordTop(const QString& strPdf, const QString& strWord)
{
    return pdfWordCoordinate(strPdf, strWord, QStringLiteral("yMin"));
}

// A table index file of three columns: the header row and the rows "Row1" to "Row<nRows>".
QByteArray tableOfRows(int nRows)
{
    // Example: nRows 2 gives the header, then "Row1\t0.5\t-" and "Row2\t0.5\t-", each ending in
    // CRLF. The header matches the fixture's table file.
    QString strTable = QStringLiteral("\uFEFFFile name\tFmin, Hz\tNote\r\n");
    for (int nRow = 1; nRow <= nRows; ++nRow)
        strTable += QStringLiteral("Row%1\t0.5\t-\r\n").arg(nRow);
    return strTable.toUtf8();
}

QList<QRegularExpressionMatch> allMatches(const QRegularExpression& expression, const QString& strText)
{
    QList<QRegularExpressionMatch> matches;
    for (const QRegularExpressionMatch& match : expression.globalMatch(strText))
        matches.append(match);
    return matches;
}

// The RTF's text with its "\uN?" escapes turned back into characters.
QString rtfUnescaped(const QByteArray& rtf)
{
    // RTF writes each character as a signed 16-bit number followed by a one-character fallback,
    // here '?'. A negative N stands for a code above 32767: toShort reads -1071, and the cast to
    // char16_t wraps it to 64465.
    static const QRegularExpression kUnicode(QStringLiteral("\\\\u(-?\\d+)\\?"));
    const QString strRtf = QString::fromLatin1(rtf);
    QString strText;
    qsizetype nFrom = 0;
    for (const QRegularExpressionMatch& match : kUnicode.globalMatch(strRtf)) {
        // Appends the raw text since the last escape, then the decoded character; the loop ends
        // with nFrom just past the last escape.
        strText += strRtf.mid(nFrom, match.capturedStart() - nFrom) + QChar(char16_t(match.captured(1).toShort()));
        nFrom = match.capturedEnd();
    }
    return strText + strRtf.mid(nFrom);
}

TEST_F(QuilletTest, PageBreaksGiveTheExpectedPagesInPdfAndRtf)
{
    const QStringList picture{QStringLiteral("-i"), path(QStringLiteral("page 1.png"))};
    const QStringList table{QStringLiteral("-tb"), path(QStringLiteral("table \"1\".TMP"))};
    const QStringList pageBreak{QStringLiteral("-pb")};
    const QStringList space{QStringLiteral("-ss"), QStringLiteral("20")};
    struct Case {
        const char* szName;
        QList<QStringList> commands;
        int nPages;
    };
    // These cases encode the rules on breaks. A break adds a page only between two pieces of
    // content; a break at either end adds none, and repeated breaks act as one. A report with no
    // content still has one page.
    const Case cases[] = {
        {"two pages with a break", {picture, pageBreak, table}, 2},
        {"no break", {picture, space, table}, 1},
        {"closing break adds no page", {picture, table, pageBreak}, 1},
        {"opening break adds no page", {pageBreak, picture}, 1},
        {"two breaks in a row give one new page", {picture, pageBreak, pageBreak, table}, 2},
        {"nothing sent", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts with a reset, so the entries of the previous case do not carry into
        // this report.
        runEach(QList<QStringList>{{QStringLiteral("--reset-context")}} + c.commands);
        const QString strPdf = path(QStringLiteral("report.pdf"));
        const QString strDoc = path(QStringLiteral("report.doc"));
        runEach({{QStringLiteral("-cp"), strPdf}, {QStringLiteral("-cw"), strDoc}});
        EXPECT_EQ(pdfPageCount(readFile(strPdf)), c.nPages);
        const QByteArray rtf = readFile(strDoc);
        EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
        // A report of N pages must hold N - 1 page breaks in its RTF.
        EXPECT_EQ(rtfPageBreakCount(rtf), c.nPages - 1);
    }
}

TEST_F(QuilletTest, PdfHoldsCyrillicCaptionTableAndPageNumbersOfHeader)
{
    // The variables file as the report form writes it, through the report library.
    const std::wstring strVariables = path(QStringLiteral("variables.xml")).toStdWString();
    CReportVariables variables;
    // "$Project" gets a value that the header's first cell shows.
    ASSERT_TRUE(variables.updateOfIndex(variables.indexOfName(L"$Project"), L"Блок 2"));
    ASSERT_TRUE(variables.save(strVariables));
    CHeaderFooterTable header;
    header.initialize(HFT_Header, nullptr);
    header.updateSize(RP_Size(2, 1));
    header.setCellValue(0, 0, L"$Project");
    // $PageNo and $PageCount expand per page, which gives "Лист 1 из 2" and "Лист 2 из 2" once the
    // break makes two pages.
    header.setCellValue(0, 1, L"Лист $PageNo из $PageCount");
    // The header is written into the same variables file that the program later receives through
    // "-v".
    ASSERT_TRUE(header.append(strVariables));
    // Quotes and a switch inside a caption stay in the caption.
    runEach({{QStringLiteral("--reset-context")},
             {QStringLiteral("-i"), path(QStringLiteral("page 1.png"))},
             {QStringLiteral("-t"), QStringLiteral("Рисунок \"1\" -pb")},
             {QStringLiteral("-pb")},
             {QStringLiteral("-tb"), path(QStringLiteral("table \"1\".TMP"))},
             {QStringLiteral("-v"), path(QStringLiteral("variables.xml"))},
             {QStringLiteral("-cp"), path(QStringLiteral("report.pdf"))}});

    // The page count is checked before the skip below, so it runs even without pdftotext.
    EXPECT_EQ(pdfPageCount(readFile(path(QStringLiteral("report.pdf")))), 2);
    const QString strText = pdfText(path(QStringLiteral("report.pdf")));
    if (strText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(strText.contains(QStringLiteral("Рисунок \"1\" -pb")));
    EXPECT_TRUE(strText.contains(QStringLiteral("Спектр 1")));
    // Shows that the table row's link suffix was stripped from the printed name.
    EXPECT_FALSE(strText.contains(QStringLiteral("file://")));
    EXPECT_TRUE(strText.contains(QStringLiteral("Блок 2")));
    EXPECT_TRUE(strText.contains(QStringLiteral("Лист 1 из 2")));
    EXPECT_TRUE(strText.contains(QStringLiteral("Лист 2 из 2")));
}

// "-ss 20" moves what follows 20 points down, whatever stands before it: the layout of a PDF
// drops the top margin of the block right after a table, and block lengths are in pixels of
// 96 dots per inch, not in points.
TEST_F(QuilletTest, SpaceMovesWhatFollowsDownByItsPointsInPdfAndRtf)
{
    const QStringList picture{QStringLiteral("-i"), path(QStringLiteral("page 1.png"))};
    const QStringList table{QStringLiteral("-tb"), path(QStringLiteral("table \"1\".TMP"))};
    const QStringList before{QStringLiteral("-t"), QStringLiteral("Before")};
    const QStringList after{QStringLiteral("-t"), QStringLiteral("After")};
    struct Case {
        const char* szName;
        QStringList first;
        QStringList second;
        // The second's first word in the PDF; the RTF text the first ends with and the second
        // begins with.
        QString strPdfWord;
        QString strRtfFirst;
        QString strRtfSecond;
    };
    const Case cases[] = {
        {"after a table", table, after, QStringLiteral("After"), QStringLiteral("\\row"), QStringLiteral("After")},
        {"between two captions", before, after, QStringLiteral("After"), QStringLiteral("Before"), QStringLiteral("After")},
        {"before a table", before, table, QStringLiteral("File"), QStringLiteral("Before"), QStringLiteral("File name")},
        {"after a picture", picture, after, QStringLiteral("After"), QStringLiteral("\\pict"), QStringLiteral("After")},
    };
    const QString strPdf = path(QStringLiteral("report.pdf"));
    const QString strDoc = path(QStringLiteral("report.doc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The array is indexed by the bool below: slot 0 is the run without the space, slot 1 the
        // run with it.
        double dTop[2] = {};
        for (const bool bSpace : {false, true}) {
            SCOPED_TRACE(bSpace ? "with the space" : "without the space");
            const QStringList space = bSpace ? QStringList{QStringLiteral("-ss"), QStringLiteral("20")} : QStringList();
            // Both runs send the same entries and differ only in the "-ss 20" between them, so the
            // difference in the second's top is the space alone.
            runEach({QStringList{QStringLiteral("--reset-context")} + c.first + space + c.second,
                     {QStringLiteral("-cp"), strPdf, QStringLiteral("-cw"), strDoc}});
            dTop[bSpace] = pdfWordTop(strPdf, c.strPdfWord);
            const QByteArray rtf = readFile(strDoc);
            // The slice checked runs from the last occurrence of the first's text before the
            // second's text up to the second's text. The spacing paragraph has to sit between the
            // two entries, not anywhere in the file.
            const qsizetype nSecond = rtf.indexOf(c.strRtfSecond.toLatin1());
            const qsizetype nFirst = rtf.lastIndexOf(c.strRtfFirst.toLatin1(), nSecond);
            ASSERT_GE(nFirst, 0);
            // An empty paragraph of exactly 20 points (400 twips).
            EXPECT_EQ(rtf.mid(nFirst, nSecond - nFirst).contains("\\pard\\sl-400\\slmult0"), bSpace);
        }
        // The skip comes after the RTF checks, so those still run without pdftotext.
        if (std::isnan(dTop[0]) && std::isnan(dTop[1]))
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(testsupport::isNear(dTop[1] - dTop[0], 20.0, 0.0, 0.5));
    }
}

// A table row is one line of text, 2 points of padding above and below it and a rule of half a
// point: 4.5 points taller than a line of caption text. Paddings and rules given in points came
// out scaled by the document, three times as large.
TEST_F(QuilletTest, TableRowIsOneLineWithTwoPointsOfPaddingAndHalfPointRule)
{
    writeFile(QStringLiteral("rows.TMP"), tableOfRows(2));
    const QString strPdf = path(QStringLiteral("report.pdf"));

    runEach({{QStringLiteral("--reset-context"), QStringLiteral("-t"), QStringLiteral("Above"), QStringLiteral("-t"),
              QStringLiteral("Below"), QStringLiteral("-tb"), path(QStringLiteral("rows.TMP")), QStringLiteral("-cp"), strPdf}});

    // Two caption lines in a row give the pitch of plain text lines.
    const double dLinePitch = pdfWordTop(strPdf, QStringLiteral("Below")) - pdfWordTop(strPdf, QStringLiteral("Above"));
    // Two table rows in a row give the row pitch. Rows use the same font size as captions, so the
    // difference is padding plus rule: 2 + 2 + 0.5 = 4.5 points.
    const double dRowPitch = pdfWordTop(strPdf, QStringLiteral("Row2")) - pdfWordTop(strPdf, QStringLiteral("Row1"));
    // Without pdftotext every top is NaN, so testing one pitch is enough.
    if (std::isnan(dLinePitch))
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(testsupport::isNear(dRowPitch - dLinePitch, 4.5, 0.0, 0.3)) << dRowPitch << " " << dLinePitch;
}

// Every rule of a table's grid, the outer ones too, prints half a point wide: the table's own
// border printed three times as wide, and one below 0.75 point drew no grid at all.
TEST_F(QuilletTest, TableGridPrintsEveryRuleHalfAPointWide)
{
    constexpr int kRows = 3;
    constexpr int kColumns = 3;
    // At 576 dpi a point is 8 pixels, so a half-point rule is 4 pixels wide.
    constexpr int kDpi = 576;
    constexpr double kPixelsPerPoint = kDpi / 72.0;
    writeFile(QStringLiteral("rows.TMP"), tableOfRows(kRows));
    const QString strPdf = path(QStringLiteral("report.pdf"));
    runEach({{QStringLiteral("--reset-context"), QStringLiteral("-tb"), path(QStringLiteral("rows.TMP")), QStringLiteral("-cp"), strPdf}});
    const double dTextLeft = pdfWordCoordinate(strPdf, QStringLiteral("Row1"), QStringLiteral("xMin"));
    if (std::isnan(dTextLeft))
        GTEST_SKIP() << "pdftotext is not installed";
    // Grey below 128 counts as black; with smoothing off, pixels are either black or white.
    const auto isBlack = [](const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; };

    // Down the left padding of the first column: the rules between the rows.
    const int nColumnX = int((dTextLeft - 1) * kPixelsPerPoint);
    const QImage column = pdfPageImage(strPdf, 1, kDpi, QRect(nColumnX, 0, 1, int(kPageHeightMm / 25.4 * kDpi)), false);
    if (column.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto rowRules = runsOf(column.height(), [&](int y) { return isBlack(column, 0, y); });
    // A header and three rows make four rows, bounded by five horizontal rules, the top and bottom
    // borders included.
    ASSERT_EQ(rowRules.size(), kRows + 2);
    // Across the top padding of the first row: the rules between the columns.
    const int nRowY = rowRules.front().second + int(kPixelsPerPoint);
    const QImage row = pdfPageImage(strPdf, 1, kDpi, QRect(0, nRowY, int(kPageWidthMm / 25.4 * kDpi), 1), false);
    const auto columnRules = runsOf(row.width(), [&](int x) { return isBlack(row, x, 0); });
    // Three columns are bounded by four vertical rules, the outer borders included.
    ASSERT_EQ(columnRules.size(), kColumns + 1);

    for (const auto& [szName, rules] : {std::pair{"rules between rows", rowRules}, std::pair{"rules between columns", columnRules}})
        for (const auto& [nFirst, nLast] : rules) {
            SCOPED_TRACE(szName);
            // The run length in pixels, divided by 8, gives points; a 4-pixel run is exactly half
            // a point.
            EXPECT_TRUE(testsupport::isNear((nLast - nFirst + 1) / kPixelsPerPoint, 0.5, 0.0, 0.15)) << nFirst << ".." << nLast;
        }
}

// The form's page of a picture at its rendering size, its caption and a table of 20 curves.
TEST_F(QuilletTest, PictureCaptionAndTableOfTwentyCurvesFitOnOneA4Page)
{
    // At 1600 x 1000, the picture has a 1.6 aspect ratio; it must scale down to the text width and
    // leave room for the caption and 21 table rows.
    QImage picture(1600, 1000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path(QStringLiteral("plot.png"))));
    writeFile(QStringLiteral("rows.TMP"), tableOfRows(20));
    const QString strPdf = path(QStringLiteral("report.pdf"));

    runEach({{QStringLiteral("--reset-context"), QStringLiteral("-i"), path(QStringLiteral("plot.png")), QStringLiteral("-t"),
              QStringLiteral("Figure 1"), QStringLiteral("-ss"), QStringLiteral("20"), QStringLiteral("-tb"),
              path(QStringLiteral("rows.TMP")), QStringLiteral("-cp"), strPdf}});

    EXPECT_EQ(pdfPageCount(readFile(strPdf)), 1);
}

// A page picture has the shape of the window's plot, whatever it is: each one, with its
// caption, stays on one page, as wide as the text or, when it is tall, a little lower than the
// text, its aspect ratio kept.
TEST_F(QuilletTest, PicturesOfEveryShapeFitOnePageWithTheirCaption)
{
    // The text area is the page less the margin on both sides.
    constexpr double kTextWidthMm = kPageWidthMm - 2 * kPageMarginMm;
    constexpr double kTextHeightMm = kPageHeightMm - 2 * kPageMarginMm;
    // RTF sizes are in twips, 1440 to the inch, and an inch is 25.4 mm.
    constexpr double kTwipsPerMm = 1440.0 / 25.4;
    // The shapes range from wide (1900 x 600) to very tall (600 x 3000), so both the width limit
    // and the height limit are reached.
    const QSize shapes[] = {QSize(1600, 1064), QSize(1600, 1600), QSize(1400, 2000), QSize(1900, 600), QSize(600, 3000)};
    // \picwgoal and \pichgoal give the size at which the picture is drawn, in twips. Only the
    // first picture is matched, and each report holds one.
    static const QRegularExpression kGoal(QStringLiteral("\\\\picwgoal(\\d+)\\\\pichgoal(\\d+)"));
    for (const QSize& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width() << " x " << shape.height());
        QImage picture(shape, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(path(QStringLiteral("plot.png"))));
        const QString strPdf = path(QStringLiteral("report.pdf"));
        const QString strDoc = path(QStringLiteral("report.doc"));

        runEach({{QStringLiteral("--reset-context"), QStringLiteral("-i"), path(QStringLiteral("plot.png")),
                  QStringLiteral("-t"), QStringLiteral("Figure 1")},
                 {QStringLiteral("-cp"), strPdf},
                 {QStringLiteral("-cw"), strDoc}});

        EXPECT_EQ(pdfPageCount(readFile(strPdf)), 1);
        const QByteArray rtf = readFile(strDoc);
        EXPECT_EQ(rtfPageBreakCount(rtf), 0);
        const QRegularExpressionMatch goal = kGoal.match(QString::fromLatin1(rtf));
        ASSERT_TRUE(goal.hasMatch());
        const double dWidthMm = goal.captured(1).toDouble() / kTwipsPerMm;
        const double dHeightMm = goal.captured(2).toDouble() / kTwipsPerMm;
        EXPECT_LE(dWidthMm, kTextWidthMm + 0.1);
        // The height may reach only 90% of the text height, which leaves room on the page for the
        // caption.
        EXPECT_LE(dHeightMm, kTextHeightMm * 0.9 + 0.1);
        // The drawn width-to-height ratio must match the image's own.
        EXPECT_TRUE(testsupport::isNear(dWidthMm / dHeightMm, double(shape.width()) / shape.height(), 0.01, 0.0));
    }
}

// A page shows only its own content: between the body and the footer (or the paper's edge) the
// page stays white, though the next page begins with a picture right at its top edge.
TEST_F(QuilletTest, PageShowsNothingOfTheNextPage)
{
    const std::wstring strVariables = path(QStringLiteral("variables.xml")).toStdWString();
    // The variables file starts with default variables, and a one-cell header and footer are added
    // to it. Each shows the page number, so text is drawn in both places.
    ASSERT_TRUE(CReportVariables().save(strVariables));
    for (const HFT_Type nType : {HFT_Header, HFT_Footer}) {
        CHeaderFooterTable table;
        table.initialize(nType, nullptr);
        table.updateSize(RP_Size(1, 1));
        table.setCellValue(0, 0, L"Page $PageNo");
        ASSERT_TRUE(table.append(strVariables));
    }
    struct Case {
        const char* szName;
        QStringList variables;
        // Runs of rows with drawing on the first page, from the top.
        int nDrawnRuns;
    };
    const Case cases[] = {
        {"body alone", {}, 1},
        {"header, body and footer", {QStringLiteral("-v"), path(QStringLiteral("variables.xml"))}, 3},
    };
    const QStringList picture{QStringLiteral("-i"), path(QStringLiteral("page 1.png"))};
    const QString strPdf = path(QStringLiteral("report.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Picture, break, picture: the second page begins at its top edge with a picture.
        runEach({QStringList{QStringLiteral("--reset-context")} + picture + QStringList{QStringLiteral("-pb")} + picture +
                 c.variables + QStringList{QStringLiteral("-cp"), strPdf}});
        ASSERT_EQ(pdfPageCount(readFile(strPdf)), 2);
        // Smoothed, so that a sliver of a pixel shows too.
        const QImage page = pdfPageImage(strPdf, 1, 100);
        if (page.isNull())
            GTEST_SKIP() << "pdftoppm is not installed";
        // A pixel row counts as drawn if any pixel in it is not pure white.
        const auto drawnRows = runsOf(page.height(), [&](int y) {
            const uchar* pLine = page.constScanLine(y);
            return std::any_of(pLine, pLine + page.width(), [](uchar grey) { return grey < 255; });
        });
        // The body alone is one run. Header, body and footer make three, each parted by white
        // rows; a sliver of the second page's picture at the bottom would add a run.
        EXPECT_EQ(drawnRows.size(), c.nDrawnRuns);
    }
}

// The first cell of a row whose name carries "<file://...>" links to that data file, relative
// to the report's folder; the name shows without the suffix.
TEST_F(QuilletTest, LinkedTableRowsLinkToTheirDataFilesInPdfAndRtf)
{
    struct Case {
        const char* szName;
        QString strPath;
        // As the PDF's link annotation gives it.
        QByteArray uri;
    };
    // Each case pairs a data path with the form expected in the PDF link. Non-ASCII letters,
    // blanks, parentheses, '%' and '#' are percent-encoded there. A colon in the first segment
    // gets a "./" prefix, so that the path is not read as a scheme.
    const Case cases[] = {
        {"Cyrillic and blanks", QStringLiteral("Отчёт 1_data/Стр_1/a.txt"),
         "%D0%9E%D1%82%D1%87%D1%91%D1%82%201_data/%D0%A1%D1%82%D1%80_1/a.txt"},
        {"counter of a second file of one name", QStringLiteral("r_data/p/a(1).txt"), "r_data/p/a%281%29.txt"},
        {"colon in the report's name", QStringLiteral("a:b_data/p/a.txt"), "./a:b_data/p/a.txt"},
        {"percent and hash", QStringLiteral("100%_data/p/#1.txt"), "100%25_data/p/%231.txt"},
    };
    QString strTable = QStringLiteral("\uFEFFFile name\tNote\r\nPlain\t-\r\n");
    // Row i is named "Curve i" with case i's path as its link suffix. The "Plain" row and the
    // header carry no suffix.
    for (qsizetype i = 0; i < std::ssize(cases); ++i)
        strTable += QStringLiteral("Curve %1<file://%2>\t-\r\n").arg(i).arg(cases[i].strPath);
    writeFile(QStringLiteral("links.TMP"), strTable.toUtf8());
    const QString strPdf = path(QStringLiteral("report.pdf"));
    const QString strDoc = path(QStringLiteral("report.doc"));

    runEach({{QStringLiteral("--reset-context"), QStringLiteral("-tb"), path(QStringLiteral("links.TMP")), QStringLiteral("-cp"),
              strPdf, QStringLiteral("-cw"), strDoc}});

    // Only linked rows have a link: not the header, not "Plain".
    static const QRegularExpression kUri(QStringLiteral("/URI \\(([^)]*)\\)"));
    // The PDF's link targets, in the order they occur in the file, are expected to follow the
    // rows' order.
    const QList<QRegularExpressionMatch> uris = allMatches(kUri, QString::fromLatin1(readFile(strPdf)));
    // Group 1 is the field's target. Group 2 is the shown text, after the first space-delimited
    // token inside the result group.
    static const QRegularExpression kField(QStringLiteral("HYPERLINK \"([^\"]*)\"\\}\\{\\\\fldrslt\\{[^ ]* ([^}]*)\\}"));
    // The escapes are decoded first, so Cyrillic paths compare as text.
    const QList<QRegularExpressionMatch> fields = allMatches(kField, rtfUnescaped(readFile(strDoc)));
    ASSERT_EQ(uris.size(), std::size(cases));
    ASSERT_EQ(fields.size(), std::size(cases));
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].szName);
        EXPECT_EQ(uris[i].captured(1).toLatin1(), cases[i].uri);
        // The RTF field keeps the path exactly as the table gave it, without percent-encoding.
        EXPECT_EQ(fields[i].captured(1), cases[i].strPath);
        EXPECT_EQ(fields[i].captured(2), QStringLiteral("Curve %1").arg(i));
    }
    const QString strText = pdfText(strPdf);
    if (strText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(strText.contains(QStringLiteral("Curve 0")));
    EXPECT_FALSE(strText.contains(QStringLiteral("file://")));
}

TEST_F(QuilletTest, CopiedFilesSurviveTheDeletionOfTheOriginals)
{
    runEach({{QStringLiteral("--reset-context")},
             {QStringLiteral("-i"), path(QStringLiteral("page 1.png"))},
             {QStringLiteral("-tb"), path(QStringLiteral("table \"1\".TMP"))}});
    // The originals are deleted after they were sent but before the report is written; the report
    // can then only come from what the context kept.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("page 1.png"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("table \"1\".TMP"))));

    runEach({{QStringLiteral("-cp"), path(QStringLiteral("report.pdf"))}});

    const QString strText = pdfText(path(QStringLiteral("report.pdf")));
    if (strText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(strText.contains(QStringLiteral("Спектр 1")));
}

TEST_F(QuilletTest, ResetForgetsTheEntriesOfTheLastReport)
{
    // The first report's caption is sent after a reset, followed by a second reset, so only "new
    // report" may reach the PDF.
    runEach({{QStringLiteral("--reset-context")},
             {QStringLiteral("-t"), QStringLiteral("old report")},
             {QStringLiteral("--reset-context")},
             {QStringLiteral("-t"), QStringLiteral("new report")},
             {QStringLiteral("-cp"), path(QStringLiteral("report.pdf"))}});

    const QString strText = pdfText(path(QStringLiteral("report.pdf")));
    if (strText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(strText.contains(QStringLiteral("new report")));
    EXPECT_FALSE(strText.contains(QStringLiteral("old report")));
}

TEST_F(QuilletTest, ExitRemovesTheContextButNoFileItDidNotWrite)
{
    // "-sp" leaves preview.pdf in the context folder; the check below proves the folder has
    // content before "--exit".
    runEach({{QStringLiteral("--reset-context")}, {QStringLiteral("-i"), path(QStringLiteral("page 1.png"))}, {QStringLiteral("-sp")}});
    ASSERT_TRUE(QFile::exists(strContext + QStringLiteral("/preview.pdf")));
    runEach({{QStringLiteral("--exit")}});
    // After "--exit" the whole context folder is gone, including the files the program wrote
    // there.
    EXPECT_FALSE(QDir(strContext).exists());

    runEach({{QStringLiteral("--reset-context")}});
    // This file is written by the test, not by the program, so "--exit" must leave it, and with it
    // the folder.
    writeFile(QStringLiteral("context/notes.txt"), "kept");
    runEach({{QStringLiteral("--exit")}});
    EXPECT_EQ(QDir(strContext).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("notes.txt")});
}

TEST_F(QuilletTest, ConcurrentStartsKeepEveryEntry)
{
    // The reset runs alone and is awaited, so all the concurrent starts below add to one empty
    // context.
    runEach({{QStringLiteral("--reset-context")}});
    constexpr int kStarts = 6;
    std::vector<std::unique_ptr<QProcess>> processes;
    // All six starts are launched before any is awaited, so they can update the same context at
    // the same time.
    for (int i = 0; i < kStarts; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(QUILLET_PATH),
                                {QStringLiteral("--context"), strContext, QStringLiteral("-t"), QStringLiteral("caption %1").arg(i)});
    }
    for (const auto& pProcess : processes) {
        ASSERT_TRUE(pProcess->waitForFinished(60000));
        ASSERT_EQ(pProcess->exitCode(), 0);
    }

    runEach({{QStringLiteral("-cp"), path(QStringLiteral("report.pdf"))}});

    const QString strText = pdfText(path(QStringLiteral("report.pdf")));
    if (strText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each caption must be present, so no start's entry may be lost to another start writing the
    // context at the same time.
    for (int i = 0; i < kStarts; ++i)
        EXPECT_TRUE(strText.contains(QStringLiteral("caption %1").arg(i))) << i;
}

TEST_F(QuilletTest, BadCommandsExitNonZeroWithOneLineMessage)
{
    struct Case {
        const char* szName;
        QStringList arguments;
        int nExitCode;
        QString strMessage;
    };
    // Malformed command lines exit with 2. Files that cannot be read, and an empty file name for
    // -cp, exit with 1.
    const Case cases[] = {
        {"unknown switch", {QStringLiteral("-x")}, 2, QStringLiteral("unknown command -x")},
        {"switch without its argument", {QStringLiteral("-i")}, 2, QStringLiteral("missing argument of -i")},
        {"space not a number", {QStringLiteral("-ss"), QStringLiteral("5pt")}, 2, QStringLiteral("invalid space 5pt")},
        {"negative space", {QStringLiteral("-ss"), QStringLiteral("-1")}, 2, QStringLiteral("invalid space -1")},
        {"exit before another command", {QStringLiteral("--exit"), QStringLiteral("-pb")}, 2,
         QStringLiteral("--exit must be the last command")},
        {"picture that does not exist", {QStringLiteral("-i"), QStringLiteral("/nonexistent/a.png")}, 1,
         QStringLiteral("cannot read /nonexistent/a.png")},
        {"report without a file name", {QStringLiteral("-cp"), QString()}, 1, QStringLiteral("missing file name of -cp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.nExitCode, c.nExitCode);
        // The whole of stderr must be exactly one line: the program's name prefix, the message and
        // a newline.
        EXPECT_EQ(result.strError, QStringLiteral("quillet: ") + c.strMessage + u'\n');
    }
}

TEST_F(QuilletTest, PictureThatIsNoImageFailsTheReport)
{
    writeFile(QStringLiteral("broken.png"), "not a picture");
    // The broken file is taken when it is sent, since runEach requires exit code 0; the failure
    // only appears when the report is written.
    runEach({{QStringLiteral("--reset-context")}, {QStringLiteral("-i"), path(QStringLiteral("broken.png"))}});

    const RunResult result = run({QStringLiteral("-cp"), path(QStringLiteral("report.pdf"))});

    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_TRUE(result.strError.startsWith(QStringLiteral("quillet: cannot read the picture")));
    // A report that fails leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("report.pdf"))));
}

} // namespace
