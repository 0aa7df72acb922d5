#pragma once
// The File menu's list of recently used projects: at most a fixed number of paths, the most
// recent first, kept in the profile section "Recent File List" under "File1", "File2", ...
#include <QString>
#include <QStringList>

class CProfileStore;

class CRecentFileList {
public:
    explicit CRecentFileList(int nMaxEntries = 8) : nMax(nMaxEntries) {}

    // Reads the list from the profile; entries that are empty are skipped. Null: empty list.
    void load(const CProfileStore* pProfile);
    // Writes the list, removing keys of entries that no longer exist.
    void save(CProfileStore* pProfile) const;

    // Puts the path first; the same file (compared as written) is not listed twice and the
    // oldest entry drops off when the list is full. An empty path is ignored.
    void add(const QString& strPath);
    void remove(int nIndex);
    const QStringList& paths() const { return entries; }
    int maxEntries() const { return nMax; }

    // The menu text of entry nIndex: "&1 path" ... "&8 path" (an "&" in the path doubled).
    QString menuText(int nIndex) const;

private:
    int nMax;
    QStringList entries;
};
