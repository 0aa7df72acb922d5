/*
 * Keeps a report's content on disk between runs of the report program. lock() creates and locks
 * the folder, then loads content.json. appendEntry() and setVariablesFile() copy each named file
 * into files/ under a running number and rewrite content.json after every change. entries(),
 * variablesPath() and previewPath() hand out absolute paths for the layout. Stored paths stay
 * relative to the folder ("files/3.png"), and the counter nNextFile is saved with them so numbers
 * keep rising across starts.
 */
#include "platform/quillet/report_context.h"

#include "platform/atomic_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kLockName = QStringLiteral("quillet.lock");
const QString kContentName = QStringLiteral("content.json");
const QString kFilesName = QStringLiteral("files");
const QString kPreviewName = QStringLiteral("preview.pdf");

// The names in content.json; fixed, since a context outlives the start that wrote it.
const QList<std::pair<ReportEntryKind, QString>> kKindNames = {
    {ReportEntryKind::Image, QStringLiteral("image")},   {ReportEntryKind::Caption, QStringLiteral("caption")},
    {ReportEntryKind::Table, QStringLiteral("table")},   {ReportEntryKind::Text, QStringLiteral("text")},
    {ReportEntryKind::Space, QStringLiteral("space")},   {ReportEntryKind::PageBreak, QStringLiteral("break")},
};

// The kinds whose value names a file that copyIn() brings into the context; entries() makes only
// these absolute.
bool isFileKind(ReportEntryKind kind)
{
    return kind == ReportEntryKind::Image || kind == ReportEntryKind::Table || kind == ReportEntryKind::Text;
}

} // namespace

// The folder is made absolute once, so later changes of the process's working folder do not move
// the paths built from it.
CReportContext::CReportContext(const QString& strFolder)
    : strFolder(QFileInfo(strFolder).absoluteFilePath())
{
}

QString CReportContext::lock()
{
    if (!QDir().mkpath(strFolder))
        return QStringLiteral("cannot create the context folder %1").arg(strFolder);
    pLock = std::make_unique<QLockFile>(strFolder + u'/' + kLockName);
    // The timeout is in milliseconds, 120000 being the two minutes; load() comes only after the
    // lock is held, so no other locked start rewrites content.json while it is read.
    if (!pLock->tryLock(120000))
        return QStringLiteral("cannot lock the context folder %1").arg(strFolder);
    return load();
}

QString CReportContext::load()
{
    QFile file(strFolder + u'/' + kContentName);
    // A fresh context has no content.json yet and starts with no entries and nNextFile at 0.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(file.fileName());
    // Text that is not a JSON object gives an empty object, so every field below falls back to 0
    // or empty.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    nNextFile = root.value(QStringLiteral("next")).toInt();
    strVariablesFile = root.value(QStringLiteral("variables")).toString();
    const QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject object = value.toObject();
        const QString strKind = object.value(QStringLiteral("kind")).toString();
        // A kind whose name is not in kKindNames is skipped rather than failing the load.
        for (const auto& [kind, strName] : kKindNames)
            if (strName == strKind)
                vecEntries.append({kind, object.value(QStringLiteral("value")).toString()});
    }
    return {};
}

QString CReportContext::save() const
{
    QJsonArray entries;
    for (const ReportEntry& entry : vecEntries)
        for (const auto& [kind, strName] : kKindNames)
            if (kind == entry.kind)
                entries.append(QJsonObject{{QStringLiteral("kind"), strName}, {QStringLiteral("value"), entry.strValue}});
    const QJsonObject root{{QStringLiteral("next"), nNextFile},
                           {QStringLiteral("variables"), strVariablesFile},
                           {QStringLiteral("entries"), entries}};
    const QString strPath = strFolder + u'/' + kContentName;
    // Any outcome other than Saved counts as failure; the entries in memory have already changed
    // by then.
    if (saveFileAtomically(strPath, QJsonDocument(root).toJson()) != SaveOutcome::Saved)
        return QStringLiteral("cannot write %1").arg(strPath);
    return {};
}

QString CReportContext::reset()
{
    vecEntries.clear();
    strVariablesFile.clear();
    // Restarting at 0 cannot clash with old copies, because files/ is emptied next and copyIn()
    // removes any target before copying.
    nNextFile = 0;
    QDir(strFolder + u'/' + kFilesName).removeRecursively();
    QFile::remove(strFolder + u'/' + kPreviewName);
    // Writing the empty state makes the reset hold for the next start even if nothing is appended.
    return save();
}

QString CReportContext::remove()
{
    QDir(strFolder + u'/' + kFilesName).removeRecursively();
    QFile::remove(strFolder + u'/' + kPreviewName);
    QFile::remove(strFolder + u'/' + kContentName);
    // Releasing the lock deletes the lock file, which has to go before rmdir(); that call removes
    // only an empty folder, so any other file keeps the folder in place.
    pLock.reset();
    QDir().rmdir(strFolder);
    return {};
}

QString CReportContext::copyIn(const QString& strPath, QString& strCopy)
{
    const QFileInfo source(strPath);
    if (strPath.isEmpty() || !source.isFile())
        return QStringLiteral("cannot read %1").arg(strPath);
    const QString strFiles = strFolder + u'/' + kFilesName;
    if (!QDir().mkpath(strFiles))
        return QStringLiteral("cannot create %1").arg(strFiles);
    // A number of our own, so that names of the caller's files (blanks, quotes, two files of one
    // name) never matter; the suffix stays for whoever looks into the folder.
    const QString strName = QString::number(nNextFile++) + u'.' + source.suffix();
    // For nNextFile 3 and "/tmp/a b.png" the copy is "files/3.png"; the counter has already moved
    // on even if the copy below fails.
    strCopy = kFilesName + u'/' + strName;
    const QString strTarget = strFolder + u'/' + strCopy;
    // QFile::copy() does not overwrite an existing file, so a leftover with the same number is
    // removed first.
    QFile::remove(strTarget);
    if (!QFile::copy(strPath, strTarget))
        return QStringLiteral("cannot copy %1 into the context").arg(strPath);
    return {};
}

QString CReportContext::appendEntry(ReportEntryKind kind, const QString& strValue)
{
    // An empty Table path is a success with nothing stored, not an error.
    if (kind == ReportEntryKind::Table && strValue.isEmpty())
        return {};
    QString strStored = strValue;
    // File kinds store the relative copy name that copyIn() gives back; Caption and Space keep
    // their text or number as given.
    if (isFileKind(kind))
        if (QString strError = copyIn(strValue, strStored); !strError.isEmpty())
            return strError;
    vecEntries.append({kind, strStored});
    // Each change is saved at once, so the next start sees it.
    return save();
}

QString CReportContext::setVariablesFile(const QString& strPath)
{
    if (QString strError = copyIn(strPath, strVariablesFile); !strError.isEmpty())
        return strError;
    return save();
}

QList<ReportEntry> CReportContext::entries() const
{
    QList<ReportEntry> result = vecEntries;
    // Joining the folder only here keeps the folder's absolute path out of content.json.
    for (ReportEntry& entry : result)
        if (isFileKind(entry.kind))
            entry.strValue = strFolder + u'/' + entry.strValue;
    return result;
}

QString CReportContext::variablesPath() const
{
    return strVariablesFile.isEmpty() ? QString() : strFolder + u'/' + strVariablesFile;
}

QString CReportContext::previewPath() const
{
    return strFolder + u'/' + kPreviewName;
}
