/*
 * Keeps a most-recent-first list of at most nMax paths, read from and written to the profile under
 * keys "File1", "File2" and so on. add moves a path to the front and trims the tail. menuText
 * turns an entry into a numbered menu label.
 */
#include "core/recent_file_list.h"

#include "platform/profile_store.h"

namespace {
const QString kSection = QStringLiteral("Recent File List");

QString keyOf(int nIndex)
{
    // Maps the zero-based index to a one-based key: index 0 gives "File1", index 7 gives "File8".
    return QStringLiteral("File%1").arg(nIndex + 1);
}
} // namespace

void CRecentFileList::load(const CProfileStore* pProfile)
{
    entries.clear();
    if (pProfile == nullptr)
        return;
    for (int i = 0; i < nMax; ++i) {
        const QString strPath = pProfile->readString(kSection, keyOf(i), QString());
        // Repeated paths are dropped on load, so a path stored under both File1 and File3 appears
        // once, at its earlier position.
        if (!strPath.isEmpty() && !entries.contains(strPath))
            entries.append(strPath);
    }
}

void CRecentFileList::save(CProfileStore* pProfile) const
{
    if (pProfile == nullptr)
        return;
    // Walks all nMax keys rather than just the entries, so keys left over from an earlier, longer
    // list are removed.
    for (int i = 0; i < nMax; ++i) {
        if (i < entries.size())
            pProfile->writeString(kSection, keyOf(i), entries.at(i));
        else
            pProfile->remove(kSection, keyOf(i));
    }
}

void CRecentFileList::add(const QString& strPath)
{
    if (strPath.isEmpty() || nMax <= 0)
        return;
    entries.removeAll(strPath);
    entries.prepend(strPath);
    while (entries.size() > nMax)
        entries.removeLast();
}

void CRecentFileList::remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < entries.size())
        entries.removeAt(nIndex);
}

QString CRecentFileList::menuText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= entries.size())
        return {};
    QString strPath = entries.at(nIndex);
    // Doubling "&" keeps a path's ampersand from being read as a menu mnemonic: entry 0 "a&b"
    // becomes "&1 a&&b".
    strPath.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strPath);
}
