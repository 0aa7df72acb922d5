#include "io/clipboard_paste.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"
#include "io/dat_spectrum_format.h"
#include "io/import_context.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"

namespace {

void chopTrailing(QByteArray& text, char c)
{
    while (text.endsWith(c))
        text.chop(1);
}

} // namespace

QString clipboardSourceName() { return QStringLiteral("Clipboard.clp"); }

bool pasteFromClipboardText(ImportContext& context, QByteArray text, const std::optional<ClipboardCurveBlock>& block)
{
    CTremorDoc& doc = context.doc;
    chopTrailing(text, '\r');
    chopTrailing(text, '\n');
    chopTrailing(text, '\t');
    text.replace('\r', ' ');

    CCoincidentFrequencyMethod::instance().reset();
    doc.flushMessage(loadString(kStrImportFromClipboard));
    const bool bAppend = doc.pFirstRecord != nullptr && doc.pFirstRecord->nPointCount != -1;
    const ClipboardCurveBlock info = block.value_or(ClipboardCurveBlock{});
    const ImportResult result = importDatSpectrum(context, CTextLines::fromBytes(text, clipboardSourceName()), bAppend,
                                                  info.dDamping, info.nKind, true);
    if (!result.succeeded() || doc.pFirstRecord == nullptr) {
        doc.flushMessage(loadString(kStrClipboardLoadFailed));
        doc.allUpdate(true);
        return false;
    }
    CRecord* pRecord = result.pRecord;
    if (pRecord != nullptr) {
        pRecord->nImportFormat = -1;
        if (!info.strName.isEmpty() && pRecord->nCurveCount >= 1) {
            pRecord->curveNames[0] = makeUniqueCurveName(info.strName, doc.pFirstRecord);
            pRecord->pDamping[0] = static_cast<float>(info.dDamping);
            pRecord->pZpa[0] = info.fZpa;
            pRecord->pQuantity[0] = info.nQuantity;
            pRecord->pActive[0] = info.nActive;
            pRecord->pVisible[0] = info.nVisible;
        }
        CTremorDoc::updateRecordRanges(pRecord);
        doc.SetModifiedFlag(true);
    }
    doc.allUpdate(true);
    return pRecord != nullptr;
}
