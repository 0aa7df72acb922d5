#pragma once
// How a spectrum text file is laid out: its comment lines at the top, its count of non-blank
// lines and the number of values on a data line, and the header lines of a VARNIK RS file.
// Every spectrum reader measures the file with these before it sizes its record.
#include <string_view>

class CTextLines;

struct TextLayout {
    // Non-blank lines of the whole file.
    int nLineCount = 0;
    // Values on a data line; 0 when fewer than 2 (a single column is not a spectrum table).
    int nColumnCount = 0;
};

// Lines at the top of the file before the first data line. A line is a data line when, after
// leading white space, it begins with an integer (optional sign and a digit: "-.5" does not)
// or holds no item at all; any other line is a comment. Only lines closed by a line feed are
// judged, at most nMaxLineFeeds of them; counting stops at the first data line.
bool isCommentLine(std::string_view line);
int countCommentLines(const CTextLines& text, int nMaxLineFeeds = 101);

// The layout of the file. The first data line never sets the column count and the widest
// later line does, until the count has settled (the same count on two lines in a row, from the
// fourth non-blank line on); the lines after that are only counted. Values are separated by
// blanks and tabs; a comma is a decimal point.
TextLayout detectLayout(const CTextLines& text);

// The lines from the top up to and including the one on which the third value stands (a
// VARNIK RS header may spread its three values over several lines); all lines of the file
// when it holds fewer than three values.
int countHeaderLines(const CTextLines& text);
