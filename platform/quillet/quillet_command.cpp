/*
 * Turns the argument list into a context name and an ordered list of commands, checking each
 * switch against the set of those that take one argument and the set of those that take none.
 * Parsing stops at the first bad argument and returns a one-line error; an empty text means
 * success.
 */
#include "platform/quillet/quillet_command.h"

#include <QSet>

QString parseQuilletArguments(const QStringList& arguments, QuilletCommandLine& commandLine)
{
    static const QSet<QString> kWithoutArgument = {QStringLiteral("--reset-context"), QStringLiteral("--exit"),
                                                   QStringLiteral("-pb"), QStringLiteral("-sp")};
    static const QSet<QString> kWithArgument = {QStringLiteral("--context"), QStringLiteral("-i"),  QStringLiteral("-t"),
                                                QStringLiteral("-tb"),       QStringLiteral("-tf"), QStringLiteral("-ss"),
                                                QStringLiteral("-v"),        QStringLiteral("-cp"), QStringLiteral("-cw")};
    // Cleared first, so after a failed parse only the commands read before the error remain.
    commandLine = {};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& strSwitch = arguments[i];
        QuilletCommand command{strSwitch, {}};
        if (kWithArgument.contains(strSwitch)) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("missing argument of %1").arg(strSwitch);
            // The next argument is taken as it is, even one that starts with '-', so a caption
            // such as "-x" works after -t.
            command.strArgument = arguments[++i];
        } else if (!kWithoutArgument.contains(strSwitch)) {
            return QStringLiteral("unknown command %1").arg(strSwitch);
        }
        if (strSwitch == QStringLiteral("--context")) {
            // Not a command: a later --context replaces an earlier one.
            commandLine.strContext = command.strArgument;
            continue;
        }
        if (strSwitch == QStringLiteral("-ss")) {
            bool bNumber = false;
            const int nPoints = command.strArgument.toInt(&bNumber);
            // Only whole numbers from 0 to 1000 pass, so "1.5" or "-3" are refused before anything
            // runs.
            if (!bNumber || nPoints < 0 || nPoints > 1000)
                return QStringLiteral("invalid space %1").arg(command.strArgument);
        }
        // Checked when another command follows, so --exit can only be the last command appended.
        if (!commandLine.vecCommands.isEmpty() && commandLine.vecCommands.back().strSwitch == QStringLiteral("--exit"))
            return QStringLiteral("--exit must be the last command");
        commandLine.vecCommands.append(command);
    }
    if (commandLine.strContext.isEmpty())
        return QStringLiteral("missing --context");
    if (commandLine.vecCommands.isEmpty())
        return QStringLiteral("no command given");
    return {};
}
