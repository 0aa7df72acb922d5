#include "core/command_line.h"

#include "support/current_folder_scope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, RawTextPutsBackTheQuotesTheSwitchesExpect)
{
    struct Case {
        QStringList arguments;
        const char* szRaw;
    };
    const Case cases[] = {
        {{"/p/a.trp"}, "/p/a.trp"},
        {{"-log_file:", "/tmp/my log.txt", "/p/a.trp"}, R"(-log_file: "/tmp/my log.txt" /p/a.trp)"},
        {{"-log_file:/tmp/log.txt"}, R"(-log_file: "/tmp/log.txt")"},
        {{"-accel:a.th;0;b.dat;1"}, R"(-accel:"a.th;0;b.dat;1")"},
        {{R"(-accelm:"a.th;0;9.81")"}, R"(-accelm:"a.th;0;9.81")"},
        {{"/p/my project.trp"}, R"("/p/my project.trp")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szRaw);
        EXPECT_EQ(rawCommandLine(c.arguments), QString::fromUtf8(c.szRaw));
    }
}

TEST(CommandLine, LogFileSwitchNeedsABlankAndAQuotedPath)
{
    struct Case {
        const char* szRaw;
        bool bPresent;
        bool bValid;
        const char* szPath;
    };
    const Case cases[] = {
        {R"(-log_file: "/tmp/a b.log" x.trp)", true, true, "/tmp/a b.log"},
        {R"(x.trp)", false, false, ""},
        {R"(-log_file:"/tmp/a.log")", true, false, ""},
        {R"(-log_file: /tmp/a.log)", true, false, ""},
        {R"(-log_file: "/tmp/a.log)", true, false, ""},
        {R"(-log_file: "")", true, false, ""},
        {R"(-log_file:)", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szRaw);
        const LogFileSwitch result = logFileSwitchOf(QString::fromUtf8(c.szRaw));
        EXPECT_EQ(result.bPresent, c.bPresent);
        EXPECT_EQ(result.bValid, c.bValid);
        EXPECT_EQ(result.strPath, QString::fromUtf8(c.szPath));
    }
}

TEST(CommandLine, ShellCommandOpensTheLastFileOrAnyProject)
{
    using Kind = ShellCommand::Kind;
    struct Case {
        QStringList arguments;
        Kind kind;
        const char* szFile;
    };
    const Case cases[] = {
        {{}, Kind::New, ""},
        {{"/p/a.trp"}, Kind::Open, "/p/a.trp"},
        {{"/p/Project.Trp"}, Kind::Open, "/p/Project.Trp"},
        // The log path is never taken for a document.
        {{"-log_file:", "/tmp/log.txt", "/p/a.trpx"}, Kind::Open, "/p/a.trpx"},
        {{"-log_file:", "/tmp/log.txt"}, Kind::New, ""},
        // A project before other parameters is still opened (the extension ignores case).
        {{"/p/a.TRPX", "-accel:a.th;0"}, Kind::Open, "/p/a.TRPX"},
        {{"/p/Project.Trp", "-accel:a.th;0"}, Kind::Open, "/p/Project.Trp"},
        // Any other file is opened only as the last parameter.
        {{"/p/s.vm"}, Kind::Open, "/p/s.vm"},
        {{"/p/s.vm", "-accel:a.th;0"}, Kind::New, ""},
        {{"-accel:a.th;0"}, Kind::New, ""},
        // ".trp" must follow at least one character.
        {{".trp", "x"}, Kind::New, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ShellCommand command = shellCommandOf(c.arguments);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.strFileName, QString::fromUtf8(c.szFile));
    }
}

// A path named on the command line is taken from the shell's folder once, at start-up: from then
// on it is absolute, so that nothing reads it against another folder (Save As proposed "dmg/x"
// in "dmg/" for "dmg/x.trp").
TEST(CommandLine, RelativePathsAreMadeAbsoluteAgainstTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir folder(dir.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("dmg")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral("other/sub")));
    for (const char* szFile : {"dmg/x.trp", "other/x.trp"}) {
        QFile file(folder.filePath(QString::fromLatin1(szFile)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // "link/.." is "other", not the folder that holds the link.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("other/sub")), folder.filePath(QStringLiteral("link"))));
    const testsupport::CCurrentFolderScope shellFolder(dir.path());
    const QString strShell = QDir::currentPath();
    struct AbsolutePathCase {
        const char* szPath;
        // Behind the shell's folder and "/"; null: the path unchanged.
        const char* szBehindShellFolder;
    };
    const AbsolutePathCase cases[] = {
        {"dmg/x.trp", "dmg/x.trp"},
        {"./dmg/x.trp", "dmg/x.trp"},
        {"dmg/../dmg//x.trp", "dmg/x.trp"},
        {"missing.trp", "missing.trp"},
        {"link/../x.trp", "link/../x.trp"},
        {"link/../new.log", "link/../new.log"},
        {"/p/a.trp", nullptr},
        {"", nullptr},
    };
    for (const AbsolutePathCase& c : cases) {
        SCOPED_TRACE(c.szPath);
        const QString strPath = QString::fromUtf8(c.szPath);
        const QString strExpected = c.szBehindShellFolder != nullptr
                                        ? strShell + QLatin1Char('/') + QString::fromUtf8(c.szBehindShellFolder)
                                        : strPath;
        EXPECT_EQ(absoluteCommandLinePath(strPath), strExpected);
    }
}

} // namespace
