/*
 * Writes the seven plot-state integers as blank-separated decimal text and reads them back the way
 * "%d" conversions would, without going through the C library.
 */
#include "core/plot_state_text.h"

#include <charconv>

namespace {

bool isBlank(QChar c)
{
    // The white space of the C library's "%d": blank, tab, line feed, vertical tab, form feed,
    // carriage return.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

} // namespace

QString plotStateText(const PlotStateValues& values)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(values.nAutoScale)
        .arg(values.nAutoFitX)
        .arg(values.nAutoFitY)
        .arg(values.nLogXSpectra)
        .arg(values.nLogYSpectra)
        .arg(values.nLogXAccel)
        .arg(values.nLogYAccel);
}

int readPlotStateText(QStringView text, PlotStateValues& values)
{
    int* fields[] = {&values.nAutoScale,   &values.nAutoFitX,  &values.nAutoFitY, &values.nLogXSpectra,
                     &values.nLogYSpectra, &values.nLogXAccel, &values.nLogYAccel};
    qsizetype nPos = 0;
    int nRead = 0;
    for (int* pField : fields) {
        while (nPos < text.size() && isBlank(text[nPos]))
            ++nPos;
        // The number's characters as Latin-1 bytes; a sign is taken only before a digit.
        std::string number;
        qsizetype nEnd = nPos;
        // Only '-' is kept, because std::from_chars does not accept a leading '+'. A sign with no
        // digits after it, as in "- 1", stops reading at that field.
        if (nEnd < text.size() && (text[nEnd] == u'+' || text[nEnd] == u'-')) {
            if (text[nEnd] == u'-')
                number.push_back('-');
            ++nEnd;
        }
        const qsizetype nDigitsStart = nEnd;
        while (nEnd < text.size() && text[nEnd] >= u'0' && text[nEnd] <= u'9')
            number.push_back(static_cast<char>(text[nEnd++].unicode()));
        if (nEnd == nDigitsStart)
            break;
        int nValue = 0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), nValue);
        // A number too large for an int, such as 99999999999, gives result_out_of_range and stops
        // reading, so the field keeps its old value. For "1 0 x" the result is 2.
        if (result.ec != std::errc())
            break;
        *pField = nValue;
        nPos = nEnd;
        ++nRead;
    }
    return nRead;
}
