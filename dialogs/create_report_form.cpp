/*
 * Runs the single modeless report window. instance creates it for one host with the services
 * stored by setServicesForNewForms, and the file-level pSingleForm keeps it until finish or the
 * destructor clears it. openForm resets the report program's context, lists the host's pages,
 * reads any stored variables blob and shows the settings; button clicks then go through guarded
 * and either edit the in-memory settings or start a building. A building passes
 * settingsFromControls to buildReport and runs its command batches on a worker thread while a
 * local event loop keeps the window painting. reject and closeEvent both lead to closeSequence,
 * which runs finish and then the host's closeReport.
 */
#include "dialogs/create_report_form.h"

#include "commands/report_source_manager.h"
#include "core/file_helpers.h"
#include "core/plot_template_list.h"
#include "core/string_resources.h"
#include "dialogs/colontitul_edit_dialog.h"
#include "dialogs/edit_report_elements_caption_dialog.h"
#include "dialogs/value_of_variables_dialog.h"
#include "platform/private_temp_folder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <thread>

namespace {

constexpr unsigned kStrCreateReportFormCaption = 26470;             // "Create Report"
constexpr unsigned kStrCreateReportFormHeader = 26471;
constexpr unsigned kStrIncludeTabs = 26472;
constexpr unsigned kStrReportType = 26473;
// Report-type strings are consecutive IDs read by offset: with a count of 4 they are 26474 to
// 26477, so kStrItems follows at 26478.
constexpr unsigned kStrCreateReportFormFirstType = 26474;           // the four report types in list order
constexpr int kCreateReportFormTypeCount = 4;
constexpr unsigned kStrItems = 26478;
constexpr unsigned kStrCreateReportFormDescription = 26479;
// Position strings are read as kStrFirstPosition + n - 1 for radio ids n = 1 to 3, that is 26480
// to 26482.
constexpr unsigned kStrFirstPosition = 26480;       // top, middle, bottom
constexpr unsigned kStrCreateReportFormFooter = 26483;
constexpr unsigned kStrCreateReportFormVariables = 26484;
constexpr unsigned kStrLoadTemplate = 26485;
constexpr unsigned kStrSaveTemplate = 26486;
constexpr unsigned kStrAddPlotTemplate = 26487;
constexpr unsigned kStrPreview = 26488;
constexpr unsigned kStrCreateReportFormSave = 26489;
constexpr unsigned kStrCreateReportFormCancel = 26248;
constexpr unsigned kStrCreateReportFormError = 61206;
constexpr unsigned kStrWarning = 61210;
constexpr unsigned kStrNotSaved = 61230;            // "Could not create file. The data are not saved."
constexpr unsigned kStrReportFilter = 61357;        // PDF, then Word, as a file-dialog filter
constexpr unsigned kStrTemplateFilter = 61358;

// Kept in the form's temporary folder; backupFile joins the two.
const char* const kBackupFileName = "tremor_variables_backup-06.xml";
const QString kTemplateExtension = QStringLiteral(".rptx");

// The open form, if any; finish and the destructor set it back to null when it is this form.
CCreateReportForm* pSingleForm = nullptr;
// Copied into each form that instance creates; changing it does not affect a form already open.
ReportFormServices servicesForNewForms;

// Returns the chosen path and the position of the chosen filter in the list split at ";;"; a
// filter not found gives indexOf -1, which is clamped to 0.
std::optional<std::pair<QString, int>> chooseReportFileByDialog(QWidget* pParent, const QString& strProposed,
                                                                const QString& strFolder)
{
    QFileDialog dialog(pParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(loadString(kStrReportFilter).split(QStringLiteral(";;")));
    // absolutePath drops the last component, so the dialog opens in the folder that contains
    // strFolder.
    dialog.setDirectory(QFileInfo(strFolder).absolutePath());
    dialog.selectFile(strProposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::make_pair(dialog.selectedFiles().constFirst(),
                          static_cast<int>(std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter()))));
}

QString chooseTemplateFileByDialog(QWidget* pParent, bool bSave, const QString& strProposed, const QString& strFolder)
{
    const QString strDirectory = QFileInfo(strFolder).absolutePath();
    // Saving proposes the given name when there is one, else the folder; loading always starts in
    // the folder.
    if (bSave)
        return QFileDialog::getSaveFileName(pParent, QString(), strProposed.isEmpty() ? strDirectory : strProposed,
                                            loadString(kStrTemplateFilter));
    return QFileDialog::getOpenFileName(pParent, QString(), strDirectory, loadString(kStrTemplateFilter));
}

QPushButton* button(unsigned nTextId, QWidget* pParent)
{
    return new QPushButton(loadString(nTextId), pParent);
}

} // namespace

CCreateReportForm* CCreateReportForm::instance(ReportSourceManager* pHost, bool bOnlyIfOpen)
{
    if (pSingleForm != nullptr) {
        if (&pSingleForm->host != pHost)
            throw std::runtime_error("ReportSourceManager pointers is different.");
        return pSingleForm;
    }
    // With no form open, a null host also yields null instead of a new form.
    if (bOnlyIfOpen || pHost == nullptr)
        return nullptr;
    pSingleForm = new CCreateReportForm(*pHost, servicesForNewForms);
    pSingleForm->openForm();
    return pSingleForm;
}

void CCreateReportForm::setServicesForNewForms(ReportFormServices services)
{
    servicesForNewForms = std::move(services);
}

CCreateReportForm::CCreateReportForm(ReportSourceManager& host, ReportFormServices services)
    : QDialog(nullptr), host(host), services(std::move(services))
{
    setObjectName(QStringLiteral("CreateReportForm"));
    // Closing goes through finish, which hides the form and schedules its deletion itself, so Qt
    // must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(false);
    setWindowTitle(loadString(kStrCreateReportFormCaption));
    // Must come before loadReportFormSettings, because backupFile yields an empty name while the
    // folder is empty.
    if (this->services.strTempFolder.isEmpty())
        this->services.strTempFolder = privateTempFolder();
    settings = loadReportFormSettings(backupFile());

    pHeader = button(kStrCreateReportFormHeader, this);
    auto* pPagesGroup = new QGroupBox(loadString(kStrIncludeTabs), this);
    pPages = new QListWidget(pPagesGroup);
    auto* pPagesLayout = new QVBoxLayout(pPagesGroup);
    pPagesLayout->addWidget(pPages);
    pReportType = new QComboBox(this);
    for (int i = 0; i < kCreateReportFormTypeCount; ++i)
        pReportType->addItem(loadString(kStrCreateReportFormFirstType + static_cast<unsigned>(i)));
    pItems = button(kStrItems, this);
    pDescription = new QCheckBox(loadString(kStrCreateReportFormDescription), this);
    pPositions = new QButtonGroup(this);
    auto* pPositionLayout = new QVBoxLayout;
    pPositionLayout->setContentsMargins(20, 0, 0, 0);
    // Radio ids are 1 to 3; id 0 is left for "no position", which showDescriptionPosition shows as
    // no radio checked.
    for (int n = 1; n <= 3; ++n) {
        auto* pRadio = new QRadioButton(loadString(kStrFirstPosition + static_cast<unsigned>(n - 1)), this);
        pPositions->addButton(pRadio, n);
        pPositionLayout->addWidget(pRadio);
    }
    pFooter = button(kStrCreateReportFormFooter, this);
    pProgress = new QProgressBar(this);
    pProgress->setTextVisible(false);
    pVariables = button(kStrCreateReportFormVariables, this);
    pLoadTemplate = button(kStrLoadTemplate, this);
    pSaveTemplate = button(kStrSaveTemplate, this);
    pAddPlotTemplate = new QCheckBox(loadString(kStrAddPlotTemplate), this);
    pPreview = button(kStrPreview, this);
    pSave = button(kStrCreateReportFormSave, this);
    pSave->setDefault(true);
    pCancel = button(kStrCreateReportFormCancel, this);

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(pHeader);
    pLeft->addWidget(pPagesGroup, 1);
    pLeft->addWidget(new QLabel(loadString(kStrReportType), this));
    pLeft->addWidget(pReportType);
    pLeft->addWidget(pItems);
    pLeft->addWidget(pDescription);
    pLeft->addLayout(pPositionLayout);
    pLeft->addWidget(pFooter);
    auto* pRight = new QVBoxLayout;
    pRight->addWidget(pVariables);
    pRight->addSpacing(12);
    pRight->addWidget(pLoadTemplate);
    pRight->addWidget(pSaveTemplate);
    pRight->addWidget(pAddPlotTemplate);
    pRight->addStretch(1);
    pRight->addWidget(pPreview);
    pRight->addWidget(pSave);
    pRight->addWidget(pCancel);
    auto* pColumns = new QHBoxLayout;
    pColumns->addLayout(pLeft, 1);
    pColumns->addLayout(pRight);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pColumns, 1);
    pLayout->addWidget(pProgress);

    // Every click except Cancel is wrapped in guarded, so an exception from a handler ends as a
    // message box and does not leave the Qt slot.
    connect(pHeader, &QPushButton::clicked, this, [this] { guarded([this] { onHeaderFormat(false); }); });
    connect(pFooter, &QPushButton::clicked, this, [this] { guarded([this] { onHeaderFormat(true); }); });
    connect(pItems, &QPushButton::clicked, this, [this] { guarded([this] { onItemsSettings(); }); });
    connect(pVariables, &QPushButton::clicked, this, [this] { guarded([this] { onValueOfVariables(); }); });
    connect(pLoadTemplate, &QPushButton::clicked, this, [this] { guarded([this] { onLoadTemplate(); }); });
    connect(pSaveTemplate, &QPushButton::clicked, this, [this] { guarded([this] { onSaveTemplate(); }); });
    connect(pPreview, &QPushButton::clicked, this, [this] { guarded([this] { onPreview(); }); });
    connect(pSave, &QPushButton::clicked, this, [this] { guarded([this] { onSave(); }); });
    connect(pCancel, &QPushButton::clicked, this, &CCreateReportForm::reject);
    connect(pDescription, &QCheckBox::toggled, this, &CCreateReportForm::onInsertDescription);
}

// Covers a form destroyed without finish, so instance does not return a dangling pointer.
CCreateReportForm::~CCreateReportForm()
{
    if (pSingleForm == this)
        pSingleForm = nullptr;
}

QString CCreateReportForm::backupFile() const
{
    // An empty temporary folder gives an empty backup name and not a path in the root folder.
    return services.strTempFolder.isEmpty() ? QString()
                                            : services.strTempFolder + u'/' + QLatin1String(kBackupFileName);
}

// Uses the service launcher when one is given; otherwise it creates one on first use and keeps it
// in upOwnLauncher, so later runs, including "--exit" in finish, reuse it.
ReportLauncher& CCreateReportForm::launcher()
{
    if (services.pLauncher != nullptr)
        return *services.pLauncher;
    if (!upOwnLauncher)
        upOwnLauncher = std::make_unique<CQuilletLauncher>();
    return *upOwnLauncher;
}

void CCreateReportForm::openForm()
{
    // A context left by an earlier form of this process starts empty; a failure shows at the
    // first building, which resets it again.
    (void)launcher().run({QStringLiteral("--reset-context")});
    // Every page starts checked; a row's index is the page index that settingsFromControls
    // records.
    for (int i = 0; i < host.pageCount(); ++i) {
        auto* pItem = new QListWidgetItem(host.pageTitle(i), pPages);
        pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
        pItem->setCheckState(Qt::Checked);
    }
    // Variables stored with the project fill settings.reportTemplate; plot templates found in the
    // blob go into a local list and are dropped.
    const std::vector<std::uint8_t> blob = host.reportVariablesBlob();
    if (!blob.empty()) {
        CPlotTemplateList unused;
        const ReportTemplateRead read = readReportTemplate(
            QByteArray(reinterpret_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.size())),
            settings.reportTemplate, unused);
        showTemplateReadMessages(read);
    }
    pProgress->setValue(0);
    showSettings();
    adjustSize();
    // Centres the form on the host frame, for example left 0, right 999 and width 400 give x = 499
    // - 200 = 299; an empty frame rectangle leaves the position alone.
    const QRect rcFrame = host.frameRect();
    if (!rcFrame.isEmpty())
        move((rcFrame.left() + rcFrame.right()) / 2 - width() / 2, (rcFrame.top() + rcFrame.bottom()) / 2 - height() / 2);
    show();
}

// The pages list is not touched here. onInsertDescription is called directly because setChecked
// emits toggled only when the state changes.
void CCreateReportForm::showSettings()
{
    pReportType->setCurrentIndex(settings.nReportType);
    pDescription->setChecked(settings.reportTemplate.bInsertPageDescription);
    showDescriptionPosition(settings.reportTemplate.nDescriptionPosition);
    onInsertDescription();
}

void CCreateReportForm::showDescriptionPosition(int nPosition)
{
    // No radio checked for position 0: the group is made exclusive again afterwards.
    pPositions->setExclusive(false);
    for (QAbstractButton* pRadio : pPositions->buttons())
        pRadio->setChecked(pPositions->id(pRadio) == nPosition);
    pPositions->setExclusive(true);
}

QRadioButton* CCreateReportForm::positionButton(int nPosition) const
{
    return qobject_cast<QRadioButton*>(pPositions->button(nPosition));
}

void CCreateReportForm::onInsertDescription()
{
    for (QAbstractButton* pRadio : pPositions->buttons())
        pRadio->setEnabled(pDescription->isChecked());
}

// Starts from the stored settings, so fields without a control carry over. No combo selection (-1)
// becomes type 0, and no checked radio (-1) becomes position 0. The included pages are rebuilt
// from the check states.
ReportFormSettings CCreateReportForm::settingsFromControls() const
{
    ReportFormSettings result = settings;
    result.nReportType = std::max(0, pReportType->currentIndex());
    result.reportTemplate.bInsertPageDescription = pDescription->isChecked();
    result.reportTemplate.nDescriptionPosition = std::max(0, pPositions->checkedId());
    result.vecIncludedPages.clear();
    for (int i = 0; i < pPages->count(); ++i)
        if (pPages->item(i)->checkState() == Qt::Checked)
            result.vecIncludedPages.push_back(i);
    return result;
}

// Edits the stored table in place; a cancelled dialog leaves it as it was.
void CCreateReportForm::onHeaderFormat(bool bFooter)
{
    CHeaderFooterTable& table = bFooter ? settings.reportTemplate.footer : settings.reportTemplate.header;
    CColontitulEditDialog dialog(bFooter ? HFT_Footer : HFT_Header, this);
    dialog.setTable(table);
    if (dialog.exec() == QDialog::Accepted)
        table = dialog.resultTable();
}

// Captions and page-break flags change only on OK; page titles are written back to the host only
// when the dialog reports that they were edited.
void CCreateReportForm::onItemsSettings()
{
    CReportVariables& variables = settings.reportTemplate.variables;
    CEditReportElementsCaptionDialog dialog(this);
    dialog.setMarkModified(services.markProjectModified);
    dialog.init(QString::fromStdWString(variables.imageCaption()), QString::fromStdWString(variables.tableCaption()),
                settings.bEachPageOnNewPage, settings.bEachItemOnNewPage);
    const int nPages = host.pageCount();
    for (int i = 0; i < nPages; ++i) {
        const ReportPageTitles titles = host.pageTitles(i);
        dialog.addPage(i, host.pageTitle(i), titles.graphicTitle, titles.tableTitle, titles.description);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    variables.updateImageCaption(dialog.imageText().toStdWString());
    variables.updateTableCaption(dialog.tableText().toStdWString());
    settings.bEachPageOnNewPage = dialog.eachPageOnNewPage();
    settings.bEachItemOnNewPage = dialog.eachItemOnNewPage();
    if (dialog.pagesEdited())
        for (int i = 0; i < nPages; ++i) {
            const CPageTitles titles = dialog.pageTitlesAt(i);
            host.setPageTitles(i, {titles.graphicTitle(), titles.tableTitle(), titles.description()});
        }
}

void CCreateReportForm::onValueOfVariables()
{
    CValueOfVariablesDialog dialog(settings.reportTemplate.variables, this);
    if (dialog.exec() == QDialog::Accepted)
        settings.reportTemplate.variables = dialog.variables();
}

void CCreateReportForm::onLoadTemplate()
{
    const ProjectFileNames names = host.projectName(kTemplateExtension);
    const QString strFile = services.chooseTemplateFile
        ? services.chooseTemplateFile(false, QString(), names.documentPath)
        : chooseTemplateFileByDialog(this, false, QString(), names.documentPath);
    if (strFile.isEmpty())
        return;
    // The type currently shown is stored first, so the showSettings call below keeps it and does
    // not revert the combo.
    settings.nReportType = std::max(0, pReportType->currentIndex());
    // Plot templates in the file are loaded into the global CPlotTemplateList.
    const ReportTemplateRead read = loadReportTemplateFile(strFile, settings.reportTemplate, CPlotTemplateList::instance());
    showTemplateReadMessages(read);
    // The controls are refreshed only when the file was read as XML.
    if (read.bXml)
        showSettings();
}

void CCreateReportForm::showTemplateReadMessages(const ReportTemplateRead& read)
{
    for (const QString& strMessage : reportTemplateReadMessages(read))
        QMessageBox::warning(this, loadString(kStrWarning), strMessage);
}

void CCreateReportForm::onSaveTemplate()
{
    const ProjectFileNames names = host.projectName(kTemplateExtension);
    const QString strChosen = services.chooseTemplateFile
        ? services.chooseTemplateFile(true, names.reportBase, names.documentPath)
        : chooseTemplateFileByDialog(this, true, names.reportBase, names.documentPath);
    if (strChosen.isEmpty())
        return;
    // Only the template part of the current controls is kept; pages and report type are not
    // written to the stored settings here.
    const ReportFormSettings current = settingsFromControls();
    settings.reportTemplate = current.reportTemplate;
    // Plot templates are saved with the report template only when the box is checked.
    const CPlotTemplateList* pPlotTemplates = pAddPlotTemplate->isChecked() ? &CPlotTemplateList::instance() : nullptr;
    if (!saveReportTemplateFile(fileNameWithExtension(strChosen, kTemplateExtension), settings.reportTemplate,
                                pPlotTemplates))
        QMessageBox::critical(this, loadString(kStrCreateReportFormError), loadString(kStrNotSaved));
}

void CCreateReportForm::onPreview()
{
    (void)runBuilding(ReportOutput::Preview, QString());
}

void CCreateReportForm::onSave()
{
    const ProjectFileNames names = host.projectName(QStringLiteral(".pdf"));
    QString strProposed = names.reportBase;
    // Drops ".pdf" from the proposed name so the chosen filter can decide the extension.
    strProposed.remove(QStringLiteral(".pdf"));
    const std::optional<std::pair<QString, int>> chosen = services.chooseReportFile
        ? services.chooseReportFile(strProposed, names.documentPath)
        : chooseReportFileByDialog(this, strProposed, names.documentPath);
    if (!chosen || chosen->first.isEmpty())
        return;
    // Filter index 1 gives a Word file with ".doc"; any other index gives a PDF.
    const bool bWord = chosen->second == 1;
    const QString strFile = fileNameWithExtension(chosen->first, bWord ? QStringLiteral(".doc") : QStringLiteral(".pdf"));
    // A successful save closes the form; a failure leaves it open with the message already shown.
    if (runBuilding(bWord ? ReportOutput::Word : ReportOutput::Pdf, strFile))
        closeSequence();
}

// bBuilding blocks Cancel and the close box while the building runs. Every push button found among
// the children is disabled and re-enabled even when buildReport throws, because the exception is
// caught and turned into the error text.
bool CCreateReportForm::runBuilding(ReportOutput output, const QString& strReportFile)
{
    ReportFormSettings current = settingsFromControls();
    bBuilding = true;
    const QList<QPushButton*> vecButtons = findChildren<QPushButton*>();
    for (QPushButton* pButton : vecButtons)
        pButton->setEnabled(false);
    QString strError;
    try {
        const ReportRequest request{output, strReportFile, services.strTempFolder, backupFile()};
        strError = buildReport(
            host, current, request,
            [this](const std::vector<QStringList>& vecCommands, const std::function<void(int)>& onDone) {
                return runCommandsOffThread(vecCommands, onDone);
            },
            [this](int nDone, int nTotal) { showProgress(nDone, nTotal); });
    } catch (const std::exception& e) {
        strError = QString::fromLocal8Bit(e.what());
    }
    for (QPushButton* pButton : vecButtons)
        pButton->setEnabled(true);
    bBuilding = false;
    // The numbering and stamps a building leaves, and the position read from the radios,
    // carry over to the next one as the backup file does.
    settings.reportTemplate = current.reportTemplate;
    if (!strError.isEmpty()) {
        pProgress->setValue(0);
        showError(strError);
        return false;
    }
    // Ends with the bar back at 0, as after a failure, ready for the next building.
    pProgress->setValue(pProgress->maximum());
    pProgress->setValue(0);
    return true;
}

// The worker runs the commands while the interface thread waits in a local event loop that skips
// user input but still handles paint and queued calls. Progress reports are queued to this form's
// thread; the quit is queued last, so every progress call runs before the loop ends. join follows
// the loop, and strResult is read only after the worker has finished writing it.
QString CCreateReportForm::runCommandsOffThread(const std::vector<QStringList>& vecCommands,
                                                const std::function<void(int)>& onDone)
{
    ReportLauncher& run = launcher();
    QEventLoop loop;
    QString strResult;
    std::thread worker([&] {
        strResult = runReportCommands(run, vecCommands, [this, &onDone](int nDone) {
            // onDone lives until the loop below has ended, which this queued call precedes.
            QMetaObject::invokeMethod(this, [&onDone, nDone] { onDone(nDone); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return strResult;
}

void CCreateReportForm::showProgress(int nDone, int nTotal)
{
    // QProgressBar shows a busy indicator when its range is 0 to 0, so the maximum is at least 1;
    // a total of 0 gives a range of 0 to 1.
    pProgress->setRange(0, std::max(1, nTotal));
    pProgress->setValue(std::min(nDone, pProgress->maximum()));
}

void CCreateReportForm::showError(const QString& strText)
{
    QMessageBox::critical(this, loadString(kStrCreateReportFormError), strText);
}

void CCreateReportForm::guarded(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

// Does not call QDialog::reject; the form is closed through closeSequence, and nothing happens
// while a building runs.
void CCreateReportForm::reject()
{
    if (!bBuilding)
        closeSequence();
}

void CCreateReportForm::closeEvent(QCloseEvent* pEvent)
{
    // The event is always ignored; closeSequence hides and deletes the window itself.
    pEvent->ignore();
    if (!bBuilding)
        closeSequence();
}

void CCreateReportForm::closeSequence()
{
    // The host is taken before finish, so closeReport is reached without using this form after it
    // has been marked for deletion.
    ReportSourceManager& formHost = host;
    finish();
    formHost.closeReport();
}

void CCreateReportForm::finish()
{
    // Repeated calls, for example from closeReportForm after closeSequence, do nothing, so
    // "--exit" is sent once.
    if (bFinished)
        return;
    bFinished = true;
    // The context goes with the form; a report program that cannot be started has none.
    (void)launcher().run({QStringLiteral("--exit")});
    hide();
    if (pSingleForm == this)
        pSingleForm = nullptr;
    // Deleted after control returns to the event loop, so callers still on the stack can finish.
    deleteLater();
}

// Ends the open form through finish; does nothing when there is none.
void closeReportForm()
{
    if (pSingleForm != nullptr)
        pSingleForm->finish();
}
