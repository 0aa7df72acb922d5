#pragma once
// Makes the C library's number formatting and parsing on this thread use the "C" locale for
// the lifetime of the object. QCoreApplication sets the user's locale for the whole process
// (setlocale(LC_ALL, "")), under which printf would write a decimal comma in a Russian
// locale; the program's printf-style texts must read the same everywhere.
//
// Thread-local (uselocale), so other threads are not affected.
#include <locale.h>

// The "C" locale for the C library's *_l conversions (strtod_l, ...), made once and kept for
// the life of the process: freeing it at exit could race with a thread still using it. Null
// when it could not be made.
locale_t classicLocale();

class CClassicLocaleScope {
public:
    CClassicLocaleScope();
    ~CClassicLocaleScope();
    CClassicLocaleScope(const CClassicLocaleScope&) = delete;
    CClassicLocaleScope& operator=(const CClassicLocaleScope&) = delete;

private:
    locale_t pPrevious = nullptr;
};
