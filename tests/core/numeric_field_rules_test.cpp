/*
 * Table-driven tests of the numeric field rules, one gtest per entry point, with each row traced
 * by SCOPED_TRACE so a failure names its text. isFloatPrefix says whether a text can still grow
 * into a number, and checkFieldForm refuses a character that no number of the kind has in that
 * place. checkFieldText parses a finished text, checks it against an inclusive range and writes
 * the value only on acceptance. checkFieldKeystroke lets a partial text stand while further digits
 * could still reach the range. The float-zero rule is run through the paste, entry, typed and
 * confirm paths alike, and the range messages are read in English with the global interface
 * language set back afterwards.
 */
#include "core/numeric_field_rules.h"

#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Gives a readable label for the trace messages. NonNegativeInt leaves the switch by break and
// takes the return below it. That return also catches any value outside the three enumerators, so
// every path returns a string.
const char* kindName(NumericFieldKind kind)
{
    switch (kind) {
    case NumericFieldKind::Float:
        return "float";
    case NumericFieldKind::Int:
        return "int";
    case NumericFieldKind::NonNegativeInt:
        break;
    }
    return "non-negative int";
}

} // namespace

// The rows follow the parts of a float literal in order: leading blanks, a sign, digits, a point,
// an exponent letter, an exponent sign and exponent digits. A text is a prefix while it stops
// somewhere on that path, so "1e+" stands. "1e+-2" (a second exponent sign) and "1e5." (a point
// after the exponent) do not. Unlike checkFieldForm, this check takes no comma and no trailing
// blank, so "1,5" and "1 " are refused.
TEST(NumericFieldRules, FloatPrefixFollowsTheNumberAutomaton)
{
    struct Case {
        const char* szText;
        bool bPrefix;
    };
    const Case cases[] = {
        {"", true},       {"  -", true},    {"1.", true},     {".5e", true},   {"1e+", true},
        {"e5", true},     {"-.5E-3", true}, {"1,5", false},   {"1-2", false},  {"1e5.", false},
        {"+-1", false},   {"1 ", false},    {"1e+-2", false}, {"..", false},   {"x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        // The texts are plain ASCII, so reading them as Latin-1 gives the same characters.
        EXPECT_EQ(isFloatPrefix(QString::fromLatin1(c.szText)), c.bPrefix);
    }
}

// Float takes one comma as the decimal point, but none once a point or an exponent is there, and
// it trims blanks at the ends but not inside. Int takes a lone leading minus, but no point, comma
// or leading blank. NonNegativeInt takes no minus at all, while leading zeros such as "007" pass.
TEST(NumericFieldRules, FormChecksRefuseWhatNoNumberHasInThatPlace)
{
    struct Case {
        NumericFieldKind kind;
        const char* szText;
        FieldCheck expected;
    };
    const Case cases[] = {
        {NumericFieldKind::Float, "1.5e-", FieldCheck::Accepted},
        {NumericFieldKind::Float, "1,5", FieldCheck::Accepted},          // a comma is a decimal point
        {NumericFieldKind::Float, ",5", FieldCheck::Accepted},
        {NumericFieldKind::Float, "1,5,", FieldCheck::BadSymbol},        // a number has one
        {NumericFieldKind::Float, "1.5,", FieldCheck::BadSymbol},
        {NumericFieldKind::Float, "1e3,", FieldCheck::BadSymbol},        // and none in its exponent
        {NumericFieldKind::Float, "1-2", FieldCheck::BadSymbol},
        {NumericFieldKind::Float, "1a", FieldCheck::BadSymbol},
        {NumericFieldKind::Float, " 2.5 ", FieldCheck::Accepted},        // blanks at the ends go
        {NumericFieldKind::Float, "2 5", FieldCheck::BadSymbol},
        {NumericFieldKind::Int, "-", FieldCheck::Accepted},
        {NumericFieldKind::Int, "5-", FieldCheck::BadSymbol},
        {NumericFieldKind::Int, "1.5", FieldCheck::BadSymbol},
        {NumericFieldKind::Int, "1,5", FieldCheck::BadSymbol},
        {NumericFieldKind::Int, " 5", FieldCheck::BadSymbol},
        {NumericFieldKind::NonNegativeInt, "-1", FieldCheck::BadSymbol},
        {NumericFieldKind::NonNegativeInt, "007", FieldCheck::Accepted},
    };
    for (const Case& c : cases) {
        // The kind and the quoted text both go into the trace, so rows with the same text in
        // different kinds, or a text made only of blanks, can be told apart.
        SCOPED_TRACE(std::string(kindName(c.kind)) + " '" + c.szText + "'");
        EXPECT_EQ(checkFieldForm(c.kind, QString::fromLatin1(c.szText)), c.expected);
    }
}

// A finished text is parsed and compared with an inclusive range: 0.5 and 2 stand in [0.5, 2], 3
// does not. A form error ("1-2") is BadSymbol, and a text that passes the form but does not parse
// ("1e") is NotANumber. Anything else outside the range is OutOfRange. An empty text or a lone
// sign reads as 0, so it stands only where 0 is inside the range. The default ranges bound Float
// by what a float holds (1e39 is beyond it) and Int by a 32-bit int: 2147483647 stands, 2147483648
// and -2147483649 do not.
TEST(NumericFieldRules, WholeTextIsCheckedAgainstTheRange)
{
    const NumericFieldRange halfToTwo{0.5, 2.0};
    const NumericFieldRange plusMinusFifty{-50.0, 50.0};
    const NumericFieldRange tenths{0.001, 10.0};
    struct Case {
        const char* szName;
        NumericFieldKind kind;
        const char* szText;
        NumericFieldRange range;
        FieldCheck expected;
        double dValue; // on Accepted
    };
    // The default ranges are the kind's own limits, used by the rows that test the edge of the
    // type rather than the edge of a field.
    const NumericFieldRange floatDefault = defaultFieldRange(NumericFieldKind::Float);
    const NumericFieldRange intDefault = defaultFieldRange(NumericFieldKind::Int);
    const Case cases[] = {
        {"inside", NumericFieldKind::Float, "1.5", halfToTwo, FieldCheck::Accepted, 1.5},
        {"lower end included", NumericFieldKind::Float, "0.5", halfToTwo, FieldCheck::Accepted, 0.5},
        {"upper end included", NumericFieldKind::Float, "2", halfToTwo, FieldCheck::Accepted, 2.0},
        {"above", NumericFieldKind::Float, "3", halfToTwo, FieldCheck::OutOfRange, 0.0},
        {"comma as point", NumericFieldKind::Float, "1,5", halfToTwo, FieldCheck::Accepted, 1.5},
        {"two numbers", NumericFieldKind::Float, "1-2", halfToTwo, FieldCheck::BadSymbol, 0.0},
        {"unfinished exponent", NumericFieldKind::Float, "1e", halfToTwo, FieldCheck::NotANumber, 0.0},
        {"lone sign is 0", NumericFieldKind::Float, "-", floatDefault, FieldCheck::Accepted, 0.0},
        {"empty is 0 outside the range", NumericFieldKind::Float, "", halfToTwo, FieldCheck::OutOfRange, 0.0},
        {"beyond float", NumericFieldKind::Float, "1e39", floatDefault, FieldCheck::OutOfRange, 0.0},
        {"beyond double", NumericFieldKind::Float, "1e999", floatDefault, FieldCheck::OutOfRange, 0.0},
        {"small limit", NumericFieldKind::Float, "0.001", tenths, FieldCheck::Accepted, 0.001},
        {"int inside", NumericFieldKind::Int, "-50", plusMinusFifty, FieldCheck::Accepted, -50.0},
        {"int below", NumericFieldKind::Int, "-100", plusMinusFifty, FieldCheck::OutOfRange, 0.0},
        {"int lone minus", NumericFieldKind::Int, "-", plusMinusFifty, FieldCheck::Accepted, 0.0},
        {"int trailing minus", NumericFieldKind::Int, "5-", plusMinusFifty, FieldCheck::BadSymbol, 0.0},
        {"int largest", NumericFieldKind::Int, "2147483647", intDefault, FieldCheck::Accepted, 2147483647.0},
        {"int beyond 32 bits", NumericFieldKind::Int, "2147483648", intDefault, FieldCheck::OutOfRange, 0.0},
        {"int far beyond 64 bits", NumericFieldKind::Int, "99999999999999999999999", intDefault,
         FieldCheck::OutOfRange, 0.0},
        {"int below 32 bits", NumericFieldKind::Int, "-2147483649", intDefault, FieldCheck::OutOfRange, 0.0},
        {"non-negative minus", NumericFieldKind::NonNegativeInt, "-", defaultFieldRange(NumericFieldKind::NonNegativeInt),
         FieldCheck::BadSymbol, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // -7 matches no expected value, so any write into dValue on a refused text shows up.
        double dValue = -7.0;
        EXPECT_EQ(checkFieldText(c.kind, QString::fromLatin1(c.szText), c.range, dValue), c.expected);
        if (c.expected == FieldCheck::Accepted)
            EXPECT_EQ(dValue, c.dValue);
        else
            EXPECT_EQ(dValue, -7.0) << "a refused text leaves the value alone";
    }
}

// A partial text stands when some digits typed after it could still land inside the range. With
// [100, 150], "1" can grow to 100 and stands, "16" can only grow to 160 or more and is refused,
// and "1." can only gain decimals below 2 and is refused. In [-50, -10], "-5" can become -50, but
// "-6" is above -10 and every -6x is below -50. An exponent counts once it is typed: "5e-1" in
// [1e-6, 1e-3] is 0.5 or can only become 5e-10 or smaller, so it is refused.
TEST(NumericFieldRules, AKeystrokeStandsWhileMoreTypingCanStillLeadIntoTheRange)
{
    // The lower ends are float values widened to double, so a typed decimal is compared with what
    // a float field actually holds rather than with the decimal 1e-6.
    const NumericFieldRange zpaRange{static_cast<double>(1e-6F), 100.0};
    const NumericFieldRange oneToFifteen{1.0, 15.0};
    const NumericFieldRange halfToTwo{0.5, 2.0};
    const NumericFieldRange negative{-50.0, -10.0};
    const NumericFieldRange tiny{static_cast<double>(1e-6F), static_cast<double>(1e-3F)};
    const NumericFieldRange hundreds{100.0, 150.0};
    struct KeystrokeRuleCase {
        const char* szName;
        NumericFieldKind kind;
        const char* szText;
        NumericFieldRange range;
        FieldCheck expected;
    };
    const KeystrokeRuleCase cases[] = {
        {"float 0 on the way to 0.5", NumericFieldKind::Float, "0", zpaRange, FieldCheck::Accepted},
        {"float 0. on the way to 0.5", NumericFieldKind::Float, "0.", zpaRange, FieldCheck::Accepted},
        {"float empty on the way", NumericFieldKind::Float, "", zpaRange, FieldCheck::Accepted},
        {"float zeros before the smallest value", NumericFieldKind::Float, "0.000000", zpaRange, FieldCheck::Accepted},
        {"float lower end exactly", NumericFieldKind::Float, "0.000001", zpaRange, FieldCheck::Accepted},
        {"float below the lower end for good", NumericFieldKind::Float, "0.0000001", zpaRange, FieldCheck::OutOfRange},
        {"float upper end exactly", NumericFieldKind::Float, "100", zpaRange, FieldCheck::Accepted},
        {"float 3 never in 0.5 to 2", NumericFieldKind::Float, "3", halfToTwo, FieldCheck::OutOfRange},
        {"float 0.3 never in 0.5 to 2", NumericFieldKind::Float, "0.3", halfToTwo, FieldCheck::OutOfRange},
        {"float 20 never in 1 to 15 until an exponent is typed", NumericFieldKind::Float, "20", oneToFifteen,
         FieldCheck::OutOfRange},
        {"float 1 above a range below 1", NumericFieldKind::Float, "1", tiny, FieldCheck::OutOfRange},
        {"float 0.00 on the way to 1e-4", NumericFieldKind::Float, "0.00", tiny, FieldCheck::Accepted},
        {"float 1 on the way to 150", NumericFieldKind::Float, "1", hundreds, FieldCheck::Accepted},
        {"float 1. never in 100 to 150", NumericFieldKind::Float, "1.", hundreds, FieldCheck::OutOfRange},
        {"float exponent sign on the way", NumericFieldKind::Float, "1e-", tiny, FieldCheck::Accepted},
        {"float exponent that never fits", NumericFieldKind::Float, "1e5", tiny, FieldCheck::OutOfRange},
        {"float exponent -1 never leads to -4", NumericFieldKind::Float, "5e-1", tiny, FieldCheck::OutOfRange},
        {"float negative on the way", NumericFieldKind::Float, "-5", negative, FieldCheck::Accepted},
        {"float negative never", NumericFieldKind::Float, "-6", negative, FieldCheck::OutOfRange},
        {"float minus before a positive range", NumericFieldKind::Float, "-", halfToTwo, FieldCheck::OutOfRange},
        {"float lone exponent letter", NumericFieldKind::Float, "e", halfToTwo, FieldCheck::OutOfRange},
        {"int 2 on the way to 12", NumericFieldKind::Int, "2", oneToFifteen, FieldCheck::Accepted},
        {"int 20 never in 1 to 15", NumericFieldKind::Int, "20", oneToFifteen, FieldCheck::OutOfRange},
        {"int upper end exactly", NumericFieldKind::Int, "15", oneToFifteen, FieldCheck::Accepted},
        {"int 16 just above", NumericFieldKind::Int, "16", oneToFifteen, FieldCheck::OutOfRange},
        {"int 0 before a digit", NumericFieldKind::Int, "0", oneToFifteen, FieldCheck::Accepted},
        {"int minus on the way to a negative range", NumericFieldKind::Int, "-", negative, FieldCheck::Accepted},
        {"int -5 on the way to -50", NumericFieldKind::Int, "-5", negative, FieldCheck::Accepted},
        {"int -6 never", NumericFieldKind::Int, "-6", negative, FieldCheck::OutOfRange},
        {"int -500 past the lower end", NumericFieldKind::Int, "-500", negative, FieldCheck::OutOfRange},
        {"int 1 on the way to 100", NumericFieldKind::Int, "1", hundreds, FieldCheck::Accepted},
        {"int 16 past 150", NumericFieldKind::Int, "16", hundreds, FieldCheck::OutOfRange},
        {"int minus later is a bad symbol", NumericFieldKind::Int, "1-", oneToFifteen, FieldCheck::BadSymbol},
        {"non-negative 1 on the way to 100", NumericFieldKind::NonNegativeInt, "1", hundreds, FieldCheck::Accepted},
        {"non-negative 2 never", NumericFieldKind::NonNegativeInt, "2", hundreds, FieldCheck::OutOfRange},
    };
    for (const KeystrokeRuleCase& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + c.szName);
        EXPECT_EQ(checkFieldKeystroke(c.kind, QString::fromLatin1(c.szText), c.range), c.expected);
    }
}

// A real-number field holds a float: a number that is not 0 but narrows to a float 0 would be
// taken as 0, so it is out of the range whatever the range is; a true 0 and the smallest
// floats (subnormal ones included) stand. Checked where the program checks a text: as typed
// (a paste types its text), as set, and as confirmed.
TEST(NumericFieldRules, ANumberThatReadsAsAFloatZeroWithoutBeingZeroIsOutOfRange)
{
    const NumericFieldRange floatDefault = defaultFieldRange(NumericFieldKind::Float);
    const NumericFieldRange aroundZero{-1.0, 1.0};
    const NumericFieldRange halfToTwo{0.5, 2.0};
    const NumericFieldRange negative{-2.0, -0.5};
    // Shown in g, held in m/s².
    const NumericFieldRange heldInBaseUnits{floatDefault.dMin, floatDefault.dMax, 9.81};
    const QString strTinyDecimal = QStringLiteral("0.") + QString(49, u'0') + u'1'; // 1e-50
    struct VanishingCase {
        const char* szName;
        QString strText;
        NumericFieldRange range;
        FieldCheck expected;
    };
    // Float rounding decides the edge. The smallest float is about 1.4e-45: a value at half of it
    // still rounds to 0, while one just above half rounds up to it. Subnormal floats such as 1e-40
    // stand, and a 0 written with any exponent or sign is a true 0 and stands too. In
    // heldInBaseUnits the text is scaled by 9.81 before it narrows. 1e-46 becomes about 9.8e-46
    // and stays a float, while -1e-47 becomes about -9.8e-47 and still vanishes.
    const VanishingCase cases[] = {
        {"1e-50", QStringLiteral("1e-50"), floatDefault, FieldCheck::OutOfRange},
        {"1e-400, 0 even for a double", QStringLiteral("1e-400"), floatDefault, FieldCheck::OutOfRange},
        {"-1e-50", QStringLiteral("-1e-50"), floatDefault, FieldCheck::OutOfRange},
        {"comma as point", QStringLiteral("1,5e-50"), floatDefault, FieldCheck::OutOfRange},
        {"blanks at the ends", QStringLiteral(" 1e-50 "), floatDefault, FieldCheck::OutOfRange},
        {"written out in decimals", strTinyDecimal, floatDefault, FieldCheck::OutOfRange},
        {"a narrow range around 0", QStringLiteral("1e-50"), aroundZero, FieldCheck::OutOfRange},
        {"1e-46 narrows to 0", QStringLiteral("1e-46"), floatDefault, FieldCheck::OutOfRange},
        {"half the smallest float narrows to 0", QStringLiteral("7.00649232162408535e-46"), floatDefault,
         FieldCheck::OutOfRange},
        {"just above half the smallest float", QStringLiteral("7.0065e-46"), floatDefault, FieldCheck::Accepted},
        {"the smallest float", QStringLiteral("1.4e-45"), floatDefault, FieldCheck::Accepted},
        {"a subnormal float", QStringLiteral("1e-40"), floatDefault, FieldCheck::Accepted},
        {"a negative subnormal float", QStringLiteral("-1e-40"), floatDefault, FieldCheck::Accepted},
        {"the smallest normal float", QStringLiteral("1.17549435e-38"), floatDefault, FieldCheck::Accepted},
        {"true 0 with an exponent", QStringLiteral("0e-50"), floatDefault, FieldCheck::Accepted},
        {"true 0 with decimals", QStringLiteral("0.000"), floatDefault, FieldCheck::Accepted},
        {"true 0 with a minus", QStringLiteral("-0.0e-400"), aroundZero, FieldCheck::Accepted},
        {"a range without 0", QStringLiteral("1e-50"), halfToTwo, FieldCheck::OutOfRange},
        {"a negative range without 0", QStringLiteral("-1e-50"), negative, FieldCheck::OutOfRange},
        {"held as a float that is not 0", QStringLiteral("1e-46"), heldInBaseUnits, FieldCheck::Accepted},
        {"held as a float 0", QStringLiteral("-1e-47"), heldInBaseUnits, FieldCheck::OutOfRange},
        {"written out, held as a float that is not 0", QStringLiteral("0.") + QString(45, u'0') + u'1',
         heldInBaseUnits, FieldCheck::Accepted},
    };
    for (const VanishingCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each row goes through the three paths that check a whole text. The paste gets an empty
        // text before and after it, so the pasted text is the whole field.
        EXPECT_EQ(checkFieldPaste(NumericFieldKind::Float, {}, c.strText, {}, c.range), c.expected) << "pasted";
        EXPECT_EQ(checkFieldEntry(NumericFieldKind::Float, c.strText, c.range), c.expected) << "set";
        double dValue = -7.0;
        EXPECT_EQ(checkFieldText(NumericFieldKind::Float, c.strText, c.range, dValue), c.expected) << "confirmed";
    }
    // Typed: the keystroke that makes the number vanish is refused; one that makes it a float
    // again stands.
    EXPECT_EQ(checkFieldTyped(NumericFieldKind::Float, u"1e-5", floatDefault), FieldCheck::Accepted);
    // "1e-50" is far below half the smallest float, so the keystroke that makes it is refused.
    EXPECT_EQ(checkFieldTyped(NumericFieldKind::Float, u"1e-50", floatDefault), FieldCheck::OutOfRange);
    // 1e-45 is more than half the smallest float, about 1.4e-45, so it rounds to that float and
    // the keystroke stands.
    EXPECT_EQ(checkFieldTyped(NumericFieldKind::Float, u"1e-45", floatDefault), FieldCheck::Accepted);
    EXPECT_EQ(checkFieldTyped(NumericFieldKind::Float, u"1e-450", floatDefault), FieldCheck::OutOfRange);
    // Dropping the final 1 leaves "0." and 49 zeros, a true 0, which stands.
    EXPECT_EQ(checkFieldTyped(NumericFieldKind::Float, strTinyDecimal.chopped(1), floatDefault), FieldCheck::Accepted);
    // The arguments are the text before the paste, the pasted text and the text after it. The text
    // the field would hold, "1e-50", is what gets checked, not the pasted part alone.
    EXPECT_EQ(checkFieldPaste(NumericFieldKind::Float, u"1", u"e-50", {}, floatDefault), FieldCheck::OutOfRange);
    // "1" + "e-5" + "0" again makes "1e-50": a paste that looks harmless on its own is refused for
    // the text it leaves.
    EXPECT_EQ(checkFieldPaste(NumericFieldKind::Float, u"1", u"e-5", u"0", floatDefault), FieldCheck::OutOfRange);
}

// Float limits show two decimals where that loses nothing (0.5 as 0.50) and more where it would
// (0.001). They switch to exponent form for limits such as 1e-10 and 1e10, while Int limits show
// plain. fieldLimitText writes the largest float with the shortest digits that read back to it.
TEST(NumericFieldRules, RangeTextsShowTheLimitsReadably)
{
    // The interface language is global, so it is saved here and set back at the end. Every path
    // reaches that line because the checks are EXPECT, not ASSERT.
    const int nLanguage = interfaceLanguage();
    setInterfaceLanguage(kLanguageEnglish);
    struct Case {
        NumericFieldKind kind;
        NumericFieldRange range;
        const char* szExpected;
    };
    const Case cases[] = {
        {NumericFieldKind::Float, {0.5, 2.0},
         "The value is beyond the permissible.\nThe values in the field should be between 0.50 and 2.00."},
        {NumericFieldKind::Float, {0.001, 100.0},
         "The value is beyond the permissible.\nThe values in the field should be between 0.001 and 100.00."},
        {NumericFieldKind::Float, {1e-10, 1e10},
         "The value is beyond the permissible.\nThe values in the field should be between 1e-10 and 1e+10."},
        {NumericFieldKind::Int, {0.0, 10.0},
         "The value is out of permissible limits.\nThe values in the field should be between 0 and 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szExpected);
        EXPECT_EQ(fieldRangeText(c.kind, c.range), QString::fromLatin1(c.szExpected));
    }
    EXPECT_EQ(fieldLimitText(NumericFieldKind::Float, std::numeric_limits<float>::max()),
              QStringLiteral("3.4028235e+38"));
    setInterfaceLanguage(nLanguage);
}

// Every field message id must have non-empty text in both English and Russian.
TEST(NumericFieldRules, TextsExistInBothLanguages)
{
    for (const unsigned nId : {kIdsFieldBalloonTitle, kIdsFieldOutOfRange, kIdsFieldBadSymbol, kIdsFieldIntRange,
                               kIdsFieldFloatRange, kIdsFieldTextTooLong}) {
        SCOPED_TRACE(nId);
        EXPECT_FALSE(loadString(nId, kLanguageEnglish).isEmpty());
        EXPECT_FALSE(loadString(nId, kLanguageRussian).isEmpty());
    }
}
