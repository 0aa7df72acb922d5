#pragma once
// A process-wide team of worker threads for loops over independent tasks (the oscillator
// groups of a batch, the ordinates of the own filter).
//
// It takes the place of an OpenMP team for two reasons a busy machine shows:
//   - an idle worker sleeps on a condition variable at once, where OpenMP's default policy
//     spins for a while after every loop and so takes cores from other work;
//   - the caller works on its own loop too and waits only for the tasks a worker has already
//     begun: a worker the system does not schedule in time never holds the loop up, so a
//     team larger than the free cores costs nothing, and a loop is never slower than on the
//     caller alone by more than the tasks begun elsewhere.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CWorkTeam
{
public:
    // The team every caller shares; its threads start on first use, as many as the largest
    // run has asked for.
    static CWorkTeam& shared();

    // The team a loop should use when its caller leaves the choice: the caller and one
    // thread for every core that no other runnable thread of the system wants at this
    // moment, at most OpenMP's default team size (OMP_NUM_THREADS, else one a core) and at
    // least 1. A busy machine so gets a smaller team instead of threads that wait for a core.
    static int defaultTeamSize();

    CWorkTeam() = default;
    ~CWorkTeam();
    CWorkTeam(const CWorkTeam&) = delete;
    CWorkTeam& operator=(const CWorkTeam&) = delete;

    // Calls task(i) once for every i in [0, nTasks), on the calling thread and on at most
    // nThreads - 1 workers at a time; returns when every call has returned. Tasks begin in
    // the order of their index, so the longest should come first. nThreads <= 1 runs them
    // all on the calling thread, in order. The task must not throw. Any number of threads
    // may run loops at once.
    void run(int nTasks, int nThreads, const std::function<void(int)>& task);

private:
    struct CJob
    {
        const std::function<void(int)>* pTask = nullptr;
        int nTasks = 0;
        int nNext = 0;          // the next task to begin
        int nMaxHelpers = 0;    // workers that may run its tasks at once
        int nHelping = 0;       // tasks of it that workers are running now
    };

    void work();
    // Under the lock: the next task of pJob for the caller or a worker, or -1.
    int claim(CJob* pJob);
    CJob* jobWithTaskForWorker() const;

    std::mutex mutex;
    std::condition_variable cvWork;   // workers wait here for a job with tasks left
    std::condition_variable cvDone;   // callers wait here for their job's begun tasks
    std::vector<CJob*> vecJobs;       // jobs with tasks not yet begun
    std::vector<std::thread> vecThreads;
    bool bStopping = false;
};
