#pragma once
// What the two spectrum import dialogs show, computed without a window: the first lines of
// the file for the file-type dialog, the example of each type, and the file's text with the
// counted comment lines for the comment-lines dialog.
#include <QString>

#include <optional>

// The first five lines of the file (8-bit text in the program's code page), lines separated
// by a line feed and nothing added after the last one; nullopt when the file cannot be opened.
std::optional<QString> spectrumFilePreview(const QString& strPath);

// The example text of spectrum file type 1 to 4; empty for any other type.
QString spectrumFileTypeExample(int nType);

// The comment-lines dialog: the file's first 1001 lines and the number of comment lines at
// its top (the rule of countCommentLines). An unreadable file gives an empty text and 0.
struct CommentLinesView {
    QString strFileText;
    int nCounted = 0;
};
CommentLinesView commentLinesView(const QString& strPath);

// The number picker of the comment-lines dialog lists "100" down to "0": entry i is 100 - i.
constexpr int kMaxPickedCommentLines = 100;
// The entry that shows the counted number; -1 (nothing selected) above 100.
int commentLinesPickerIndex(int nCounted);
// The number OK confirms for a picker entry; 101 when nothing is selected.
int commentLinesFromPickerIndex(int nIndex);
