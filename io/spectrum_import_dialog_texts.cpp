/*
 * Supplies the texts of the spectrum import dialog: a five-line preview of a file, a fixed sample
 * text per file type, and the comment-lines view. It also maps between a comment-line count and
 * the picker's row, where the rows run in reverse order of the count. Files are read with
 * CTextLines::load, and a file that cannot be loaded yields nullopt or an empty view.
 */
#include "io/spectrum_import_dialog_texts.h"

#include "io/text_layout.h"
#include "io/text_lines.h"

std::optional<QString> spectrumFilePreview(const QString& strPath)
{
    const std::optional<CTextLines> text = CTextLines::load(strPath);
    if (!text)
        return std::nullopt;
    return firstLinesText(text->bytes(), 5);
}

QString spectrumFileTypeExample(int nType)
{
    // Types 1 to 4 each have a sample layout; any other type gives an empty text.
    switch (nType) {
    case 1:
        return QStringLiteral("  0.0100      0.054212\n  0.2000      0.054212\n  1.2750      0.343935\n"
                              "  2.0400      0.683535\n  3.0600      1.406394\n  3.5700      2.215471");
    case 2:
        return QStringLiteral("   Freq.        D=2%          D=5%          D=7%\n"
                              "  0.0100      0.054212      0.343935      0.054212\n"
                              "  0.2000      0.054212      2.215471      0.054212\n"
                              "  1.2750      0.343935      0.054212      2.215471\n"
                              "  2.0400      0.683535      0.343935      1.406394\n"
                              "  3.0600      1.406394      0.054212      0.343935\n"
                              "  3.5700      2.215471      1.406394      0.054212");
    case 3:
        return QStringLiteral(" 1\n6   0.02\n  0.0100      0.054212\n  0.2000      0.054212\n  1.2750      0.343935\n"
                              "  2.0400      0.683535\n  3.0600      1.406394\n  3.5700      2.215471");
    case 4:
        return QStringLiteral("82 4 0\n"
                              "         0.01          0.02          0.05           0.1 \n"
                              "          0.1     0.0669992     0.0639877     0.0561374      0.046184 \n"
                              "          0.2     0.0830792     0.0791111     0.0698503     0.0599399 \n"
                              "          0.3      0.108371      0.104168     0.0933326     0.0794112 \n"
                              "          0.4      0.183154      0.169425      0.140235      0.112932");
    default:
        return {};
    }
}

CommentLinesView commentLinesView(const QString& strPath)
{
    CommentLinesView view;
    const std::optional<CTextLines> text = CTextLines::load(strPath);
    // On a failed load the view is returned default-constructed.
    if (!text)
        return view;
    // The shown text and the comment-line count are both bounded by 1001.
    view.strFileText = firstLinesText(text->bytes(), 1001);
    view.nCounted = countCommentLines(*text, 1001);
    return view;
}

int commentLinesPickerIndex(int nCounted)
{
    // A count outside 0..kMaxPickedCommentLines gives -1, no row. Inside, the rows run backwards:
    // a count of 0 maps to row kMaxPickedCommentLines, and the largest count maps to row 0.
    if (nCounted < 0 || nCounted > kMaxPickedCommentLines)
        return -1;
    return kMaxPickedCommentLines - nCounted;
}

int commentLinesFromPickerIndex(int nIndex)
{
    // This is the inverse of commentLinesPickerIndex for rows 0..kMaxPickedCommentLines. Any other
    // row gives kMaxPickedCommentLines + 1, a count that commentLinesPickerIndex maps back to -1.
    if (nIndex < 0 || nIndex > kMaxPickedCommentLines)
        return kMaxPickedCommentLines + 1;
    return kMaxPickedCommentLines - nIndex;
}
