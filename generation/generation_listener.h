#pragma once
// What a generation session tells the windows that follow it. Every call arrives on the thread
// that created the session (the user-interface thread), never on the worker, so a listener may
// touch its widgets and call the session back; the arguments are copies or stay valid for the
// call only.
#include "generation/generation_data.h"

#include <cstdint>

class GenerationListener {
public:
    virtual ~GenerationListener() = default;

    // A run finished and its results are published: nDone correction iterations on the current
    // record so far, nRequested of them by this run. A cancelled run is never reported.
    virtual void onGenerationProgress(int nDone, int nRequested) = 0;
    // A run finished with a record that is not kept, a value of it not a finite number: nothing
    // was published, the session's lastErrorText says why, and the next run starts a new
    // record. A listener with nothing to show of the progress ignores it.
    virtual void onGenerationFailed() {}
    // The user saves the results of the generation for curve nCurve of the record with id
    // nRecordId (the record may be gone meanwhile: look it up by id).
    virtual void onSaveGenerationResults(const CGeneratedSpectrum& spectrum, const CGeneratedTimeHistory& history,
                                         std::uint64_t nRecordId, int nCurve) = 0;
    // The generation window asks to be closed.
    virtual void onCloseGeneration() = 0;
};
