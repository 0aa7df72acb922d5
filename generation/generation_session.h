#pragma once
// The program's owner of one generator-library session for one spectrum curve: it keeps every
// parameter the generation window shows (the pages bind their fields to the public records
// below), hands them to the library in the order the library needs, runs the generation on a
// worker thread, publishes copies of the results for the plots and tells its listeners.
//
// Threads. Every function is called on the thread that created the session (the user-interface
// thread). The worker gets copies of every input and its own output buffers when `start` runs,
// so edits made during a run never reach it; it calls nothing but the library and never waits
// for this thread. Its result comes back as a queued call on this thread, which adopts it into
// `working` and `result`, publishes it under the mutex and calls onGenerationProgress of the
// listeners; a result with a value that is not a finite number is dropped there instead, the
// record ended and onGenerationFailed called (lastError says why). A run that was stopped (or
// overtaken by a new input, a new start or `clear`) is discarded there. Every other library
// call first joins a worker still inside the library, so the library is never called from two
// threads at once. Queued calls need a running event loop on this thread.
//
// Over 25 public functions: one per operation of the generation window and its plots.
#include "generation/generation_data.h"
#include "generation/generation_library.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CRecord;
class GenerationListener;
class QObject;

namespace detail {
struct GenerationJob;
}

class CGenerationSession {
public:
    // The session's own refusals: code (kOwnErrorKind << 28) | (sub << 16).
    static constexpr std::int32_t kOwnErrorKind = 1;
    static constexpr std::int32_t kNoMemory = 1;
    static constexpr std::int32_t kEmptyGrid = 2;
    static constexpr std::int32_t kNoEnvelopeSamples = 3;
    // A run gave a record (or its spectrum) with a value that is not a finite number.
    static constexpr std::int32_t kRecordNotFinite = 4;
    // Sampling interval of the displayed envelope, s.
    static constexpr double kEnvelopeStep = 0.01;

    // For curve nCurve of record; the session keeps the record's id, not the record.
    CGenerationSession(const CRecord& record, int nCurve, GenerationLibrary& library = accsynLibrary());
    // Stops and joins a running worker; a result still on its way is dropped.
    ~CGenerationSession();
    CGenerationSession(const CGenerationSession&) = delete;
    CGenerationSession& operator=(const CGenerationSession&) = delete;

    // First set-up: the language of the settings (English 0, else 1), the library's recommended
    // parameters for the target (nCount points, damping in percent, frequencies in Hz ascending;
    // a run of points at one frequency, a step, is kept as `target` opened into its steep ramp,
    // since the library takes only ascending frequencies), the working grid, the version text
    // and the sampled envelope. False with lastError set.
    [[nodiscard]] bool init(int nCount, float fDampingPercent, const float* pFrequencies, const float* pValues);
    // The Reset of every page: the recommended values again for the kept target.
    [[nodiscard]] bool reinit();
    // Apply of the target page: checks working.nCount and its bounds, then rebuilds the grid.
    // A success ends the current record (total 0), as it no longer fits the grid.
    [[nodiscard]] bool checkTargetSpectrum();
    // Apply of the envelope page: checks the duration and envelope, then samples the envelope.
    // A success ends the current record (total 0).
    [[nodiscard]] bool checkEnvelope();
    // Before a run. With a current record (total >= 1) true at once: the next run continues it.
    // Otherwise ASY_CHK_GEN, new record buffers, and every published result emptied.
    [[nodiscard]] bool checkGeneration(bool bZpa, bool bLowCut);
    // Starts a worker on copies of the inputs for result.nIterations more iterations; joins the
    // previous worker first. False when no thread can be created.
    [[nodiscard]] bool start(bool bZpa, bool bLowCut);
    // Cancel: the running batch's result is discarded and the next run starts a new record
    // (total 0, so checkGeneration checks again). Does not wait for the worker.
    void stop();
    // Joins the worker, frees the library's arrays and the published results.
    void clear();
    // The deviation block from ASY_INFO for the current record. Always true.
    bool info();
    // A new seed from the library into result.nSeed.
    void newSeed();
    // The library's check scale; mode 0, zeros and false when the call throws.
    [[nodiscard]] bool getScale(int* pMode, double values[3]);
    // Sets the check scale (mode 0 the working grid, 1 the three values: minimum Hz, maximum Hz,
    // spacing %). On refusal *pCode and *pMessage hold the library's code and text.
    [[nodiscard]] bool setScale(int nMode, const double values[3], int* pCode, QString* pMessage);
    // Hands owned copies of complete published results to onSaveGenerationResults of every
    // listener; without them nothing happens.
    void saveResults();
    // Listeners are called in the order they were added; not owned, a listener stays alive
    // until it is removed or the session is destroyed.
    void addListener(GenerationListener* pListener);
    // From now on pListener hears nothing, also in the middle of telling the others.
    void removeListener(GenerationListener* pListener);
    [[nodiscard]] bool isForSpectrum(const CRecord& record, int nCurve) const;
    // True from `start` until its worker has left the library (or `stop`).
    [[nodiscard]] bool isRunning() const { return bRunning.load(); }

    // The mutex over publishedSpectrum, publishedHistory and infoBlock; readers of those hold it.
    void lock() { mutex.lock(); }
    void unlock() { mutex.unlock(); }

    QString lastErrorText() const { return lastError.strText; }
    // The refused input: the low 16 bits of the last error's code.
    int errorNumber() const { return lastError.nCode & 0xFFFF; }
    bool zpaCorrectionAvailable() const { return (nCapabilities & 1) != 0; }
    bool highPassAvailable() const { return (nCapabilities & 2) != 0; }
    // " v<a>.<b>.<c>.<d>", empty before init.
    QString versionText() const { return strVersion; }

    // Points of the working grid in force: the grid the last accepted set-up, Reset or Apply of
    // the target page built. working.nCount differs from it while the page holds a count that
    // is typed or refused but not applied.
    std::int32_t gridCount() const;

    CurveBounds targetBounds() const;
    CurveBounds envelopeBounds() const;
    // computed: the published response spectrum (else the computed values on the grid);
    // otherwise the target on the working grid in force.
    CurveBounds spectrumBounds(bool bComputed) const;
    CurveBounds accelerationBounds() const;
    CurveBounds velocityBounds() const;
    CurveBounds displacementBounds() const;
    CurveBounds errorBounds() const;

    // Fields the pages edit (user-interface thread only).
    CTargetSpectrum target;
    CWorkingSpectrum working;
    CEnvelopeSamples envelope;
    CGenerationResult result;
    CGenerationError lastError;
    // Copies for readers, guarded by the mutex.
    CGeneratedSpectrum publishedSpectrum;
    CGeneratedTimeHistory publishedHistory;
    CGenerationInfo infoBlock;

private:
    bool setUpFromLibrary();
    bool setTargetSpectrum();
    bool setEnvelope();
    void refuse(std::int32_t nSub);
    void takeLibraryError(const ASY_ERROR* pError);
    // Joins a worker that has been started; the library is free afterwards.
    void joinWorker();
    // Drops a result still on its way and leaves the next run to start a new record.
    void endCurrentRecord();
    void runWorker(std::shared_ptr<detail::GenerationJob> pJob, std::uint64_t nSerial);
    void finishRun(const std::shared_ptr<detail::GenerationJob>& pJob, std::uint64_t nSerial);
    void publishResults();
    // Calls tell on every listener added before the call and not removed meanwhile.
    template <typename Tell>
    void tellListeners(Tell&& tell);
    template <typename Fill>
    CurveBounds lockedBounds(Fill&& fill) const;

    GenerationLibrary& library;
    const std::uint64_t nRecordId;
    const int nCurve;
    std::int32_t nCapabilities = 0;
    QString strVersion;
    std::vector<GenerationListener*> vecListeners;
    std::atomic<bool> bRunning{false};
    // Numbers the runs; a result whose number is no longer current is discarded. This thread only.
    std::uint64_t nRunSerial = 0;
    mutable std::mutex mutex;
    std::thread worker;
    // Lives on the creating thread; the worker's results are queued to it. Destroyed after the
    // worker is joined, which drops a result still queued.
    std::unique_ptr<QObject> pReceiver;
};
