#pragma once
// The command "Export accelerogram...": the selected accelerogram curves, one file per curve,
// in the Kelvar TH format or the Time - Acceleration format, through the export procedure of
// the curve exports.
#include "core/curve_ref.h"
#include "io/export_questions.h"

#include <QString>

#include <cstddef>
#include <optional>

class CRecord;

class AccelExportQuestions : public ExportQuestions {
public:
    // Accelerogram export types of "Select file type for export".
    static constexpr int kKelvarTh = 1;
    static constexpr int kTimeAcceleration = 2;

    // The type chosen in the dialog (it opens on Kelvar TH and remembers nothing); nullopt on
    // Cancel.
    virtual std::optional<int> chooseAccelExportFileType() = 0;
};

// The command is enabled while the selection holds at least one curve of an accelerogram
// record and no curve of a spectra record.
bool canExportAccelerograms(const CRecord* pFirst, const CurveSelection& selection);

// Asks the type, then writes the selected curves with the TH writer (export kind 5, ".TH") or
// the Time - Acceleration writer (kind 6, ".dat"). Returns the number of files written; nothing
// is written after Cancel. The caller empties its selection afterwards. nItemCount: as the
// export procedure takes it (exportCurvesToTextFiles).
int exportAccelerograms(const CRecord* pFirst, const CurveSelection& selection, AccelExportQuestions& questions,
                        const QString& strDocumentPath, std::optional<std::size_t> nItemCount = std::nullopt);
