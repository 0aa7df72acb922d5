/*
 * Helpers for the accelerogram file-type dialog that need no window: a preview of the file's first
 * lines, the fixed example text of each type, and the unit and type the dialog opens on, each
 * brought to a valid choice.
 */
#include "io/accel_import_dialog_texts.h"

#include "io/text_lines.h"

namespace {

// Lines the file-type dialog shows of the file.
constexpr int kPreviewLines = 11;

} // namespace

std::optional<QString> accelFilePreview(const QString& strPath)
{
    const std::optional<CTextLines> text = CTextLines::load(strPath);
    // A file that cannot be loaded yields nullopt rather than an empty preview.
    if (!text)
        return std::nullopt;
    return firstLinesText(text->bytes(), kPreviewLines);
}

QString accelFileTypeExample(int nType)
{
    switch (nType) {
    case 1:
        return QStringLiteral("4620 0.0033333\n -3.498728   \n -2.485148   \n -0.382908   \n  1.419012   \n"
                              "  1.456552   \n -0.195208   ");
    case 2:
        return QStringLiteral("      0.0000                       0.00000E+00\n"
                              "     4.00000E-03                   0.00000E+00\n"
                              "     8.00000E-03                   0.00000E+00\n"
                              "     1.20000E-02                   0.00000E+00\n"
                              "     1.60000E-02                   0.00000E+00\n"
                              "     2.00000E-02                   0.00000E+00");
    case 3:
        return QStringLiteral("  0.000000e+000\n  7.031890e-004\n  1.341226e-003\n  7.925450e-004\n"
                              " -7.539247e-004\n -2.250177e-003");
    default:
        return {};
    }
}

int shownAccelInputUnit(int nInputAccelUnit)
{
    // Values outside 0..3, such as -1 or 7, fall back to unit 0.
    return nInputAccelUnit >= 0 && nInputAccelUnit <= 3 ? nInputAccelUnit : 0;
}

int initialAccelFileType(int nLastFileType, bool bRawDisabled)
{
    // A remembered 0..2 maps to types 1..3 and anything else to 1: a remembered 2 gives type 3,
    // which becomes 1 when Raw is greyed.
    const int nType = nLastFileType >= 0 && nLastFileType <= 2 ? nLastFileType + 1 : 1;
    return bRawDisabled && nType == 3 ? 1 : nType;
}
