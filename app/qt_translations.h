#pragma once
// Qt's own texts (the file dialogs, the buttons of the question boxes) in the interface language.
#include <memory>

class QTranslator;

// Qt's translation for nLanguageId ("qtbase_ru.qm" for Russian) from Qt's translation folder,
// installed in the application; it is in effect while the returned object lives. Null for
// English, and when the file is not installed (Qt's texts then stay English).
std::unique_ptr<QTranslator> installQtTranslation(int nLanguageId);
