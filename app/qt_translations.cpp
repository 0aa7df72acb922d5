/*
 * Installs Qt's Russian base translation when that language is chosen, and the caller owns the
 * translator.
 */
#include "app/qt_translations.h"

#include "core/string_resources.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

std::unique_ptr<QTranslator> installQtTranslation(int nLanguageId)
{
    if (nLanguageId != kLanguageRussian)
        return nullptr;
    auto pTranslator = std::make_unique<QTranslator>();
    // If loading or installing fails, the translator is destroyed on return and null is returned.
    if (!pTranslator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(pTranslator.get()))
        return nullptr;
    // Its destructor takes it out of the application again.
    return pTranslator;
}
