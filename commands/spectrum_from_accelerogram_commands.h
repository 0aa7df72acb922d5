#pragma once
// "Generate Spectrum from Accelerogram" (cmd::kSpectrumFromAccelerogram) after its file dialog: each chosen
// accelerogram file is imported as an accelerogram and read a second time
// (ops/spectrum_from_accelerogram.h) for its response spectra (response_spectrum_commands.h).
#include <QString>
#include <QStringList>

#include <optional>

class AccelImportQuestions;
class CHeldAddedLines;
class CTremorDoc;
class FrequencyRangeQuestion;
class UserQuestions;

// The spectra of one imported accelerogram file of the given import file type: its samples
// read again (the reader's messages shown, "Error opening the file." through questions; for a
// raw file the step asked again, as the import asked it), then the calculation, with the
// frequency-range dialog first when bAskSettings. kSpectrumDone when the spectra were computed;
// kSpectrumCancelled when the dialog was cancelled; otherwise kSpectrumFailed, and after a
// failed calculation "ERROR: calculation of the spectrum - failed.". nThreads: 0 every core.
// The lines that call the spectra added are held in pHeldAddedLines when given
// (calculateResponseSpectra).
[[nodiscard]] int spectrumFromAccelerogramFile(CTremorDoc& doc, AccelImportQuestions& questions,
                                               FrequencyRangeQuestion& range, int nFileType, const QString& strPath,
                                               bool bAskSettings, int nThreads = 0,
                                               CHeldAddedLines* pHeldAddedLines = nullptr);

struct CSpectrumFromAccelOutcome {
    // The file-type question was cancelled: nothing was read.
    bool bCancelled = false;
    // Files whose spectra were computed.
    int nComputed = 0;
};

// The command from its file-type question on: the type asked with the first file (its unit
// group hidden); the chain's end marked and unit definition deferred; then per file "Import
// accelerogram from file: %s", the import reader (a record added refreshes the frame), the
// second reader, and on success a refresh and the modified mark; otherwise "The spectra of the
// accelerogram %s were not calculated." when its accelerogram was added (a cancelled dialog
// included), else "ERROR: File %s load failed."; finally the units of every record added,
// asked once, and the deferral cleared. The lines that call an accelerogram or its spectra
// added ("Accelerogramms from file: %s added from projects.", "Spectrum %s added in the
// project.") follow the units, for the records that stayed: one whose values the chosen unit
// takes beyond the float range is refused with its own ERROR line naming its file instead.
// The step of a raw file is asked by each reader: the accelerogram and its spectra each take
// the step given to their own question.
//
// The frequency-range dialog is shown with the first file only, whatever its outcome; the later
// files take the document's settings as they stand. While the document holds no settings ever
// chosen (the first file was refused before its calculation, or its dialog was cancelled), the
// next file asks again, as the settings would compute nothing and report no failure.
CSpectrumFromAccelOutcome spectrumFromAccelerogramFiles(CTremorDoc& doc, AccelImportQuestions& questions,
                                                        FrequencyRangeQuestion& range, const QStringList& files,
                                                        int nThreads = 0);
