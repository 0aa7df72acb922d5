/*
 * Runs the whole program under a fixture that places its temporary folder inside the test's
 * folder, and checks how the main frame turns pages into report material: page pictures with their
 * size and scale, page tables with their data files, page titles, the report variables blob,
 * temporary files and the life of the report form. Most tests build two pages with makeTwoPages
 * and then call frame methods that visit another page and must come back to the shown one with its
 * records as they were. Pictures are read back from PNG files and searched for curve colours, and
 * tables are read back as text. Two tests need no running program and check the picture size and
 * scale functions on their own.
 */
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/report_building.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "dialogs/all_pages_titles_edit_dialog.h"
#include "dialogs/create_report_form.h"
#include "dialogs/edit_report_elements_caption_dialog.h"
#include "io/report_data_folder.h"
#include "modal_answerer.h"
#include "platform/private_temp_folder.h"
#include "plot/plot_view.h"

#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>

#include "running_app.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte and blue in the third, as plotHoldsColour and the legend test unpack
// them.
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kBlue = 0x00FF0000;

// The program started with its temporary folder inside the test's folder, so that the report
// files it writes are the test's to look at.
class MainFrameReportTest : public testsupport::RunningAppTest {
protected:
    // TMPDIR is pointed at the test's folder before the base class starts the program, so the
    // program's temporary folder is made there; TearDown puts it back only after the program has
    // been shut down.
    void SetUp() override
    {
        strOldTmpDir = qgetenv("TMPDIR");
        ASSERT_TRUE(tmp.isValid());
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        RunningAppTest::SetUp();
    }
    void TearDown() override
    {
        RunningAppTest::TearDown();
        // An empty saved value is taken as TMPDIR having been unset, so the variable is removed
        // rather than set to empty.
        if (strOldTmpDir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", strOldTmpDir);
    }

    // A spectrum record of one thick curve of the colour.
    static CRecord* coloured(const char* szName, COLORREF clr)
    {
        // Four points of positive value; a line width of 5 leaves plenty of pixels of the colour
        // to find in a picture, and updateRecordRanges refreshes the record's ranges once the
        // curve is set.
        CRecord* pRecord =
            testsupport::makeRecord(CRecord::kSpectra, {{{0.5f, 2.0f, 10.0f, 33.0f}, {0.1f, 0.8f, 0.5f, 0.2f}}});
        pRecord->curveNames[0] = QString::fromLatin1(szName);
        pRecord->pLineColor[0] = clr;
        pRecord->pLineWidth[0] = 5;
        CTremorDoc::updateRecordRanges(pRecord);
        return pRecord;
    }

    // Page 0 holds a red curve "Red" and is current; page 1 holds a blue curve "Blue".
    void makeTwoPages()
    {
        testsupport::appendRecord(doc(), coloured("Red", kRed));
        doc().allUpdate(true);
        // The new page becomes current, so the blue record goes onto page 1; going back makes page
        // 0 current again.
        ASSERT_TRUE(frame().runCommand(cmd::kNewPage));
        testsupport::appendRecord(doc(), coloured("Blue", kBlue));
        doc().allUpdate(true);
        ASSERT_TRUE(frame().runCommand(cmd::kPreviousPage));
        ASSERT_EQ(frame().pageList().activePage(), 0);
        ASSERT_EQ(frame().pageCount(), 2);
        // Kept so a test can check that rendering another page brings back this very record on the
        // shown page.
        pRedRecord = doc().pFirstRecord;
    }

    // Below the legend (the top fifth), where only the plotted curves have the colour.
    static bool plotHoldsColour(const QImage& image, COLORREF clr)
    {
        // Unpacks red, green and blue from their bytes into a QRgb; alpha is masked off in the
        // comparison.
        const QRgb rgb = qRgb(static_cast<int>(clr & 0xFF), static_cast<int>((clr >> 8) & 0xFF),
                              static_cast<int>((clr >> 16) & 0xFF));
        // Starts a fifth of the way down, e.g. at row 168 of an 840-row picture.
        for (int y = image.height() / 5; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                    return true;
        return false;
    }

    CPlotView& view() const { return *qobject_cast<CPlotView*>(frame().centralWidget()); }

    // Sizes the frame so that its view's client area gets the size (the panes keep theirs).
    bool sizeViewTo(QSize size)
    {
        // Each round grows or shrinks the frame by the view's shortfall and waits up to two
        // seconds for the view to settle; the layout may not pass on all of it at once, so up to
        // five rounds are tried.
        for (int nTry = 0; nTry < 5 && view().size() != size; ++nTry) {
            frame().resize(frame().size() + size - view().size());
            (void)QTest::qWaitFor([&] { return view().size() == size; }, 2000);
        }
        return view().size() == size;
    }

    QByteArray strOldTmpDir;
    QTemporaryDir tmp;
    CRecord* pRedRecord = nullptr;
};

// Whether a pixel within nSlack pixels of (x, y) has the colour (exactly, or only not white).
bool inkNear(const QImage& image, double x, double y, int nSlack, std::optional<QRgb> colour)
{
    // Scans a square of side 2 nSlack + 1 around the rounded point, skipping pixels off the image;
    // with nSlack 2 that is 25 pixels.
    for (int dy = -nSlack; dy <= nSlack; ++dy) {
        for (int dx = -nSlack; dx <= nSlack; ++dx) {
            const QPoint pt(qRound(x) + dx, qRound(y) + dy);
            if (!image.rect().contains(pt))
                continue;
            const QRgb rgb = image.pixel(pt) & 0xFFFFFF;
            // With no colour given, any pixel that is not white counts.
            if (colour ? rgb == (*colour & 0xFFFFFF) : rgb != 0xFFFFFF)
                return true;
        }
    }
    return false;
}

TEST_F(MainFrameReportTest, ProjectWithoutTabsIsOneMainDocumentWhileItHoldsRecords)
{
    // With no record there is no page, and the title of page 0 is the error text.
    EXPECT_EQ(frame().pageCount(), 0);
    EXPECT_EQ(frame().pageTitle(0), QStringLiteral("!-!- ERROR -!-!"));

    testsupport::appendRecord(doc(), coloured("Red", kRed));
    doc().allUpdate(true);
    // The single page is not stored in the page list yet; rendering it stores it and makes the
    // list one page long.
    ASSERT_FALSE(frame().pageList().isCurrentPageStored());

    EXPECT_EQ(frame().pageCount(), 1);
    EXPECT_EQ(frame().pageTitle(0), QStringLiteral("Main document"));
    EXPECT_EQ(frame().pageTitle(1), QStringLiteral("!-!- ERROR -!-!"));
    // A negative index gets its own text, apart from an index past the end.
    EXPECT_EQ(frame().pageTitle(-1), QStringLiteral("Invalid tab index"));
    const ReportItem item = frame().renderPageImage(0);
    EXPECT_TRUE(frame().pageList().isCurrentPageStored());
    EXPECT_EQ(frame().pageList().count(), 1);
    EXPECT_EQ(item.pageName, QStringLiteral("Main document"));
    EXPECT_FALSE(QImage(item.filePath).isNull());
}

TEST_F(MainFrameReportTest, PagePictureIsTheViewMagnifiedAndTheShownPageComesBack)
{
    makeTwoPages();
    frame().pageList().pageState(1)->setPageTitles(CPageTitles(QStringLiteral("G1"), QStringLiteral("T1"),
                                                               QStringLiteral("D1")));
    // A 640 x 420 view gives a 1280 x 840 picture, twice the view each way.
    ASSERT_TRUE(sizeViewTo(QSize(640, 420)));

    const ReportItem item = frame().renderPageImage(1);

    // After drawing page 1 the frame is back on page 0 with only the red record, and its updates
    // are enabled again.
    EXPECT_EQ(frame().pageList().activePage(), 0);
    EXPECT_EQ(doc().pFirstRecord, pRedRecord);
    EXPECT_EQ(doc().pFirstRecord->pNext, nullptr);
    EXPECT_TRUE(frame().updatesEnabled());
    EXPECT_EQ(item.pageName, QStringLiteral("Page 2"));
    EXPECT_EQ(item.title, QStringLiteral("G1"));
    EXPECT_EQ(item.description, QStringLiteral("D1"));
    EXPECT_TRUE(item.filePath.startsWith(privateTempFolder() + u'/'));
    EXPECT_TRUE(item.filePath.endsWith(QStringLiteral(".png")));
    QImage image(item.filePath, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 840));
    EXPECT_EQ(image.size(), CMainFrame::reportPictureSize(QSize(640, 420)));
    // Blue but no red below the legend shows the picture is of page 1.
    EXPECT_TRUE(plotHoldsColour(image, kBlue));
    EXPECT_FALSE(plotHoldsColour(image, kRed));
}

TEST(MainFrameReportPicture, ThePlotIsMagnifiedFromTheViewsWidthBetweenHalfAndAllOfThePicture)
{
    struct PictureScaleCase {
        int nViewWidth;
        double dScale;
    };
    // The cases fit a scale of 1600 over the view's width held between 1 and 2: a 1000 px view
    // gives 1.6 and a 1600 px picture, 300 px gives 2, and 2400 px gives 1.
    const PictureScaleCase cases[] = {{300, 2.0}, {800, 2.0}, {1000, 1.6}, {1600, 1.0}, {2400, 1.0}};
    for (const PictureScaleCase& c : cases) {
        SCOPED_TRACE(c.nViewWidth);
        EXPECT_TRUE(testsupport::isNear(CMainFrame::reportPictureScale(c.nViewWidth), c.dScale));
    }
}

TEST(MainFrameReportPicture, ThePictureHasTheViewsAspectRatio)
{
    struct PictureSizeCase {
        QSize view;
        QSize picture;
    };
    // Each picture is the view times the scale of its width: 1116 x 742 at 1600/1116 gives 1600 x
    // 1064, and 700 x 1000 at 2 gives 1400 x 2000; an empty view gets 1600 x 1000.
    const PictureSizeCase cases[] = {
        {QSize(1116, 742), QSize(1600, 1064)}, {QSize(900, 900), QSize(1600, 1600)},
        {QSize(700, 1000), QSize(1400, 2000)}, {QSize(1900, 600), QSize(1900, 600)},
        {QSize(800, 500), QSize(1600, 1000)},  {QSize(0, 0), QSize(1600, 1000)},
    };
    for (const PictureSizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.width() << " x " << c.view.height());
        EXPECT_EQ(CMainFrame::reportPictureSize(c.view), c.picture);
    }
}

TEST_F(MainFrameReportTest, PagePictureShowsTheWholeLegendWhateverTheViewsSizeAndAspectRatio)
{
    const COLORREF rowColours[] = {kRed, kBlue, 0x0000A000, 0x00A000A0};
    for (const COLORREF clr : rowColours)
        testsupport::appendRecord(doc(), coloured("Curve", clr));
    doc().allUpdate(true);

    struct LegendPlaceCase {
        const char* szName;
        QSize view;
        bool bAtTheRightEnd;  // else low, its bottom 30 px above the view's
    };
    const LegendPlaceCase cases[] = {
        {"maximised window, legend dragged low", QSize(1116, 742), false},
        {"square view, legend low", QSize(900, 900), false},
        {"tall view, legend low", QSize(700, 1000), false},
        {"wide view, legend at its right end", QSize(1900, 600), true},
    };
    for (const LegendPlaceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_TRUE(sizeViewTo(c.view));
        // A paint gives the legend its rows and their height.
        (void)view().renderPicture();
        ASSERT_EQ(view().m_legend.rowCount(), 4);
        const int h = view().m_legend.rowHeight();
        const int nWidth = CLegend::kDefaultWidth;
        // The legend goes either 10 px in from the view's right edge at row 60, or centred with
        // nTop chosen so that its box, 5 px plus four rows, ends 30 px above the view's bottom.
        const int nLeft = c.bAtTheRightEnd ? c.view.width() - nWidth - 10 : c.view.width() / 2 - nWidth / 2;
        const int nTop = c.bAtTheRightEnd ? 60 : c.view.height() - 30 - 5 - 4 * h;
        view().setLegendRect({nLeft, nTop, nLeft + nWidth, 100});

        const QImage image(frame().renderPageImage(0).filePath, "PNG");

        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), CMainFrame::reportPictureSize(c.view));
        const double s = CMainFrame::reportPictureScale(c.view.width());
        // The legend's box (its bottom border too) and the line sample of each of its rows.
        const int nBottom = nTop + 5 + 4 * h;
        // The box's scaled right edge and bottom must fall inside the picture, or the legend was
        // cut.
        EXPECT_LT((nLeft + nWidth) * s, image.width());
        EXPECT_LT(nBottom * s, image.height());
        // Any ink that is not white at the scaled bottom and right borders shows that the border
        // was drawn.
        EXPECT_TRUE(inkNear(image, (nLeft + nWidth / 2) * s, nBottom * s, 2, std::nullopt)) << "bottom border";
        EXPECT_TRUE(inkNear(image, (nLeft + nWidth) * s, (nTop + 2 * h) * s, 2, std::nullopt)) << "right border";
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k + 1);
            const COLORREF clr = rowColours[k];
            const QRgb rgb = qRgb(static_cast<int>(clr & 0xFF), static_cast<int>((clr >> 8) & 0xFF),
                                  static_cast<int>((clr >> 16) & 0xFF));
            // Each row's line sample is looked for 16 px in from the legend's left, at the middle
            // of row k (nTop + k h + h/2), scaled, in that row's exact colour.
            EXPECT_TRUE(inkNear(image, (nLeft + 16) * s, (nTop + (k + 1) * h - h / 2) * s, 3, rgb));
        }
    }
}

TEST_F(MainFrameReportTest, TitlesSetForAnotherPageAreKeptWhenThatPageIsShown)
{
    makeTwoPages();
    const CPageTitles currentTitles = doc().pageTitles();

    // Titles set for page 1 while page 0 is shown leave the document's titles alone; they reach
    // the document once page 1 is shown.
    frame().setPageTitles(1, {QStringLiteral("Graphic"), QStringLiteral("Table"), QStringLiteral("About")});

    EXPECT_EQ(doc().pageTitles(), currentTitles);
    const ReportPageTitles read = frame().pageTitles(1);
    EXPECT_EQ(read.graphicTitle, QStringLiteral("Graphic"));
    EXPECT_EQ(read.tableTitle, QStringLiteral("Table"));
    EXPECT_EQ(read.description, QStringLiteral("About"));
    ASSERT_TRUE(frame().runCommand(cmd::kNextPage));
    EXPECT_EQ(doc().pageTitles(),
              CPageTitles(QStringLiteral("Graphic"), QStringLiteral("Table"), QStringLiteral("About")));
}

TEST_F(MainFrameReportTest, PageTableListsThePageCurvesWithDataFilesInsideTheDataFolder)
{
    makeTwoPages();
    const struct Case {
        const char* szCaption;
        const char* szFolder;
    } kCases[] = {{"../x", "..-slash-x"}, {"a/b", "a-slash-b"}, {"..", "_.."}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.szCaption);
        frame().pageList().setPageTitle(1, QString::fromLatin1(c.szCaption));
        const QString strData = tmp.filePath(QStringLiteral("Report_data"));
        // The data folder is rebuilt for each case, so files left by an earlier caption cannot
        // count.
        QDir(strData).removeRecursively();
        ASSERT_EQ(prepareReportDataFolder(strData), ReportDataFolderState::Ready);

        // The callback returns the built item's page name, which is then expected to be the
        // caption.
        const ReportItem item = frame().exportPageTable(
            1, strData, [](const QString&, const ReportItem& built) { return built.pageName; });

        EXPECT_EQ(frame().pageList().activePage(), 0);
        EXPECT_EQ(item.pageName, QString::fromLatin1(c.szCaption));
        EXPECT_TRUE(QFile::exists(strData + u'/' + QString::fromLatin1(c.szFolder) + QStringLiteral("/Blue.txt")));
        QFile index(item.filePath);
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        const QString strIndex = QString::fromUtf8(index.readAll());
        EXPECT_TRUE(strIndex.contains(QStringLiteral("Blue<file://Report_data/")));
        EXPECT_FALSE(strIndex.contains(QStringLiteral("Red")));
        EXPECT_TRUE(strIndex.contains(u'\t' + QString::fromLatin1(c.szCaption) + QStringLiteral("\r\n")));
    }
}

TEST_F(MainFrameReportTest, PageTableHoldsTheOrdinatesInTheUnitOfThePicture)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CSettings::instance().units.setCurrentUnit(2, 0);
    // "Red" ends at 0.2 m/s²; its ZPA is set to 0.5 g, held in m/s².
    testsupport::appendRecord(doc(), coloured("Red", kRed));
    // The ZPA is stored in m/s², 0.5 g times 9.81, and must come out as 0.5 under a "ZPA, g"
    // header.
    doc().pFirstRecord->pZpa[0] = static_cast<float>(0.5 * 9.81);
    doc().allUpdate(true);

    // No data folder and no callback: only the index file is looked at here.
    const ReportItem item = frame().exportPageTable(0, QString(), {});

    QFile index(item.filePath);
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(index.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line and one curve line; column 5 holds the ZPA, and column 4, the damping, is
    // empty.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].split(u'\t').value(5), QStringLiteral("ZPA, g"));
    EXPECT_TRUE(testsupport::isNear(lines[1].split(u'\t').value(5).toDouble(), 0.5, 1e-5));
    EXPECT_EQ(lines[1].split(u'\t').value(4), QString()) << "the curve has no damping";
}

TEST_F(MainFrameReportTest, DataFileNotCreatedIsReportedOncePerTable)
{
    makeTwoPages();
    // Page 0 now holds Red and Second, so both data files fail, yet only one message is expected.
    testsupport::appendRecord(doc(), coloured("Second", kBlue));
    doc().allUpdate(true);
    const QString strData = tmp.filePath(QStringLiteral("Report_data"));
    ASSERT_TRUE(QDir().mkpath(strData));
    // A file where the page folder should be.
    QFile blocker(strData + QStringLiteral("/Page_1"));
    // A plain file at the page folder's path makes creating that folder fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QStringList texts;
    // Records each message box as title|text; other dialogs are left alone.
    ModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
            texts << pBox->windowTitle() + u'|' + pBox->text();
    });
    const ReportItem item = frame().exportPageTable(0, strData, {});

    EXPECT_EQ(texts, QStringList{QStringLiteral("Error|Could not create file. The data are not saved.")});
    // The table is still written and its path given back.
    EXPECT_FALSE(item.filePath.isEmpty());
}

TEST_F(MainFrameReportTest, ReportBaseReplacesOnlyTheFileNameExtension)
{
    // Only the file name's extension changes: a dot in a folder name, a name with no dot, a name
    // that starts with a dot and an empty extension all leave the path as it was, and backslash
    // paths are handled like slash paths.
    const struct Case {
        const char* szPath;
        const char* szExtension;
        const char* szExpected;
    } kCases[] = {
        {"/p/Plant.trp", ".pdf", "/p/Plant.pdf"},
        {"/p.trp/Plant.trp", ".rptx", "/p.trp/Plant.rptx"},
        {"/p.v2/Plant", ".pdf", "/p.v2/Plant"},
        {"/p/.trp", ".pdf", "/p/.trp"},
        {"/p/Plant.trp", "", "/p/Plant.trp"},
        {"C:\\p.x\\Plant.trp", ".pdf", "C:\\p.x\\Plant.pdf"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.szPath);
        doc().strProjectPath = QString::fromLatin1(c.szPath);
        EXPECT_EQ(frame().projectName(QString::fromLatin1(c.szExtension)).reportBase,
                  QString::fromLatin1(c.szExpected));
    }
}

TEST_F(MainFrameReportTest, BlobIsTheDocumentsAndStoringItMarksTheProjectModified)
{
    // Cleared first, so the modified flag can only come from storing the blob.
    doc().SetModifiedFlag(false);
    const std::vector<std::uint8_t> blob{'<', 'r', '/', '>'};

    frame().setReportVariablesBlob(blob);

    // The document and the frame both give back the same four bytes.
    EXPECT_EQ(doc().reportVariablesBlob(), blob);
    EXPECT_EQ(frame().reportVariablesBlob(), blob);
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(MainFrameReportTest, FrameRectIsEmptyWhileTheFrameIsHidden)
{
    frame().hide();
    // The rect is null only while the frame is hidden.
    EXPECT_TRUE(frame().frameRect().isNull());
    frame().show();
    EXPECT_FALSE(frame().frameRect().isNull());
    frame().hide();
}

TEST_F(MainFrameReportTest, CloseReportClosesTheFormAndRemovesOnlyThisCopysTemporaryFiles)
{
    // The frame keeps the closer and calls it once more as it goes, after this body has ended.
    const auto pClosed = std::make_shared<int>(0);
    frame().setReportFormCloser([pClosed] { ++*pClosed; });
    const QString strFolder = privateTempFolder();
    QStringList ours;
    // The files made by writeReportTempText, one per extension, are this copy's; the others are
    // made in the same folder under plain names and must be left by the close.
    for (const char* szExtension : {"png", "TMP", "xml", "txt"})
        ours << writeReportTempText(strFolder, QString::fromLatin1(szExtension), QStringLiteral("x"));
    const QStringList others{strFolder + QStringLiteral("/tremor_tmp1_1.png"), strFolder + QStringLiteral("/keep.png"),
                             strFolder + QStringLiteral("/tremor_variables_backup-06.xml")};
    for (const QString& strPath : others) {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    frame().closeReport();

    // The closer has run exactly once during closeReport.
    EXPECT_EQ(*pClosed, 1);
    for (const QString& strPath : ours)
        EXPECT_FALSE(QFile::exists(strPath)) << strPath.toStdString();
    for (const QString& strPath : others)
        EXPECT_TRUE(QFile::exists(strPath)) << strPath.toStdString();
}

// Page titles applied from the form's captions dialog mark the project even when that dialog
// is then cancelled, and so the titles are not applied.
TEST_F(MainFrameReportTest, PageTitlesAppliedFromTheReportFormMarkTheProject)
{
    makeTwoPages();
    ASSERT_TRUE(frame().runCommand(cmd::kCreateReport));
    CCreateReportForm* pForm = CCreateReportForm::instance(&frame(), true);
    ASSERT_NE(pForm, nullptr);
    // Cleared after the form opens, so only the titles step can mark the project.
    doc().SetModifiedFlag(false);
    ModalAnswerer captionsAnswerer([](QDialog& dialog) {
        auto* pCaptions = qobject_cast<CEditReportElementsCaptionDialog*>(&dialog);
        ASSERT_NE(pCaptions, nullptr);
        {
            // A second answerer is live only across the click on the page variables button; after
            // it, the captions dialog is rejected.
            ModalAnswerer titlesAnswerer;
            pCaptions->pageVariablesButton()->click();
        }
        pCaptions->reject();
    });

    pForm->itemsButton()->click();

    // Exactly one captions dialog was answered, and the project is marked although that dialog was
    // rejected.
    EXPECT_EQ(captionsAnswerer.answered(), 1);
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(MainFrameReportTest, ClosingTheMainWindowEndsTheReportForm)
{
    makeTwoPages();
    ASSERT_TRUE(frame().runCommand(cmd::kCreateReport));
    ASSERT_NE(CCreateReportForm::instance(&frame(), true), nullptr);
    doc().SetModifiedFlag(false);

    // The form's deletion is deferred, so posted deletes are run before the form is looked for.
    ASSERT_TRUE(frame().close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(CCreateReportForm::instance(&frame(), true), nullptr);
}

// A main window destroyed without being closed (as a test's fixture ends it) takes its report
// form along: a form left behind would hold a host that is gone, and the next window's "Create
// report" would meet it.
TEST_F(MainFrameReportTest, DestroyingTheMainWindowEndsTheReportForm)
{
    makeTwoPages();
    ASSERT_TRUE(frame().runCommand(cmd::kCreateReport));
    ASSERT_NE(CCreateReportForm::instance(&frame(), true), nullptr);
    doc().SetModifiedFlag(false);

    (void)pApp->exitInstance(0);
    // Resetting the app destroys the main window without closing it; deferred deletes then run so
    // the form can go as well.
    pApp.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    bool bFormGone = false;
    // Asking for the form with no host may throw, and a throw counts as the form not being gone.
    try {
        bFormGone = CCreateReportForm::instance(nullptr, true) == nullptr;
    } catch (const std::exception&) {
        bFormGone = false;
    }
    EXPECT_TRUE(bFormGone);
}

// The whole way in the running program: the form's save-file dialog, the real report program
// beside the test, and a report file with one data folder per page.
TEST_F(MainFrameReportTest, ReportFormSavesAReportChosenInItsFileDialog)
{
    qputenv("QUILLET_NO_VIEWER", "1");
    makeTwoPages();
    ASSERT_TRUE(frame().runCommand(cmd::kCreateReport));
    CCreateReportForm* pForm = CCreateReportForm::instance(&frame(), true);
    ASSERT_NE(pForm, nullptr);
    struct Case {
        const char* pszName;
        int nFilter;
        QString strReport;
    };
    const Case cases[] = {
        {"PDF", 0, tmp.filePath(QStringLiteral("Report.pdf"))},
        {"Word", 1, tmp.filePath(QStringLiteral("Report.doc"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A save ends the form, as checked below, so the second case opens it again through the
        // command.
        if (c.nFilter == 1) {
            ASSERT_TRUE(frame().runCommand(cmd::kCreateReport));
            pForm = CCreateReportForm::instance(&frame(), true);
            ASSERT_NE(pForm, nullptr);
        }
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pFiles = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(pFiles, nullptr);
            // Filter 0 with the base name Report is expected to give Report.pdf and filter 1
            // Report.doc, so the extension follows the chosen filter.
            pFiles->selectNameFilter(pFiles->nameFilters().value(c.nFilter));
            chooseFileInDialog(*pFiles, tmp.filePath(QStringLiteral("Report")));
            dialog.accept();
        });

        pForm->saveButton()->click();
        // Deferred deletes run so that the ended form is gone before the instance check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(QFileInfo(c.strReport).size() > 0) << c.strReport.toStdString();
        EXPECT_EQ(CCreateReportForm::instance(&frame(), true), nullptr);
    }
}

} // namespace
