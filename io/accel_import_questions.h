#pragma once
// The questions of the accelerogram imports on top of those of every import: the file type of
// the accelerogram files, the time step of a raw file and the time step of a single-column
// time history. The application answers them with the dialogs of io/*_dialog.*; tests answer
// them from a script.
#include "io/import_questions.h"

#include <QString>

#include <optional>

class AccelImportQuestions : public ImportQuestions {
public:
    // Accelerogram file types of the file-type dialog.
    static constexpr int kSingleAcceleration = 1;
    static constexpr int kTimeAcceleration = 2;
    static constexpr int kRawFormat = 3;

    // The file type of the files of an accelerogram import (1 to 3), chosen while the first
    // lines of the first file are shown; nullopt when the user cancels or the file cannot be
    // opened. bRawDisabled greys "Raw format" (files added as links), and the answer is then
    // never 3. nInputAccelUnit is the document's remembered unit of imported accelerations
    // (0 m/s², 1 g, 2 cm/s², 3 mm/s²), which the dialog shows and stores.
    virtual std::optional<int> chooseAccelFileType(const QString& strFirstPath, bool bRawDisabled,
                                                   int& nInputAccelUnit) = 0;

    // "Setting step accelerograms" for a raw file of nPointCount values, showing strInfo:
    // the time step in seconds, greater than 0 and keeping the times of nPointCount values
    // within the float range and increasing in it, as the "Step:" field holds it (the user may
    // type the duration instead, which fills the step). The program's dialog cannot be cancelled; nullopt (an
    // answerer that refuses) refuses the file.
    virtual std::optional<double> askAccelStep(int nPointCount, const QString& strInfo) = 0;

    // "Insert Time History Record..." for a single-column file of nSampleCount samples, starting
    // on dInitialStep: the time step in seconds, greater than 0, whose times stay within the
    // float range and increase in it for that many samples; nullopt on Cancel.
    virtual std::optional<double> askInsertTimeStep(double dInitialStep, int nSampleCount) = 0;
};
