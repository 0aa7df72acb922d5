#pragma once
#include <string>

// A wide text as the library hands it out, with in-place replacement.
class CStringHelper {
public:
    CStringHelper() = default;
    explicit CStringHelper(std::wstring strText) : strText(std::move(strText)) {}

    const wchar_t* c_str() const { return strText.c_str(); }
    const std::wstring& str() const { return strText; }
    bool empty() const { return strText.empty(); }

    // Replaces every occurrence of strWhat, left to right; a replacement is never searched
    // again, so strWith may contain strWhat. An empty strWhat changes nothing.
    void replace(const std::wstring& strWhat, const std::wstring& strWith);

private:
    std::wstring strText;
};
