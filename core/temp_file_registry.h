#pragma once
// The temporary files the program keeps for a while (report images and tables) and deletes
// at the latest when it ends.
#include <QString>
#include <QStringList>

#include <mutex>

class CTempFileRegistry {
public:
    // The program's registry, created on first use; its destruction at exit deletes every
    // listed file.
    static CTempFileRegistry& instance();

    // Other instances exist only in tests.
    CTempFileRegistry() = default;
    ~CTempFileRegistry();
    CTempFileRegistry(const CTempFileRegistry&) = delete;
    CTempFileRegistry& operator=(const CTempFileRegistry&) = delete;

    // Appends the path (duplicates allowed).
    void add(const QString& strPath);
    // Deletes the file; when that succeeds, every entry equal to the path (case-sensitive) is
    // taken off the list. A file that cannot be deleted (or no longer exists) stays listed.
    void remove(const QString& strPath);
    // Tries once to delete every listed file, the last entry first, and empties the list;
    // files that cannot be deleted (held open elsewhere) are left on disk.
    void deleteAll();

    QStringList paths() const;

private:
    mutable std::mutex mutex;
    QStringList vecPaths;
};
