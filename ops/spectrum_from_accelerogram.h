#pragma once
// "Generate Spectrum from Accelerogram" (cmd::kSpectrumFromAccelerogram) after its file dialog: each chosen
// accelerogram file is imported as an accelerogram and read a second time by a reader of the
// same format, whose samples, normalised by their largest magnitude, go to the response-spectrum
// calculation (response_spectrum.h).
//
// The second readers refuse what the import readers refuse, with the same messages (the
// Time - Acceleration reader has its own step rule, below); a file that cannot be opened shows
// "Error opening the file."; a file whose samples are all zero, which cannot be normalised, and
// a failed calculation write "ERROR: calculation of the spectrum - failed.".
#include <QString>
#include <QStringList>

#include <optional>

class AccelImportQuestions;
class CTremorDoc;
class FrequencyRangeQuestion;
class UserQuestions;

// Single Acceleration (TH) file: the step of the header in single precision. 1 when the spectra
// were computed, -1 otherwise.
[[nodiscard]] int spectrumFromSingleAccelerationFile(CTremorDoc& doc, UserQuestions& questions,
                                                     FrequencyRangeQuestion& range, const QString& strPath,
                                                     bool bAskSettings, int nThreads = 0);

// Time - Acceleration file: every non-empty line, trimmed, must start with two numbers (no end
// markers here). The first step s0 is the second time minus the first; a later step that
// differs from s0 by more than s0/10 refuses the file with "ERROR: Step of the accelerogram is
// varied (not constant).". The step handed on is (last time - first time) / (N - 1). Marks the
// document modified on success.
[[nodiscard]] int spectrumFromTimeAccelerationFile(CTremorDoc& doc, UserQuestions& questions,
                                                   FrequencyRangeQuestion& range, const QString& strPath,
                                                   bool bAskSettings, int nThreads = 0);

// Raw file: one sample at the start of every non-empty line. fStep is the time step the user
// gave for this file when it was imported (the step is asked once for both readers); without one
// (the question was cancelled or never reached) the file is refused.
[[nodiscard]] int spectrumFromRawAccelerationFile(CTremorDoc& doc, UserQuestions& questions,
                                                  FrequencyRangeQuestion& range, const QString& strPath,
                                                  bool bAskSettings, std::optional<float> fStep, int nThreads = 0);

struct CSpectrumFromAccelOutcome {
    // The file-type question was cancelled: nothing was read.
    bool bCancelled = false;
    // Files whose spectra were computed.
    int nComputed = 0;
};

// The command from its file-type question on: the type asked with the first file (its unit
// group hidden); the chain's end marked and unit definition deferred; then per file "Import
// accelerogram from file: %s", the import reader (a record added refreshes the frame), the
// second reader, and on success a refresh and the modified mark, else "ERROR: File %s load
// failed."; finally the units of every record added, asked once, and the deferral cleared.
//
// The frequency-range dialog is shown with the first file that reaches the calculation and
// again for the next file until one calculation has succeeded: a file refused before the
// calculation (unreadable, too short, all zero) or a cancelled dialog does not use it up.
CSpectrumFromAccelOutcome spectrumFromAccelerogramFiles(CTremorDoc& doc, AccelImportQuestions& questions,
                                                        FrequencyRangeQuestion& range, const QStringList& files,
                                                        int nThreads = 0);
