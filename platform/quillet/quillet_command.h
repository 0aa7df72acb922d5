#pragma once
// The report program's command line: a list of arguments, each command a switch followed by its
// argument where it takes one, so that blanks and quotes in paths and texts stay in one argument.
#include <QList>
#include <QString>
#include <QStringList>

struct QuilletCommand {
    QString strSwitch;
    QString strArgument;
};

struct QuilletCommandLine {
    QString strContext;
    QList<QuilletCommand> vecCommands;
};

// The arguments after the program name. Returns an empty text when they are well formed: a
// "--context DIR", at least one command, every switch known and given its argument, "-ss" a
// whole number of points from 0 to 1000, and "--exit" only as the last command. Else a one-line
// error naming the argument.
[[nodiscard]] QString parseQuilletArguments(const QStringList& arguments, QuilletCommandLine& commandLine);
