#pragma once
// How the dialogs move numbers between their edit fields and their members.
//
// The rules are those of the user who types: an empty field means 0, and a decimal field that
// holds only a decimal separator (or only a minus sign) while the user is still typing also
// means 0. Reading takes the number at the start of the text and ignores what follows, as the
// C library's "%lf" and "%d" do. Formatting and parsing never depend on the user's locale: the
// decimal separator of the exchange is always ".". The single-precision field (CFloatEdit)
// also takes "," for "." so that "2,5" typed on a Russian keyboard reads as 2.5.
//
// The dialogs' glue reads the widget's text, calls the DDX_ function and, on a non-zero
// result, shows loadString(result) in a message box and puts the focus back on the field.
#include <QString>

#include <optional>

// Prompts of a field that does not hold a number.
constexpr unsigned kIdsPromptInteger = 61712; // "Please enter an integer."
constexpr unsigned kIdsPromptNumber = 61713;  // "Please enter a number."

// Significant digits of DDX_TextDouble.
constexpr int kFieldDoubleDigits = 15;

// Characters a field text is read from: the original read the control's text into fixed
// buffers of 400 and 64 characters, one of them for the terminating zero.
constexpr int kDecimalFieldMaxChars = 399;
constexpr int kIntegerFieldMaxChars = 63;

enum class FieldExchange {
    Show, // member -> field text
    Save, // field text -> member
};

// Decimal member shown with "%.*g" and 15 significant digits. Saving: empty, ".", "," and "-"
// give 0. Returns 0, or kIdsPromptNumber when the text holds no number (the member then keeps
// its value). "inf" and "nan", which "%lf" would read, are refused as well.
[[nodiscard]] unsigned DDX_TextDouble(FieldExchange direction, QString& strText, double& dValue);
// The same with nDigits significant digits, except that a lone "-" is refused like any other
// text without a number.
[[nodiscard]] unsigned DDX_TextDoubleDigits(FieldExchange direction, QString& strText, double& dValue, int nDigits);
// Integer member shown with "%d". Saving: empty gives 0. Returns 0 or kIdsPromptInteger.
[[nodiscard]] unsigned DDX_TextInt(FieldExchange direction, QString& strText, int& nValue);

// "%.*g" of dValue with nDigits significant digits (0 counts as 1, a negative number as 6),
// in the "C" locale. Precisions beyond 17 write the exact decimal expansion as printf does.
QString formatFieldDouble(double dValue, int nDigits = kFieldDoubleDigits);

// The decimal number at the start of the text as "%lf" reads it: leading white space skipped,
// an optional sign, then the longest decimal (or "0x" hexadecimal, "inf", "nan") number;
// whatever follows is ignored, including a comma. A number too small for a double reads as
// 0. Empty when the text starts with no number or the number is too large for a double.
std::optional<double> scanLeadingDouble(QStringView text);
// The decimal integer at the start of the text as "%d" reads it; empty when there is none or
// it does not fit an int.
std::optional<int> scanLeadingInt(QStringView text);

// CFloatEdit::value: the field's text with every "," replaced by ".", read as a number at its
// start and narrowed to the nearest float; a text without a finite number gives 0, a number
// beyond the range of float (one that does not round to the largest float) gives an infinity
// of its sign (which every range check of the field refuses).
float floatEditValue(const QString& strText);
