#include "platform/oscresp/work_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <omp.h>

namespace {

// More workers than this are never started, whatever a caller asks for.
constexpr int kMaxWorkers = 255;

// Threads of the whole system that are runnable at this moment, the caller among them, or -1
// where the system does not tell. Read from the fourth field of /proc/loadavg ("running/all"),
// which the kernel counts afresh on every read, unlike the load averages.
int runnableThreads()
{
    std::FILE* pFile = std::fopen("/proc/loadavg", "r");
    if (pFile == nullptr)
        return -1;
    double dLoad[3];
    int nRunnable = -1;
    int nAll = 0;
    if (std::fscanf(pFile, "%lf %lf %lf %d/%d", &dLoad[0], &dLoad[1], &dLoad[2], &nRunnable, &nAll) != 5)
        nRunnable = -1;
    std::fclose(pFile);
    return nRunnable;
}

} // namespace

CWorkTeam& CWorkTeam::shared()
{
    static CWorkTeam team;
    return team;
}

int CWorkTeam::defaultTeamSize()
{
    // Reading the count costs about 10 µs, a few per cent of a small loop, so a count younger
    // than this is used again.
    constexpr std::chrono::steady_clock::rep kFreshFor =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::milliseconds(5)).count();
    static std::atomic<std::chrono::steady_clock::rep> readAt{0};
    static std::atomic<int> nLastRunnable{-1};
    const std::chrono::steady_clock::rep now = std::chrono::steady_clock::now().time_since_epoch().count();
    int nRunnable = nLastRunnable.load(std::memory_order_relaxed);
    if (nRunnable < 0 || now - readAt.load(std::memory_order_relaxed) > kFreshFor) {
        nRunnable = runnableThreads();
        nLastRunnable.store(nRunnable, std::memory_order_relaxed);
        readAt.store(now, std::memory_order_relaxed);
    }
    const int nCeiling = std::max(1, omp_get_max_threads());
    if (nRunnable < 1)
        return nCeiling;
    static const int nCores = omp_get_num_procs();
    const int nIdleCores = nCores - nRunnable;
    return std::clamp(1 + nIdleCores, 1, nCeiling);
}

CWorkTeam::~CWorkTeam()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        bStopping = true;
    }
    cvWork.notify_all();
    for (std::thread& thread : vecThreads)
        thread.join();
}

int CWorkTeam::claim(CJob* pJob)
{
    if (pJob->nNext >= pJob->nTasks)
        return -1;
    const int nTask = pJob->nNext++;
    if (pJob->nNext == pJob->nTasks)
        vecJobs.erase(std::find(vecJobs.begin(), vecJobs.end(), pJob));
    return nTask;
}

CWorkTeam::CJob* CWorkTeam::jobWithTaskForWorker() const
{
    for (CJob* pJob : vecJobs)
        if (pJob->nHelping < pJob->nMaxHelpers)
            return pJob;
    return nullptr;
}

void CWorkTeam::work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        CJob* pJob = jobWithTaskForWorker();
        if (pJob == nullptr) {
            if (bStopping)
                return;
            cvWork.wait(lock);
            continue;
        }
        const int nTask = claim(pJob);
        ++pJob->nHelping;
        lock.unlock();
        (*pJob->pTask)(nTask);
        lock.lock();
        // The caller may return and end the job as soon as this count falls to 0 with no
        // task left, so the job is not touched after it.
        --pJob->nHelping;
        if (pJob->nHelping == 0 && pJob->nNext >= pJob->nTasks)
            cvDone.notify_all();
    }
}

void CWorkTeam::run(int nTasks, int nThreads, const std::function<void(int)>& task)
{
    if (nTasks <= 0)
        return;
    const int nHelpers = std::min({nThreads - 1, nTasks - 1, kMaxWorkers});
    if (nHelpers <= 0) {
        for (int i = 0; i < nTasks; ++i)
            task(i);
        return;
    }

    CJob job;
    job.pTask = &task;
    job.nTasks = nTasks;
    job.nMaxHelpers = nHelpers;
    std::unique_lock<std::mutex> lock(mutex);
    while (static_cast<int>(vecThreads.size()) < nHelpers)
        vecThreads.emplace_back([this] { work(); });
    vecJobs.push_back(&job);
    const bool bWakeAll = nHelpers >= static_cast<int>(vecThreads.size());
    // Woken outside the lock, the workers do not queue up on it behind the caller.
    lock.unlock();
    if (bWakeAll)
        cvWork.notify_all();
    else
        for (int i = 0; i < nHelpers; ++i)
            cvWork.notify_one();
    lock.lock();
    for (int nTask = claim(&job); nTask >= 0; nTask = claim(&job)) {
        lock.unlock();
        task(nTask);
        lock.lock();
    }
    cvDone.wait(lock, [&job] { return job.nHelping == 0; });
}
