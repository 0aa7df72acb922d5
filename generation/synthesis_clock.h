#pragma once
// The one clock of a synthesis: the optimiser's time limit, the progress bar and the seconds of
// the residual plot are all read from it, so that they agree and the residual's time axis counts
// on over every run of a synthesis. Seconds, with their fraction, since an origin of its own, on
// a clock that never goes back; a test puts a clock of its own in its place. It is read on the
// synthesis worker: a clock must be safe to call from there.
#include <functional>

using SynthesisClock = std::function<double()>;

// std::chrono::steady_clock, in seconds.
[[nodiscard]] SynthesisClock steadySynthesisClock();
