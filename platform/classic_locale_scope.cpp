/*
 * Switches this thread to one "C" locale, made on first use, and restores its previous locale at
 * scope end; if that locale cannot be made, nothing changes.
 */
#include "platform/classic_locale_scope.h"

locale_t classicLocale()
{
    static const locale_t pLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return pLocale;
}

CClassicLocaleScope::CClassicLocaleScope()
{
    if (const locale_t pC = classicLocale(); pC != static_cast<locale_t>(nullptr))
        pPrevious = ::uselocale(pC);
}

CClassicLocaleScope::~CClassicLocaleScope()
{
    if (pPrevious != static_cast<locale_t>(nullptr))
        ::uselocale(pPrevious);
}
