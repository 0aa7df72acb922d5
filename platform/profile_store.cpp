/*
 * Wraps a QSettings INI file, or no file at all when the path is of kind Other, behind reads and
 * writes keyed by section and key. Every accessor tests pSettings first, so a refused store
 * returns defaults, ignores writes and fails sync. Keys are joined as "section/key". The
 * application's store lives in one function-local unique_ptr that application() reads and
 * setApplication() replaces, syncing the old one before it is destroyed.
 */
#include "platform/profile_store.h"

#include "platform/regular_file.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <charconv>

namespace
{
// Created on first use; it holds null until setApplication installs a store.
std::unique_ptr<CProfileStore>& applicationStore()
{
    static std::unique_ptr<CProfileStore> pStore;
    return pStore;
}

QString keyPath(const QString& strSection, const QString& strKey)
{
    return strSection + QLatin1Char('/') + strKey;
}

// An INI value holding an unquoted comma is read back by QSettings as a list; the profile's
// values are single texts, so the list is put back together.
QString valueText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool parseWholeInt(const QString& strText, int& nValue)
{
    // Trimmed first, so " 42 " reads as 42; a character outside Latin-1 becomes '?' and makes the
    // parse fail.
    const QByteArray ascii = strText.trimmed().toLatin1();
    const char* pBegin = ascii.constData();
    const char* pEnd = pBegin + ascii.size();
    // from_chars takes a minus sign but not a plus, so one leading '+' is skipped here; a text of
    // "+" alone is then empty and refused.
    if (pBegin != pEnd && *pBegin == '+')
        ++pBegin;
    if (pBegin == pEnd)
        return false;
    int nParsed = 0;
    const auto [pStop, ec] = std::from_chars(pBegin, pEnd, nParsed);
    // An out-of-range value such as 3000000000 gives result_out_of_range, and trailing text such
    // as "12px" leaves pStop short of pEnd; both keep the default.
    if (ec != std::errc() || pStop != pEnd)
        return false;
    nValue = nParsed;
    return true;
}
} // namespace

std::unique_ptr<CProfileStore> CProfileStore::openUserProfile()
{
    // The file QSettings reads for the user scope (unless a test moved that scope elsewhere).
    const QString strPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                            + QStringLiteral("/Orbel/Tremor-QS.ini");
    // Only a path of kind Other is refused: the store then has no QSettings but still reports the
    // path through filePath().
    if (pathKindOf(strPath) == PathKind::Other)
        return std::unique_ptr<CProfileStore>(new CProfileStore(nullptr, strPath));
    return std::unique_ptr<CProfileStore>(new CProfileStore(std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orbel"), QStringLiteral("Tremor-QS"))));
}

CProfileStore::CProfileStore(const QString& strFilePath)
    : pSettings(pathKindOf(strFilePath) == PathKind::Other ? nullptr
                                                             : std::make_unique<QSettings>(strFilePath, QSettings::IniFormat)),
      strRefusedPath(pSettings ? QString() : strFilePath)
{
}

CProfileStore::CProfileStore(std::unique_ptr<QSettings> pSettingsIn, const QString& strFilePath)
    : pSettings(std::move(pSettingsIn)), strRefusedPath(strFilePath)
{
}

CProfileStore::~CProfileStore() = default;

int CProfileStore::readInt(const QString& strSection, const QString& strKey, int nDefault) const
{
    if (!pSettings)
        return nDefault;
    const QVariant value = pSettings->value(keyPath(strSection, strKey));
    if (!value.isValid())
        return nDefault;
    // nValue starts at the default, and parseWholeInt overwrites it only on success.
    int nValue = nDefault;
    return parseWholeInt(valueText(value), nValue) ? nValue : nDefault;
}

QString CProfileStore::readString(const QString& strSection, const QString& strKey,
                                  const QString& strDefault) const
{
    if (!pSettings)
        return strDefault;
    const QVariant value = pSettings->value(keyPath(strSection, strKey));
    return value.isValid() ? valueText(value) : strDefault;
}

bool CProfileStore::contains(const QString& strSection, const QString& strKey) const
{
    return pSettings && pSettings->contains(keyPath(strSection, strKey));
}

void CProfileStore::writeInt(const QString& strSection, const QString& strKey, int nValue)
{
    // Stored as text so that the file reads the same whatever wrote it.
    if (pSettings)
        pSettings->setValue(keyPath(strSection, strKey), QString::number(nValue));
}

void CProfileStore::writeString(const QString& strSection, const QString& strKey, const QString& strValue)
{
    if (pSettings)
        pSettings->setValue(keyPath(strSection, strKey), strValue);
}

void CProfileStore::remove(const QString& strSection, const QString& strKey)
{
    if (pSettings)
        pSettings->remove(keyPath(strSection, strKey));
}

bool CProfileStore::sync()
{
    if (!pSettings)
        return false;
    // QSettings::sync both writes pending changes and rereads the file, so the status afterwards
    // tells whether either step failed.
    pSettings->sync();
    return pSettings->status() == QSettings::NoError;
}

QString CProfileStore::filePath() const
{
    // A refused store has no QSettings to ask, so the path it was given is kept for this.
    return pSettings ? pSettings->fileName() : strRefusedPath;
}

CProfileStore* CProfileStore::application()
{
    return applicationStore().get();
}

void CProfileStore::setApplication(std::unique_ptr<CProfileStore> pStore)
{
    std::unique_ptr<CProfileStore>& pCurrent = applicationStore();
    // The old store's sync result is dropped, but its pending writes are flushed before the
    // assignment destroys it.
    if (pCurrent)
        (void)pCurrent->sync();
    pCurrent = std::move(pStore);
}
