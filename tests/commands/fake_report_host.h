#pragma once
// A report host of the tests' own: named pages with their report titles, pictures and table
// index files written into a folder of the test, and what the form asked of it recorded. A
// recording launcher stands in for the report program.
#include "commands/report_building.h"
#include "commands/report_source_manager.h"
#include "io/report_table_index.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <vector>

namespace reporttest {

class FakeReportHost : public ReportSourceManager {
public:
    explicit FakeReportHost(QString strFolder) : strFolder(std::move(strFolder)) {}

    QRect frameRect() const override { return rcFrame; }
    int pageCount() const override { return static_cast<int>(vecPages.size()); }
    QString pageTitle(int nIndex) const override { return vecPages.at(static_cast<std::size_t>(nIndex)); }
    ReportItem renderPageImage(int nIndex) override
    {
        vecCalls.push_back(QStringLiteral("picture %1").arg(nIndex));
        const ReportPageTitles& t = titles(nIndex);
        const QByteArray bytes = fnPicture ? fnPicture(nIndex) : QByteArray("PNG");
        return {writeReportTempFile(strFolder, QStringLiteral("PNG"), bytes), t.graphicTitle, pageTitle(nIndex),
                t.description};
    }
    ReportItem exportPageTable(int nIndex, const QString& strDataFolder, TableNoteCallback note) override
    {
        vecCalls.push_back(QStringLiteral("table %1 in '%2'").arg(nIndex).arg(strDataFolder));
        const ReportPageTitles& t = titles(nIndex);
        ReportItem item{QString(), t.tableTitle, pageTitle(nIndex), t.description};
        ReportTableCurve curve;
        curve.strName = QStringLiteral("curve");
        curve.strNote = note(strComment, item);
        curve.vecX = {1.0, 10.0, 100.0};
        curve.vecY = {0.1, 0.5, 0.2};
        vecNotes.push_back(curve.strNote);
        QString strPageFolder;
        if (!strDataFolder.isEmpty()) {
            strPageFolder = strDataFolder + u'/' + pageTitle(nIndex);
            QDir().mkpath(strPageFolder);
        }
        const QString strIndex = strFolder + QStringLiteral("/table%1_%2.TMP").arg(nIndex).arg(++nTables);
        if (writeReportTable(strIndex, ReportTableMode::Spectra, {curve}, strPageFolder).bIndexWritten)
            item.filePath = strIndex;
        return item;
    }
    void closeReport() override
    {
        ++nCloseReports;
        if (fnOnClose)
            fnOnClose();
    }
    ProjectFileNames projectName(const QString& strExtension) const override
    {
        return {strFolder + QStringLiteral("/project") + strExtension, strFolder + QStringLiteral("/project.trpx")};
    }
    ReportPageTitles pageTitles(int nIndex) override { return titles(nIndex); }
    void setPageTitles(int nIndex, const ReportPageTitles& newTitles) override
    {
        vecTitles.at(static_cast<std::size_t>(nIndex)) = newTitles;
    }
    void setReportVariablesBlob(const std::vector<std::uint8_t>& newBlob) override
    {
        blob = newBlob;
        ++nBlobsSet;
    }
    std::vector<std::uint8_t> reportVariablesBlob() const override { return blob; }

    void addPage(const QString& strCaption, ReportPageTitles pageTitles)
    {
        vecPages.push_back(strCaption);
        vecTitles.push_back(std::move(pageTitles));
    }

    QString strFolder;
    QRect rcFrame;
    std::vector<QString> vecPages;
    std::vector<ReportPageTitles> vecTitles;
    std::vector<std::uint8_t> blob;
    // The comment of every table's curve, and the notes the form made of it.
    QString strComment;
    std::vector<QString> vecNotes;
    // The bytes of page n's picture; unset: a few bytes that are no picture.
    std::function<QByteArray(int)> fnPicture;
    std::function<void()> fnOnClose;
    // "picture <n>" and "table <n> in '<data folder>'" in the order asked.
    std::vector<QString> vecCalls;
    int nCloseReports = 0;
    int nBlobsSet = 0;

private:
    const ReportPageTitles& titles(int nIndex) const { return vecTitles.at(static_cast<std::size_t>(nIndex)); }

    int nTables = 0;
};

// Records every command; the command whose first argument is strFailOn fails with exit code 2.
class RecordingLauncher final : public ReportLauncher {
public:
    ReportLaunchResult run(const QStringList& vecArgs) override
    {
        QMutexLocker lock(&mutex);
        vecCommands.push_back(vecArgs);
        if (!strFailOn.isEmpty() && vecArgs.value(0) == strFailOn)
            return {2, QStringLiteral("cannot do it")};
        return {};
    }

    std::vector<QStringList> commands() const
    {
        QMutexLocker lock(&mutex);
        return vecCommands;
    }

    QString strFailOn;

private:
    mutable QMutex mutex;
    std::vector<QStringList> vecCommands;
};

} // namespace reporttest
