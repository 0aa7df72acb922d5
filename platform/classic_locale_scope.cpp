#include "platform/classic_locale_scope.h"

namespace {

// Made once and kept for the life of the process: freeing it at exit could race with a
// thread still inside a scope.
locale_t cLocale()
{
    static const locale_t pLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return pLocale;
}

} // namespace

CClassicLocaleScope::CClassicLocaleScope()
{
    if (const locale_t pC = cLocale(); pC != static_cast<locale_t>(nullptr))
        pPrevious = ::uselocale(pC);
}

CClassicLocaleScope::~CClassicLocaleScope()
{
    if (pPrevious != static_cast<locale_t>(nullptr))
        ::uselocale(pPrevious);
}
