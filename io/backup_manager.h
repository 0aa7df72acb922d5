#pragma once
// The backup store: one list, shared by every running copy of the program of this user, of the
// autosave backups of open projects: which backup file belongs to which project file and to
// which process. At start-up the program offers the backups of processes that no longer run.
//
// The store lives in a persistent per-user folder (mode 0700), so crash backups survive a
// reboot: the list file "tremor_backup_manager.txt", its lock and the folder "tremor_backup"
// of the backup files. The list file holds three lines per entry, UTF-8: the backup file, the
// project file (empty for a project never saved) and "pid:start", the process id and its start
// time (clock ticks after boot, 0 when unknown); a bare "pid" is read too. A path that holds a
// line break (or begins with "%") is written as "%" and the path with "%", line feed and
// carriage return as "%25", "%0A" and "%0D"; every other path stands as it is. A process counts
// as running only when its id and, where known, its start time match, so an id taken over by
// another process after a crash does not hide the backup.
//
// A copy lists its backup before it writes the file, and the file is replaced in one step:
// killed at any moment, it leaves its entry naming either no file (the first backup not yet in
// place: passed over once the copy has ended) or a whole backup, the previous one or the new.
//
// Every read-modify-write of the list holds a lock file (QLockFile) with a time-out; a lock
// left by a copy that died is detected and taken over, and so is a lock file that names no
// holder (a copy was killed while it took the lock) once it is two seconds old. The list is
// rewritten in one step (a new file renamed into place). User-interface thread only within one
// process.
#include "platform/process_check.h"

#include <QString>

#include <functional>
#include <vector>

struct CBackupEntry {
    // Full paths.
    QString strBackupFile;
    QString strProjectFile;
    ProcessStamp process;

    // The backup file exists and, for a project that has a path, so does the project file.
    bool filesExist() const;
    // Sets both paths; true when either was different (compared exactly: file names on this
    // system are case-sensitive).
    bool setPaths(const QString& strBackup, const QString& strProject);
};

class CBackupManager {
public:
    struct Setup {
        // Folder of the list file, its lock and the backup folder; created (mode 0700) when
        // missing. Empty: the store cannot work and every operation fails.
        QString strFolder;
        // The process this manager registers for.
        ProcessStamp ownProcess = currentProcessStamp();
        // Whether a recorded process still runs (tests stand in for other processes).
        std::function<bool(const ProcessStamp&)> isAlive = isProcessRunning;
        // Longest wait for the lock, and the age after which a lock whose holder still seems to
        // run is taken as left behind; an operation holds the lock for milliseconds.
        int nLockTimeoutMs = 10000;
        int nStaleLockMs = 30000;
    };

    static constexpr const char* kListFileName = "tremor_backup_manager.txt";
    static constexpr const char* kLockFileName = "tremor_backup_manager.lock";
    static constexpr const char* kBackupFolderName = "tremor_backup";

    explicit CBackupManager(Setup setup);
    CBackupManager(const CBackupManager&) = delete;
    CBackupManager& operator=(const CBackupManager&) = delete;
    virtual ~CBackupManager() = default;

    // The store of this process, in defaultFolder(), created on first use.
    static CBackupManager& instance();
    // The per-user folder of application data (QStandardPaths::AppLocalDataLocation).
    static QString defaultFolder();

    QString folder() const { return strFolder; }
    QString listFilePath() const;
    QString backupFolder() const;
    ProcessStamp ownProcess() const { return own; }

    // The path for the backup of a project: in the backup folder (created when missing), the
    // project file's identity (platform/file_identity.h; "Undefine_project_backup" for a
    // project without a path or whose file cannot be reached), the process id and its start
    // time: "<identity>-<pid>-<start>.tbk", so that two copies never share a backup file.
    // Empty when the folder cannot be made.
    QString backupPathFor(const QString& strProjectPath) const;

    // Reads the list into memory, under the lock. Entries of ended processes whose backup file
    // (or, for a saved project, project file) is gone are left out, and so are damaged entries
    // (a third line that is no process id; reading goes on from the next line); both leave the
    // file at its next rewrite, their backup files stay. The entry of a running process stays
    // whatever its files: it may be about to write its backup. Of entries with the same backup
    // and project file only the last is kept. False when the lock cannot be had or the list
    // file cannot be read (no list yet: an empty list).
    [[nodiscard]] bool load();
    // The list as last read or written.
    const std::vector<CBackupEntry>& entries() const { return list; }
    bool isEmpty() const { return list.empty(); }
    // Whether, and which, entries of the in-memory list belong to processes that no longer
    // run, in list order. Neither takes the lock.
    bool hasOrphans() const;
    std::vector<CBackupEntry> orphans() const;
    bool isProcessAlive(const ProcessStamp& process) const;

    // Makes the list hold, for this process, this backup and project file: the entry of this
    // process with this backup file, else its first entry, takes the paths (the list is
    // rewritten only when one changed), or a new entry is added. Called before the backup is
    // written. True when the list file holds the entry afterwards. False, with nothing written,
    // when the lock cannot be had or the list file exists but cannot be read (other copies'
    // entries are never thrown away). Under the lock, first removes the temporary files that
    // saves of the list and of backups left when their process ended.
    [[nodiscard]] bool registerBackup(const QString& strBackupFile, const QString& strProjectFile);
    // A backup of an ended process that this process restored becomes its own: the entry of
    // that backup file and process is given this process, in one rewrite of the list, so the
    // backup stays offered until this process writes its next backup over it or deletes it.
    // False when the lock cannot be had or the list no longer holds that entry (another copy
    // took or removed it).
    [[nodiscard]] bool adoptBackup(const CBackupEntry& orphan);
    // Removes the entry of this backup file (compared exactly) and process; a process id of 0
    // stands for this process. No backup file is deleted here, whatever the list holds
    // afterwards: the caller deletes the file of the entry it removed. True when an entry was
    // removed and the list written.
    [[nodiscard]] bool unregisterBackup(const QString& strBackupFile, ProcessStamp process = {});

private:
    enum class ReadResult { Read, Missing, Failed };

    ReadResult readList(std::vector<CBackupEntry>& entries) const;
    // Writes the list file; the in-memory list takes the entries whether or not that worked.
    bool writeList(const std::vector<CBackupEntry>& entries);
    void removeTemporariesOfEndedWriters() const;
    bool makeFolder(const QString& strPath) const;

    QString strFolder;
    ProcessStamp own;
    std::function<bool(const ProcessStamp&)> isAlive;
    int nLockTimeoutMs;
    int nStaleLockMs;
    std::vector<CBackupEntry> list;
};
