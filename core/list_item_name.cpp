/*
 * Recognises list items that end in a parenthesised number and takes the text before the
 * parenthesis as the picked name when that number reads as a positive integer. scanInteger reads
 * the number as "%d" would; takePickedItemName applies this to an optional selection.
 */
#include "core/list_item_name.h"

#include <charconv>
#include <string>

namespace {

// "%d" of the C library: optional blanks, an optional sign, digits; false when no digit.
bool scanInteger(const QString& strText, long long& nValue)
{
    const std::string text = strText.toStdString();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    const char* pBegin = text.data() + i;
    const char* pEnd = text.data() + text.size();
    unsigned long long nMagnitude = 0;
    const auto [ptr, ec] = std::from_chars(pBegin, pEnd, nMagnitude);
    // No digit after the optional sign, as in "-" or "x", is not a number; characters after the
    // digits are ignored, so "2a" reads 2.
    if (ptr == pBegin)
        return false;
    // A number too large for an int is still a number of 1 or more, or below 1 when negative.
    if (ec == std::errc::result_out_of_range)
        nMagnitude = 1ULL << 40;
    nValue = bNegative ? -static_cast<long long>(nMagnitude) : static_cast<long long>(nMagnitude);
    return true;
}

} // namespace

std::optional<QString> listItemPickedName(const QString& strItemText)
{
    const qsizetype nOpen = strItemText.indexOf(QLatin1Char('('));
    if (nOpen < 0)
        return std::nullopt;
    const qsizetype nClose = strItemText.indexOf(QLatin1Char(')'), nOpen + 1);
    // Without a closing parenthesis the number text is empty, scanning fails and no name results.
    // Example: "Curve A(3)" gives "Curve A"; "Curve A(0)" and "Curve A(x)" give none.
    const QString strNumber = nClose < 0 ? QString() : strItemText.mid(nOpen + 1, nClose - nOpen - 1);
    long long nNumber = 0;
    if (!scanInteger(strNumber, nNumber) || nNumber < 1)
        return std::nullopt;
    return strItemText.left(nOpen);
}

bool takePickedItemName(const std::optional<QString>& selectedItemText, QString& strPickedName)
{
    if (!selectedItemText)
        return false;
    const std::optional<QString> name = listItemPickedName(*selectedItemText);
    if (!name)
        return false;
    // strPickedName changes only when a name is found; otherwise it keeps its previous value.
    strPickedName = *name;
    return true;
}
