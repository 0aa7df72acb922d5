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

// Fields of /proc/<pid>/stat after the command name in parentheses start at field 3, the
// state; the start time is field 22.
constexpr int kStateIndexAfterName = 3 - 3;
constexpr int kStartTimeIndexAfterName = 22 - 3;

// The fields of /proc/<pid>/stat from the state on; empty when there is no such process or
// the text cannot be read.
QList<QByteArray> statFieldsAfterName(qint64 nPid)
{
    if (nPid <= 0 || nPid > INT_MAX)
        return {};
    QFile file(QStringLiteral("/proc/%1/stat").arg(nPid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    // The command name may hold blanks and parentheses itself; it ends at the last ')'.
    const qsizetype nNameEnd = text.lastIndexOf(')');
    if (nNameEnd < 0)
        return {};
    return text.mid(nNameEnd + 1).simplified().split(' ');
}

// A zombie (Z) has ended and only waits for its parent to collect its exit status; a dead
// process (X, or x on older kernels) is being removed. Neither will write a backup again.
bool hasEndedState(const QByteArray& state)
{
    return state == "Z" || state == "X" || state == "x";
}

} // namespace

quint64 processStartTime(qint64 nPid)
{
    const QList<QByteArray> fields = statFieldsAfterName(nPid);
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
    // kill() still reaches a process that has ended but is not yet reaped; /proc tells.
    const QList<QByteArray> fields = statFieldsAfterName(stamp.nPid);
    if (fields.size() > kStateIndexAfterName && hasEndedState(fields[kStateIndexAfterName]))
        return false;
    if (stamp.uStartTime == 0)
        return true;
    return processStartTime(stamp.nPid) == stamp.uStartTime;
}
