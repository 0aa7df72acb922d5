#pragma once
// Whether a process recorded earlier (for example by another running copy of the program in
// the backup store's list) still runs.
//
// A process id alone is not enough: ids are reused, and a backup left by a crashed copy must
// not be taken for the backup of an unrelated process that got the same id later. So a
// process is recorded with its start time as well (clock ticks since boot, field 22 of
// /proc/<pid>/stat), and it counts as running only while a process of that id exists and
// started at that time.
#include <QtGlobal>

struct ProcessStamp {
    qint64 nPid = 0;
    // Clock ticks after boot at which the process started; 0 when unknown.
    quint64 uStartTime = 0;
};

// The id and start time of this process.
ProcessStamp currentProcessStamp();

// The start time of process nPid; 0 when there is no such process or /proc cannot tell.
quint64 processStartTime(qint64 nPid);

// True when a process with this id exists (kill(pid, 0) succeeds or is refused for lack of
// permission), has not ended (a zombie, state Z, or a dead process, state X, has ended though
// its id still answers) and, when uStartTime is not 0, started at that time. An id of 0 or below, or
// beyond the range of process ids, is never running: kill() would address a process group.
bool isProcessRunning(const ProcessStamp& stamp);
