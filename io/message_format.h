#pragma once
// A string-table text used as a printf-style format, as the program's messages are written.
// QString::asprintf formats in the "C" locale whatever the user's locale; text arguments are
// handed over as UTF-8, as it expects for "%s".
#include "core/string_resources.h"

#include <QByteArray>
#include <QString>

#include <type_traits>

namespace detail {
inline QByteArray printfArgument(const QString& strText) { return strText.toUtf8(); }
template <typename T>
    requires std::is_arithmetic_v<T>
T printfArgument(T value)
{
    return value;
}
inline const char* printfValue(const QByteArray& bytes) { return bytes.constData(); }
template <typename T>
    requires std::is_arithmetic_v<T>
T printfValue(T value)
{
    return value;
}
} // namespace detail

// The text of string nId in the interface language formatted with the arguments (numbers and
// QStrings). The caller passes the types the text's conversions expect.
template <typename... Args>
QString formatStringId(unsigned nId, const Args&... args)
{
    // A text without arguments reads as printf would print it ("%%" as "%"), but not through
    // printf: a stray "%" in it would make printf read an argument that is not there (clang
    // warns of a format that is no literal and has no argument).
    if constexpr (sizeof...(Args) == 0) {
        return loadString(nId).replace(QStringLiteral("%%"), QStringLiteral("%"));
    } else {
        const QByteArray format = loadString(nId).toUtf8();
        return [&format](const auto&... held) {
            return QString::asprintf(format.constData(), detail::printfValue(held)...);
        }(detail::printfArgument(args)...);
    }
}
