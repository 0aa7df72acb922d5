/*
 * Serves the bilingual string tables built into the program, tracks the interface language,
 * locates and opens the help file and formats the version text. The tables are parsed once, on the
 * first loadString, into one map from id to English and Russian texts; loadString then reads the
 * language from an atomic that setInterfaceLanguage keeps at 0 or 1. lookUpInTableText runs the
 * same parser on one text of its own, without touching the shared map.
 */
#include "core/string_resources.h"

#include "platform/desktop_launcher.h"
#include "tremor_version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <unordered_map>
#include <utility>

// Written by the build from res/strings/*.tsv: one raw text per table, closed by nullptr.
extern const char* const g_tremorStringTables[];

namespace {

// Each parsed text is cut to this many characters after unescaping.
constexpr int kMaxStringLength = 8191;

// Atomic so that any thread can read the language; English until setInterfaceLanguage is called.
std::atomic<int> g_nLanguage{kLanguageEnglish};

struct TableEntry {
    QString strEnglish;
    QString strRussian;
};

// Table lines are "<id>\t<English>\t<Russian>"; "\n", "\t" and "\\" stand for themselves.
QString unescape(QStringView text)
{
    QString result;
    result.reserve(text.size());
    // An unknown escape keeps its backslash, and the next character is copied on the next pass, so
    // "\q" stays "\q"; a backslash at the very end is kept too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'n') { result += u'\n'; ++i; continue; }
            if (next == u't') { result += u'\t'; ++i; continue; }
            if (next == u'r') { result += u'\r'; ++i; continue; }
            if (next == u'\\') { result += u'\\'; ++i; continue; }
        }
        result += c;
    }
    return result;
}

void parseTableInto(const char* szText, std::unordered_map<unsigned, TableEntry>& table)
{
        const QString strTable = QString::fromUtf8(szText);
        for (QStringView line : QStringView(strTable).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype nTab1 = line.indexOf(u'\t');
            // No tab, or a tab in first position (an empty id), skips the line; so does an id that
            // is not an unsigned number.
            if (nTab1 <= 0)
                continue;
            bool bOk = false;
            const unsigned nId = line.left(nTab1).toUInt(&bOk);
            if (!bOk)
                continue;
            const QStringView rest = line.mid(nTab1 + 1);
            const qsizetype nTab2 = rest.indexOf(u'\t');
            TableEntry entry;
            entry.strEnglish = unescape(nTab2 < 0 ? rest : rest.left(nTab2)).left(kMaxStringLength);
            // A line with only one text uses it for both languages.
            entry.strRussian = nTab2 < 0 ? entry.strEnglish
                                         : unescape(rest.mid(nTab2 + 1)).left(kMaxStringLength);
            // A repeated id, in the same table or a later one, replaces the earlier entry.
            table[nId] = std::move(entry);
        }
}

std::unordered_map<unsigned, TableEntry> parseTables()
{
    std::unordered_map<unsigned, TableEntry> table;
    for (const char* const* pText = g_tremorStringTables; *pText != nullptr; ++pText)
        parseTableInto(*pText, table);
    return table;
}

const std::unordered_map<unsigned, TableEntry>& stringTable()
{
    // Parsed once on the first call; a function-local static is initialised only once, even when
    // first calls run at the same time.
    static const std::unordered_map<unsigned, TableEntry> table = parseTables();
    return table;
}

QString programFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Without an application object, this is the folder of the running executable as
    // /proc/self/exe resolves it, with the last path part removed.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

} // namespace

namespace detail {

QString lookUpInTableText(const char* szTableText, unsigned nId, int nLanguageId)
{
    std::unordered_map<unsigned, TableEntry> table;
    parseTableInto(szTableText, table);
    const auto it = table.find(nId);
    if (it == table.end())
        return {};
    return nLanguageId == kLanguageRussian ? it->second.strRussian : it->second.strEnglish;
}

} // namespace detail

void setInterfaceLanguage(int nLanguageId)
{
    // Any id other than Russian becomes English, so interfaceLanguage only returns 0 or 1.
    g_nLanguage.store(nLanguageId == kLanguageRussian ? kLanguageRussian : kLanguageEnglish);
}

int interfaceLanguage() { return g_nLanguage.load(); }

bool isInterfaceEnglish() { return interfaceLanguage() == kLanguageEnglish; }

QString loadString(unsigned nId) { return loadString(nId, interfaceLanguage()); }

QString loadString(unsigned nId, int nLanguageId)
{
    const auto& table = stringTable();
    const auto it = table.find(nId);
    if (it == table.end())
        return {};
    return nLanguageId == kLanguageRussian ? it->second.strRussian : it->second.strEnglish;
}

QString helpFilePath(const QString& strProgramFolder, bool bEnglish)
{
    const QString strFolder = strProgramFolder.endsWith(u'/') ? strProgramFolder : strProgramFolder + u'/';
    const QString strLanguagePath =
        strFolder + (bEnglish ? QStringLiteral("en-US") : QStringLiteral("ru-RU")) + QStringLiteral("/TREMOR.CHM");
    if (QFileInfo::exists(strLanguagePath))
        return strLanguagePath;
    // This fallback is returned without checking that it exists.
    return strFolder + QStringLiteral("TREMOR.CHM");
}

void openHelp(QObject* /*pWindow*/, unsigned /*nTopicId*/)
{
    // A desktop viewer takes no topic number: the file opens at its default topic. A missing
    // file, or no viewer, does nothing, as a help call that opens no window.
    (void)openWithDesktop(helpFilePath(programFolder(), isInterfaceEnglish()));
}

QString productVersionText(bool bWithBuildDate)
{
    return productVersionTextFrom(QStringLiteral(TREMOR_PRODUCT_VERSION), bWithBuildDate);
}

QString productVersionTextFrom(const QString& strProductVersion, bool bWithBuildDate)
{
    if (strProductVersion.isEmpty())
        return {};
    if (!bWithBuildDate)
        return QStringLiteral(" v") + strProductVersion;
    const QStringList parts = strProductVersion.split(u'.');
    int numbers[4] = {0, 0, 0, 0};
    // Anything other than four integer parts, such as "1.2.3", gives the plain form.
    bool bAllNumbers = parts.size() == 4;
    for (int i = 0; bAllNumbers && i < 4; ++i)
        numbers[i] = parts[i].toInt(&bAllNumbers);
    if (!bAllNumbers)
        return QStringLiteral(" v") + strProductVersion;
    const auto [a, b, c, d] = numbers;
    // A fourth number under 1000 gets one 0 put before it, so 315 is written as 0315.
    if (d >= 1000)
        return QString::asprintf(" v%d.%d_20%d%d", a, b, c, d);
    return QString::asprintf(" v%d.%d_20%d0%d", a, b, c, d);
}
