#include "platform/process_check.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
#include <csignal>

#include <sys/types.h>
#include <unistd.h>

namespace {

// Fields of /proc/<pid>/stat after the command name in parentheses start at field 3; the
// start time is field 22.
constexpr int kStartTimeIndexAfterName = 22 - 3;

} // namespace

quint64 processStartTime(qint64 nPid)
{
    if (nPid <= 0 || nPid > INT_MAX)
        return 0;
    QFile file(QStringLiteral("/proc/%1/stat").arg(nPid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = file.readAll();
    // The command name may hold blanks and parentheses itself; it ends at the last ')'.
    const qsizetype nNameEnd = text.lastIndexOf(')');
    if (nNameEnd < 0)
        return 0;
    const QList<QByteArray> fields = text.mid(nNameEnd + 1).simplified().split(' ');
    if (fields.size() <= kStartTimeIndexAfterName)
        return 0;
    bool bOk = false;
    const quint64 uStart = fields[kStartTimeIndexAfterName].toULongLong(&bOk);
    return bOk ? uStart : 0;
}

ProcessStamp currentProcessStamp()
{
    const qint64 nPid = ::getpid();
    return {nPid, processStartTime(nPid)};
}

bool isProcessRunning(const ProcessStamp& stamp)
{
    if (stamp.nPid <= 0 || stamp.nPid > INT_MAX)
        return false;
    if (::kill(static_cast<pid_t>(stamp.nPid), 0) != 0 && errno != EPERM)
        return false;
    if (stamp.uStartTime == 0)
        return true;
    return processStartTime(stamp.nPid) == stamp.uStartTime;
}
