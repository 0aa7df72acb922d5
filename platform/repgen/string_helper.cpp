/*
 * Builds the result in a new string from the runs between matches and the replacements, resuming
 * each search just after the match replaced.
 */
#include "platform/repgen/string_helper.h"

void CStringHelper::replace(const std::wstring& strWhat, const std::wstring& strWith)
{
    if (strWhat.empty())
        return;
    std::wstring result;
    size_t nFrom = 0;
    // Example: replacing "a" with "aa" in "aba" gives "aabaa" and ends.
    for (size_t nAt = strText.find(strWhat); nAt != std::wstring::npos; nAt = strText.find(strWhat, nFrom)) {
        result.append(strText, nFrom, nAt - nFrom);
        result += strWith;
        nFrom = nAt + strWhat.size();
    }
    result.append(strText, nFrom, std::wstring::npos);
    strText = std::move(result);
}
