#pragma once
// Registration of the project file extensions for this program with the desktop, through the
// library extreg (platform/extreg/extreg.h). The library is loaded at run time by its full path
// beside the executable, never through the library search path, so that no other file of that
// name can be slipped in; it is loaded at each call and never unloaded.
//
// A missing library, a library without the entry or a failing call only leave the file
// associations as they were: nothing is shown to the user.
#include <QString>
#include <QStringList>

// File name of the library beside the executable.
constexpr const char* kExtregLibraryName = "libextreg.so";

// "<program folder>/libextreg.so".
QString extregLibraryPath();

// Loads the library at strLibraryPath (absolute; a relative path is refused) and calls its entry
// with the extension (without dot) and the program's full path. False when the library cannot
// be loaded, has no entry, or the entry returns 0.
[[nodiscard]] bool callExtensionRegistrar(const QString& strExtension, const QString& strProgramPath,
                                          const QString& strLibraryPath = extregLibraryPath());

class CExtensionRegistrar {
public:
    // Registers each extension in turn for the running program, stopping at the first failure.
    // True when all succeeded.
    [[nodiscard]] bool registerExtensions(QStringList extensions) const;

    // The same for another program path and library (tests).
    [[nodiscard]] static bool registerExtensionsFor(const QStringList& extensions, const QString& strProgramPath,
                                                    const QString& strLibraryPath);
};
