/*
 * Start-up rules without windows: maps a locale name to an interface language, fills an unset
 * language in the settings from it, and picks the main window rectangle, either the stored one or
 * a fraction of the screen.
 */
#include "core/startup_rules.h"

#include "core/settings.h"

#include <QString>

int languageIdForLocale(QStringView strLocaleName)
{
    // Language, then territory: "ll_TT.encoding@modifier" or "ll-TT".
    qsizetype nEnd = strLocaleName.size();
    // Cuts the name at the first '.' or '@'; for "ru_RU.UTF-8" nEnd is 5, leaving "ru_RU".
    for (qsizetype i = 0; i < strLocaleName.size(); ++i)
    {
        if (strLocaleName[i] == u'.' || strLocaleName[i] == u'@')
        {
            nEnd = i;
            break;
        }
    }
    const QString strName = strLocaleName.left(nEnd).toString().replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString strLanguage = strName.section(QLatin1Char('_'), 0, 0);
    // The territory is everything after the first separator, so "ru-MD" gives "MD" (English) and
    // "ru_RU_x" gives "RU_x", also English.
    const QString strTerritory = strName.section(QLatin1Char('_'), 1);
    if (strLanguage.compare(QLatin1String("ru"), Qt::CaseInsensitive) != 0)
        return 1;
    // The platform's language ids 1049 (Russian, Russia) and 25 (Russian alone) meant a
    // Russian interface; Russian of any other territory (Moldova: 2073) did not.
    return strTerritory.isEmpty() || strTerritory.compare(QLatin1String("RU"), Qt::CaseInsensitive) == 0 ? 0 : 1;
}

QStringList chooseLanguageIfUnset(CSettings& settings, QStringView strLocaleName)
{
    // A language already set is left alone and nothing is logged; only the in-memory settings
    // change, and no save is made here.
    if (settings.isLanguageSet())
        return {};
    const int nLanguage = languageIdForLocale(strLocaleName);
    settings.setLanguageId(nLanguage);
    return {QStringLiteral("Load language is NOT VALID."),
            nLanguage == 0 ? QStringLiteral("Set default locale is Russian")
                           : QStringLiteral("Set default locale is English")};
}

bool isWindowRectAcceptable(const WindowRect& rc)
{
    return !rc.isEmpty() && !rc.isNull() && rc.nLeft >= -10 && rc.nTop >= -10 && rc.width() > 256
           && rc.height() > 64;
}

WindowRect defaultWindowRect(int nWidth, int nHeight)
{
    // For 1920 by 1080 this gives left 96, top 54, then 1440 and 810.
    return WindowRect{nWidth / 20, nHeight / 20, static_cast<int>(static_cast<float>(nWidth) * 0.75f),
                      static_cast<int>(static_cast<float>(nHeight) * 0.75f)};
}

WindowRect startupWindowRect(const WindowRect& rcStored, int nWidth, int nHeight)
{
    return isWindowRectAcceptable(rcStored) ? rcStored : defaultWindowRect(nWidth, nHeight);
}
