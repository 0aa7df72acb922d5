/*
 * Decides whether the accelerogram export applies to the current selection and runs it.
 * canExportAccelerograms checks the records of the selected curves; exportAccelerograms asks for
 * the file type and passes the selection to the shared text-file export with the matching writer.
 */
#include "io/accel_export.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/curve_text_export.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"

bool canExportAccelerograms(const CRecord* pFirst, const CurveSelection& selection)
{
    // A selected curve of any other record kind disables the command at once; true needs at least
    // one selected curve, and none elsewhere.
    bool bAccelerogram = false;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (!selectionContains(selection, CurveRef{p->nId, c}))
                continue;
            if (p->nKind != CRecord::kAccelerograms)
                return false;
            bAccelerogram = true;
        }
    }
    return bAccelerogram;
}

int exportAccelerograms(const CRecord* pFirst, const CurveSelection& selection, AccelExportQuestions& questions,
                        const QString& strDocumentPath, std::optional<std::size_t> nItemCount)
{
    const std::optional<int> fileType = questions.chooseAccelExportFileType();
    if (!fileType)
        return 0;
    // Only the Time - Acceleration answer picks that writer; any other type writes TH files.
    if (*fileType == AccelExportQuestions::kTimeAcceleration)
        return exportCurvesToTextFiles(pFirst, selection, kExportTimeAcceleration, timeAccelerationCurveText,
                                       questions, strDocumentPath, nItemCount);
    return exportCurvesToTextFiles(pFirst, selection, kExportTh, thCurveText, questions, strDocumentPath, nItemCount);
}
