#include "core/command_line.h"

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

} // namespace
