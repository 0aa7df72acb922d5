#include "commands/report_form_building.h"

#include "commands/report_source_manager.h"
#include "core/plot_template_list.h"
#include "core/string_resources.h"
#include "io/report_data_folder.h"
#include "platform/repgen/repgen.h"

namespace {

constexpr unsigned kStrContextError = 61356;      // "Create report context error."
constexpr unsigned kStrDataFolderNotOurs = 26490;
constexpr unsigned kStrDataFolderFailed = 26491;
constexpr unsigned kStrIdentification = 26492;
constexpr unsigned kStrVariablesLoadError = 61359;
constexpr unsigned kStrHeaderLoadError = 61360;
constexpr unsigned kStrFooterLoadError = 61361;
constexpr unsigned kStrNoDescriptionSettings = 26493;
constexpr unsigned kStrNoDescriptionPosition = 26494;
constexpr unsigned kStrNoDescriptionSwitch = 26495;
constexpr unsigned kStrTemplateElementUnreadable = 26496; // "%1" the element's name
// Where a form without a backup file puts page descriptions (at the bottom of the page).
constexpr int kInitialDescriptionPosition = 3;

QString substituted(CReportVariables& variables, const QString& strText)
{
    return QString::fromStdWString(variables.replaceValiablesHisValue(strText.toStdWString()).str());
}

// A text with the report variables replaced and then the page's tokens; empty stays empty.
QString pageText(CReportVariables& variables, const QString& strText, const QString& strTitleToken,
                 const ReportItem& item)
{
    const QString strResult = substituted(variables, strText);
    return strResult.isEmpty() ? strResult : replacePageTokens(strResult, strTitleToken, item);
}

const QString kTitleGraphic = QStringLiteral("$PageTitleGraphic");
const QString kTitleTable = QStringLiteral("$PageTitleTable");

} // namespace

ReportFormSettings loadReportFormSettings(const QString& strBackupFile)
{
    ReportFormSettings settings;
    ReportTemplate& tmpl = settings.reportTemplate;
    (void)tmpl.variables.initialize(L"Tremor-QS", nullptr);
    tmpl.nDescriptionPosition = kInitialDescriptionPosition;
    if (!strBackupFile.isEmpty()) {
        // The backup file never holds plot templates; a list of its own keeps the program's.
        CPlotTemplateList unused;
        // A file that is no XML, or none, keeps the initial position; one without the position
        // has none chosen, as the format reads it. The form opens without a word about the
        // backup file: what it cannot read is only the carry-over from the last report.
        (void)loadReportTemplateFile(strBackupFile, tmpl, unused);
    }
    refreshReportVariables(tmpl.variables);
    return settings;
}

void refreshReportVariables(CReportVariables& variables)
{
    variables.refresh(loadString(kStrIdentification).toStdWString(), productVersionText(false).toStdWString());
}

std::vector<QStringList> planReportCommands(ReportSourceManager& host, ReportFormSettings& settings,
                                            const QString& strDataFolder, const QString& strTempFolder,
                                            const ReportProgress& progress)
{
    CReportVariables& variables = settings.reportTemplate.variables;
    refreshReportVariables(variables);
    const int nType = settings.nReportType;
    const bool bPictures = nType != kReportOnlyTables;
    const bool bTables = nType != kReportOnlyGraphics;
    const std::vector<int>& vecIncluded = settings.vecIncludedPages;
    const int nSteps = static_cast<int>(vecIncluded.size()) * ((bPictures ? 1 : 0) + (bTables ? 1 : 0));
    // The commands are not known yet; each item gives about as many as it took to collect.
    const int nGuessedTotal = 2 * nSteps + 2;
    int nDone = 0;
    auto step = [&] {
        if (progress)
            progress(++nDone, nGuessedTotal);
    };

    std::vector<ReportPage> vecPages(vecIncluded.size());
    if (bPictures)
        for (std::size_t i = 0; i < vecIncluded.size(); ++i) {
            vecPages[i].picture = host.renderPageImage(vecIncluded[i]);
            step();
        }
    if (bTables) {
        const TableNoteCallback note = [&variables](const QString& strComment, const ReportItem& item) {
            // The table item's title is its table title, which "$PageTitleGraphic" becomes here.
            return pageText(variables, strComment, kTitleGraphic, item);
        };
        for (std::size_t i = 0; i < vecIncluded.size(); ++i) {
            vecPages[i].table = host.exportPageTable(vecIncluded[i], strDataFolder, note);
            step();
        }
    }

    bool bWriteFailed = false;
    ReportTexts texts;
    texts.imageCaption = [&variables](const ReportItem& item) {
        return pageText(variables, QString::fromStdWString(variables.imageCaption()), kTitleGraphic, item);
    };
    texts.tableCaption = [&variables](const ReportItem& item) {
        return pageText(variables, QString::fromStdWString(variables.tableCaption()), kTitleTable, item);
    };
    texts.descriptionFile = [&](const ReportItem& item, bool) {
        QString strText = pageText(variables, item.description, kTitleTable, item);
        if (strText.isEmpty())
            return QString();
        strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QString strFile = writeReportTempText(strTempFolder, QStringLiteral("txt"), strText);
        bWriteFailed = bWriteFailed || strFile.isEmpty();
        return strFile;
    };
    ReportLayout layout;
    layout.nReportType = nType;
    layout.bInsertPageDescription = settings.reportTemplate.bInsertPageDescription;
    layout.nDescriptionPosition = settings.reportTemplate.nDescriptionPosition;
    layout.bEachPageOnNewPage = settings.bEachPageOnNewPage;
    layout.bEachItemOnNewPage = settings.bEachItemOnNewPage;

    std::vector<QStringList> vecCommands{{QStringLiteral("--reset-context")}};
    for (QStringList& command : reportPageCommands(vecPages, layout, texts))
        vecCommands.push_back(std::move(command));
    const QString strVariables =
        writeReportTempFile(strTempFolder, QStringLiteral("xml"), reportTemplateBytes(settings.reportTemplate, nullptr));
    if (bWriteFailed || strVariables.isEmpty())
        return {};
    vecCommands.push_back({QStringLiteral("-v"), strVariables});
    return vecCommands;
}

QString buildReport(ReportSourceManager& host, ReportFormSettings& settings, const ReportRequest& request,
                    const ReportCommandRunner& run, const ReportProgress& progress)
{
    // The previous building's files of this process go; another running copy's stay.
    (void)detail::clearMatchingFiles(request.strTempFolder.toStdString(),
                                     reportTempFilePattern(QStringLiteral("*")).toStdWString());
    QString strDataFolder;
    if (request.output != ReportOutput::Preview) {
        strDataFolder = reportDataFolderPath(request.strReportFile);
        switch (prepareReportDataFolder(strDataFolder)) {
        case ReportDataFolderState::Ready:
            break;
        case ReportDataFolderState::NotOurs:
            return loadString(kStrDataFolderNotOurs).arg(strDataFolder);
        case ReportDataFolderState::Failed:
            return loadString(kStrDataFolderFailed).arg(strDataFolder);
        }
    }
    std::vector<QStringList> vecCommands =
        planReportCommands(host, settings, strDataFolder, request.strTempFolder, progress);
    if (vecCommands.empty())
        return loadString(kStrContextError);
    switch (request.output) {
    case ReportOutput::Preview:
        vecCommands.push_back({QStringLiteral("-sp")});
        break;
    case ReportOutput::Pdf:
        vecCommands.push_back({QStringLiteral("-cp"), request.strReportFile});
        break;
    case ReportOutput::Word:
        vecCommands.push_back({QStringLiteral("-cw"), request.strReportFile});
        break;
    }
    const int nCollected = static_cast<int>(settings.vecIncludedPages.size())
        * (settings.nReportType == kReportOnlyTables || settings.nReportType == kReportOnlyGraphics ? 1 : 2);
    const int nTotal = nCollected + static_cast<int>(vecCommands.size());
    const QString strError = run(vecCommands, [&](int nCommandsDone) {
        if (progress)
            progress(nCollected + nCommandsDone, nTotal);
    });
    if (!strError.isEmpty())
        return strError;
    // The project keeps the template of its last report; a backup file that cannot be
    // written only loses the carry-over to the next form.
    const QByteArray bytes = reportTemplateBytes(settings.reportTemplate, nullptr);
    if (!request.strBackupFile.isEmpty())
        (void)saveReportTemplateFile(request.strBackupFile, settings.reportTemplate, nullptr);
    host.setReportVariablesBlob(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return {};
}

QStringList reportTemplateReadMessages(const ReportTemplateRead& read)
{
    QStringList messages;
    if (!read.bVariables)
        messages << loadString(kStrVariablesLoadError);
    if (!read.bHeader)
        messages << loadString(kStrHeaderLoadError);
    if (!read.bFooter)
        messages << loadString(kStrFooterLoadError);
    // Bytes that are no XML hold none of the form's elements to speak of.
    if (!read.bXml)
        return messages;
    const bool bNoPosition = read.position == ReportFormElementRead::Missing;
    const bool bNoEnable = read.enable == ReportFormElementRead::Missing;
    if (bNoPosition && bNoEnable)
        messages << loadString(kStrNoDescriptionSettings);
    else if (bNoPosition)
        messages << loadString(kStrNoDescriptionPosition);
    else if (bNoEnable)
        messages << loadString(kStrNoDescriptionSwitch);
    if (read.position == ReportFormElementRead::Damaged)
        messages << loadString(kStrTemplateElementUnreadable).arg(QLatin1String("page_text_description_position"));
    if (read.enable == ReportFormElementRead::Damaged)
        messages << loadString(kStrTemplateElementUnreadable).arg(QLatin1String("enable"));
    if (read.bPlotTemplatesDamaged)
        messages << loadString(kStrTemplateElementUnreadable).arg(QLatin1String("paint_template"));
    return messages;
}
