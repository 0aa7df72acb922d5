/*
 * Reads a spectrum or accelerogram record from the lines of a text file by a read plan, checks it
 * and adds it to the document's chain of records. readSpectrumText sizes the record from the
 * plan's point and column counts and lets the plan read a header. parseDataLines then feeds each
 * filled line to parseDataValues, which stores the first value as the abscissa of every curve and
 * the converted later values as their ordinates. The record then passes checkSpectrumRecord,
 * duplicate removal, frequency ordering and, if the plan asks, the ZPA and damping check. After
 * that it is linked, its units defined and its addition announced, in an order set by the plan and
 * by bAppend; every failure deletes the record.
 */
#include "io/spectrum_text_import.h"

#include "core/curve_colors.h"
#include "core/finite_values.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequencies.h"
#include "io/coincident_frequency_method.h"
#include "io/import_questions.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace {

// Items the parser looks at on one line; a spectrum table has far fewer columns.
constexpr int kMaxItemsOnStack = 64;

using detail::pointsInUse;

// Finds the record's predecessor in the singly linked chain and bridges over it; a record not in
// the chain is left as it is. Clearing pNext keeps the record from still pointing into the chain.
void unlinkFromChain(CTremorDoc& doc, CRecord* pRecord)
{
    if (doc.pFirstRecord == pRecord) {
        doc.pFirstRecord = pRecord->pNext;
        pRecord->pNext = nullptr;
        return;
    }
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        if (p->pNext == pRecord) {
            p->pNext = pRecord->pNext;
            pRecord->pNext = nullptr;
            return;
        }
    }
}

// A value takes at least two bytes with its separator, so a table of the file's layout holds at
// most half as many cells as the file has bytes. A layout that would size the record far beyond
// that (one wide line among one-value lines) is not a table of this file, and its record could
// take thousands of times the memory of the file.
constexpr qint64 kMaxCellsPerByte = 4;

// Example: 1000 points by 3 columns are 3000 cells, so the text must have at least 750 bytes.
bool layoutFitsText(const SpectrumReadPlan& plan, const CTextLines& text)
{
    return qint64(plan.nPointCount) * plan.nColumnCount <= kMaxCellsPerByte * qint64(text.bytes().size());
}

} // namespace

namespace detail {

// Unit 1 multiplies by 9.81, unit 2 divides by 100 and unit 3 by 1000; every other unit, 0
// included, returns the value unchanged. Example: 0.5 in unit 1 gives 4.905.
double convertInputOrdinate(float fValue, int nInputUnit)
{
    switch (nInputUnit) {
    case 1:
        return static_cast<double>(fValue) * 9.81;
    case 2:
        return static_cast<double>(fValue) / 100.0;
    case 3:
        return static_cast<double>(fValue) / 1000.0;
    default:
        return fValue;
    }
}

// Items beyond nColumnCount are counted but not read: the full count is returned so that the
// caller can spot a wide line. Results below zero are kNotANumber, kNotFinite or kTooFewItems. A
// row at or past nPointCount is parsed and counted in nRow but not stored.
int parseDataValues(CRecord& record, std::string_view line, int& nRow, int nColumnCount, int nInputUnit)
{
    std::string_view stackItems[kMaxItemsOnStack];
    std::vector<std::string_view> heapItems;
    std::string_view* pItems = stackItems;
    // Up to 64 columns fit in the stack arrays; a wider table takes heap vectors of nColumnCount
    // items.
    if (nColumnCount > kMaxItemsOnStack) {
        heapItems.resize(static_cast<std::size_t>(nColumnCount));
        pItems = heapItems.data();
    }
    const int nFound = textline::splitItems(line, pItems, nColumnCount);
    const int nUsed = std::min(nFound, nColumnCount);
    // Every item is read before the line is judged short, as the values come in order.
    float values[kMaxItemsOnStack];
    std::vector<float> heapValues;
    float* pValues = values;
    if (nColumnCount > kMaxItemsOnStack) {
        heapValues.resize(static_cast<std::size_t>(nColumnCount));
        pValues = heapValues.data();
    }
    for (int k = 0; k < nUsed; ++k) {
        switch (numtext::readWholeFloat(pItems[k], pValues[k])) {
        case numtext::NumberRead::Number:
            break;
        case numtext::NumberRead::NotFinite:
            return kNotFinite;
        case numtext::NumberRead::NotANumber:
            return kNotANumber;
        }
        // Only ordinates are converted, so only they are checked after conversion. A value near
        // FLT_MAX in unit 1 grows by 9.81 past the float range and rejects the line as not finite.
        if (k > 0 && !numtext::fitsFloat(convertInputOrdinate(pValues[k], nInputUnit)))
            return kNotFinite;
    }
    // With fewer than 2 columns there is no curve, so such a line always counts as too short.
    if (nUsed < nColumnCount || nColumnCount < 2)
        return kTooFewItems;

    if (nRow >= 0 && nRow < record.nPointCount) {
        const auto p = static_cast<std::size_t>(nRow);
        // A curve gets a value only when the line has its column.
        const int nCurves = std::min(record.nCurveCount, nColumnCount - 1);
        for (int c = 0; c < nCurves; ++c) {
            const auto k = static_cast<std::size_t>(c);
            // A curve whose arrays are shorter than the row keeps nothing of this line.
            if (p >= record.ppX[k].size() || p >= record.ppY[k].size())
                continue;
            record.ppX[k][p] = pValues[0];
            record.ppY[k][p] = static_cast<float>(convertInputOrdinate(pValues[c + 1], nInputUnit));
        }
    }
    ++nRow;
    return nFound;
}

} // namespace detail

namespace {

// A word that is no number ends the reading with -1 and no message. A short line or a value that
// is not finite does the same with a message: in the Messages pane when there is a main frame,
// otherwise in a message box after the pending doc.strMessage.
int parseDataLineIn(ImportContext& context, CRecord& record, std::string_view line, int& nRow, int nColumnCount,
                    int nLine, int nInputUnit)
{
    const int nResult = detail::parseDataValues(record, line, nRow, nColumnCount, nInputUnit);
    if (nResult == detail::kNotANumber)
        return -1;
    if (nResult == detail::kTooFewItems || nResult == detail::kNotFinite) {
        const QString strMessage = nResult == detail::kNotFinite ? formatStringId(kStrDataLineNotFinite, nLine)
                                                                 : loadString(kStrInvalidFormat);
        if (context.doc.pMainFrame != nullptr)
            context.doc.flushMessage(strMessage);
        else
            context.questions.showMessage(context.doc.strMessage + strMessage, loadString(kStrCaptionError),
                                          UserQuestions::Icon::Error);
        return -1;
    }
    return nResult;
}

} // namespace

int parseDataLine(ImportContext& context, CRecord& record, std::string_view line, int& nRow, int nColumnCount,
                  int nLine)
{
    // Converts ordinates from the document's input unit, unlike parseDataLines, which takes the
    // unit from its caller.
    return parseDataLineIn(context, record, line, nRow, nColumnCount, nLine, context.doc.nInputAccelUnit);
}

// Stops at the first line that fails and returns false. Of the lines with more values than
// columns, only the first is reported, once, after all lines are read.
bool parseDataLines(ImportContext& context, CLineCursor& cursor, CRecord& record, int nColumnCount, int& nRow,
                    int nInputUnit)
{
    int nWideLine = 0;
    std::string_view data;
    while (cursor.nextFilled(data)) {
        const int nValues =
            parseDataLineIn(context, record, data, nRow, nColumnCount, cursor.lineNumber(), nInputUnit);
        if (nValues < 0)
            return false;
        if (nValues > nColumnCount && nWideLine == 0)
            nWideLine = cursor.lineNumber();
    }
    // A line end lost to damage joins two rows into one line: the row beyond the columns is
    // dropped, and the user must hear of it.
    if (nWideLine > 0)
        warnValuesBeyond(context.doc, nWideLine, nColumnCount);
    return true;
}

void warnValuesBeyond(CTremorDoc& doc, int nLine, int nValues)
{
    doc.flushMessage(formatStringId(kStrValuesBeyondColumns, nLine, nValues, nValues));
}

// Compares the last ordinate of each curve with the smallest seen so far. Example: last values
// 0.3, 0.2, 0.2 report curve 2 only, and the smallest becomes 0.2. Curves without points are
// skipped. A damping within FLT_EPSILON of -1 is reported unset. If the user agrees, every curve's
// last ordinate becomes the smallest.
void checkZpaAndDamping(ImportContext& context, CRecord& record)
{
    if (record.nCurveCount < 2)
        return;
    auto lastOrdinate = [&record](int c) -> float* {
        const int n = pointsInUse(record, c);
        return n > 0 ? &record.ppY[static_cast<std::size_t>(c)][static_cast<std::size_t>(n - 1)] : nullptr;
    };
    auto warnUnsetDamping = [&context, &record](int j) {
        if (std::fabs(record.pDamping[static_cast<std::size_t>(j)] + 1.0f) <= FLT_EPSILON)
            context.doc.flushMessage(formatStringId(kStrDampingUnset, j + 1));
    };
    float fSmallest = lastOrdinate(0) != nullptr ? *lastOrdinate(0) : 0.0f;
    bool bDiffer = false;
    // The first spectrum is the reference of the ZPA; its damping is checked like the others.
    warnUnsetDamping(0);
    for (int j = 1; j < record.nCurveCount; ++j) {
        const float* pLast = lastOrdinate(j);
        if (pLast != nullptr && !(*pLast == fSmallest)) {
            fSmallest = std::min(fSmallest, *pLast);
            bDiffer = true;
            context.doc.flushMessage(formatStringId(kStrZpaMismatch, j + 1));
        }
        warnUnsetDamping(j);
    }
    if (!bDiffer)
        return;
    if (!context.questions.askYesNo(loadString(kStrZpaQuestion), loadString(kStrZpaCaption)))
        return;
    for (int j = 0; j < record.nCurveCount; ++j)
        if (float* pLast = lastOrdinate(j))
            *pLast = fSmallest;
    context.doc.flushMessage(loadString(kStrZpaScaled));
}

// Accepts null, so the catch path may call it after a failed link has cleared the pointer.
void discardRecord(CRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    pRecord->clear();
    delete pRecord;
}

// On false the record has already been deleted, and the caller must drop its pointer.
bool appendToChain(CTremorDoc& doc, CRecord* pRecord)
{
    const QString strRefusal = notFiniteRefusal(*pRecord, kStrReadRecordNotFinite);
    if (!strRefusal.isEmpty()) {
        doc.flushMessage(strRefusal);
        discardRecord(pRecord);
        return false;
    }
    pRecord->pNext = nullptr;
    appendRecordChain(doc.pFirstRecord, pRecord);
    return true;
}

// On failure the error box is shown here, so callers only need to test the result.
std::optional<CTextLines> openTextFile(ImportContext& context, const QString& strPath)
{
    std::optional<CTextLines> text = CTextLines::load(strPath);
    if (!text)
        context.questions.showMessage(loadString(kStrErrorOpeningFile), loadString(kStrCaptionError),
                                      UserQuestions::Icon::Error);
    return text;
}

ImportResult readSpectrumText(ImportContext& context, const CTextLines& text, const SpectrumReadPlan& plan,
                              bool bAppend, bool bDefineUnitsNow)
{
    CTremorDoc& doc = context.doc;
    // The layout is rejected before any memory is taken for it.
    if (plan.nPointCount <= 0 || plan.nColumnCount < 2 || !layoutFitsText(plan, text)) {
        doc.flushMessage(loadString(kStrInvalidFormat));
        return ImportResult::failed();
    }
    const QString strShortName = CTremorDoc::fileNameOf(text.sourceName());
    CRecord* pRecord = nullptr;
    bool bLinked = false;
    try {
        pRecord = new CRecord(plan.nKind);
        pRecord->allocate(plan.nPointCount, plan.nColumnCount);
        // A curve count other than columns minus one is treated like a failed allocation and goes
        // to the catch path.
        if (pRecord->nCurveCount != plan.nColumnCount - 1)
            throw std::bad_alloc();
        pRecord->strSourceFile = text.sourceName();
        pRecord->strShortName = strShortName;
        for (int c = 0; c < pRecord->nCurveCount; ++c) {
            // A single curve takes the file's short name, and more curves take name.1, name.2 and
            // so on, each made unique against the chain.
            const QString strName = pRecord->nCurveCount == 1
                                        ? strShortName
                                        : strShortName + u'.' + QString::number(c + 1);
            pRecord->curveNames[static_cast<std::size_t>(c)] = makeUniqueCurveName(strName, doc.pFirstRecord);
        }

        CLineCursor cursor(text);
        if (plan.readHeader && !plan.readHeader(cursor, *pRecord)) {
            discardRecord(pRecord);
            return ImportResult::failed();
        }
        int nRow = 0;
        // A plan whose ordinates are already in the base unit passes unit 0, which converts
        // nothing.
        const int nInputUnit = plan.bOrdinatesInBaseUnit ? 0 : doc.nInputAccelUnit;
        if (!parseDataLines(context, cursor, *pRecord, plan.nColumnCount, nRow, nInputUnit)) {
            discardRecord(pRecord);
            return ImportResult::failed();
        }
        // Not one data line read means the file is not a table.
        if (nRow == 0) {
            doc.flushMessage(loadString(kStrInvalidFormat));
            discardRecord(pRecord);
            return ImportResult::failed();
        }
        // Lines past the record's points were counted but not stored; the warning gives both
        // numbers.
        if (nRow > pRecord->nPointCount)
            doc.flushMessage(formatStringId(kStrLinesBeyondRecord, nRow - pRecord->nPointCount, pRecord->nPointCount));
        // Points that no line filled are not data: the curves end with the last line read.
        for (int& nPoints : pRecord->pNumPoints)
            nPoints = std::min(nPoints, nRow);

        CTremorDoc::updateRecordRanges(pRecord);
        // Colors avoid those of the chain only when the record is appended to it.
        assignCurveColors(*pRecord, bAppend ? doc.pFirstRecord : nullptr);

        // Removing duplicates and fixing the order come after this check, which merges coincident
        // points or rejects the record.
        if (checkSpectrumRecord(context, *pRecord) == kSpectrumRejected) {
            discardRecord(pRecord);
            return ImportResult::failed();
        }
        doc.removeDuplicatePoints(pRecord);
        doc.fixFrequencyOrder(*pRecord);
        if (plan.bCheckZpaAndDamping && pRecord->nCurveCount >= 2)
            checkZpaAndDamping(context, *pRecord);

        const unsigned nAddedId = plan.nKind == CRecord::kAccelerograms ? kStrAccelerogramAdded : kStrSpectrumAdded;
        const QString strAdded =
            formatStringId(nAddedId, plan.strAddedName.isEmpty() ? strShortName : plan.strAddedName);
        // Restored if the units refuse the record, so that a refused import leaves the modified
        // flag as it was.
        const bool bModifiedBefore = doc.IsModified();
        // The record, when its values leave the float range in the unit the user chose.
        RecordGroup refused;
        auto warnAndDefineUnits = [&] {
            warnZeroValues(*pRecord);
            if (bDefineUnitsNow)
                refused = defineUnits(*pRecord, context.questions, nullptr);
        };
        // A record refused where it joins the chain has been deleted there.
        auto link = [&] {
            bLinked = appendToChain(doc, pRecord);
            if (!bLinked)
                pRecord = nullptr;
            return bLinked;
        };
        // The line that calls the record added, held by a command that settles the units of its
        // records at its end. Units settled here may refuse the record: the line then waits for
        // them, so that it is written only for a record that stays.
        auto announce = [&] { announceAddedRecord(context, *pRecord, strAdded); };
        // A first record is linked before its units are defined. When appending, the plan may
        // instead define units first and link only a record they accept. In every branch the added
        // line is written after the units only when they are settled now or the plan asks for it,
        // and then only for a record they accept.
        if (!bAppend) {
            if (!link())
                return ImportResult::failed();
            if (plan.bAddedLineLastForFirstRecord || bDefineUnitsNow) {
                warnAndDefineUnits();
                if (refused.empty())
                    announce();
            } else {
                announce();
                warnAndDefineUnits();
            }
        } else if (plan.bLinkAfterUnitsWhenAppending) {
            warnAndDefineUnits();
            if (refused.empty()) {
                if (!link())
                    return ImportResult::failed();
                announce();
                doc.SetModifiedFlag(true);
            }
        } else {
            if (!link())
                return ImportResult::failed();
            if (bDefineUnitsNow) {
                doc.SetModifiedFlag(true);
                warnAndDefineUnits();
                if (refused.empty())
                    announce();
            } else {
                announce();
                doc.SetModifiedFlag(true);
                warnAndDefineUnits();
            }
        }
        // A refused record may be in the chain or not, depending on the branch taken.
        if (!refused.empty()) {
            // Takes the record out of the chain where it was linked, and deletes it.
            discardRecordsOutOfRange(doc, refused);
            doc.SetModifiedFlag(bModifiedBefore);
            return ImportResult::failed();
        }
        return ImportResult::added(pRecord);
    } catch (const std::exception&) {
        // bLinked means the record is in the chain, so it must be unlinked before it is deleted; a
        // failed link left pRecord null, and discarding it does nothing.
        if (bLinked)
            unlinkFromChain(doc, pRecord);
        discardRecord(pRecord);
        showSevereReadError(context);
        return ImportResult::failed();
    }
}
