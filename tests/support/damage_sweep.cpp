/*
 * Builds damaged copies of a byte array: every prefix shorter than the whole, and every
 * single-byte substitution made by the given change functions. Each copy goes to a callback
 * together with a text naming its damage. countUnsafeDamage runs a check on each copy through
 * forEachDamage, reports the first 20 failures to GoogleTest and counts all of them.
 */
#include "damage_sweep.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

char toLetter(char)
{
    // The argument is ignored; where the byte already is 'x', the sweep skips this change.
    return 'x';
}

char otherCase(char c)
{
    // For example, 'a' (0x61) becomes 'A' (0x41), and '0' (0x30) becomes 0x10.
    return static_cast<char>(c ^ 0x20);
}

char neighbour(char c)
{
    return static_cast<char>(c ^ 0x01);
}

char xor5A(char c)
{
    return static_cast<char>(c ^ 0x5A);
}

char inverted(char c)
{
    return static_cast<char>(~c);
}

void forEachDamage(const QByteArray& whole, std::initializer_list<ByteChange> changes,
                   const std::function<void(const QByteArray& bytes, const std::string& strDamage)>& visit)
{
    // n runs from 0 to size - 1, so the whole array is never visited itself, and an empty array
    // yields no visits.
    for (qsizetype n = 0; n < whole.size(); ++n)
        visit(whole.left(n), "a cut to " + std::to_string(n) + " bytes");
    for (qsizetype i = 0; i < whole.size(); ++i) {
        for (const ByteChange change : changes) {
            const char cNew = change(whole[i]);
            // A change that leaves the byte as it was would only repeat the undamaged input.
            if (cNew == whole[i])
                continue;
            QByteArray damaged = whole;
            damaged[i] = cNew;
            // Bytes are printed as unsigned numbers, so 0xFF reads 255, not -1.
            visit(damaged, "byte " + std::to_string(i) + " changed from " +
                               std::to_string(int(static_cast<unsigned char>(whole[i]))) + " to " +
                               std::to_string(int(static_cast<unsigned char>(cNew))));
        }
    }
}

int countUnsafeDamage(const QByteArray& whole, std::initializer_list<ByteChange> changes,
                      const std::function<bool(const QByteArray& bytes)>& isSafe)
{
    constexpr int kFailuresShown = 20;
    int nUnsafe = 0;
    forEachDamage(whole, changes, [&](const QByteArray& bytes, const std::string& strDamage) {
        // Every unsafe copy raises the count, but only the first kFailuresShown add a failure
        // message.
        if (!isSafe(bytes) && ++nUnsafe <= kFailuresShown)
            ADD_FAILURE() << strDamage << " of " << whole.size() << " bytes was neither read as written nor reported";
    });
    return nUnsafe;
}

} // namespace testsupport
