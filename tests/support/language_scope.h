#pragma once
// The settings' interface language of a test, while the scope lives.
#include "core/settings.h"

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

} // namespace testsupport
