#pragma once
// A curve's line width or marker size as a file reader takes it: a stored value outside the
// range the program uses (core/curve_style_limits.h) is brought to the nearest value of the
// range, and the reader tells the user with the note given here.
#include <QString>

struct CurveStyleValueRead {
    // The value to hold: the stored one, or the nearest in range.
    int nValue = 0;
    // Empty when the stored value was in range; otherwise, for the reader's WARNING line,
    // "line width 2000000000 (outside 1 to 15, read as 15)" or the marker size's twin.
    QString strNote;
};

[[nodiscard]] CurveStyleValueRead lineWidthRead(long long nStored);
[[nodiscard]] CurveStyleValueRead markerSizeRead(long long nStored);
