#pragma once
// What the numeric edit fields (CFloatEdit, CIntEdit, CNonNegativeIntEdit) accept, without a
// widget: the characters that may be typed, the check of every keystroke and paste against
// the field's characters and range, and the whole-text check of a dialog's OK.
//
// Every keystroke leaves a text that has to be in the range or lead into it when more is typed
// at its end (checkFieldKeystroke), so every value of the range can be typed digit by digit.
// The OK check reads the text as a whole: "1-2" is not a number even though "%lf" would read
// 1 from it.
#include <QString>

#include <optional>

enum class NumericFieldKind {
    Float,          // a real number, read in double precision, limits in single precision
    Int,            // a whole number of 32 bits
    NonNegativeInt, // a whole number of 32 bits not below 0
};

enum class FieldCheck {
    Accepted,
    BadSymbol,  // a character the field never takes, or a character in a place no number has it
    NotANumber, // the characters are right but the text is no whole number ("1e", "+")
    OutOfRange, // a number outside the field's limits, or beyond 32 bits for the whole-number fields
    TooLong,    // a pasted text longer than kFieldMaxSetTextChars
};

// String ids of the fields' texts (res/strings/fields_and_folders.tsv).
constexpr unsigned kIdsFieldBalloonTitle = 61289;   // "Incorrect value"
constexpr unsigned kIdsFieldOutOfRange = 61290;     // the range text of a field without limits
constexpr unsigned kIdsFieldBadSymbol = 61291;      // a character the field does not take
constexpr unsigned kIdsFieldIntRange = 61292;       // "%d" minimum, "%d" maximum
constexpr unsigned kIdsFieldFloatRange = 61293;     // "%.2f" minimum, "%.2f" maximum
constexpr unsigned kIdsFieldTextTooLong = 61234;    // a set text beyond kFieldMaxSetTextChars

// A text the program sets into a field is cut to this many characters.
constexpr int kFieldMaxSetTextChars = 260;

struct NumericFieldRange {
    double dMin = 0.0;
    double dMax = 0.0;
    // A real-number field's number is held as the float of the number times this factor (a
    // field that shows a unit other than the one its number is held in); 1 for most fields.
    double dHeldFactor = 1.0;
};

// The range of a field that has none set: ±FLT_MAX for the real-number field, the 32-bit range
// for CIntEdit, 0 to INT_MAX for CNonNegativeIntEdit.
NumericFieldRange defaultFieldRange(NumericFieldKind kind);

// The characters that may be typed into the field (backspace aside): "eE.,-1234567890+",
// "-1234567890" or "1234567890".
QString allowedFieldCharacters(NumericFieldKind kind);

// True when the text is the beginning of a decimal number: blanks, a sign, digits, a point,
// digits, "e" or "E", a sign and digits, each part optional where a number may leave it out.
// A comma is no part of it.
bool isFloatPrefix(QStringView text);

// The form of a text, as checkFieldText judges it before the range: every character is one
// the field takes, a minus sign stands where the kind allows it, and a real-number text
// (blanks at both ends left out, a comma read as a decimal point, typed or not) is the
// beginning of a number. Gives Accepted or BadSymbol; the range is not looked at.
FieldCheck checkFieldForm(NumericFieldKind kind, QStringView text);

// The check of a paste (on the clipboard text alone) and of a set text: every character is
// one the field takes, a minus sign stands where the kind allows it (anywhere in the
// real-number field, first in CIntEdit, nowhere in CNonNegativeIntEdit), and the number the
// text converts to lies in the range, both ends included. The real-number field trims blanks
// at both ends, reads commas as points and converts the number at the start of the text
// ("1e" is 1, "-" and "." are 0); a whole number converts with its sign's 32-bit limit when
// it is longer. An empty text is 0. A real number that is not 0 but is held as a float 0
// ("1e-50", "1e-400"; see dHeldFactor) lies outside every range: the field would hold 0 where
// the user wrote something else. Gives Accepted, BadSymbol or OutOfRange.
FieldCheck checkFieldEntry(NumericFieldKind kind, QStringView text, const NumericFieldRange& range);

// The check of a keystroke on the text it leaves: accepted when checkFieldEntry accepts the
// text, or when the text has the form of the beginning of a number of its kind
// (checkFieldForm) and characters appended to it can still make it a whole number in
// the range, as the dialog's OK reads it ("0" and "0." on the way to 0.5 in 0.5 to 2; "1e" on
// the way to 1e-4 in 1e-6 to 1e-3; "-" on the way to -20 in -50 to -10). The real-number field
// may still append digits and a point, and exponent digits once its letter is typed (digits
// before it count as they stand: "20" never lies in 1 to 15); the whole-number fields digits only.
// Otherwise the failure of checkFieldEntry (BadSymbol or OutOfRange).
FieldCheck checkFieldKeystroke(NumericFieldKind kind, QStringView text, const NumericFieldRange& range);

// The check of a text a keystroke leaves, as the field judges it before it takes the key: a
// text without the form of a number's beginning (checkFieldForm) is BadSymbol, else the
// verdict of checkFieldKeystroke.
FieldCheck checkFieldTyped(NumericFieldKind kind, QStringView text, const NumericFieldRange& range);

// The check of a paste of the text pasted between before and after (the field's text left and
// right of where it goes): accepted when typing the pasted text character by character there
// would be, every text on the way judged by checkFieldTyped (so a second decimal separator, a
// comma in an exponent or a minus inside a number is refused as it is typed, and "2,5" stands
// in a real-number field); or, where typing would stop on the way, when the text the paste
// leaves is a whole number within the range as checkFieldText reads it ("1.5e1" in 10 to 20,
// where typing stops at "1."). Otherwise the failure of the first refused step. A pasted text
// longer than kFieldMaxSetTextChars is TooLong: no number of a field is that long.
FieldCheck checkFieldPaste(NumericFieldKind kind, QStringView before, QStringView pasted, QStringView after,
                           const NumericFieldRange& range);

// Whether some whole number of the kind within the range, both ends included, begins with the
// text (blanks at both ends of a real-number text left out, a comma read as a point), as
// checkFieldText reads it. The text is taken to have the form checkFieldForm accepts.
bool canGrowIntoRange(NumericFieldKind kind, QStringView text, const NumericFieldRange& range);

// The complete check of the field's text against its range, both ends included. The
// real-number field ignores blanks at both ends and reads commas as points; an empty text and
// a lone "-" (not in CNonNegativeIntEdit), "+" or "." read as 0, as the dialogs' exchange
// reads them; a real number that is not 0 but is held as a float 0 is out of range, as in
// checkFieldEntry. dValue receives the number on Accepted.
FieldCheck checkFieldText(NumericFieldKind kind, QStringView text, const NumericFieldRange& range, double& dValue);

// The number a complete field text stands for, by the rules of checkFieldText without the
// range; nullopt when the text is no number or a whole number beyond 32 bits.
std::optional<double> fieldTextNumber(NumericFieldKind kind, QStringView text);

// A limit of a field as its range message shows it: the real-number field writes "%.2f"
// where that reads back as the same single-precision number and is short, else the shortest
// text that does (0.001 shows as "0.001", not as "0.00"; FLT_MAX as "3.4028235e+38"), and a
// limit beyond the float range (a value shown in a unit of a factor above 1) with nine
// significant digits ("3.4028235e+40"); the whole-number fields write the plain number.
QString fieldLimitText(NumericFieldKind kind, double dLimit);

// The limits a field checks against: those its range message writes, read back (the held
// factor stays as it is). The real-number field's limits are single-precision numbers, and a
// typed value is read in double precision: the limit 9.995F (9.99499988...) is written
// "9.995", and 9.995 typed has to lie in the range the message names. The whole-number fields
// keep their limits.
NumericFieldRange fieldRangeAsWritten(NumericFieldKind kind, const NumericFieldRange& range);

// The out-of-range message of a field with limits: string 61293 (real number) or 61292 (whole
// number) in the interface language, with the minimum and the maximum.
QString fieldRangeText(NumericFieldKind kind, const NumericFieldRange& range);
