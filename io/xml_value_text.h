#pragma once
// Values of the XML project file as text, independent of the user's locale: floats "%.9g"
// (enough digits for every float to come back exactly), integers in decimal, booleans
// "true"/"false", and the readers of those forms. Element texts are UTF-8 (pugixml's narrow
// mode).
#include "core/color.h"

#include <QString>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace xmltext {

// The blanks that XML layout puts around a value: space, tab, carriage return, line feed.
[[nodiscard]] bool isBlank(char c);
// The value of a hexadecimal digit (either case), -1 for any other character.
[[nodiscard]] int hexDigit(char c);

// "%.9g" of the float in the "C" locale ("0.100000001" for 0.1f, "-inf", "nan").
std::string floatText(float fValue);
// "%.9g" of the double.
std::string doubleText9(double dValue);
// Appends "%.9g" of the value.
void appendFloat(std::string& strOut, float fValue);

// True when the text, letter case aside, is one of the words a switch is written as:
// "true"/"false", "1"/"0", "yes"/"no", "t"/"f", "y"/"n", and "off" (its first letter reads it
// as false; "on" is none, the same reading would take it for false). The caller takes off the
// blanks around it where they are layout.
[[nodiscard]] bool isSwitchWord(const QString& strText);
// A switch as the format reads it: true when the text begins with "1", "t", "T", "y" or "Y".
[[nodiscard]] bool switchTextValue(const QString& strText);

// The number at the start of the text: an optional sign, decimal digits with "." as the point
// and an optional exponent, or "inf"/"nan"; leading blanks are skipped. A text that does not
// begin with a number (also an empty or null one) reads 0.
float parseFloat(const char* szText);
double parseDouble(const char* szText);

// Every number of a text of numbers separated by blanks, tabs, carriage returns and line feeds,
// appended to values; an item that is not a number reads 0.
void parseFloatList(const char* szText, std::vector<float>& values);

// The strict forms for damage checks: a text that is there must be wholly one number of the
// writer's forms, without blanks around it; a missing or empty text reads 0 and is no damage.
// False, with the value 0, for any other text.
[[nodiscard]] bool parseFloatExact(const char* szText, float& fValue);
[[nodiscard]] bool parseIntExact(const char* szText, int& nValue);
// parseFloatList, but false as soon as an item is not wholly a number.
[[nodiscard]] bool parseFloatListExact(const char* szText, std::vector<float>& values);

// Whether blanks around a number are damage (the writer writes none, and a damaged sign can
// read as one) or layout that another writer or a hand edit may leave (read without a word).
// Layout takes blanks on either side. LayoutAround takes them on both sides of the value or
// after it, and blanks before it alone for a damaged sign (a "-" with bit 5 flipped is a
// carriage return): for a reader whose own files hold negative numbers. With either layout a
// switch takes the same blanks, and a colour every form colorFromString reads whole.
enum class NumberBlanks { Damage, Layout, LayoutAround };
// Whether a float or double that is not finite ("inf", "nan", a magnitude beyond the type) is
// read as it stands or is damage (in the values of a record, which hold no such value).
enum class NonFiniteNumbers { Read, Damage };

// Reads the values of elements the program writes and notes whether any was damaged: text
// present but not wholly of the writer's form for its kind. Missing values read as the plain
// readers give them (0, false, empty) without damage. One reader serves one element tree.
class CheckedValues {
public:
    explicit CheckedValues(NumberBlanks numberBlanks = NumberBlanks::Damage,
                           NonFiniteNumbers nonFiniteNumbers = NonFiniteNumbers::Read)
        : blanks(numberBlanks), nonFinite(nonFiniteNumbers)
    {
    }

    int intAttribute(const pugi::xml_node& element, const char* szName);
    float floatAttribute(const pugi::xml_node& element, const char* szName);
    double doubleAttribute(const pugi::xml_node& element, const char* szName);
    COLORREF colourAttribute(const pugi::xml_node& element, const char* szName);
    int childInt(const pugi::xml_node& parent, const char* szName);
    float childFloat(const pugi::xml_node& parent, const char* szName);
    bool childBool(const pugi::xml_node& parent, const char* szName);
    COLORREF childColour(const pugi::xml_node& parent, const char* szName);
    // The numbers of a text of numbers; an item that is not a number marks damage.
    std::vector<float> floatList(const pugi::xml_node& element);
    // An attribute of the element that is none of these names (one whose name was damaged)
    // marks damage.
    void expectAttributes(const pugi::xml_node& element, std::initializer_list<const char*> names);
    // A child element that is none of these names (an empty one whose name was damaged: the
    // parser cannot see it), or text that is not blank beside them, marks damage.
    void expectChildren(const pugi::xml_node& element, std::initializer_list<const char*> names);
    bool attributeBool(const pugi::xml_node& element, const char* szName);
    // Marks damage found by the caller's own checks, at the node when given.
    void markDamaged(const pugi::xml_node& node = pugi::xml_node());
    bool damaged() const { return bDamaged; }
    // The byte offset of the node where damage was first found, -1 when not known.
    std::ptrdiff_t damageOffset() const { return nDamageOffset; }

private:
    int intOf(const char* szText, const pugi::xml_node& node);
    float floatOf(const char* szText, const pugi::xml_node& node);
    COLORREF colourOf(const char* szText, const pugi::xml_node& node);
    bool boolOf(const char* szText, const pugi::xml_node& node);
    // Marks damage at the node when the value is not finite and such values are damage.
    void checkFinite(double dValue, const pugi::xml_node& node);
    NumberBlanks blanks;
    NonFiniteNumbers nonFinite;
    bool bDamaged = false;
    std::ptrdiff_t nDamageOffset = -1;
};

QString childText(const pugi::xml_node& parent, const char* szName);
float childFloat(const pugi::xml_node& parent, const char* szName);
int childInt(const pugi::xml_node& parent, const char* szName);
// True when the text begins with "1", "t", "T", "y" or "Y"; false when missing.
bool childBool(const pugi::xml_node& parent, const char* szName);

// Appends a child element holding the value as its text.
pugi::xml_node appendText(pugi::xml_node parent, const char* szName, const QString& strText);
pugi::xml_node appendText(pugi::xml_node parent, const char* szName, const char* szText);
pugi::xml_node appendFloat(pugi::xml_node parent, const char* szName, float fValue);
pugi::xml_node appendInt(pugi::xml_node parent, const char* szName, long long nValue);
pugi::xml_node appendBool(pugi::xml_node parent, const char* szName, bool bValue);

void setAttribute(pugi::xml_node element, const char* szName, const QString& strText);
void setAttribute(pugi::xml_node element, const char* szName, const char* szText);
void setIntAttribute(pugi::xml_node element, const char* szName, long long nValue);
void setFloatAttribute(pugi::xml_node element, const char* szName, float fValue);

} // namespace xmltext
