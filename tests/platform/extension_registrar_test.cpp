/*
 * Checks CExtensionRegistrar::registerExtensionsFor and callExtensionRegistrar, which register
 * file extensions for a program through a library loaded from the path given by extregLibraryPath.
 * The fixture points XDG_DATA_HOME at a temporary folder. It points PATH at a folder holding two
 * shell scripts named after the desktop's cache tools, each of which appends its own name and
 * first argument to a log. Tests read the MIME package files, the desktop entry and that log. From
 * them they check what was written and how it was escaped, that a repeated identical registration
 * changes nothing, and that bad arguments or a bad library create nothing.
 */
#include "platform/extension_registrar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <dlfcn.h>

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class EnvironmentValue {
public:
    // Remembers any old value before overwriting it. An unset variable stays an empty optional, so
    // the destructor unsets it rather than leaving it set to an empty string.
    EnvironmentValue(const char* szName, const QByteArray& value) : strName(szName)
    {
        if (const char* szOld = std::getenv(szName))
            old = std::string(szOld);
        setenv(szName, value.constData(), 1);
    }
    ~EnvironmentValue()
    {
        if (old)
            setenv(strName.c_str(), old->c_str(), 1);
        else
            unsetenv(strName.c_str());
    }
    // Copying would let two destructors restore the same variable.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    std::string strName;
    // Empty when the variable was unset at construction.
    std::optional<std::string> old;
};

// The desktop's folders of a user in a temporary folder, and a PATH of two stand-in cache tools
// that write their name and argument into a log, so that their runs can be counted.
class ExtensionRegistrarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        strDataHome = folder.filePath(QStringLiteral("data"));
        strTools = folder.filePath(QStringLiteral("bin"));
        // The scripts must exist before PATH points only at their folder.
        ASSERT_TRUE(QDir().mkpath(strTools));
        for (const char* szTool : {"update-mime-database", "update-desktop-database"})
            writeTool(QString::fromLatin1(szTool));
        // Held in optional members declared after folder, so both variables are restored before
        // the folder is removed; members are destroyed in reverse order.
        dataHome.emplace("XDG_DATA_HOME", QFile::encodeName(strDataHome));
        path.emplace("PATH", QFile::encodeName(strTools));
        // strLibrary comes from extregLibraryPath when the fixture is constructed; a missing
        // library stops every test here.
        ASSERT_TRUE(QFileInfo::exists(strLibrary)) << "the extreg library is built beside the test program";
    }

    void writeTool(const QString& strName)
    {
        const QString strPath = strTools + u'/' + strName;
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // PATH holds only the stand-ins, so the script uses the shell's own commands.
        file.write("#!/bin/sh\necho \"${0##*/} $1\" >> \"" + QFile::encodeName(toolLog()) + "\"\n");
        file.close();
        // Execute permission lets the registration run the script by name through PATH.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString toolLog() const { return folder.filePath(QStringLiteral("tools.log")); }

    static QByteArray contentOf(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QString mimePackage(const QString& strName) const { return strDataHome + QStringLiteral("/mime/packages/") + strName; }
    QString desktopEntry(const QString& strName) const { return strDataHome + QStringLiteral("/applications/") + strName; }

    QTemporaryDir folder;
    QString strDataHome;
    QString strTools;
    std::optional<EnvironmentValue> dataHome;
    std::optional<EnvironmentValue> path;
    const QString strLibrary = extregLibraryPath();
    // The space in this path means the Exec line has to quote it.
    const QString strProgram = QStringLiteral("/opt/Tremor QS/bin/Tremor");
};

TEST_F(ExtensionRegistrarTest, RegistersBothProjectTypesUnderTheUsersDataFolder)
{
    // Registers two extensions in one call.
    ASSERT_TRUE(CExtensionRegistrar::registerExtensionsFor({QStringLiteral("trp"), QStringLiteral("trpx")},
                                                           strProgram, strLibrary));

    const QByteArray trp = contentOf(mimePackage(QStringLiteral("tremor-trp.xml")));
    // Each extension gets its own package file, with a MIME type and a glob built from the
    // extension.
    EXPECT_TRUE(trp.contains("<mime-type type=\"application/x-tremor-trp\">")) << trp.constData();
    EXPECT_TRUE(trp.contains("<glob pattern=\"*.trp\"/>")) << trp.constData();
    const QByteArray trpx = contentOf(mimePackage(QStringLiteral("tremor-trpx.xml")));
    EXPECT_TRUE(trpx.contains("<glob pattern=\"*.trpx\"/>")) << trpx.constData();

    const QByteArray desktop = contentOf(desktopEntry(QStringLiteral("tremor.desktop")));
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n")) << desktop.constData();
    // The quoted program path is followed by %f, which stands for the file being opened.
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/Tremor QS/bin/Tremor\" %f\n")) << desktop.constData();
    // One entry lists every registered type, each ending in a semicolon.
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-tremor-trp;application/x-tremor-trpx;\n"))
        << desktop.constData();

    // Each changed file refreshes its cache once; no temporary file is left behind.
    const QString strMime = strDataHome + QStringLiteral("/mime");
    const QString strApplications = strDataHome + QStringLiteral("/applications");
    // Each extension's registration changes its package and the entry, so both scripts run once
    // per extension. The MIME tool runs first, and each tool is given its own folder.
    EXPECT_EQ(contentOf(toolLog()).toStdString(),
              QStringLiteral("update-mime-database %1\nupdate-desktop-database %2\n"
                             "update-mime-database %1\nupdate-desktop-database %2\n")
                  .arg(strMime, strApplications)
                  .toStdString());
    // Only the package files and the entry may remain; a leftover temporary file would raise these
    // counts.
    EXPECT_EQ(QDir(strDataHome + QStringLiteral("/mime/packages")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(strApplications).entryList(QDir::Files).size(), 1);
}

TEST_F(ExtensionRegistrarTest, RegisteringAgainAtTheNextStartWritesAndRunsNothing)
{
    const QStringList extensions{QStringLiteral("trp"), QStringLiteral("trpx")};
    ASSERT_TRUE(CExtensionRegistrar::registerExtensionsFor(extensions, strProgram, strLibrary));
    // Captured after the first run, so the second run can be compared with it.
    const QByteArray logBefore = contentOf(toolLog());
    const QByteArray desktopBefore = contentOf(desktopEntry(QStringLiteral("tremor.desktop")));

    ASSERT_TRUE(CExtensionRegistrar::registerExtensionsFor(extensions, strProgram, strLibrary));

    // An unchanged log shows that no script ran again, and an unchanged entry shows the same
    // content.
    EXPECT_EQ(contentOf(toolLog()), logBefore);
    EXPECT_EQ(contentOf(desktopEntry(QStringLiteral("tremor.desktop"))), desktopBefore);
}

TEST_F(ExtensionRegistrarTest, AMovedProgramKeepsItsTypesAndPointsToTheNewPlace)
{
    ASSERT_TRUE(callExtensionRegistrar(QStringLiteral("trp"), strProgram, strLibrary));
    // The second call uses upper-case TRPX and another program path. The entry must take the new
    // path and list the lower-case trpx type next to the trp type kept from before.
    ASSERT_TRUE(callExtensionRegistrar(QStringLiteral("TRPX"), QStringLiteral("/home/u/Tremor"), strLibrary));

    const QByteArray desktop = contentOf(desktopEntry(QStringLiteral("tremor.desktop")));
    EXPECT_TRUE(desktop.contains("\nExec=\"/home/u/Tremor\" %f\n")) << desktop.constData();
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-tremor-trp;application/x-tremor-trpx;\n"))
        << desktop.constData();
}

TEST_F(ExtensionRegistrarTest, CharactersSpecialToTheDesktopAreEscapedInTheCommand)
{
    ASSERT_TRUE(callExtensionRegistrar(QStringLiteral("trp"), QStringLiteral("/opt/a$b \"c\"/100%/x\\y/Tremor"),
                                       strLibrary));

    // Inside the quotes $, " and \ get a backslash and % is doubled; the value's own escape then
    // doubles every backslash.
    const QByteArray desktop = contentOf(desktopEntry(QStringLiteral("tremor.desktop")));
    // In the C++ literal each file backslash is written twice. For example, x\y becomes x\\y
    // inside the quotes and then x\\\\y in the file, which the literal spells with eight
    // backslashes.
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/a\\\\$b \\\\\"c\\\\\"/100%%/x\\\\\\\\y/Tremor\" %f\n"))
        << desktop.constData();
}

TEST_F(ExtensionRegistrarTest, InvalidArgumentsWriteNothing)
{
    struct Case {
        const char* szName;
        QString strExtension;
        QString strProgram;
    };
    // Each case has exactly one flaw while the other argument is acceptable: an empty extension, a
    // dot, a slash, 33 characters, a relative path, a line break, a trailing slash or an unpaired
    // surrogate.
    const Case cases[] = {
        {"empty extension", QString(), QStringLiteral("/opt/Tremor")},
        {"extension with its dot", QStringLiteral(".trp"), QStringLiteral("/opt/Tremor")},
        {"extension with a slash", QStringLiteral("t/p"), QStringLiteral("/opt/Tremor")},
        {"extension of 33 characters", QString(33, u'x'), QStringLiteral("/opt/Tremor")},
        {"relative program path", QStringLiteral("trp"), QStringLiteral("bin/Tremor")},
        {"program path with a line break", QStringLiteral("trp"), QStringLiteral("/opt/Tre\nmor")},
        {"program path that is a folder", QStringLiteral("trp"), QStringLiteral("/opt/")},
        {"lone surrogate in the path", QStringLiteral("trp"), QStringLiteral("/opt/") + QChar(0xD800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_FALSE(callExtensionRegistrar(c.strExtension, c.strProgram, strLibrary));
    }
    // No case may create even the applications folder.
    EXPECT_FALSE(QFileInfo::exists(strDataHome + QStringLiteral("/applications")));
}

TEST_F(ExtensionRegistrarTest, TheFirstFailureStopsTheRegistration)
{
    // The space in t p makes the first extension fail; trpx after it would be valid but must never
    // be reached.
    EXPECT_FALSE(CExtensionRegistrar::registerExtensionsFor({QStringLiteral("t p"), QStringLiteral("trpx")},
                                                            strProgram, strLibrary));

    EXPECT_FALSE(QFileInfo::exists(mimePackage(QStringLiteral("tremor-trpx.xml"))));
}

TEST_F(ExtensionRegistrarTest, AMissingLibraryOrEntryOnlyReportsFailure)
{
    // The C library is loaded in every process and has no such entry.
    Dl_info info{};
    // dladdr gives the absolute file name of the loaded library that holds fclose.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::fclose), &info), 0);
    const QString strLibraryWithoutEntry = QFile::decodeName(info.dli_fname);
    ASSERT_TRUE(QDir::isAbsolutePath(strLibraryWithoutEntry));

    struct Case {
        const char* szName;
        QString strLibrary;
    };
    const Case cases[] = {
        {"no file", folder.filePath(QStringLiteral("libextreg.so"))},
        {"not a library", strTools + QStringLiteral("/update-mime-database")},
        {"no entry", strLibraryWithoutEntry},
        {"a bare name is never searched for", QStringLiteral("libextreg.so")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_FALSE(CExtensionRegistrar::registerExtensionsFor({QStringLiteral("trp")}, strProgram, c.strLibrary));
    }
    // Not even the data folder may be created when the library cannot be used.
    EXPECT_FALSE(QFileInfo::exists(strDataHome));
}

} // namespace
