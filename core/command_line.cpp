/*
 * Turns the program's argument list into the raw command line that start-up searches, reads the
 * log path back out of that text, decides from the arguments whether a file is opened, and makes
 * named paths absolute. rawCommandLine and logFileSwitchOf work as a pair: the first writes the
 * log switch in lowercase, followed by one blank and a quoted path, which is the only form the
 * second accepts. shellCommandOf works on the argument list directly rather than on the raw text.
 */
#include "core/command_line.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kLogSwitch = QStringLiteral("-log_file:");
const QString kAccelSwitch = QStringLiteral("-accel:");
const QString kAccelScaledSwitch = QStringLiteral("-accelm:");

QString quoted(const QString& strText)
{
    // Text that already starts with a double quote is taken as quoted and left as it is.
    if (strText.startsWith(QLatin1Char('"')))
        return strText;
    return QLatin1Char('"') + strText + QLatin1Char('"');
}

// The list switches keep their list glued to the colon, in quotes.
QString withQuotedList(const QString& strArgument, const QString& strSwitch)
{
    return strSwitch + quoted(strArgument.mid(strSwitch.size()));
}
} // namespace

QString rawCommandLine(const QStringList& arguments)
{
    QStringList parts;
    bool bLogPathNext = false;
    // bLogPathNext carries a separate "-log_file:" over to the next argument, which becomes its
    // quoted path. When the switch is the last argument nothing follows it, and logFileSwitchOf
    // then finds the switch present but not valid.
    for (const QString& strArgument : arguments) {
        if (bLogPathNext) {
            parts << quoted(strArgument);
            bLogPathNext = false;
        } else if (strArgument.compare(kLogSwitch, Qt::CaseInsensitive) == 0) {
            // The switch is matched in any letter case but written in the lowercase of kLogSwitch,
            // so the case-sensitive search in logFileSwitchOf finds it.
            parts << kLogSwitch;
            bLogPathNext = true;
        } else if (strArgument.startsWith(kLogSwitch, Qt::CaseInsensitive)) {
            parts << kLogSwitch + QLatin1Char(' ') + quoted(strArgument.mid(kLogSwitch.size()));
        } else if (strArgument.startsWith(kAccelScaledSwitch)) {
            parts << withQuotedList(strArgument, kAccelScaledSwitch);
        } else if (strArgument.startsWith(kAccelSwitch)) {
            parts << withQuotedList(strArgument, kAccelSwitch);
        } else if (strArgument.contains(QLatin1Char(' ')) || strArgument.isEmpty()) {
            parts << quoted(strArgument);
        } else {
            parts << strArgument;
        }
    }
    return parts.join(QLatin1Char(' '));
}

LogFileSwitch logFileSwitchOf(const QString& strRawCommandLine)
{
    LogFileSwitch result;
    // Only the first occurrence counts.
    const qsizetype nSwitch = strRawCommandLine.indexOf(kLogSwitch);
    if (nSwitch < 0)
        return result;
    result.bPresent = true;
    const qsizetype nBlank = nSwitch + kLogSwitch.size();
    const qsizetype nOpen = nBlank + 1;
    if (nOpen >= strRawCommandLine.size() || strRawCommandLine.at(nBlank) != QLatin1Char(' ')
        || strRawCommandLine.at(nOpen) != QLatin1Char('"'))
        return result;
    const qsizetype nClose = strRawCommandLine.indexOf(QLatin1Char('"'), nOpen + 1);
    // A missing closing quote or an empty pair of quotes leaves the switch not valid; for
    // `-log_file: "a b.log"` the path is a b.log.
    if (nClose < 0 || nClose == nOpen + 1)
        return result;
    result.strPath = strRawCommandLine.mid(nOpen + 1, nClose - nOpen - 1);
    result.bValid = true;
    return result;
}

ShellCommand shellCommandOf(const QStringList& arguments)
{
    ShellCommand command;
    bool bSkipNext = false;
    bool bHaveFile = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& strArgument = arguments.at(i);
        const bool bLast = i + 1 == arguments.size();
        if (strArgument.startsWith(QLatin1Char('-'))) {
            // A path glued to the switch needs no skip.
            bSkipNext = strArgument.mid(1).toUpper() == QLatin1String("LOG_FILE:");
            continue;
        }
        if (bSkipNext) {
            bSkipNext = false;
            continue;
        }
        if (!bHaveFile) {
            bHaveFile = true;
            command.strFileName = strArgument;
            if (bLast)
                command.kind = ShellCommand::Kind::Open;
        }
        // The search starts at index 1, so the name needs at least one character before ".trp"; it
        // also matches ".trpx" and a ".trp" inside the name, as in "a.trp.bak".
        if (command.kind != ShellCommand::Kind::Open && !command.strFileName.isEmpty()
            && command.strFileName.indexOf(QLatin1String(".trp"), 1, Qt::CaseInsensitive) >= 1)
            command.kind = ShellCommand::Kind::Open;
    }
    // For the arguments {"x.dat", "y"}, the file is not the last argument and has no ".trp", so
    // the kind stays New and the name is cleared.
    if (command.kind == ShellCommand::Kind::New)
        command.strFileName.clear();
    return command;
}

QString absoluteCommandLinePath(const QString& strPath)
{
    if (strPath.isEmpty() || QDir::isAbsolutePath(strPath))
        return strPath;
    const QString strJoined = QDir::current().absoluteFilePath(strPath);
    const QString strClean = QDir::cleanPath(strJoined);
    // The folders are compared, so that a file still to be made (a log) goes where it was named.
    // Both are empty for a folder that is not there: its message names the clean path.
    const auto canonicalFolder = [](const QString& strFile) { return QDir(QFileInfo(strFile).path()).canonicalPath(); };
    // With "logs/../run.log", where logs is a symbolic link, the two folders differ and the joined
    // path is kept, so ".." is resolved through the link.
    return canonicalFolder(strClean) == canonicalFolder(strJoined) ? strClean : strJoined;
}
