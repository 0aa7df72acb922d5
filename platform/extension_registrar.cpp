/*
 * Registers project file extensions by loading the extreg library from the executable's folder and
 * calling its UTF-16 entry once per extension. The program path comes from the running
 * application, or from the process's own executable link when no application object exists.
 * registerExtensionsFor takes both paths explicitly and stops at the first extension that fails.
 */
#include "platform/extension_registrar.h"

#include "platform/extreg/extreg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <string>

namespace {

QString programPath()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Zero-terminated UTF-16, as the entry takes it.
std::u16string wideText(const QString& strText)
{
    // Copies exactly size() code units; c_str() of the result then supplies the terminating zero
    // the entry reads.
    return std::u16string(reinterpret_cast<const char16_t*>(strText.utf16()), static_cast<std::size_t>(strText.size()));
}

} // namespace

QString extregLibraryPath()
{
    return QFileInfo(programPath()).absolutePath() + u'/' + QString::fromLatin1(kExtregLibraryName);
}

bool callExtensionRegistrar(const QString& strExtension, const QString& strProgramPath, const QString& strLibraryPath)
{
    // dlopen searches the library path for a name without "/": only an absolute path is used.
    if (!QDir::isAbsolutePath(strLibraryPath))
        return false;
    // Loaded again at every call and never unloaded: the loader keeps one copy for the process.
    void* pLibrary = dlopen(QFile::encodeName(strLibraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here
    // rather than during the call; RTLD_LOCAL keeps its symbols out of later lookups.
    if (pLibrary == nullptr)
        return false;
    const auto pEntry = reinterpret_cast<ExtregRegisterFunction>(dlsym(pLibrary, EXTREG_ENTRY_NAME));
    if (pEntry == nullptr)
        return false;
    const std::u16string strWideExtension = wideText(strExtension);
    const std::u16string strWidePath = wideText(strProgramPath);
    return pEntry(strWideExtension.c_str(), strWidePath.c_str()) != 0;
}

bool CExtensionRegistrar::registerExtensions(QStringList extensions) const
{
    return registerExtensionsFor(extensions, programPath(), extregLibraryPath());
}

bool CExtensionRegistrar::registerExtensionsFor(const QStringList& extensions, const QString& strProgramPath,
                                                const QString& strLibraryPath)
{
    // Extensions registered before a failure stay registered; an empty list gives true.
    for (const QString& strExtension : extensions) {
        if (!callExtensionRegistrar(strExtension, strProgramPath, strLibraryPath))
            return false;
    }
    return true;
}
