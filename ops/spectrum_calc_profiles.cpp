/*
 * Reads the calculation profiles from oscresp.ini. The bytes lose any UTF-8 BOM, are decoded from
 * the 8-bit code page, and are split into sections of key/value pairs. Each section with an
 * algorithm becomes a profile holding an algorithm id and three integers. The singleton keeps the
 * list and the optional override path under one mutex. Parsing runs outside the lock, and the lock
 * is held only to swap the list in, so a reader sees either the old list or the new one whole.
 * find and profiles hand out copies.
 */
#include "ops/spectrum_calc_profiles.h"

#include "core/numeric_field.h"
#include "platform/code_page.h"
#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <optional>

namespace {

const QString kIniFileName = QStringLiteral("oscresp.ini");

struct IniSection {
    QString strName;
    // Keys stay in file order with duplicates kept, so value() returns the first occurrence.
    std::vector<std::pair<QString, QString>> keys;

    // The first value of the key (case-insensitive), as the system's profile reader finds it.
    std::optional<QString> value(const QString& strKey) const
    {
        for (const auto& [strName, strValue] : keys)
            if (strName.compare(strKey, Qt::CaseInsensitive) == 0)
                return strValue;
        return std::nullopt;
    }
};

QString unquoted(const QString& strValue)
{
    // Only a matching pair is stripped: "abc" in double quotes becomes abc, while a single quote
    // character on its own, or mixed quotes, stay as they are.
    if (strValue.size() >= 2 && (strValue.front() == u'"' || strValue.front() == u'\'') &&
        strValue.back() == strValue.front())
        return strValue.mid(1, strValue.size() - 2);
    return strValue;
}

std::vector<IniSection> parseSections(const QByteArray& baText)
{
    QByteArray baBody = baText;
    // The BOM is dropped before decoding; otherwise it would become three 8-bit characters in
    // front of the first line.
    if (baBody.startsWith("\xEF\xBB\xBF"))
        baBody.remove(0, 3);
    const QString strText = fromAnsi(baBody);
    std::vector<IniSection> sections;
    for (QStringView line : QStringView(strText).split(u'\n')) {
        // Trimming also removes the "\r" left by "\r\n" line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype nClose = line.indexOf(u']');
            // A missing "]" takes the rest of the line as the name, so "[base" names "base".
            const QStringView name = nClose < 0 ? line.mid(1) : line.mid(1, nClose - 1);
            sections.push_back({name.trimmed().toString(), {}});
            continue;
        }
        const qsizetype nEquals = line.indexOf(u'=');
        // Lines without "=", lines with an empty key, and keys before the first section are all
        // skipped.
        if (nEquals <= 0 || sections.empty())
            continue;
        // The value is trimmed first and then unquoted, so `algorithm = "SP_SA"` yields SP_SA.
        sections.back().keys.emplace_back(line.left(nEquals).trimmed().toString(),
                                          unquoted(line.mid(nEquals + 1).trimmed().toString()));
    }
    return sections;
}

// An integer key as the system's profile reader gives it: the default when the key is
// absent, the number at the start of the value, 0 when it holds none.
int intValue(const IniSection& section, const QString& strKey, int nDefault)
{
    const std::optional<QString> value = section.value(strKey);
    if (!value)
        return nDefault;
    // An absent pfrac gives -1, while "pfrac=" with nothing after it gives 0.
    return scanLeadingInt(*value).value_or(0);
}

} // namespace

CSpectrumCalcProfile::CSpectrumCalcProfile(const QString& strName, const QString& strAlgorithm, int nPfrac, int nNsmax,
                                           int nNmmax)
    : strName(strName), nAlgorithm(algorithmIdFromName(strAlgorithm)), nPfrac(nPfrac), nNsmax(nNsmax), nNmmax(nNmmax)
{
}

int algorithmIdFromName(const QString& strText)
{
    // Upper-casing first lets "sp_psa_z" match as well.
    const QString strUpper = strText.toUpper();
    if (strUpper == QLatin1String("SP_PSA"))
        return CSpectrumCalcProfile::kPseudoAcceleration;
    if (strUpper == QLatin1String("SP_SA"))
        return CSpectrumCalcProfile::kAbsoluteAcceleration;
    if (strUpper == QLatin1String("SP_PSA_Z"))
        return CSpectrumCalcProfile::kPseudoAccelerationFreeEnd;
    return CSpectrumCalcProfile::kUnknownAlgorithm;
}

QString calcProfilesPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(kIniFileName);
}

CSpectrumCalcProfiles& CSpectrumCalcProfiles::instance()
{
    // A function-local static is constructed once, on the first call, even when several threads
    // call at the same time.
    static CSpectrumCalcProfiles profiles;
    return profiles;
}

bool CSpectrumCalcProfiles::load()
{
    QString strPath;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The path is copied under the lock and the lock is released before loadFrom, which takes
        // the same non-recursive mutex itself.
        strPath = strFilePath;
    }
    return loadFrom(strPath.isEmpty() ? calcProfilesPath() : strPath);
}

void CSpectrumCalcProfiles::setFilePath(const QString& strPath)
{
    std::lock_guard<std::mutex> lock(mutex);
    strFilePath = strPath;
}

bool CSpectrumCalcProfiles::loadFrom(const QString& strPath)
{
    std::vector<CSpectrumCalcProfile> vecRead;
    QFile file(strPath);
    // When the file cannot be opened, vecRead stays empty and the list is cleared.
    if (openRegularFile(file))
        vecRead = detail::parseCalcProfiles(file.readAll());
    std::lock_guard<std::mutex> lock(mutex);
    vecProfiles = std::move(vecRead);
    return true;
}

CSpectrumCalcProfile CSpectrumCalcProfiles::find(const QString& strName) const
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const CSpectrumCalcProfile& profile : vecProfiles)
        if (profile.name() == strName)
            return profile;
    // A name that is not found gets the default profile: SP_PSA, pfrac 20, nsmax -1, nmmax -1.
    return {};
}

std::vector<CSpectrumCalcProfile> CSpectrumCalcProfiles::profiles() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return vecProfiles;
}

std::vector<CSpectrumCalcProfile> detail::parseCalcProfiles(const QByteArray& baText)
{
    // Room of the list of section names: each name with its terminating zero, and the zero
    // that ends the list.
    int nListChars = 1;
    std::vector<CSpectrumCalcProfile> vecRead;
    for (const IniSection& section : parseSections(baText)) {
        // A section with an empty name is skipped and not counted.
        if (section.strName.isEmpty())
            continue;
        nListChars += static_cast<int>(section.strName.size()) + 1;
        if (nListChars > CSpectrumCalcProfiles::kListBufferChars)
            break;
        QString strAlgorithm = section.value(QStringLiteral("algorithm")).value_or(QString());
        strAlgorithm.truncate(CSpectrumCalcProfiles::kListBufferChars - 1);
        // A section with no algorithm value, or an empty one, is not a profile, but its name has
        // already been counted.
        if (strAlgorithm.isEmpty())
            continue;
        vecRead.emplace_back(section.strName, strAlgorithm, intValue(section, QStringLiteral("pfrac"), -1),
                             intValue(section, QStringLiteral("nsmax"), -1),
                             intValue(section, QStringLiteral("nmmax"), -1));
    }
    return vecRead;
}
