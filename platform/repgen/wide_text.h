#pragma once
// Conversion between the library's wide texts and the UTF-8 of its files and paths
// (wchar_t holds one UTF-32 code point on this platform).
#include <string>

namespace detail {
// Invalid bytes become U+FFFD.
std::wstring wideFromUtf8(const std::string& strUtf8);
// Code points outside Unicode and lone surrogates become U+FFFD.
std::string utf8FromWide(const std::wstring& str);
} // namespace detail
