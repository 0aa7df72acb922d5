/*
 * Turns report pages into argument lists for an external report program and runs them in turn.
 * reportPageCommands walks the pages and, through CCommandList, appends commands for each picture,
 * table, caption and description, each item followed by spacing or a page break. The order follows
 * the layout's report type and description position. CQuilletLauncher starts the program with a
 * context path unique to the process and returns its exit code and last error line.
 * runReportCommands stops at the first command that fails. The temp-file helpers write numbered
 * files, named after the process id, into a folder.
 */
#include "commands/report_building.h"

#include "core/string_resources.h"
#include "io/report_table_index.h"
#include "platform/private_temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <utility>

namespace {

// -pb ends a page; -ss adds space: 5 between a caption and its item, 20 after an item that does
// not end a page.
const QStringList kPageBreak{QStringLiteral("-pb")};
const QStringList kSmallSpace{QStringLiteral("-ss"), QStringLiteral("5")};
const QStringList kItemSpace{QStringLiteral("-ss"), QStringLiteral("20")};

// Each item ends with exactly one of the two: a page break, or the spacing between items.
const QStringList& closing(bool bBreak)
{
    return bBreak ? kPageBreak : kItemSpace;
}

// Collects the commands of one building.
class CCommandList {
public:
    CCommandList(const ReportTexts& texts) : texts(texts) {}

    // A picture is its image, then, when the caption function exists and gives text, a small space
    // and the caption below it.
    void picture(const ReportItem& item, bool bBreak)
    {
        vecCommands.push_back({QStringLiteral("-i"), item.filePath});
        const QString strCaption = texts.imageCaption ? texts.imageCaption(item) : QString();
        if (!strCaption.isEmpty()) {
            vecCommands.push_back(kSmallSpace);
            vecCommands.push_back({QStringLiteral("-t"), strCaption});
        }
        vecCommands.push_back(closing(bBreak));
    }

    // A table is its caption above (when one is given), a small space, then the table file.
    void table(const ReportItem& item, bool bBreak)
    {
        const QString strCaption = texts.tableCaption ? texts.tableCaption(item) : QString();
        if (!strCaption.isEmpty()) {
            vecCommands.push_back({QStringLiteral("-t"), strCaption});
            vecCommands.push_back(kSmallSpace);
        }
        vecCommands.push_back({QStringLiteral("-tb"), item.filePath});
        vecCommands.push_back(closing(bBreak));
    }

    // Without a description file, not even a closing is added.
    void description(const ReportItem& item, bool bFromTable, bool bBreak)
    {
        const QString strFile = texts.descriptionFile ? texts.descriptionFile(item, bFromTable) : QString();
        if (strFile.isEmpty())
            return;
        vecCommands.push_back({QStringLiteral("-tf"), strFile});
        vecCommands.push_back(closing(bBreak));
    }

    std::vector<QStringList> vecCommands;

private:
    const ReportTexts& texts;
};

// With no description inserted (nPos 0), only the items are added. Tables and graphics puts the
// table first; any other type value, including an unknown one, puts the picture first. The first
// of two items carries bItemBreak and the last carries bPageBreak.
void pageCommands(CCommandList& list, const ReportPage& page, const ReportLayout& layout, bool bPageBreak)
{
    const bool bItemBreak = layout.bEachItemOnNewPage;
    const int nType = layout.nReportType;
    const bool bTable = nType != kReportOnlyGraphics;
    const bool bPicture = nType != kReportOnlyTables;
    const int nPos = layout.bInsertPageDescription ? layout.nDescriptionPosition : 0;
    if (nPos == 0) {
        switch (nType) {
        case kReportOnlyTables:
            list.table(page.table, bPageBreak);
            break;
        case kReportOnlyGraphics:
            list.picture(page.picture, bPageBreak);
            break;
        case kReportTablesAndGraphics:
            list.table(page.table, bItemBreak);
            list.picture(page.picture, bPageBreak);
            break;
        default:
            list.picture(page.picture, bItemBreak);
            list.table(page.table, bPageBreak);
            break;
        }
        return;
    }
    const bool bSingleItem = nType == kReportOnlyTables || nType == kReportOnlyGraphics;
    // The description comes last on a one-item page at position 2 or 3, and on a two-item page
    // only at 3. For example, tables only at position 2: the table ends with item spacing (nPos >
    // 1), then its description carries bPageBreak.
    const bool bClosing = bSingleItem ? nPos >= 2 : nPos == 3;
    // At position 1 the description opens the page: the table's for a tables-only page, otherwise
    // the picture's.
    if (nPos == 1) {
        if (nType == kReportOnlyTables)
            list.description(page.table, true, bItemBreak);
        else
            list.description(page.picture, false, bItemBreak);
    }
    switch (nType) {
    case kReportOnlyTables:
        list.table(page.table, nPos <= 1 && bPageBreak);
        break;
    case kReportOnlyGraphics:
        list.picture(page.picture, nPos <= 1 && bPageBreak);
        break;
    case kReportTablesAndGraphics:
        list.table(page.table, bItemBreak);
        // At position 2 on a two-item page, the description of the second item goes between the
        // two.
        if (nPos == 2)
            list.description(page.picture, false, bItemBreak);
        list.picture(page.picture, nPos != 3 && bPageBreak);
        break;
    default:
        list.picture(page.picture, bItemBreak);
        if (nPos == 2)
            list.description(page.table, true, bItemBreak);
        list.table(page.table, nPos != 3 && bPageBreak);
        break;
    }
    // The closing description ends the page, so it carries the page's break whatever the
    // page holds; a page of pictures only would otherwise lose its break.
    if (bClosing) {
        if (bTable)
            list.description(page.table, true, bPageBreak);
        else if (bPicture)
            list.description(page.picture, false, bPageBreak);
    }
}

} // namespace

// Works on a copy: the caller's title token is replaced first, then "$PageName".
QString replacePageTokens(QString strText, const QString& strTitleToken, const ReportItem& item)
{
    strText.replace(strTitleToken, item.title);
    strText.replace(QStringLiteral("$PageName"), item.pageName);
    return strText;
}

std::vector<QStringList> reportPageCommands(const std::vector<ReportPage>& vecPages, const ReportLayout& layout,
                                            const ReportTexts& texts)
{
    CCommandList list(texts);
    // Page breaks go only between pages; the last page ends with item spacing. For example, three
    // pages with bEachPageOnNewPage: pages 0 and 1 end with -pb, page 2 with -ss 20.
    // bEachItemOnNewPage alone also turns the page breaks on.
    const bool bBreaks = layout.bEachPageOnNewPage || layout.bEachItemOnNewPage;
    for (std::size_t i = 0; i < vecPages.size(); ++i)
        pageCommands(list, vecPages[i], layout, bBreaks && i + 1 < vecPages.size());
    return std::move(list.vecCommands);
}

// The program is the file named quillet in the application's folder. The context is a path in the
// private temp folder that carries the process id, so two running copies get different contexts.
CQuilletLauncher::CQuilletLauncher()
    : CQuilletLauncher(QCoreApplication::applicationDirPath() + QStringLiteral("/quillet"),
                       privateTempFolder() + QStringLiteral("/quillet-")
                           + QString::number(QCoreApplication::applicationPid()))
{
}

CQuilletLauncher::CQuilletLauncher(QString strProgram, QString strContext)
    : strProgram(std::move(strProgram)), strContext(std::move(strContext))
{
}

// Waits without a timeout, first for the start and then for the end. A failed start or an abnormal
// exit gives -1 with Qt's error text. Otherwise the result is the exit code and the last line of
// the trimmed stderr: "warn\nbad file\n" gives "bad file".
ReportLaunchResult CQuilletLauncher::run(const QStringList& vecArgs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(strProgram, QStringList{QStringLiteral("--context"), strContext} + vecArgs);
    if (!process.waitForStarted(-1))
        return {-1, process.errorString()};
    // Closing stdin lets a program that reads its input see its end.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return {-1, process.errorString()};
    const QString strError = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return {process.exitCode(), strError.section(u'\n', -1).trimmed()};
}

QString runReportCommands(ReportLauncher& launcher, const std::vector<QStringList>& vecCommands,
                          const std::function<void(int)>& onDone)
{
    // onDone gets the count of commands finished so far (1, 2, ...). At the first non-zero exit
    // code, including the -1 of a failed start, the function returns string 26430 filled with the
    // command's first argument and the error line, or the exit code when that line is empty, and
    // later commands do not run. Success gives an empty string.
    int nDone = 0;
    for (const QStringList& vecArgs : vecCommands) {
        const ReportLaunchResult result = launcher.run(vecArgs);
        if (result.nExitCode != 0) {
            const QString strDetail = result.strErrorLine.isEmpty()
                ? QString::number(result.nExitCode) : result.strErrorLine;
            return loadString(26430).arg(vecArgs.value(0), strDetail);
        }
        ++nDone;
        if (onDone)
            onDone(nDone);
    }
    return {};
}

QString reportTempFilePattern(const QString& strExtension)
{
    // Matches the names writeReportTempFile creates: extension "png" with pid 42 gives
    // tremor_tmp42_*.png.
    return QStringLiteral("tremor_tmp") + QString::number(QCoreApplication::applicationPid())
        + QStringLiteral("_*.") + strExtension;
}

QString writeReportTempText(const QString& strFolder, const QString& strExtension, const QString& strText)
{
    // The text is turned into bytes by reportTextBytes, then written as writeReportTempFile
    // writes.
    return writeReportTempFile(strFolder, strExtension, reportTextBytes(strText));
}

QString writeReportTempFile(const QString& strFolder, const QString& strExtension, const QByteArray& bytes)
{
    // An empty folder gives an empty path, with nothing written.
    if (strFolder.isEmpty())
        return {};
    const QString strPrefix = strFolder + QStringLiteral("/tremor_tmp")
        + QString::number(QCoreApplication::applicationPid()) + u'_';
    // Tries the numbers 1 to 99999. When a write fails and a file of that name exists, the next
    // number is tried. A failure with no such file, or running out of numbers, gives an empty
    // path.
    for (int n = 1; n < 100000; ++n) {
        const QString strPath = strPrefix + QString::number(n) + u'.' + strExtension;
        if (writeNewReportFile(strPath, bytes))
            return strPath;
        if (!QFile::exists(strPath))
            return {};
    }
    return {};
}
