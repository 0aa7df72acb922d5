#include "io/record_block.h"

#include "core/console_output.h"
#include "core/finite_values.h"
#include "core/frequency_order.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/curve_style_read.h"
#include "io/link_reload.h"
#include "io/linked_point_budget.h"
#include "io/project_io_strings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace {

// File versions that added fields of the block.
constexpr int kFirstVersionWith64BitAttribute = 4;
constexpr int kFirstVersionWithFloatDamping = 5;
constexpr int kFirstVersionWithKind = 7;
constexpr int kFirstVersionWithZpa = 8;
constexpr int kFirstVersionWithDash = 9;
constexpr int kFirstVersionWithComment = 10;
constexpr int kFirstVersionWithLink = 16;
// From this version a linked record stores no point values.
constexpr int kFirstVersionWithoutLinkedValues = 17;
constexpr int kFirstVersionWithSubType = 22;

// Before version 22 the cut-off operation's marker curve was known by its name.
const QString kCutoffNamePrefix = QStringLiteral("Cutoff (");

// Bytes of one curve part without its point values.
qsizetype curvePartBytes(int nVersion)
{
    qsizetype nBytes = 4 + 4 + 4 + 16 + 4 + 4 + 4 + 4 + 12 + 4 + 4; // active .. visible
    if (nVersion >= kFirstVersionWithComment)
        nBytes += 4;
    if (nVersion >= kFirstVersionWithDash)
        nBytes += 4;
    if (nVersion >= kFirstVersionWithZpa)
        nBytes += 4;
    if (nVersion >= kFirstVersionWithSubType)
        nBytes += 1;
    return nBytes;
}

// The result for a reader whose last read failed: the bytes ended, or a value was refused.
RecordBlockResult failureOf(const CBinaryReader& reader)
{
    return reader.error() == BinaryReadError::Truncated ? RecordBlockResult::CutOff : RecordBlockResult::Unreadable;
}

// The points of curve i that its arrays really hold.
int ownPointCount(const CRecord& record, std::size_t i)
{
    const auto nHeld = static_cast<qsizetype>(std::min(record.ppX[i].size(), record.ppY[i].size()));
    return static_cast<int>(std::clamp<qsizetype>(record.pNumPoints[i], 0, nHeld));
}

// nOwn values of the curve, then copies of its last value (zeros for an empty curve) up to nTotal.
void writePadded(CBinaryWriter& writer, const std::vector<float>& values, int nOwn, int nTotal)
{
    writer.writeFloats(values.data(), nOwn);
    const float fPad = nOwn > 0 ? values[static_cast<std::size_t>(nOwn - 1)] : 0.0f;
    for (int j = nOwn; j < nTotal; ++j)
        writer.writeFloat(fPad);
}

// The curve's own point count against the record's N, as the program has always settled it.
void settlePointCount(CRecord& record, std::size_t i, qint32 nOwn)
{
    const int nPoints = record.nPointCount;
    if (nOwn == nPoints)
        return;
    if (nOwn > nPoints) {
        const unsigned nId = kStrBadCurvePointCount;
        const int nLanguage = CSettings::instance().isEnglish() ? kLanguageEnglish : kLanguageRussian;
        consoleWrite(QString::asprintf(loadString(nId, nLanguage).toUtf8().constData(), static_cast<int>(i),
                                       record.curveNames[i].toUtf8().constData()));
        return;
    }
    if (record.nCurveCount == 1 || nOwn == 0) {
        // A curve without points has no last point to repeat: it keeps no points.
        record.pNumPoints[i] = nOwn;
        return;
    }
    std::vector<float>& x = record.ppX[i];
    std::vector<float>& y = record.ppY[i];
    // A linked record has no points yet; they come from its file.
    if (x.size() < static_cast<std::size_t>(nPoints) || y.size() < static_cast<std::size_t>(nPoints))
        return;
    const auto nLast = static_cast<std::size_t>(nOwn - 1);
    std::fill(x.begin() + nOwn, x.end(), x[nLast]);
    std::fill(y.begin() + nOwn, y.end(), y[nLast]);
}

// The attribute word holds the text format a spectrum was imported from (1 to 4, -1 for any
// other origin); every reader of the format carries it unchanged and none interprets it. A
// linked record's values are read again from its file at every reload, in the unit the record
// was imported in, and the block has no other place for that unit: a linked record of a unit
// other than the base unit keeps it in the attribute word, under a tag in the upper 16 bits
// that no import format has, the unit index in bits 8 to 15 and the import format in bits 0
// to 7. Only a linked record's word is read so: any other word, whatever its bits (another
// writer may use them), is carried as it was read and written back unchanged.
constexpr quint32 kLinkedUnitTag = 0x554E0000u;
constexpr quint32 kLinkedUnitTagMask = 0xFFFF0000u;

qint32 attributeWordOf(const CRecord& record)
{
    if (record.nLinkType == 0 || record.nUnitIndex <= 0 || record.nUnitIndex > 0xFF ||
        record.nImportFormat < -0x80 || record.nImportFormat > 0x7F)
        return record.nImportFormat;
    const quint32 nWord = kLinkedUnitTag | (static_cast<quint32>(record.nUnitIndex) << 8) |
                          (static_cast<quint32>(record.nImportFormat) & 0xFFu);
    return static_cast<qint32>(nWord);
}

void settleAttributeWord(CRecord& record, qint32 nAttributeWord, qint32 nLinkType)
{
    const auto nWord = static_cast<quint32>(nAttributeWord);
    const int nUnitIndex = static_cast<int>((nWord >> 8) & 0xFFu);
    // A tagged word of the base unit is never written: such a word is carried as read.
    if (nLinkType == 0 || (nWord & kLinkedUnitTagMask) != kLinkedUnitTag || nUnitIndex == 0) {
        record.nImportFormat = nAttributeWord;
        return;
    }
    record.nUnitIndex = nUnitIndex;
    record.nImportFormat = static_cast<qint8>(nWord & 0xFFu);
}

// readCurvePart and writeRecordBlock store every per-curve field of CRecord. A field added to
// CRecord::forEachCurveField needs a place in the block, behind a new file version, in both
// (or a note here why it is not stored); then count it here.
static_assert(CRecord::curveFieldCount() == 22, "a per-curve field of CRecord the record block does not store");

// A value the block stores that no record holds (checked once the whole block is read, so
// that the list can go on with the next block).
struct CurvePartChecks {
    bool bValueNotFinite = false;
    QStringList* pNotes = nullptr;
};

// A line width or marker size brought into range, noted for curve i.
int blockStyleValueOf(const CurveStyleValueRead& read, std::size_t i, QStringList* pNotes)
{
    if (!read.strNote.isEmpty() && pNotes != nullptr)
        pNotes->append(loadString(kStrXmlNoteOfCurve).arg(QString::number(i + 1), read.strNote));
    return read.nValue;
}

RecordBlockResult readCurvePart(CBinaryReader& reader, int nVersion, bool bHasValues, CRecord& record, std::size_t i,
                                CurvePartChecks& checks)
{
    const int nPoints = record.nPointCount;
    if (bHasValues && (!reader.readFloats(record.ppY[i].data(), nPoints) ||
                       !reader.readFloats(record.ppX[i].data(), nPoints)))
        return failureOf(reader);

    qint32 nActive = 0;
    if (!reader.readInt32(nActive))
        return failureOf(reader);
    record.pActive[i] = nActive;
    if (nVersion >= kFirstVersionWithFloatDamping) {
        if (!reader.readFloat(record.pDamping[i]))
            return failureOf(reader);
    } else {
        qint32 nDamping = 0;
        if (!reader.readInt32(nDamping))
            return failureOf(reader);
        record.pDamping[i] = static_cast<float>(nDamping);
    }
    if (!reader.readAnsiString(record.curveNames[i], kMaxRecordTextBytes))
        return failureOf(reader);
    if (nVersion >= kFirstVersionWithComment && !reader.readAnsiString(record.curveComments[i], kMaxRecordTextBytes))
        return failureOf(reader);

    qint32 nWidth = 0, nMarkerStyle = 0, nDash = 0, nMarkerSize = 0, nOwn = 0, nQuantity = 0, nVisible = 0;
    quint32 uLine = 0, uBorder = 0, uFill = 0;
    if (!reader.readFloat(record.pAccelMaximum[i]) || !reader.readFloat(record.pFreqMaximum[i]) ||
        !reader.readFloat(record.pAccelMinimum[i]) || !reader.readFloat(record.pFreqMinimum[i]) ||
        !reader.readInt32(nWidth) || !reader.readInt32(nMarkerStyle))
        return failureOf(reader);
    if (nVersion >= kFirstVersionWithDash && !reader.readInt32(nDash))
        return failureOf(reader);
    if (!reader.readInt32(nMarkerSize) || !reader.readInt32(nOwn))
        return failureOf(reader);
    if (nOwn < 0)
        return RecordBlockResult::Unreadable;
    if (!reader.readUInt32(uLine) || !reader.readUInt32(uBorder) || !reader.readUInt32(uFill) ||
        !reader.readInt32(nQuantity) || !reader.readInt32(nVisible))
        return failureOf(reader);
    // A pen or marker beyond what the line setting dialog offers would paint over the plot.
    record.pLineWidth[i] = blockStyleValueOf(lineWidthRead(nWidth), i, checks.pNotes);
    record.pMarkerStyle[i] = nMarkerStyle;
    record.pLineDash[i] = nDash;
    record.pMarkerSize[i] = blockStyleValueOf(markerSizeRead(nMarkerSize), i, checks.pNotes);
    record.pLineColor[i] = uLine;
    record.pMarkerBorder[i] = uBorder;
    record.pMarkerBackground[i] = uFill;
    record.pVisible[i] = nVisible;
    // A spectrum is held in ascending order of frequency; a file may hold one in another order
    // (older versions kept a manual spectrum in click order). The curve's own points are put in
    // order before the padding repeats the last of them.
    if (bHasValues && record.nKind == CRecord::kSpectra)
        sortCurveByFrequency(record, static_cast<int>(i), std::min(nOwn, record.nPointCount));
    settlePointCount(record, i, nOwn);

    record.pZpa[i] = -FLT_MAX;
    if (nVersion >= kFirstVersionWithZpa && !reader.readFloat(record.pZpa[i]))
        return failureOf(reader);
    // An unset ZPA (any negative value) read in g once overflowed to minus infinity, which
    // files of that time may hold: it reads as the unset marker. Any other value that is no
    // finite number is damage, as a damping that is none is.
    if (record.pZpa[i] < -FLT_MAX)
        record.pZpa[i] = -FLT_MAX;
    if (!std::isfinite(record.pZpa[i]) || !std::isfinite(record.pDamping[i]))
        checks.bValueNotFinite = true;
    record.pQuantity[i] = nQuantity >= 0 && nQuantity <= 2 ? nQuantity : 0;
    if (nVersion >= kFirstVersionWithSubType) {
        qint8 nSubType = 0;
        if (!reader.readSignedByte(nSubType))
            return failureOf(reader);
        record.pSubType[i] = nSubType;
    } else {
        record.pSubType[i] = record.curveNames[i].startsWith(kCutoffNamePrefix) ? 1 : 0;
    }
    return RecordBlockResult::Read;
}

} // namespace

RecordBlockResult readRecordBlock(CBinaryReader& reader, int nVersion, CRecord& record, CLinkedPointBudget& budget,
                                  QStringList* pNotes)
{
    if (reader.failed())
        return failureOf(reader);
    if (reader.atEnd())
        return RecordBlockResult::EndOfList;
    qint32 nPoints = 0;
    if (!reader.readInt32(nPoints))
        return RecordBlockResult::CutOff;
    if (nPoints == kPagesMarker)
        return RecordBlockResult::PagesMarker;
    qint32 nCurves = 0;
    if (!reader.readInt32(nCurves))
        return RecordBlockResult::CutOff;
    if (nPoints < 0 || nCurves < 0 || nCurves > kMaxRecordCurves)
        return RecordBlockResult::Unreadable;

    QString strSource, strShort, strLink;
    qint32 nAttributeWord = 0, nKind = CRecord::kSpectra, nLinkType = 0;
    qint64 nAttributeValue = 0;
    if (!reader.readAnsiString(strSource, kMaxRecordTextBytes) || !reader.readInt32(nAttributeWord))
        return failureOf(reader);
    if (nVersion >= kFirstVersionWith64BitAttribute) {
        if (!reader.readInt64(nAttributeValue))
            return failureOf(reader);
    } else {
        qint32 nNarrow = 0;
        if (!reader.readInt32(nNarrow))
            return failureOf(reader);
        nAttributeValue = nNarrow;
    }
    if (!reader.readAnsiString(strShort, kMaxRecordTextBytes))
        return failureOf(reader);
    if (nVersion >= kFirstVersionWithKind && !reader.readInt32(nKind))
        return failureOf(reader);
    if (nVersion >= kFirstVersionWithLink &&
        (!reader.readInt32(nLinkType) || !reader.readOptionalAnsiString(strLink, kMaxRecordTextBytes)))
        return failureOf(reader);
    // A record holds spectra or accelerograms, and its link is none or one of the three link
    // types: anything else is damage, not a record of another kind.
    if ((nKind != CRecord::kSpectra && nKind != CRecord::kAccelerograms) || nLinkType < 0 ||
        nLinkType > kLinkTimeAcceleration)
        return RecordBlockResult::Unreadable;

    // Every curve part must fit in what remains before its arrays are allocated: counts that
    // run past the end of the bytes are damage.
    const bool bHasValues = nLinkType == 0 || nVersion < kFirstVersionWithoutLinkedValues;
    const qint64 nPartBytes = curvePartBytes(nVersion) + (bHasValues ? qint64(nPoints) * 8 : 0);
    if (qint64(nCurves) * nPartBytes > reader.remaining()) {
        // As for any count that runs past the end: the reader tells its caller the bytes ended.
        reader.fail(BinaryReadError::Truncated);
        return RecordBlockResult::CutOff;
    }
    if (!bHasValues && (qint64(nCurves) * nPoints > kMaxLinkedRecordValues || !budget.take(qint64(nCurves) * nPoints)))
        return RecordBlockResult::Unreadable;

    // A linked record's points are not in the file: its arrays are sized once the whole file
    // is read within the budget (padPointsToCount), so a file that asks for too much is refused
    // before anything is allocated for it.
    record.allocate(bHasValues ? nPoints : 0, nCurves + 1);
    if (nCurves > 0 && record.nCurveCount != nCurves)
        return RecordBlockResult::Unreadable;
    record.nPointCount = nPoints;
    record.pNumPoints.assign(record.pNumPoints.size(), nPoints);
    record.strSourceFile = strSource;
    settleAttributeWord(record, nAttributeWord, nLinkType);
    record.tSourceTime = nAttributeValue;
    record.strShortName = strShort;
    record.nKind = nKind;
    record.nLinkType = nLinkType;
    record.strLinkFile = strLink;

    CurvePartChecks checks;
    checks.pNotes = pNotes;
    for (int c = 0; c < nCurves; ++c) {
        const RecordBlockResult result =
            readCurvePart(reader, nVersion, bHasValues, record, static_cast<std::size_t>(c), checks);
        if (result != RecordBlockResult::Read)
            return result;
    }
    // No record holds a time or a value that is not a finite number: a stored one (the points
    // each curve uses, as its own point count has settled them, the damping, the ZPA or the plot
    // region) is damage. The block's counts and lengths brought the reader to its end, where
    // the next block begins: this record alone is left out.
    if (checks.bValueNotFinite || !curvesNotFinite(record).isEmpty())
        return RecordBlockResult::LeftOut;
    if (bHasValues)
        warnZeroValues(record);
    return RecordBlockResult::Read;
}

void writeRecordBlock(CBinaryWriter& writer, CRecord& record)
{
    const int nCurves = record.completeCurveCount();
    int nPoints = 0;
    for (int c = 0; c < nCurves; ++c)
        nPoints = std::max(nPoints, ownPointCount(record, static_cast<std::size_t>(c)));
    const bool bHasValues = record.nLinkType == 0;

    writer.writeInt32(nPoints);
    writer.writeInt32(nCurves);
    writer.writeAnsiString(record.strSourceFile);
    writer.writeInt32(attributeWordOf(record));
    writer.writeInt64(record.tSourceTime);
    writer.writeAnsiString(record.strShortName);
    writer.writeInt32(record.nKind);
    writer.writeInt32(record.nLinkType);
    writer.writeAnsiString(record.strLinkFile);

    for (int c = 0; c < nCurves; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int nOwn = ownPointCount(record, i);
        if (bHasValues) {
            writePadded(writer, record.ppY[i], nOwn, nPoints);
            writePadded(writer, record.ppX[i], nOwn, nPoints);
        }
        writer.writeInt32(record.pActive[i]);
        writer.writeFloat(record.pDamping[i]);
        writer.writeAnsiString(record.curveName(c));
        writer.writeAnsiString(record.curveComment(c));
        writer.writeFloat(record.pAccelMaximum[i]);
        writer.writeFloat(record.pFreqMaximum[i]);
        writer.writeFloat(record.pAccelMinimum[i]);
        writer.writeFloat(record.pFreqMinimum[i]);
        writer.writeInt32(record.pLineWidth[i]);
        writer.writeInt32(record.pMarkerStyle[i]);
        writer.writeInt32(record.pLineDash[i]);
        writer.writeInt32(record.pMarkerSize[i]);
        writer.writeInt32(nOwn);
        writer.writeUInt32(record.pLineColor[i]);
        writer.writeUInt32(record.pMarkerBorder[i]);
        writer.writeUInt32(record.pMarkerBackground[i]);
        writer.writeInt32(record.pQuantity[i]);
        writer.writeInt32(record.pVisible[i]);
        // An unset ZPA, and one that is no finite value, is written as the last ordinate, or
        // as the unset marker when the curve has none.
        if (record.nKind == CRecord::kSpectra && !(record.pZpa[i] >= 0.0f && std::isfinite(record.pZpa[i])) &&
            nOwn > 0)
            record.pZpa[i] = record.ppY[i][static_cast<std::size_t>(nOwn - 1)];
        writer.writeFloat(std::isfinite(record.pZpa[i]) ? record.pZpa[i] : -FLT_MAX);
        writer.writeSignedByte(static_cast<qint8>(record.pSubType[i]));
    }
}

RecordBlockResult readRecordList(CBinaryReader& reader, int nVersion, CRecord*& pFirst, CLinkedPointBudget& budget,
                                 RecordListNotes* pNotes)
{
    CRecord* pLast = lastRecordOfChain(pFirst);
    int nRecord = 0;
    for (;;) {
        auto pRecord = std::make_unique<CRecord>();
        QStringList notes;
        const RecordBlockResult result = readRecordBlock(reader, nVersion, *pRecord, budget, &notes);
        if (result != RecordBlockResult::Read && result != RecordBlockResult::LeftOut)
            return result;
        ++nRecord;
        if (pNotes != nullptr) {
            pNotes->nRecords = nRecord;
            if (result == RecordBlockResult::LeftOut)
                pNotes->entries.push_back({nRecord, true, {}});
            else if (!notes.isEmpty())
                pNotes->entries.push_back({nRecord, false, notes});
        }
        if (result == RecordBlockResult::LeftOut)
            continue;
        CRecord* pRead = pRecord.release();
        (pLast != nullptr ? pLast->pNext : pFirst) = pRead;
        pLast = pRead;
    }
}

int RecordListNotes::leftOutCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.bLeftOut; }));
}

int RecordListNotes::adjustedCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.bLeftOut; }));
}

bool RecordListNotes::isLeftOut(int nRecord) const
{
    return std::any_of(entries.begin(), entries.end(),
                       [nRecord](const Entry& e) { return e.bLeftOut && e.nRecord == nRecord; });
}

QStringList recordListWarnings(const RecordListNotes& notes, const QString& strPageTitle)
{
    QStringList lines;
    for (const RecordListNotes::Entry& entry : notes.entries) {
        if (entry.bLeftOut)
            lines.append(loadString(kStrXmlRecordSkipped).arg(entry.nRecord).arg(strPageTitle));
        else
            lines.append(loadString(kStrXmlRecordUnexpected)
                             .arg(QString::number(entry.nRecord), strPageTitle,
                                  entry.notes.join(QStringLiteral("; "))));
    }
    return lines;
}

void writeRecordList(CBinaryWriter& writer, CRecord* pFirst)
{
    for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
        writeRecordBlock(writer, *p);
}
