#include "io/link_reload.h"

#include "core/record.h"
#include "core/record_units.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/accelerogram_record.h"
#include "io/coincident_frequency_method.h"
#include "io/import_context.h"
#include "io/link_paths.h"
#include "io/message_format.h"
#include "io/single_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"
#include "io/time_acceleration_format.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// Deletes a scratch record of the reload however the reload ends.
struct ScratchRecordDeleter {
    void operator()(CRecord* pRecord) const { discardRecord(pRecord); }
};
using ScratchRecord = std::unique_ptr<CRecord, ScratchRecordDeleter>;

// Reads the linked accelerogram file with the reader of its format into the record's first
// curve.
template <typename Read>
bool reloadAccelerationLink(CTremorDoc& doc, CRecord& record, const QString& strPath, const Read& fnRead)
{
    try {
        const std::optional<CTextLines> text = CTextLines::load(strPath);
        if (!text)
            return false;
        AccelerogramData data;
        if (!fnRead(doc, *text, data))
            return false;
        if (!replaceFirstCurve(record, data)) {
            doc.flushMessage(reloadOutOfRangeText(record, strPath));
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

int linkTypeOfAccelFileType(int nFileType)
{
    switch (nFileType) {
    case AccelImportQuestions::kSingleAcceleration:
        return kLinkSingleAcceleration;
    case AccelImportQuestions::kTimeAcceleration:
        return kLinkTimeAcceleration;
    default:
        return kLinkNone;
    }
}

bool reloadDatSpectrumLink(ImportContext& context, CRecord& record, const QString& strPath)
{
    CTremorDoc& doc = context.doc;
    try {
        // Reading the file and looking at its layout take memory in proportion to its size.
        const std::optional<CTextLines> text = openTextFile(context, strPath);
        if (!text)
            return false;
        const TextLayout layout = detectLayout(*text);
        if (layout.nLineCount == 0 || layout.nColumnCount < 2 || record.nCurveCount < 1 ||
            layout.nColumnCount - 1 < record.nCurveCount)
            return false;
        // The file is read into a scratch record of the file's size, so a refusal leaves the
        // linked record as it was and every curve gets the new point count.
        ScratchRecord pRead(new CRecord(record.nKind));
        pRead->allocate(layout.nLineCount, record.nCurveCount + 1);
        if (pRead->nCurveCount != record.nCurveCount)
            throw std::bad_alloc();
        // The file holds the values in the unit the record was imported in.
        pRead->nUnitIndex = record.nUnitIndex;
        pRead->pQuantity = record.pQuantity;
        CLineCursor cursor(*text);
        std::string_view data;
        int nRow = 0;
        while (cursor.nextFilled(data)) {
            if (parseDataLine(context, *pRead, data, nRow, layout.nColumnCount, cursor.lineNumber()) < 0)
                return false;
        }
        for (int& nPoints : pRead->pNumPoints)
            nPoints = std::min(nPoints, nRow);
        if (!convertReadValuesToBaseUnit(*pRead, pRead->nCurveCount)) {
            doc.flushMessage(reloadOutOfRangeText(record, strPath));
            return false;
        }
        CTremorDoc::updateRecordRanges(pRead.get());
        if (checkSpectrumRecord(context, *pRead) == kSpectrumRejected)
            return false;
        doc.removeDuplicatePoints(pRead.get());
        doc.fixFrequencyOrder(*pRead);

        std::swap(record.ppX, pRead->ppX);
        std::swap(record.ppY, pRead->ppY);
        std::swap(record.pNumPoints, pRead->pNumPoints);
        record.nPointCount = pRead->nPointCount;
        CTremorDoc::updateRecordRanges(&record);
        doc.flushMessage(formatStringId(kStrSpectrumAdded, record.strShortName));
        return true;
    } catch (const std::bad_alloc&) {
        showSevereReadError(context);
        return false;
    }
}

bool reloadSingleAccelerationLink(CTremorDoc& doc, CRecord& record, const QString& strPath)
{
    return reloadAccelerationLink(doc, record, strPath,
                                  [](CTremorDoc& doc2, const CTextLines& text, AccelerogramData& data) {
                                      return readSingleAcceleration(doc2, text, data);
                                  });
}

bool reloadTimeAccelerationLink(CTremorDoc& doc, CRecord& record, const QString& strPath)
{
    // No step check, as the import makes; but a time that does not increase is refused as the
    // import refuses it: no sample is kept at or before the time of the one before.
    return reloadAccelerationLink(doc, record, strPath,
                                  [&strPath](CTremorDoc& doc2, const CTextLines& text, AccelerogramData& data) {
                                      return readIncreasingTimeAcceleration(doc2, text, data, strPath);
                                  });
}

namespace {

// True when the record's first curve holds values read from its file: a project stores no
// values for a linked record, whose points stay at 0 until a file is read; a curve read from a
// file has an abscissa other than 0 (its frequencies, or its times after the first).
bool holdsLinkedValues(const CRecord& record)
{
    if (record.nCurveCount < 1 || record.ppX.empty() || record.pNumPoints.empty())
        return false;
    const std::vector<float>& x = record.ppX[0];
    const std::size_t nPoints = std::min(x.size(), static_cast<std::size_t>(std::max(0, record.pNumPoints[0])));
    return std::any_of(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(nPoints),
                       [](float f) { return f != 0.0f; });
}

} // namespace

int reloadFromLinks(ImportContext& context)
{
    CTremorDoc& doc = context.doc;
    CCoincidentFrequencyMethod::instance().reset();
    int nReloaded = 0;
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        if (p->strLinkFile.isEmpty() || p->nLinkType <= 0)
            continue;
        const QString strPath = absoluteLinkPath(p->strLinkFile, doc.linkBasePath());
        // A folder, FIFO, device or socket in the file's place is no missing file: the reader
        // below refuses it, and the user is told it failed to load.
        if (pathKindOf(strPath) == PathKind::Missing) {
            // The record keeps what it holds: points loaded in this session stay, and a record
            // read from a project without stored points is still all zeros. The warning says
            // which of the two it is.
            const unsigned nId = holdsLinkedValues(*p) ? kStrLinkedFileMissing : kStrLinkedFileMissingNoValues;
            doc.flushMessage(formatStringId(nId, p->strLinkFile));
            continue;
        }
        bool bReloaded = false;
        switch (p->nLinkType) {
        case kLinkDatSpectrum:
            bReloaded = reloadDatSpectrumLink(context, *p, strPath);
            break;
        case kLinkSingleAcceleration:
            bReloaded = reloadSingleAccelerationLink(doc, *p, strPath);
            break;
        case kLinkTimeAcceleration:
            bReloaded = reloadTimeAccelerationLink(doc, *p, strPath);
            break;
        default:
            // A link type this program cannot read: the record keeps what it holds, and the
            // user is told, as for a file that could not be read.
            break;
        }
        // A record whose file is there but unreadable keeps what it holds, which a project
        // cannot store: the mark lets a save name it.
        p->bLinkLoadFailed = !bReloaded;
        if (bReloaded)
            ++nReloaded;
        else
            doc.flushMessage(formatStringId(kStrFileLoadFailed, p->strLinkFile));
    }
    doc.allUpdate(true);
    return nReloaded;
}
