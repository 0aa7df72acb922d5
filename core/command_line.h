#pragma once
// The program's command line: the raw text the start-up searches for its switches, the path of
// "-log_file:" and what the shell command does with a plain parameter (start a new project or
// open the named file).
//
// The switches are found anywhere in one raw text. On Linux the shell has already split the
// command line and removed its quotes, so rawCommandLine puts back the quotes the switches
// expect: `-log_file: "path"` and `-accel:"list"`. Only "-" starts a switch here, since "/"
// starts every absolute path.
#include <QString>
#include <QStringList>

// The arguments after the program name joined into one raw command line: the argument after
// "-log_file:" (or the path glued to it) is put in double quotes behind one blank, the list of
// "-accel:" and "-accelm:" in double quotes directly behind the colon, and any other argument
// holding a blank in double quotes.
QString rawCommandLine(const QStringList& arguments);

struct LogFileSwitch {
    // The raw text holds "-log_file:".
    bool bPresent = false;
    // The switch is followed by one blank and a double-quoted, non-empty path.
    bool bValid = false;
    QString strPath;
};

// The path of "-log_file:": the switch, one blank, then the path in double quotes. A switch in
// any other form is present but not valid (the caller reports it and goes on without a log).
LogFileSwitch logFileSwitchOf(const QString& strRawCommandLine);

struct ShellCommand {
    enum class Kind { New, Open };
    Kind kind = Kind::New;
    // The file to open (empty for New).
    QString strFileName;
};

// What the arguments ask the start-up to do. The first plain argument is the file name; it is
// opened when it is the last argument, or when it names a project (".trp" or ".trpx" in any
// letter case after at least one character). The argument behind "-log_file:" is its path, never
// a document; other switches are ignored here.
ShellCommand shellCommandOf(const QStringList& arguments);

// A path named on the command line (the file to open, the accelerogram files, the log file),
// made absolute against the current folder, which is the shell's: the program never changes
// its folder. Held so from start-up on, a project proposes its own folder and name to Save As
// and its links are resolved from where it lies. "." and ".." are taken out where the path then
// still names the same file (not after a symbolic link, where ".." leads elsewhere). An empty
// path stays empty.
QString absoluteCommandLinePath(const QString& strPath);
