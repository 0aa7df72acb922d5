#pragma once
// "Generate Spectrum from Accelerogram" (cmd::kSpectrumFromAccelerogram) reads each chosen accelerogram file
// twice: once with the import reader of its type, and again here with a reader of the same
// format whose samples, normalised by their largest magnitude, go to the response-spectrum
// calculation (response_spectrum.h). The command's flow is
// commands/spectrum_from_accelerogram_commands.h.
//
// The second readers refuse what the import readers refuse, with the same messages (the
// Time - Acceleration reader has its own step rule, below); a file that cannot be opened shows
// "Error opening the file."; samples that are all zero, which cannot be normalised, and a step
// that is not a positive number write "ERROR: calculation of the spectrum - failed.".
#include "ops/op_result.h"
#include "ops/response_spectrum.h"

#include <QString>

#include <functional>
#include <optional>

struct CAccelFileSamples : OpResult {
    // The normalised samples with their step, named by the file's path; nullopt when the file
    // was refused.
    std::optional<CAccelerogramSamples> samples;
};

// The samples of the file by its type, one of the accelerogram import's file types:
// - Single Acceleration (TH): the step of the header in single precision.
// - Time - Acceleration: every non-empty line, trimmed, must start with two numbers (no end
//   markers here). The first step s0 is the second time minus the first; a later step that
//   differs from s0 by more than s0/10 refuses the file with "ERROR: Step of the accelerogram is
//   varied (not constant).". The steps are those of the times as the file writes them, read in
//   double precision (single precision spaces even times unevenly far from 0 and hides a gap
//   smaller than its spacing), so evenly written times are even and a gap is seen wherever they
//   lie. The step handed on is (last time - first time) / (N - 1) of those times, in single
//   precision.
// - Raw format: one sample at the start of every non-empty line. The time step is asked anew
//   through fnAskRawStep with the number of samples read (the import reader has asked for it
//   too), and taken in single precision; without an answer the file is refused.
// Any other type is refused without a message.
using RawStepQuestion = std::function<std::optional<double>(int nSampleCount)>;
CAccelFileSamples readAccelerogramFileSamples(int nFileType, const QString& strPath, const RawStepQuestion& fnAskRawStep);
