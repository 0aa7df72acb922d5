#pragma once
// The settings' interface language of a test, while the scope lives.
#include "core/settings.h"
#include "core/string_resources.h"

namespace testsupport {

class LanguageScope {
public:
    explicit LanguageScope(int nLanguage) : nSaved(CSettings::instance().languageId())
    {
        CSettings::instance().setLanguageId(nLanguage);
    }
    ~LanguageScope() { CSettings::instance().setLanguageId(nSaved); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int nSaved;
};

// The interface language of the string tables (loadString) while the scope lives.
class InterfaceLanguageScope {
public:
    explicit InterfaceLanguageScope(int nLanguage) : nSaved(interfaceLanguage()) { setInterfaceLanguage(nLanguage); }
    ~InterfaceLanguageScope() { setInterfaceLanguage(nSaved); }
    InterfaceLanguageScope(const InterfaceLanguageScope&) = delete;
    InterfaceLanguageScope& operator=(const InterfaceLanguageScope&) = delete;

private:
    int nSaved;
};

} // namespace testsupport
