/*
 * Checks that CClassicLocaleScope makes C formatting use the classic locale while it lives, and
 * puts back the thread's own locale when it ends.
 */
#include "platform/classic_locale_scope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

TEST(ClassicLocaleScope, PrintfWritesADecimalPointUnderACommaLocale)
{
    // The first of these installed on the system is used; each writes 2.5 with a comma.
    const char* const szCommaLocales[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.CP1251", "fr_FR.UTF-8"};
    const std::string strPrevious = std::setlocale(LC_ALL, nullptr);
    bool bSet = false;
    for (const char* szLocale : szCommaLocales) {
        if (std::setlocale(LC_ALL, szLocale) != nullptr) {
            bSet = true;
            break;
        }
    }
    // Without such a locale the difference cannot be shown, so the test is skipped rather than
    // failed.
    if (!bSet)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    const std::string strUnderLocale = buffer;

    {
        const CClassicLocaleScope classic;
        std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    }
    // The global locale is put back before the checks, so a failure cannot leave later tests under
    // a comma locale.
    std::setlocale(LC_ALL, strPrevious.c_str());

    EXPECT_EQ(strUnderLocale, "2,5");
    EXPECT_STREQ(buffer, "2.5");
}

TEST(ClassicLocaleScope, PutsBackTheLocaleOfTheThread)
{
    // A null locale_t makes uselocale only report the thread's current locale.
    const locale_t pBefore = ::uselocale(static_cast<locale_t>(nullptr));

    {
        const CClassicLocaleScope classic;
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    }

    EXPECT_EQ(::uselocale(static_cast<locale_t>(nullptr)), pBefore);
}
