/*
 * Drives the report-creation form through a fake report host and a recording launcher, checking
 * what it shows on opening, how it ends and which commands it sends. The fixture registers
 * services that forms opened afterwards pick up, so a test that changes them calls
 * setServicesForNewForms again before open(). The form is a single instance. It has to be closed,
 * and its pending deletions flushed, before the launcher it points at is destroyed. Modal boxes
 * and nested dialogs are answered by ModalAnswerer callbacks installed before the click that opens
 * them. The last test runs the real report program and reads the page count with pdfinfo.
 */
#include "dialogs/create_report_form.h"

#include "commands/fake_report_host.h"
#include "core/plot_template_list.h"
#include "dialogs/all_pages_titles_edit_dialog.h"
#include "dialogs/edit_report_elements_caption_dialog.h"
#include "modal_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using reporttest::FakeReportHost;
using reporttest::RecordingLauncher;

// Counts the recorded commands whose first argument equals the switch. value(0) gives an empty
// string for an empty argument list, so an empty command can only match an empty switch.
int countOf(const std::vector<QStringList>& vecCommands, const QString& strSwitch)
{
    return static_cast<int>(std::count_if(vecCommands.begin(), vecCommands.end(),
                                          [&](const QStringList& args) { return args.value(0) == strSwitch; }));
}

// Closes the form before the launchers of a test go.
struct FormCloser {
    // Closes the form, then delivers pending DeferredDelete events. Any object the close scheduled
    // for deletion is then destroyed now, while the launcher declared before this closer is still
    // alive.
    ~FormCloser()
    {
        closeReportForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

class CreateReportForm : public ::testing::Test {
protected:
    // Two pages, each with a graphic title, a table title and an empty third title. The chooser
    // lambda captures this, so it returns whatever chosenReport holds when the form calls it, not
    // its value here.
    CreateReportForm() : host(dir.path())
    {
        host.addPage(QStringLiteral("Page A"), {QStringLiteral("graphic A"), QStringLiteral("table A"), QString()});
        host.addPage(QStringLiteral("Страница Б"), {QStringLiteral("graphic B"), QStringLiteral("table B"), QString()});
        services.pLauncher = &launcher;
        services.strTempFolder = dir.path();
        services.chooseReportFile = [this](const QString&, const QString&) { return chosenReport; };
        CCreateReportForm::setServicesForNewForms(services);
    }

    // The temporary closer runs its destructor at once, ending the form in the destructor body,
    // before the members (launcher, host, dir) are destroyed. Clearing the services keeps the next
    // test from inheriting them.
    ~CreateReportForm() override
    {
        (void)FormCloser{};
        CCreateReportForm::setServicesForNewForms({});
    }

    // With false the call creates and shows the form when none exists. The tests pass true to look
    // the form up without creating one, and that lookup returns null once the form is closed.
    CCreateReportForm* open() { return CCreateReportForm::instance(&host, false); }

    QTemporaryDir dir;
    FakeReportHost host;
    RecordingLauncher launcher;
    ReportFormServices services;
    // Answer of the report-file chooser: a path and a type index. For example, "/Out" with 1 ends
    // up written as "/Out.doc" in SavedReportClosesTheForm.
    std::optional<std::pair<QString, int>> chosenReport;
};

TEST_F(CreateReportForm, OpensWithEveryPageTickedAndTheProjectsTemplate)
{
    ReportTemplate tmpl;
    tmpl.nDescriptionPosition = 1;
    tmpl.bInsertPageDescription = true;
    // The project's blob carries a template with the description at position 1 and page
    // descriptions on, so the form has to read these settings on opening.
    const QByteArray bytes = reportTemplateBytes(tmpl, nullptr);
    host.blob.assign(bytes.begin(), bytes.end());

    CCreateReportForm* pForm = open();

    ASSERT_NE(pForm, nullptr);
    EXPECT_TRUE(pForm->isVisible());
    EXPECT_EQ(pForm->windowTitle(), QStringLiteral("Create Report"));
    ASSERT_EQ(pForm->pagesList()->count(), 2);
    EXPECT_EQ(pForm->pagesList()->item(1)->text(), QStringLiteral("Страница Б"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(pForm->pagesList()->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(pForm->reportTypeCombo()->currentIndex(), 3);
    EXPECT_TRUE(pForm->descriptionBox()->isChecked());
    EXPECT_TRUE(pForm->positionButton(1)->isChecked());
    EXPECT_TRUE(pForm->positionButton(3)->isEnabled());
    // Opening sends exactly one command, the context reset.
    EXPECT_EQ(launcher.commands(), (std::vector<QStringList>{{"--reset-context"}}));
}

TEST_F(CreateReportForm, IsSingleAndRefusesAnotherHost)
{
    CCreateReportForm* pForm = open();
    // A second host on the same folder, used only to ask for the form with a different host.
    FakeReportHost other(dir.path());

    EXPECT_EQ(open(), pForm);
    EXPECT_EQ(CCreateReportForm::instance(&host, true), pForm);
    // While a form exists, asking with another host must throw. FAIL catches the case where the
    // call returns instead.
    try {
        CCreateReportForm::instance(&other, false);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ReportSourceManager pointers is different.");
    }
}

TEST_F(CreateReportForm, CancelAndCloseBoxEndTheFormWithOneExit)
{
    struct Case {
        const char* pszName;
        std::function<void(CCreateReportForm&)> fnClose;
    };
    const Case cases[] = {
        {"Cancel", [](CCreateReportForm& form) { form.cancelButton()->click(); }},
        {"close box", [](CCreateReportForm& form) { form.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordingLauncher fresh;
        // Declared after fresh, so the closer is destroyed first and the form is gone before the
        // launcher it uses.
        FormCloser closer;
        services.pLauncher = &fresh;
        CCreateReportForm::setServicesForNewForms(services);
        const int nClosesBefore = host.nCloseReports;
        // The host's close hook closes the form again, so closing re-enters the form while it is
        // ending. The counts below still require exactly one --exit and one host close.
        host.fnOnClose = [] { closeReportForm(); };

        c.fnClose(*open());
        // Runs the deferred deletion so the lookup below sees no form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(countOf(fresh.commands(), QStringLiteral("--exit")), 1);
        EXPECT_EQ(host.nCloseReports, nClosesBefore + 1);
        EXPECT_EQ(CCreateReportForm::instance(&host, true), nullptr);
    }
    // fresh no longer exists, so the services are pointed back at the fixture's launcher and
    // temporary folder with no callbacks before the form is opened once more.
    CCreateReportForm::setServicesForNewForms(services = {&launcher, dir.path(), {}, {}, {}});
    EXPECT_NE(open(), nullptr);
}

TEST_F(CreateReportForm, PreviewKeepsTheFormOpen)
{
    CCreateReportForm* pForm = open();
    pForm->pagesList()->item(0)->setCheckState(Qt::Unchecked);
    // Only the second page stays ticked, so the host is asked for the picture of page 1 alone.
    pForm->reportTypeCombo()->setCurrentIndex(kReportOnlyGraphics);

    // The bar is back at 0 when the preview ends, so the peak is caught through valueChanged to
    // prove progress was reported during the build.
    int nHighest = 0;
    QObject::connect(pForm->progressBar(), &QProgressBar::valueChanged,
                     [&nHighest](int nValue) { nHighest = std::max(nHighest, nValue); });

    pForm->previewButton()->click();

    EXPECT_EQ(CCreateReportForm::instance(&host, true), pForm);
    EXPECT_GT(nHighest, 1);
    EXPECT_EQ(host.vecCalls, (std::vector<QString>{"picture 1"}));
    const std::vector<QStringList> vecCommands = launcher.commands();
    ASSERT_FALSE(vecCommands.empty());
    EXPECT_EQ(vecCommands.back(), QStringList{"-sp"});
    EXPECT_EQ(host.nBlobsSet, 1);
    EXPECT_TRUE(pForm->previewButton()->isEnabled());
    EXPECT_EQ(pForm->progressBar()->value(), 0);
}

TEST_F(CreateReportForm, SavedReportClosesTheForm)
{
    // A path without an extension and type 1: the form adds ".doc" and sends it with "-cw", then
    // "--exit".
    chosenReport = std::make_pair(dir.path() + QStringLiteral("/Out"), 1);
    open()->saveButton()->click();

    const std::vector<QStringList> vecCommands = launcher.commands();
    ASSERT_GE(vecCommands.size(), 2U);
    EXPECT_EQ(vecCommands[vecCommands.size() - 2], (QStringList{"-cw", dir.path() + QStringLiteral("/Out.doc")}));
    EXPECT_EQ(vecCommands.back(), QStringList{"--exit"});
    EXPECT_EQ(CCreateReportForm::instance(&host, true), nullptr);
}

TEST_F(CreateReportForm, FailedBuildIsShownAndTheFormStays)
{
    // The launcher fails the "-cp" command. The form has to show the error text in a message box,
    // stay open and send no --exit.
    launcher.strFailOn = QStringLiteral("-cp");
    chosenReport = std::make_pair(dir.path() + QStringLiteral("/Out.pdf"), 0);
    CCreateReportForm* pForm = open();
    QString strShown;
    ModalAnswerer answerer([&strShown](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
            strShown = pBox->text();
    });

    pForm->saveButton()->click();

    EXPECT_TRUE(strShown.contains(QStringLiteral("cannot do it"))) << strShown.toStdString();
    EXPECT_EQ(CCreateReportForm::instance(&host, true), pForm);
    EXPECT_EQ(countOf(launcher.commands(), QStringLiteral("--exit")), 0);
}

TEST_F(CreateReportForm, TemplateSavedWithItsExtensionAndPlotTemplatesOnRequest)
{
    // The plot-template singleton is shared, so it gets a single entry here and is cleared again
    // at the end for later tests.
    CPlotTemplateList::instance().clear();
    CPlotTemplateList::instance().append(std::make_shared<CPlotTemplate>());
    QString strChosen;
    // strChosen is captured by reference, so each loop case changes the path the form receives.
    services.chooseTemplateFile = [&strChosen](bool, const QString&, const QString&) { return strChosen; };
    CCreateReportForm::setServicesForNewForms(services);
    CCreateReportForm* pForm = open();
    struct Case {
        const char* pszName;
        QString strChosen;
        bool bPlotTemplates;
        QString strWritten;
    };
    // A missing extension is added as ".rptx". An existing one is kept even in upper case. Plot
    // templates are written only when their box is ticked.
    const Case cases[] = {
        {"extension added, no plot templates", dir.path() + QStringLiteral("/plain"), false,
         dir.path() + QStringLiteral("/plain.rptx")},
        {"extension kept, plot templates", dir.path() + QStringLiteral("/full.RPTX"), true,
         dir.path() + QStringLiteral("/full.RPTX")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        strChosen = c.strChosen;
        pForm->plotTemplateBox()->setChecked(c.bPlotTemplates);

        pForm->saveTemplateButton()->click();

        QFile file(c.strWritten);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().contains("<paint_template"), c.bPlotTemplates);
    }
    CPlotTemplateList::instance().clear();
}

// The same template reading serves the user's file and the project's blob the form opens with.
TEST_F(CreateReportForm, TemplateThatIsNoXmlWarnsOfEachPartAndChangesNothing)
{
    const QByteArray bytes("no template");
    const QString strFile = dir.path() + QStringLiteral("/broken.rptx");
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    services.chooseTemplateFile = [strFile](bool, const QString&, const QString&) { return strFile; };
    CCreateReportForm::setServicesForNewForms(services);
    const QStringList vecExpected{"Error loading variables from the report template file.",
                                  "Error loading header from the report template file.",
                                  "Error loading footer from the report template file."};
    struct Case {
        const char* pszName;
        bool bFromBlob;
    };
    for (const Case& c : {Case{"template file", false}, Case{"project's blob", true}}) {
        SCOPED_TRACE(c.pszName);
        // A closer per case, so each case opens a fresh form. For the blob case, the broken
        // template is read while opening.
        FormCloser closer;
        if (c.bFromBlob)
            host.blob.assign(bytes.begin(), bytes.end());
        QStringList vecShown;
        ModalAnswerer answerer([&vecShown](QDialog& dialog) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
                vecShown << pBox->text();
        });
        CCreateReportForm* pForm = open();
        // From the blob, the three warnings come during open(). From a file, they come only after
        // the load button.
        EXPECT_EQ(vecShown, c.bFromBlob ? vecExpected : QStringList());
        vecShown.clear();
        pForm->descriptionBox()->setChecked(true);
        pForm->positionButton(2)->setChecked(true);

        if (!c.bFromBlob)
            pForm->loadTemplateButton()->click();

        EXPECT_EQ(vecShown, c.bFromBlob ? QStringList() : vecExpected);
        // The settings made before the failed load survive it.
        EXPECT_TRUE(pForm->descriptionBox()->isChecked());
        EXPECT_TRUE(pForm->positionButton(2)->isChecked());
    }
}

TEST_F(CreateReportForm, PageTitlesEditedForTheCaptionsReachTheHostOnlyAfterOk)
{
    int nMarked = 0;
    services.markProjectModified = [&nMarked] { ++nMarked; };
    CCreateReportForm::setServicesForNewForms(services);
    struct Case {
        const char* pszName;
        bool bCaptionsAccepted;
        QString strFirstTitle;
    };
    const Case cases[] = {
        {"captions accepted", true, QStringLiteral("edited")},
        {"captions cancelled", false, QStringLiteral("graphic A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        FormCloser closer;
        // The accepted case edits this title, so it is reset before each case.
        host.vecTitles[0].graphicTitle = QStringLiteral("graphic A");
        nMarked = 0;
        CCreateReportForm* pForm = open();
        // Answers the captions dialog. Inside it, a scoped answerer handles only the titles dialog
        // that the page-variables button opens, and it accepts the edited title.
        ModalAnswerer captionsAnswerer([&c](QDialog& dialog) {
            auto* pCaptions = qobject_cast<CEditReportElementsCaptionDialog*>(&dialog);
            ASSERT_NE(pCaptions, nullptr);
            {
                ModalAnswerer titlesAnswerer([](QDialog& titles) {
                    auto* pAll = qobject_cast<CAllPagesTitlesEditDialog*>(&titles);
                    ASSERT_NE(pAll, nullptr);
                    pAll->graphicTitleEdit()->setText(QStringLiteral("edited"));
                    pAll->accept();
                });
                pCaptions->pageVariablesButton()->click();
            }
            if (!c.bCaptionsAccepted)
                pCaptions->reject();
        });

        pForm->itemsButton()->click();

        EXPECT_EQ(captionsAnswerer.answered(), 1);
        // The project is marked in both cases, yet the host's title changes only when the captions
        // dialog is accepted.
        EXPECT_EQ(nMarked, 1) << "the project is marked as soon as the page titles are applied";
        EXPECT_EQ(host.vecTitles[0].graphicTitle, c.strFirstTitle);
        EXPECT_EQ(host.vecTitles[1].graphicTitle, QStringLiteral("graphic B"));
    }
}

// The real report program beside the test program writes a PDF of the two pages.
TEST_F(CreateReportForm, SavesAPdfThroughTheReportProgram)
{
    // The program is expected next to the test binary. Its absence fails the test with the path it
    // looked for.
    const QString strProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/quillet");
    ASSERT_TRUE(QFile::exists(strProgram)) << strProgram.toStdString();
    qputenv("QUILLET_NO_VIEWER", "1");
    CQuilletLauncher quillet(strProgram, dir.path() + QStringLiteral("/context"));
    // Declared after quillet, so the form closes before that launcher is destroyed.
    FormCloser closer;
    services.pLauncher = &quillet;
    CCreateReportForm::setServicesForNewForms(services);
    // Each page's picture is a 400 by 300 PNG, dark blue for page 0 and dark green otherwise.
    host.fnPicture = [](int nIndex) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(nIndex == 0 ? Qt::darkBlue : Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    const QString strReport = dir.path() + QStringLiteral("/Report.pdf");
    chosenReport = std::make_pair(dir.path() + QStringLiteral("/Report"), 0);

    open()->saveButton()->click();

    ASSERT_TRUE(QFile::exists(strReport));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {strReport});
    // Waits up to 30 seconds for pdfinfo. Its "Pages:" line must report at least the two pages.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_GE(match.captured(1).toInt(), 2);
    // Besides the PDF, the data of page "Page A" is written under "Report_data".
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Report_data/Page A/curve.txt")));
}

} // namespace
