/*
 * Converts between the program's clipboard curve block and ClipboardCurveBlock, and pastes
 * clipboard text as a spectrum record. The block has a fixed layout: a zero-terminated UTF-16LE
 * name filling the first 4096 bytes, then a double damping, a float ZPA and four int32 fields at
 * fixed offsets, all little-endian. pasteFromClipboardText tidies the text and imports it through
 * importDatSpectrum. When a block came with the text, it then copies the block's name and values
 * onto the first curve of the new record.
 */
#include "io/clipboard_paste.h"

#include "core/finite_values.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"
#include "io/dat_spectrum_format.h"
#include "io/import_context.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"

#include <QtEndian>
#include <cmath>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int kNameBytes = 4096;
constexpr int kDampingOffset = 4096;
constexpr int kZpaOffset = 4104;
constexpr int kKindOffset = 4108;
constexpr int kQuantityOffset = 4112;
constexpr int kActiveOffset = 4116;
constexpr int kVisibleOffset = 4120;

// memcpy reads at any alignment, and there is no bounds test, so the caller must keep nOffset +
// sizeof(T) within bytes.
template <typename T>
T readLittleEndian(const QByteArray& bytes, int nOffset)
{
    T value{};
    std::memcpy(&value, bytes.constData() + nOffset, sizeof(T));
    return qFromLittleEndian(value);
}

template <typename T>
void writeLittleEndian(QByteArray& bytes, int nOffset, T value)
{
    value = qToLittleEndian(value);
    std::memcpy(bytes.data() + nOffset, &value, sizeof(T));
}

void chopTrailing(QByteArray& text, char c)
{
    while (text.endsWith(c))
        text.chop(1);
}

} // namespace

std::optional<ClipboardCurveBlock> parseClipboardBlock(const QByteArray& bytes)
{
    if (bytes.size() < kClipboardBlockUsed)
        return std::nullopt;
    int nLength = -1;
    // The name ends at the first pair of zero bytes at an even offset: for "AB" the bytes 41 00 42
    // 00 00 00 give i = 4 and a length of 2 units. A name area with no terminator refuses the
    // block.
    for (int i = 0; i + 1 < kNameBytes; i += 2) {
        if (bytes[i] == 0 && bytes[i + 1] == 0) {
            nLength = i / 2;
            break;
        }
    }
    if (nLength < 0)
        return std::nullopt;
    ClipboardCurveBlock block;
    std::u16string name(static_cast<std::size_t>(nLength), u'\0');
    for (int i = 0; i < nLength; ++i)
        name[static_cast<std::size_t>(i)] = readLittleEndian<char16_t>(bytes, 2 * i);
    block.strName = QString::fromStdU16String(name);
    block.dDamping = readLittleEndian<double>(bytes, kDampingOffset);
    block.fZpa = readLittleEndian<float>(bytes, kZpaOffset);
    block.nKind = readLittleEndian<std::int32_t>(bytes, kKindOffset);
    block.nQuantity = readLittleEndian<std::int32_t>(bytes, kQuantityOffset);
    block.nActive = readLittleEndian<std::int32_t>(bytes, kActiveOffset);
    block.nVisible = readLittleEndian<std::int32_t>(bytes, kVisibleOffset);
    // Another program may write the format too: a damping that is no float is no curve of ours,
    // and a ZPA that is no finite number is left unset (the curve's last ordinate stands in).
    if (!fitsFloat(block.dDamping))
        return std::nullopt;
    if (!std::isfinite(block.fZpa))
        block.fZpa = -1.0f;
    return block;
}

QByteArray buildClipboardBlock(const ClipboardCurveBlock& block)
{
    QByteArray bytes(kClipboardBlockSize, '\0');
    // At most 2047 units are written, so the last two bytes of the zero-filled name area remain as
    // the terminator parseClipboardBlock looks for.
    const std::u16string name = block.strName.left(kNameBytes / 2 - 1).toStdU16String();
    for (std::size_t i = 0; i < name.size(); ++i)
        writeLittleEndian<char16_t>(bytes, static_cast<int>(2 * i), name[i]);
    writeLittleEndian<double>(bytes, kDampingOffset, block.dDamping);
    writeLittleEndian<float>(bytes, kZpaOffset, block.fZpa);
    writeLittleEndian<std::int32_t>(bytes, kKindOffset, block.nKind);
    writeLittleEndian<std::int32_t>(bytes, kQuantityOffset, block.nQuantity);
    writeLittleEndian<std::int32_t>(bytes, kActiveOffset, block.nActive);
    writeLittleEndian<std::int32_t>(bytes, kVisibleOffset, block.nVisible);
    return bytes;
}

QString clipboardSourceName() { return QStringLiteral("Clipboard.clp"); }

bool pasteFromClipboardText(ImportContext& context, QByteArray text, const std::optional<ClipboardCurveBlock>& block)
{
    CTremorDoc& doc = context.doc;
    // Each chop runs once, in this order. For text ending in "\r\n", the '\r' pass removes nothing
    // and the '\n' pass leaves the '\r', which the replace below then turns into a space, as it
    // does every other '\r'.
    chopTrailing(text, '\r');
    chopTrailing(text, '\n');
    chopTrailing(text, '\t');
    text.replace('\r', ' ');

    CCoincidentFrequencyMethod::instance().reset();
    doc.flushMessage(loadString(kStrImportFromClipboard));
    // New records are appended only when the document already has a first record whose nPointCount
    // is not -1.
    const bool bAppend = doc.pFirstRecord != nullptr && doc.pFirstRecord->nPointCount != -1;
    const ClipboardCurveBlock info = block.value_or(ClipboardCurveBlock{});
    // The program's own copy carries the stored values, in the base unit of the curve's
    // quantity: they are taken so, without asking for a unit. Text from elsewhere is in a unit
    // only the user knows.
    DatTextOrigin origin;
    origin.bOrdinatesInBaseUnit = block.has_value();
    if (!info.strName.isEmpty())
        origin.strCurveName = makeUniqueCurveName(info.strName, doc.pFirstRecord);
    const ImportResult result = importDatSpectrum(context, CTextLines::fromBytes(text, clipboardSourceName()), bAppend,
                                                  info.dDamping, info.nKind, !block.has_value(), origin);
    // A failed import, or one that leaves the document without records, is reported and the views
    // are refreshed, with the modified flag left as it was.
    if (!result.succeeded() || doc.pFirstRecord == nullptr) {
        doc.flushMessage(loadString(kStrClipboardLoadFailed));
        doc.allUpdate(true);
        return false;
    }
    CRecord* pRecord = result.pRecord;
    if (pRecord != nullptr) {
        pRecord->nImportFormat = -1;
        // The block's values replace what the import set on the first curve only when the block
        // carried a name. parseClipboardBlock has already checked that the damping fits a float
        // and has set a non-finite ZPA to -1.
        if (!origin.strCurveName.isEmpty() && pRecord->nCurveCount >= 1) {
            pRecord->curveNames[0] = origin.strCurveName;
            pRecord->pDamping[0] = static_cast<float>(info.dDamping);
            pRecord->pZpa[0] = info.fZpa;
            pRecord->pQuantity[0] = info.nQuantity;
            pRecord->pActive[0] = info.nActive;
            pRecord->pVisible[0] = info.nVisible;
        }
        // Shown in the unit the page shows for its quantity, as the user works in it.
        if (block && pRecord->nCurveCount >= 1)
            pRecord->nUnitIndex = CSettings::instance().units.currentIndex(pRecord->pQuantity[0]);
        // Ranges are recomputed only after the curve fields and the unit have been set.
        CTremorDoc::updateRecordRanges(pRecord);
        doc.SetModifiedFlag(true);
    }
    doc.allUpdate(true);
    // An import that succeeded but returned no record still refreshes the views, yet reports false
    // and leaves the document unmodified.
    return pRecord != nullptr;
}
