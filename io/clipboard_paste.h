#pragma once
// The paste of a curve from the clipboard: the clipboard's text is read from memory as a
// Normal DAT file (the name "Clipboard.clp" stands for it in names and messages), and the
// program's private block, when the clipboard holds one, gives the curve back its name,
// damping, ZPA, quantity and flags.
#include <QByteArray>
#include <QString>

#include <optional>

struct ImportContext;

// The fields of the private clipboard block that the paste uses.
struct ClipboardCurveBlock {
    QString strName;
    // Percent.
    double dDamping = 0.0;
    float fZpa = 0.0f;
    // 0 spectra, 1 accelerograms.
    int nKind = 0;
    int nQuantity = 0;
    int nActive = 0;
    int nVisible = 0;
};

// The private clipboard format the block travels under, beside the curve's points as text.
constexpr const char* kClipboardFormatName = "TremorClipboardFormat";

// Size of the private clipboard block and the bytes of it in use.
constexpr int kClipboardBlockSize = 4128;
constexpr int kClipboardBlockUsed = 4124;

// The fields of a private block: little-endian; the name UTF-16 in the first 4096 bytes, ended
// by a NUL within them; damping (percent, double) at 4096, ZPA (float) at 4104, kind, quantity,
// active and visible (int32) at 4108 to 4120. Nullopt for a block shorter than its 4124 used
// bytes, a name without its NUL or a damping that is no finite float: such a block is ignored
// as a whole. A ZPA that is no finite number reads as unset (-1).
std::optional<ClipboardCurveBlock> parseClipboardBlock(const QByteArray& bytes);
// The block of a curve as the program's Copy writes it (kClipboardBlockSize bytes, the rest
// zero); a name too long for the block is cut so that its NUL fits.
QByteArray buildClipboardBlock(const ClipboardCurveBlock& block);

// The source name of pasted text.
QString clipboardSourceName();

// Pastes the clipboard's text (8-bit, as the clipboard's ANSI text gives it): carriage returns,
// then line feeds, then tabs at its end are removed, every other carriage return becomes a
// blank, and the text is read with the DAT reader (appended unless the chain is empty or starts
// with an empty record). With the program's own block the text holds the stored values in the
// base unit: they are taken as they stand, no unit is asked, the record is announced by the
// curve's name and shown in the current unit of its quantity. Without a block the damping and
// kind are 0 and the unit is asked at once. "ERROR: Loading of the data is failed." when
// nothing could be read. True when a record was added.
bool pasteFromClipboardText(ImportContext& context, QByteArray text, const std::optional<ClipboardCurveBlock>& block);
