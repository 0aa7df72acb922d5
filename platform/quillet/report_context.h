#pragma once
// The report context: the folder in which the report program keeps a report's content from one
// start to the next. It holds a lock file that orders concurrent starts, the list of entries
// ("content.json"), a copy of every file a command named ("files/") and the preview PDF. Only
// these are ever deleted, so a context pointed at a folder of other files leaves them alone.
#include "platform/quillet/report_entry.h"

#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>

class CReportContext {
public:
    explicit CReportContext(const QString& strFolder);

    // Creates the folder when missing and waits (up to two minutes) for the starts before this
    // one to finish. The other functions need the lock. Each returns an empty text on success,
    // else a one-line error.
    [[nodiscard]] QString lock();

    // Forgets every entry and the variables file.
    [[nodiscard]] QString reset();
    // Deletes what the context wrote and then the folder when nothing else is left in it.
    [[nodiscard]] QString remove();

    // Image, Table and Text name a file: it is copied into the context now, so that the caller
    // may delete it. A Table with an empty path (an index file that was not written) adds nothing.
    [[nodiscard]] QString appendEntry(ReportEntryKind kind, const QString& strValue);
    // The report template document with the variables and the header and footer tables.
    [[nodiscard]] QString setVariablesFile(const QString& strPath);

    // The entries in order, file entries with the absolute paths of their copies.
    QList<ReportEntry> entries() const;
    // Empty when no variables file was given since the last reset.
    QString variablesPath() const;
    QString previewPath() const;

private:
    [[nodiscard]] QString load();
    [[nodiscard]] QString save() const;
    [[nodiscard]] QString copyIn(const QString& strPath, QString& strCopy);

    QString strFolder;
    std::unique_ptr<QLockFile> pLock;
    QList<ReportEntry> vecEntries;
    QString strVariablesFile;
    int nNextFile = 0;
};
