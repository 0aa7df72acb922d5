#pragma once
// Every way of damaging a small file by one byte or by cutting it short, for the tests that
// show a reader either gives back what was written or reports the damage.
#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <string>

namespace testsupport {

// What a changed byte becomes: a function of the byte it replaces.
using ByteChange = char (*)(char);
// A letter there: in place of a digit, a blank, a sign, a name's letter.
char toLetter(char c);
// The byte with bit 5 flipped: the other letter case, a digit or blank to a control character.
char otherCase(char c);
// The byte with bit 0 flipped: a digit to its neighbour, "<" to "=".
char neighbour(char c);
// The byte xor 0x5A: several bits of a count or a length at once.
char xor5A(char c);
// Every bit of the byte flipped: a small count to a huge or negative one.
char inverted(char c);

// Calls visit with every cut of whole (to 0 up to size - 1 bytes) and every copy with one byte
// changed by each change that alters it, each with a name of its damage.
void forEachDamage(const QByteArray& whole, std::initializer_list<ByteChange> changes,
                   const std::function<void(const QByteArray& bytes, const std::string& strDamage)>& visit);

// Gives isSafe every cut of whole (to 0 up to size - 1 bytes) and every copy with one byte
// changed by each change that alters it; isSafe opens the bytes and tells whether that went
// well. Each of the first 20 copies that did not go well fails the current test, named by its
// damage. Returns how many did not go well.
int countUnsafeDamage(const QByteArray& whole, std::initializer_list<ByteChange> changes,
                      const std::function<bool(const QByteArray& bytes)>& isSafe);

} // namespace testsupport
