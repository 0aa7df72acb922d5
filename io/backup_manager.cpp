#include "io/backup_manager.h"
#include "io/atomic_save.h"

#include "platform/file_identity.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// "<pid>" or "<pid>:<start>", both decimal, pid above 0.
std::optional<ProcessStamp> parseProcessLine(const QByteArray& line)
{
    const char* pBegin = line.constData();
    const char* pEnd = pBegin + line.size();
    ProcessStamp stamp;
    auto [pPid, pidError] = std::from_chars(pBegin, pEnd, stamp.nPid);
    if (pidError != std::errc() || stamp.nPid <= 0)
        return std::nullopt;
    if (pPid == pEnd)
        return stamp;
    if (*pPid != ':')
        return std::nullopt;
    auto [pStart, startError] = std::from_chars(pPid + 1, pEnd, stamp.uStartTime);
    if (startError != std::errc() || pStart != pEnd)
        return std::nullopt;
    return stamp;
}

// A path line of the list holds the path's UTF-8 bytes as they are. A path with a line break
// cannot stand on one line: it is written as "%" followed by the path with "%", line feeds and
// carriage returns as "%25", "%0A" and "%0D". So is a path that begins with "%", so that every
// path reads back as it was. A line is read as such an encoding only when it is exactly the
// encoding of what it decodes to: the lines of lists that older copies wrote (every path as it
// stands, none with a line break) read as before.
constexpr char kEncodedPathMark = '%';

QByteArray encodeListPath(const QString& strPath)
{
    const QByteArray bytes = strPath.toUtf8();
    if (!bytes.startsWith(kEncodedPathMark) && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    QByteArray encoded(1, kEncodedPathMark);
    for (const char c : bytes) {
        if (c == '%')
            encoded += "%25";
        else if (c == '\n')
            encoded += "%0A";
        else if (c == '\r')
            encoded += "%0D";
        else
            encoded += c;
    }
    return encoded;
}

QString decodeListPath(const QByteArray& line)
{
    if (line.startsWith(kEncodedPathMark)) {
        const QString strDecoded = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(1)));
        if (encodeListPath(strDecoded) == line)
            return strDecoded;
    }
    return QString::fromUtf8(line);
}

bool sameStamp(const ProcessStamp& a, const ProcessStamp& b)
{
    return a.nPid == b.nPid && a.uStartTime == b.uStartTime;
}

// Holds the store's lock file for one read-modify-write of the list.
class ListLock {
public:
    ListLock(const QString& strPath, int nTimeoutMs, int nStaleMs) : lockFile(strPath)
    {
        // QLockFile takes over at once a lock whose holder no longer runs, but it knows the
        // holder only from the lock file's text. A copy killed between creating the file and
        // writing its process id leaves a file that names nobody, and QLockFile would wait the
        // whole stale time for that. Between short waits, the stale time drops to
        // kUnnamedLockStaleMs while the file names nobody.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const qint64 nLeftMs = nTimeoutMs - waited.elapsed();
            lockFile.setStaleLockTime(namesNobody(strPath) ? std::min(nStaleMs, kUnnamedLockStaleMs) : nStaleMs);
            bLocked = lockFile.tryLock(static_cast<int>(std::clamp<qint64>(nLeftMs, 0, kRecheckMs)));
            if (bLocked || nLeftMs <= 0)
                return;
        }
    }
    bool isLocked() const { return bLocked; }

private:
    // Writing the few bytes of a lock takes microseconds; this leaves room for a copy that a
    // loaded machine holds up between creating its lock file and writing it.
    static constexpr int kUnnamedLockStaleMs = 2000;
    static constexpr qint64 kRecheckMs = 500;

    bool namesNobody(const QString& strPath) const
    {
        qint64 nPid = 0;
        QString strHost;
        QString strApplication;
        return QFileInfo::exists(strPath) && !lockFile.getLockInfo(&nPid, &strHost, &strApplication);
    }

    QLockFile lockFile;
    bool bLocked = false;
};

// Of entries whose two paths are both equal only the last stays.
void removeDuplicateEntries(std::vector<CBackupEntry>& entries)
{
    std::vector<CBackupEntry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool bLaterTwin = false;
        for (std::size_t j = i + 1; j < entries.size() && !bLaterTwin; ++j) {
            bLaterTwin = entries[j].strBackupFile == entries[i].strBackupFile &&
                         entries[j].strProjectFile == entries[i].strProjectFile;
        }
        if (!bLaterTwin)
            kept.push_back(entries[i]);
    }
    entries.swap(kept);
}

} // namespace

bool CBackupEntry::filesExist() const
{
    if (strBackupFile.isEmpty() || !QFileInfo::exists(strBackupFile))
        return false;
    return strProjectFile.isEmpty() || QFileInfo::exists(strProjectFile);
}

bool CBackupEntry::setPaths(const QString& strBackup, const QString& strProject)
{
    const bool bChanged = strBackupFile != strBackup || strProjectFile != strProject;
    strBackupFile = strBackup;
    strProjectFile = strProject;
    return bChanged;
}

CBackupManager::CBackupManager(Setup setup)
    : strFolder(std::move(setup.strFolder)), own(setup.ownProcess), isAlive(std::move(setup.isAlive)),
      nLockTimeoutMs(setup.nLockTimeoutMs), nStaleLockMs(setup.nStaleLockMs)
{
}

CBackupManager& CBackupManager::instance()
{
    static CBackupManager manager(Setup{defaultFolder()});
    return manager;
}

QString CBackupManager::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString CBackupManager::listFilePath() const
{
    return strFolder.isEmpty() ? QString() : strFolder + QLatin1Char('/') + QLatin1String(kListFileName);
}

QString CBackupManager::backupFolder() const
{
    return strFolder.isEmpty() ? QString() : strFolder + QLatin1Char('/') + QLatin1String(kBackupFolderName);
}

bool CBackupManager::makeFolder(const QString& strPath) const
{
    if (strPath.isEmpty() || !QDir().mkpath(strPath))
        return false;
    const QFileInfo info(strPath);
    if (!info.isDir() || info.isSymLink())
        return false;
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (QFile::permissions(strPath) & kOthers) == 0 || QFile::setPermissions(strPath, kOwnerOnlyFolder);
}

QString CBackupManager::backupPathFor(const QString& strProjectPath) const
{
    if (!makeFolder(strFolder) || !makeFolder(backupFolder()))
        return {};
    QString strIdentity = strProjectPath.isEmpty() ? QString() : objectIdOf(strProjectPath);
    if (strIdentity.isEmpty())
        strIdentity = QStringLiteral("Undefine_project_backup");
    return QStringLiteral("%1/%2-%3-%4.tbk")
        .arg(backupFolder(), strIdentity, QString::number(own.nPid), QString::number(own.uStartTime));
}

bool CBackupManager::isProcessAlive(const ProcessStamp& process) const
{
    if (sameStamp(process, own))
        return true;
    return isAlive && isAlive(process);
}

bool CBackupManager::hasOrphans() const
{
    for (const CBackupEntry& entry : list) {
        if (!isProcessAlive(entry.process))
            return true;
    }
    return false;
}

std::vector<CBackupEntry> CBackupManager::orphans() const
{
    std::vector<CBackupEntry> found;
    for (const CBackupEntry& entry : list) {
        if (!isProcessAlive(entry.process))
            found.push_back(entry);
    }
    return found;
}

CBackupManager::ReadResult CBackupManager::readList(std::vector<CBackupEntry>& entries) const
{
    entries.clear();
    const QString strPath = listFilePath();
    if (strPath.isEmpty())
        return ReadResult::Failed;
    QFile file(strPath);
    if (!file.exists())
        return ReadResult::Missing;
    if (!openRegularFile(file))
        return ReadResult::Failed;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Failed;

    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        while (line.endsWith('\r'))
            line.chop(1);
    }
    // An entry is two paths and a process. Where the line that should hold the process holds
    // none (a damaged entry, or a line break lost or added), the entries are looked for again
    // from the next line: one damaged entry does not cost those after it. A last group of fewer
    // than three lines is ignored.
    for (qsizetype i = 0; i + 2 < lines.size();) {
        const std::optional<ProcessStamp> process = parseProcessLine(lines[i + 2]);
        if (!process) {
            ++i;
            continue;
        }
        entries.push_back({decodeListPath(lines[i]), decodeListPath(lines[i + 1]), *process});
        i += 3;
    }
    removeDuplicateEntries(entries);
    // A copy lists its backup before it writes the file: the entry of a copy that still runs
    // stays whatever its files, or a rewrite by another copy in between would drop it. Once its
    // copy has ended, an entry whose files are gone is passed over.
    std::erase_if(entries,
                  [this](const CBackupEntry& entry) { return !entry.filesExist() && !isProcessAlive(entry.process); });
    return ReadResult::Read;
}

bool CBackupManager::writeList(const std::vector<CBackupEntry>& entries)
{
    list = entries;
    if (!makeFolder(strFolder))
        return false;
    QByteArray text;
    for (const CBackupEntry& entry : entries) {
        text += encodeListPath(entry.strBackupFile) + '\n';
        text += encodeListPath(entry.strProjectFile) + '\n';
        text += QByteArray::number(entry.process.nPid) + ':' + QByteArray::number(entry.process.uStartTime) + '\n';
    }
    // Backup files are deleted by their owners alone (a document that saved its project, the
    // user in the restore form): a list that reads empty or short may be a damaged one, and a
    // backup no entry names may be the only copy of a crashed copy's work.
    return saveFileAtomically(listFilePath(), text, kOwnerOnlyFile) == SaveOutcome::Saved;
}

void CBackupManager::removeTemporariesOfEndedWriters() const
{
    // A copy killed while it saved its backup leaves that save's temporary file, and no later
    // save writes its backup's name again; the list's own temporary file stays too while the
    // list needs no rewrite.
    const auto isRunning = [this](const ProcessStamp& process) { return isProcessAlive(process); };
    removeTemporariesOfEndedSaves(strFolder, QLatin1String(kListFileName), isRunning);
    removeTemporariesOfEndedSaves(backupFolder(), {}, isRunning);
}

bool CBackupManager::load()
{
    if (!makeFolder(strFolder))
        return false;
    const ListLock lock(strFolder + QLatin1Char('/') + QLatin1String(kLockFileName), nLockTimeoutMs, nStaleLockMs);
    if (!lock.isLocked())
        return false;
    std::vector<CBackupEntry> read;
    const ReadResult result = readList(read);
    if (result == ReadResult::Failed)
        return false;
    list = std::move(read);
    return true;
}

bool CBackupManager::registerBackup(const QString& strBackupFile, const QString& strProjectFile)
{
    if (!makeFolder(strFolder))
        return false;
    const ListLock lock(strFolder + QLatin1Char('/') + QLatin1String(kLockFileName), nLockTimeoutMs, nStaleLockMs);
    if (!lock.isLocked())
        return false;
    removeTemporariesOfEndedWriters();
    std::vector<CBackupEntry> entries;
    if (readList(entries) == ReadResult::Failed)
        return false;
    // The own entry of this backup file (a restored backup this copy took over), else the
    // first own entry, takes the paths.
    const auto isOwn = [this](const CBackupEntry& entry) { return sameStamp(entry.process, own); };
    auto found = std::find_if(entries.begin(), entries.end(), [&](const CBackupEntry& entry) {
        return isOwn(entry) && entry.strBackupFile == strBackupFile;
    });
    if (found == entries.end())
        found = std::find_if(entries.begin(), entries.end(), isOwn);
    if (found == entries.end()) {
        entries.push_back({strBackupFile, strProjectFile, own});
        return writeList(entries);
    }
    // The same paths again: the file already says so.
    if (!found->setPaths(strBackupFile, strProjectFile))
        return true;
    return writeList(entries);
}

bool CBackupManager::adoptBackup(const CBackupEntry& orphan)
{
    if (!makeFolder(strFolder))
        return false;
    const ListLock lock(strFolder + QLatin1Char('/') + QLatin1String(kLockFileName), nLockTimeoutMs, nStaleLockMs);
    if (!lock.isLocked())
        return false;
    std::vector<CBackupEntry> entries;
    if (readList(entries) != ReadResult::Read)
        return false;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const CBackupEntry& entry) {
        return entry.strBackupFile == orphan.strBackupFile && sameStamp(entry.process, orphan.process);
    });
    if (found == entries.end())
        return false;
    found->process = own;
    return writeList(entries);
}

bool CBackupManager::unregisterBackup(const QString& strBackupFile, ProcessStamp process)
{
    if (process.nPid == 0)
        process = own;
    if (!makeFolder(strFolder))
        return false;
    const ListLock lock(strFolder + QLatin1Char('/') + QLatin1String(kLockFileName), nLockTimeoutMs, nStaleLockMs);
    if (!lock.isLocked())
        return false;
    std::vector<CBackupEntry> entries;
    if (readList(entries) != ReadResult::Read)
        return false;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const CBackupEntry& entry) {
        return entry.strBackupFile == strBackupFile && sameStamp(entry.process, process);
    });
    if (found == entries.end())
        return false;
    entries.erase(found);
    return writeList(entries);
}
