/*
 * Tests the start-up rules: which interface language a locale gives, when a stored language is
 * replaced by one chosen from the locale, which stored window rectangles are kept and what
 * rectangle is used instead. Each test walks a table of cases, with SCOPED_TRACE naming the one
 * that fails.
 */
#include "core/settings.h"
#include "core/startup_rules.h"

#include <gtest/gtest.h>

TEST(StartupRulesTest, LanguageOfTheLocale)
{
    struct Case
    {
        const char* szLocale;
        int nLanguage;
    };
    // Only a "ru" language with an RU region or no region gives 0, in either letter case, with "_"
    // or "-" and with any encoding or "@" suffix; other ru regions, "rus", C, POSIX and the empty
    // locale give 1.
    const Case cases[] = {
        {"ru_RU.UTF-8", 0}, {"ru_RU", 0},  {"ru", 0},          {"ru-RU", 0},       {"RU_ru.KOI8-R", 0},
        {"ru_RU@x", 0},     {"ru_MD", 1},  {"ru_UA.UTF-8", 1}, {"en_US.UTF-8", 1}, {"C", 1},
        {"POSIX", 1},       {"", 1},       {"uk_UA", 1},       {"rus", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szLocale);
        EXPECT_EQ(languageIdForLocale(QString::fromUtf8(c.szLocale)), c.nLanguage);
    }
}

TEST(StartupRulesTest, LanguageIsChosenOnlyWhenUnset)
{
    struct Case
    {
        int nStored;
        const char* szLocale;
        int nExpected;
        QStringList logLines;
    };
    // Stored ids 0 and 1 are kept and nothing is logged; -1 and the out-of-range 7 are replaced
    // from the locale, and the two returned lines report it.
    const Case cases[] = {
        {-1, "ru_RU.UTF-8", 0, {"Load language is NOT VALID.", "Set default locale is Russian"}},
        {-1, "en_GB.UTF-8", 1, {"Load language is NOT VALID.", "Set default locale is English"}},
        {7, "ru_RU.UTF-8", 0, {"Load language is NOT VALID.", "Set default locale is Russian"}},
        {1, "ru_RU.UTF-8", 1, {}},
        {0, "en_US.UTF-8", 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nStored);
        CSettings settings;
        settings.setLanguageId(c.nStored);
        EXPECT_EQ(chooseLanguageIfUnset(settings, QString::fromUtf8(c.szLocale)), c.logLines);
        EXPECT_EQ(settings.languageId(), c.nExpected);
    }
}

TEST(StartupRulesTest, StoredWindowRectangleAcceptance)
{
    struct Case
    {
        const char* szName;
        WindowRect rc;
        bool bAccepted;
    };
    // Left and top may go down to -10; with the left at 0, 256 is refused and 257 kept, and
    // likewise 64 and 65 for the fourth value.
    const Case cases[] = {
        {"ten pixels off the screen", {-10, -10, 1000, 700}, true},
        {"eleven to the left", {-11, -10, 1000, 700}, false},
        {"eleven to the top", {-10, -11, 1000, 700}, false},
        {"width 256", {0, 0, 256, 700}, false},
        {"width 257", {0, 0, 257, 700}, true},
        {"height 64", {0, 0, 1000, 64}, false},
        {"height 65", {0, 0, 1000, 65}, true},
        {"all zero", {0, 0, 0, 0}, false},
        {"inverted", {1000, 700, 0, 0}, false},
        {"minimised far off the screen", {-32000, -32000, -31840, -31973}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(isWindowRectAcceptable(c.rc), c.bAccepted);
    }
}

TEST(StartupRulesTest, DefaultWindowRectangle)
{
    // The first two values are a twentieth of the screen size and the last two three quarters,
    // truncated: 1366 × 0.75 = 1024.5 gives 1024 and 741 × 0.75 = 555.75 gives 555.
    EXPECT_EQ(defaultWindowRect(1920, 1040), (WindowRect{96, 52, 1440, 780}));
    EXPECT_EQ(defaultWindowRect(1366, 741), (WindowRect{68, 37, 1024, 555}));
    // A stored rectangle one pixel past the -10 limit falls back to the default; one at the limit
    // comes back unchanged.
    EXPECT_EQ(startupWindowRect({-11, 0, 1000, 700}, 1920, 1040), (WindowRect{96, 52, 1440, 780}));
    EXPECT_EQ(startupWindowRect({-10, 0, 1000, 700}, 1920, 1040), (WindowRect{-10, 0, 1000, 700}));
}
