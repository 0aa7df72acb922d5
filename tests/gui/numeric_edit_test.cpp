/*
 * Exercises CFloatEdit, CIntEdit and CNonNegativeIntEdit by sending key presses, pastes, mouse
 * clicks and direct confirms, then checking the text, caret, selection and balloon message left
 * behind. Most tests are case tables run in one loop under SCOPED_TRACE. Each case builds a fresh
 * field through makeField and compares any balloon with the text expectedBalloon derives from that
 * field. The fixture switches the interface language to English for each test and restores it
 * afterwards, so literal English messages and loadString results match. The helpers only produce
 * events; every decision about what stands is the field's own.
 */
#include "ui/float_edit.h"
#include "ui/int_edit.h"
#include "ui/non_negative_int_edit.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "shown_balloon.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string_view>
#include <utility>

// An inline namespace, so the tests below use these helpers without qualification.
inline namespace numeric_edit_test {

// Chooses which concrete field makeField builds; the tests hold each one as a CNumericEdit.
enum class Field { Float, Int, NonNegativeInt };
// Names the message a case expects; None means no balloon may be shown, and expectedBalloon turns
// each other value into its text.
enum class Balloon { None, Symbol, Range, Number, Length };

// Builds the chosen field and sets its range only when bRange is true, with the limits narrowed to
// float or int as that field's setRange takes them. Several tables pass dMin != dMax, so a row
// with equal limits keeps the field's default range.
std::unique_ptr<CNumericEdit> makeField(Field field, double dMin, double dMax, bool bRange)
{
    switch (field) {
    case Field::Float: {
        auto pEdit = std::make_unique<CFloatEdit>();
        if (bRange)
            pEdit->setRange(static_cast<float>(dMin), static_cast<float>(dMax));
        return pEdit;
    }
    case Field::Int: {
        auto pEdit = std::make_unique<CIntEdit>();
        if (bRange)
            pEdit->setRange(static_cast<int>(dMin), static_cast<int>(dMax));
        return pEdit;
    }
    // NonNegativeInt breaks out to the code after the switch, which builds that field.
    case Field::NonNegativeInt:
        break;
    }
    auto pEdit = std::make_unique<CNonNegativeIntEdit>();
    if (bRange)
        pEdit->setRange(static_cast<int>(dMin), static_cast<int>(dMax));
    return pEdit;
}

// Sends one KeyPress per character, with key code 0, the character as its text and no release, so
// the field handles plain typed text with no named key involved.
void typeText(QWidget* pWidget, const QString& strText, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (const QChar ch : strText) {
        QKeyEvent press(QEvent::KeyPress, 0, modifiers, QString(ch));
        QApplication::sendEvent(pWidget, &press);
    }
}

// Ctrl+V with no text is the standard paste shortcut; the rows expect the field to check the
// pasted text as it would typed input.
void pressPaste(QWidget* pWidget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString());
    QApplication::sendEvent(pWidget, &press);
}

// Derives the text a balloon must show. Symbol and Length are fixed strings, and Number picks the
// real or integer prompt by the field's kind. Range uses the field's own rangeText, so it carries
// whatever limits the row set, e.g. "between 0.001 and 2.00." for 0.001..2.
QString expectedBalloon(const CNumericEdit& edit, Balloon balloon)
{
    switch (balloon) {
    case Balloon::None:
        return {};
    case Balloon::Symbol:
        return loadString(kIdsFieldBadSymbol);
    case Balloon::Number:
        return loadString(edit.kind() == NumericFieldKind::Float ? kIdsPromptNumber : kIdsPromptInteger);
    case Balloon::Length:
        return loadString(kIdsFieldTextTooLong);
    case Balloon::Range:
        break;
    }
    return edit.rangeText();
}

// SetUp saves the current interface language before switching to English, and TearDown puts it
// back, so later tests see the language they started with.
class NumericEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nLanguage = interfaceLanguage();
        setInterfaceLanguage(kLanguageEnglish);
    }
    void TearDown() override { setInterfaceLanguage(nLanguage); }
    // This starting value is overwritten by SetUp before any test body runs.
    int nLanguage = kLanguageRussian;
};

} // namespace

TEST_F(NumericEditTest, KeystrokesKeepTheTextABeginningOfANumber)
{
    struct Case {
        const char* szName;
        Field field;
        const char* szStart;
        const char* szTyped;
        const char* szExpected;
        Balloon balloon;
    };
    // Each row sets szStart, types szTyped one character at a time and expects szExpected. A
    // refused character leaves the text as it was and shows the balloon, e.g. "1" plus "a" stays
    // "1" with the bad-symbol message. A comma is a real number's decimal point, but only one
    // separator may stand and none in the exponent. So a comma after a point, a second comma, or a
    // comma after e is refused. A minus stands only at the start and never in the non-negative
    // field, where leading zeros such as 0042 stand.
    const Case cases[] = {
        {"float digits and exponent", Field::Float, "", "-1.5e-3", "-1.5e-3", Balloon::None},
        {"float letter", Field::Float, "1", "a", "1", Balloon::Symbol},
        {"float comma is a decimal point", Field::Float, "5", ",5", "5,5", Balloon::None},
        {"float comma after a point", Field::Float, "1.5", ",", "1.5", Balloon::Symbol},
        {"float second comma", Field::Float, "1,5", ",", "1,5", Balloon::Symbol},
        {"float comma in the exponent", Field::Float, "1e3", ",", "1e3", Balloon::Symbol},
        {"float second minus", Field::Float, "1", "-", "1", Balloon::Symbol},
        {"float second point", Field::Float, "1.5", ".", "1.5", Balloon::Symbol},
        {"int minus first", Field::Int, "", "-12", "-12", Balloon::None},
        {"int minus later", Field::Int, "12", "-", "12", Balloon::Symbol},
        {"int point", Field::Int, "1", ".", "1", Balloon::Symbol},
        {"non-negative minus", Field::NonNegativeInt, "", "-", "", Balloon::Symbol},
        {"non-negative digits", Field::NonNegativeInt, "", "0042", "0042", Balloon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Equal limits and false leave the default range, so only the symbol rules decide here.
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, 0, 0, false);
        pEdit->setText(QString::fromLatin1(c.szStart));

        typeText(pEdit.get(), QString::fromLatin1(c.szTyped));

        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szExpected));
        // The balloon's presence must match the row in both directions; its text is compared only
        // when a balloon is expected.
        EXPECT_EQ(pEdit->isBalloonShown(), c.balloon != Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

TEST_F(NumericEditTest, CtrlZChangesNothing)
{
    struct UndoCase {
        const char* szName;
        Field field;
        const char* szStart;
        const char* szTyped;
    };
    const UndoCase cases[] = {
        {"float digit", Field::Float, "1.5", "7"},
        {"int digit", Field::Int, "-12", "3"},
        {"non-negative digit", Field::NonNegativeInt, "40", "2"},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, 0, 0, false);
        // setFieldText puts the text in and end(false) moves the caret after it, so the typed
        // digit is appended, e.g. "1.5" plus "7" gives "1.57".
        pEdit->setFieldText(QString::fromLatin1(c.szStart));
        pEdit->end(false);
        typeText(pEdit.get(), QString::fromLatin1(c.szTyped));
        const QString strTyped = QString::fromLatin1(c.szStart) + QString::fromLatin1(c.szTyped);
        ASSERT_EQ(pEdit->text(), strTyped);

        // A real Ctrl+Z carries the control character 0x1a as its text; the field must neither
        // undo nor take that character as typed.
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        QApplication::sendEvent(pEdit.get(), &undo);
        EXPECT_EQ(pEdit->text(), strTyped);

        // A paste followed by Ctrl+Z keeps the pasted digit too, e.g. "1.57" becomes "1.579"; with
        // no range set, the digit stands without a balloon.
        QApplication::clipboard()->setText(QStringLiteral("9"));
        pressPaste(pEdit.get());
        QApplication::sendEvent(pEdit.get(), &undo);
        EXPECT_EQ(pEdit->text(), strTyped + QStringLiteral("9")) << "nor does it take a paste back";
        EXPECT_FALSE(pEdit->isBalloonShown());
    }
}

TEST_F(NumericEditTest, KeystrokesAreCheckedAgainstTheRange)
{
    struct Case {
        const char* szName;
        Field field;
        double dMin;
        double dMax;
        const char* szStart;
        const char* szTyped; // "\b" is a backspace
        const char* szExpected;
        Balloon balloon;
    };
    // A keystroke stands while the text can still lead into the range and is refused once it
    // cannot. With 1..15, "2" stands but "20" is refused; with 10..20, a lone "1" stands because
    // more digits can reach the range. "1e-" reads as 1 and a lone minus as 0. Yet "-" also stands
    // before -50..-10, where only later digits make it fit, while "5" there is refused. Backspace
    // counts too: "12" in 10..20 goes to "1", then "". With no range, 2147483648 stands.
    const Case cases[] = {
        {"int 20 in 1..15", Field::Int, 1, 15, "", "20", "2", Balloon::Range},
        {"int 12 in 1..15", Field::Int, 1, 15, "", "12", "12", Balloon::None},
        {"float 3 in 0.5..2", Field::Float, 0.5, 2, "", "3", "", Balloon::Range},
        {"float first digit on the way into the range", Field::Float, 10, 20, "", "15", "15", Balloon::None},
        {"float exponent read as far as it goes", Field::Float, 0.5, 2, "", "1e-", "1e-", Balloon::None},
        {"int lone minus is 0", Field::Int, -50, 50, "", "-5", "-5", Balloon::None},
        {"int minus on the way to a negative range", Field::Int, -50, -10, "", "-", "-", Balloon::None},
        {"int digit before a negative range", Field::Int, -50, -10, "", "5", "", Balloon::Range},
        {"backspace to a beginning of the range", Field::Int, 10, 20, "15", "\b", "1", Balloon::None},
        {"backspace to a text that never leads in", Field::Int, 10, 20, "12", "\b\b9", "", Balloon::Range},
        {"backspace inside the range", Field::Int, 1, 20, "15", "\b", "1", Balloon::None},
        {"non-negative above", Field::NonNegativeInt, 0, 10, "1", "1", "1", Balloon::Range},
        {"int beyond 32 bits is the limit", Field::Int, 0, 0, "214748364", "8", "2147483648", Balloon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Rows with equal limits, such as the 32-bit row, keep the field's default range.
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, c.dMin, c.dMax, c.dMin != c.dMax);
        pEdit->setText(QString::fromLatin1(c.szStart));

        // Backspace goes through QTest as a real key; every other character is typed on its own
        // through typeText.
        for (const char ch : std::string_view(c.szTyped)) {
            if (ch == '\b') {
                QTest::keyClick(pEdit.get(), Qt::Key_Backspace);
                continue;
            }
            typeText(pEdit.get(), QString(QChar::fromLatin1(ch)));
        }

        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szExpected));
        EXPECT_EQ(pEdit->isBalloonShown(), c.balloon != Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

TEST_F(NumericEditTest, TheDeleteKeyIsNoKeystrokeTheFieldChecksAndDropsAreNotTaken)
{
    CIntEdit edit;
    edit.setRange(10, 20);
    edit.setText(QStringLiteral("15"));
    edit.setCursorPosition(1);

    // With the caret after the "1" of "15", Delete removes the "5" and leaves "1", below 10..20.
    // The field shows no balloon for it, yet confirmValue still refuses it.
    QTest::keyClick(&edit, Qt::Key_Delete);

    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    EXPECT_FALSE(edit.isBalloonShown());
    EXPECT_FALSE(edit.confirmValue()) << "the dialog's OK still finds it";
    // The field takes no drops at all, so dragged text never reaches it.
    EXPECT_FALSE(edit.acceptDrops());
}

// Keys of a sequence besides the characters typed.
constexpr char kKeySelectAll = '\x01';   // Ctrl+A
constexpr char kKeyHome = '\x02';        // Home
constexpr char kKeySelectLeft = '\x03';  // Shift+Left
constexpr char kKeyBackspace = '\b';

// Turns a byte string into key clicks. The three key constants above and backspace become their
// named keys, and any other byte is clicked as its character through QTest.
void pressKeys(QWidget* pWidget, std::string_view keys)
{
    for (const char ch : keys) {
        switch (ch) {
        case kKeySelectAll:
            QTest::keyClick(pWidget, Qt::Key_A, Qt::ControlModifier);
            break;
        case kKeyHome:
            QTest::keyClick(pWidget, Qt::Key_Home);
            break;
        case kKeySelectLeft:
            QTest::keyClick(pWidget, Qt::Key_Left, Qt::ShiftModifier);
            break;
        case kKeyBackspace:
            QTest::keyClick(pWidget, Qt::Key_Backspace);
            break;
        default:
            QTest::keyClicks(pWidget, QString(QChar::fromLatin1(ch)));
            break;
        }
    }
}

// The balloon texts are compared in the interface language the field was made in.
TEST(NumericEditKeystrokeTest, KeystrokesThatCanLeadIntoTheRangeStandAndARefusedOneLeavesTextAndSelectionAsTheyWere)
{
    // szStart is set with the caret at its end. After szKeys, the text, caret position and
    // selection must equal szExpected, nCursor and szSelected, so a refused keystroke is seen to
    // restore all three.
    struct KeystrokeSequenceCase {
        const char* szName;
        Field field;
        double dMin;
        double dMax;
        const char* szStart; // the caret at its end
        const char* szKeys;
        const char* szExpected;
        int nCursor;
        const char* szSelected;
        Balloon balloon;
    };
    // Strings are split after a control byte, as in "\x01" "0.5", because a hex escape would
    // otherwise swallow the digits after it. With 1e-6..100, Ctrl+A then "0.0000000" stops at the
    // seven characters "0.00000", which can still become 0.000001. With -50..-10, "-6" is refused:
    // -6 lies above the range, and -60 or any longer integer part lies below it. Shift+Left
    // selects the "2" of "12". A "9" there would give 19, above 15, and is refused with the
    // selection kept; "3" then replaces it to give "13".
    const KeystrokeSequenceCase cases[] = {
        {"0.0000001 over the selection stops below the range", Field::Float, 1e-6, 100, "2.25", "\x01" "0.0000000",
         "0.00000", 7, "", Balloon::Range},
        {"0.5 over the selection", Field::Float, 1e-6, 100, "2.25", "\x01" "0.5", "0.5", 3, "", Balloon::None},
        {"0.5 after the text was taken away", Field::Float, 1e-6, 100, "2.25", "\x01\b0.5", "0.5", 3, "",
         Balloon::None},
        {"0.0001 in a range below 1", Field::Float, 1e-6, 1e-3, "", "0.0001", "0.0001", 6, "", Balloon::None},
        {"an exponent typed after a value in range", Field::Float, 1e-6, 1e-3, "", "0.0005e-1", "0.0005e-1", 9, "",
         Balloon::None},
        {"an exponent that never fits", Field::Float, 1e-6, 1e-3, "", "0.0005e5", "0.0005e", 7, "", Balloon::Range},
        {"float 20 into 1 to 15", Field::Float, 1, 15, "", "20", "2", 1, "", Balloon::Range},
        {"float refused over the whole selection", Field::Float, 0.5, 2, "1.5", "\x01" "3", "1.5", 3, "1.5",
         Balloon::Range},
        {"float letter over the whole selection", Field::Float, 0.5, 2, "1.5", "\x01" "x", "1.5", 3, "1.5",
         Balloon::Symbol},
        {"float second point keeps the caret", Field::Float, 0.5, 2, "1.5", "\x02.", "1.5", 0, "", Balloon::Symbol},
        {"float negative range", Field::Float, -50, -10, "", "-25", "-25", 3, "", Balloon::None},
        {"float negative never in range", Field::Float, -50, -10, "", "-6", "-", 1, "", Balloon::Range},
        {"int 20 into 1 to 15", Field::Int, 1, 15, "", "20", "2", 1, "", Balloon::Range},
        {"int upper end", Field::Int, 1, 15, "", "15", "15", 2, "", Balloon::None},
        {"int refused in the middle keeps the caret", Field::Int, 1, 15, "12", "\x02" "9", "12", 0, "",
         Balloon::Range},
        {"int refused over a selection made leftwards", Field::Int, 1, 15, "12", "\x03" "9", "12", 1, "2",
         Balloon::Range},
        {"int then corrected where the caret was", Field::Int, 1, 15, "12", "\x03" "93", "13", 2, "", Balloon::None},
        {"int negative range", Field::Int, -50, -10, "", "-25", "-25", 3, "", Balloon::None},
        {"int below the negative range", Field::Int, -50, -10, "", "-51", "-5", 2, "", Balloon::Range},
        {"non-negative on the way to 100", Field::NonNegativeInt, 100, 150, "", "120", "120", 3, "", Balloon::None},
        {"non-negative past 150", Field::NonNegativeInt, 100, 150, "", "16", "1", 1, "", Balloon::Range},
    };
    for (const KeystrokeSequenceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, c.dMin, c.dMax, true);
        pEdit->setText(QString::fromLatin1(c.szStart));

        pressKeys(pEdit.get(), c.szKeys);

        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szExpected));
        // Caret and selection are compared as well, so a refused keystroke must put both back as
        // they were before it.
        EXPECT_EQ(pEdit->cursorPosition(), c.nCursor);
        EXPECT_EQ(pEdit->selectedText(), QString::fromLatin1(c.szSelected));
        EXPECT_EQ(pEdit->isBalloonShown(), c.balloon != Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

// The dialogs store their fields as the user edits them: a refused keystroke is no edit.
TEST_F(NumericEditTest, ARefusedKeystrokeReachesNoListener)
{
    struct SilentCase {
        const char* szName;
        Field field;
        double dMin;
        double dMax;
        const char* szStart;
        int nCursor;
        const char* szKeys;
    };
    // Each row puts the caret at nCursor inside szStart and presses one refused key. For example,
    // "-" after the 5 of "50" would give "5-0", and "." at 3 in "0.005" would be a second point.
    // Backspace after the 1 of "15" would leave "5", which cannot lead into 10..20. Text and caret
    // must come back unchanged.
    const SilentCase cases[] = {
        {"minus inside a real number", Field::Float, 0, 0, "50", 1, "-"},
        {"point inside a small step", Field::Float, 0, 0, "0.005", 3, "."},
        {"real number out of range", Field::Float, 0.5, 2, "1", 1, "5"},
        {"whole number out of range", Field::Int, 1, 15, "1", 1, "9"},
        {"backspace to a text that never leads in", Field::Int, 10, 20, "15", 1, "\b"},
        {"minus in a non-negative field", Field::NonNegativeInt, 0, 0, "12", 1, "-"},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, c.dMin, c.dMax, c.dMin != c.dMax);
        pEdit->setText(QString::fromLatin1(c.szStart));
        pEdit->setCursorPosition(c.nCursor);
        QStringList heard;
        // The listeners are connected after the setup, so only signals caused by the pressed key
        // are recorded; neither textEdited nor textChanged may fire.
        QObject::connect(pEdit.get(), &QLineEdit::textEdited, pEdit.get(),
                         [&heard](const QString& strText) { heard << QStringLiteral("edited ") + strText; });
        QObject::connect(pEdit.get(), &QLineEdit::textChanged, pEdit.get(),
                         [&heard](const QString& strText) { heard << QStringLiteral("changed ") + strText; });

        pressKeys(pEdit.get(), c.szKeys);

        EXPECT_TRUE(pEdit->isBalloonShown());
        EXPECT_EQ(heard, QStringList{});
        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szStart));
        EXPECT_EQ(pEdit->cursorPosition(), c.nCursor);
    }
}

// A paste stands exactly where typing its text would: at the caret, over the selection, with
// the keystrokes' rules (a comma the decimal point of a real number, one separator, a minus
// where the kind has it, the range), or when what it leaves is a whole number of the range.
// Anything else is refused whole, never cut to the number it begins with.
TEST_F(NumericEditTest, APasteStandsWhereTypingItsTextWouldAndIsNeverCut)
{
    struct PasteCase {
        const char* szName;
        Field field;
        double dMin;
        double dMax;
        const char* szStart;
        int nCursor; // -1: the whole text selected
        QString strClipboard;
        const char* szExpected;
        Balloon balloon;
    };
    // A valid number, "0." followed by kFieldMaxSetTextChars zeros, is two characters over the
    // limit, so its length alone earns the Length balloon.
    const QString strLong = QStringLiteral("0.") + QString(kFieldMaxSetTextChars, u'0');
    // A refused paste keeps any selection, e.g. "1.234,5" over the selected "33" keeps "33". An
    // accepted paste stands exactly as copied, blanks included. "1.5e1" reads as 15, inside
    // 10..20. At the caret, "-" before "5" gives "-5". But ",5" after "1.5" would be a second
    // separator, and "0" after "40" would make 400, above 50. The non-negative field takes no
    // minus, so "-3" is a bad symbol while "007" stands.
    const PasteCase cases[] = {
        {"float comma as the decimal point", Field::Float, -50, 50, "", 0, "1,5", "1,5", Balloon::None},
        {"float copied value over the selection", Field::Float, -50, 50, "33", -1, "2.5", "2.5", Balloon::None},
        {"float blanks at both ends", Field::Float, -50, 50, "", 0, " 2.5\n", " 2.5\n", Balloon::None},
        {"float a begun exponent, as typed", Field::Float, -50, 50, "", 0, "1e", "1e", Balloon::None},
        {"float a whole number typing would stop at", Field::Float, 10, 20, "", 0, "1.5e1", "1.5e1", Balloon::None},
        {"float point then comma", Field::Float, -50, 50, "33", -1, "1.234,5", "33", Balloon::Symbol},
        {"float second separator", Field::Float, -50, 50, "33", -1, "1.2,7", "33", Balloon::Symbol},
        {"float comma in the exponent", Field::Float, -50, 50, "33", -1, "1e-3,5", "33", Balloon::Symbol},
        {"float comma then point", Field::Float, -50, 50, "", 0, "1,234.5", "", Balloon::Symbol},
        {"float minus inside", Field::Float, -50, 50, "", 0, "1-2", "", Balloon::Symbol},
        {"float blank inside", Field::Float, -50, 50, "", 0, "1 5", "", Balloon::Symbol},
        {"float letter", Field::Float, -50, 50, "", 0, "1x", "", Balloon::Symbol},
        {"float out of range", Field::Float, -50, 50, "", 0, "51", "", Balloon::Range},
        {"float minus before a digit", Field::Float, -50, 50, "5", 0, "-", "-5", Balloon::None},
        {"float a second separator after the caret", Field::Float, -50, 50, "1.5", 3, ",5", "1.5", Balloon::Symbol},
        {"float longer than a field takes", Field::Float, -50, 50, "", 0, strLong, "", Balloon::Length},
        {"int number", Field::Int, -50, 50, "", 0, "12", "12", Balloon::None},
        {"int comma", Field::Int, -50, 50, "", 0, "3,7", "", Balloon::Symbol},
        {"int point", Field::Int, -50, 50, "", 0, "3.7", "", Balloon::Symbol},
        {"int trailing minus", Field::Int, -50, 50, "", 0, "5-", "", Balloon::Symbol},
        {"int out of range", Field::Int, -50, 50, "", 0, "-100", "", Balloon::Range},
        {"int into the text", Field::Int, -50, 50, "4", 1, "9", "49", Balloon::None},
        {"int into the text past the range", Field::Int, -50, 50, "40", 2, "0", "40", Balloon::Range},
        {"non-negative leading zeros", Field::NonNegativeInt, -50, 50, "", 0, "007", "007", Balloon::None},
        {"non-negative minus", Field::NonNegativeInt, -50, 50, "", 0, "-3", "", Balloon::Symbol},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, c.dMin, c.dMax, true);
        pEdit->setText(QString::fromLatin1(c.szStart));
        // A negative nCursor selects all, so the paste replaces the start text.
        if (c.nCursor < 0)
            pEdit->selectAll();
        else
            pEdit->setCursorPosition(c.nCursor);
        QApplication::clipboard()->setText(c.strClipboard);

        pressPaste(pEdit.get());

        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szExpected));
        EXPECT_EQ(pEdit->isBalloonShown(), c.balloon != Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

// A real-number field holds a float: a number that is not 0 but narrows to a float 0 would be
// read as 0, so typing, pasting or confirming it gets the range balloon, as a number beyond the
// range does; a true 0 and a subnormal float stand.
TEST_F(NumericEditTest, ANumberThatReadsAsAFloatZeroWithoutBeingZeroGetsTheRangeBalloon)
{
    enum class Entry { Typed, Pasted, Confirmed };
    struct VanishingEntryCase {
        const char* szName;
        Entry entry;
        double dMin; // equal limits: the default range
        double dMax;
        const char* szInput;
        const char* szExpected;
        Balloon balloon;
    };
    // Typed rows show where the text stops. "1e-5" stands, and the final "0" that makes 1e-50,
    // below the smallest positive float, is refused. "1e-40" is a subnormal float and stands, but
    // the "0" that would make 1e-400 is refused. A pasted vanishing number is refused whether or
    // not the range holds 0. A confirmed one keeps its text while confirmValue returns false.
    // "0.000" and "0e-50" are true zeros and stand.
    const VanishingEntryCase cases[] = {
        {"typed 1e-50", Entry::Typed, 0, 0, "1e-50", "1e-5", Balloon::Range},
        {"typed -1e-50", Entry::Typed, 0, 0, "-1e-50", "-1e-5", Balloon::Range},
        {"typed 1e-400", Entry::Typed, 0, 0, "1e-400", "1e-40", Balloon::Range},
        {"pasted 1e-50", Entry::Pasted, 0, 0, "1e-50", "", Balloon::Range},
        {"pasted 1e-400", Entry::Pasted, 0, 0, "1e-400", "", Balloon::Range},
        {"pasted -1e-50 in a range around 0", Entry::Pasted, -1, 1, "-1e-50", "", Balloon::Range},
        {"pasted 1e-50 in a range without 0", Entry::Pasted, 0.5, 2, "1e-50", "", Balloon::Range},
        {"confirmed 1e-50", Entry::Confirmed, 0, 0, "1e-50", "1e-50", Balloon::Range},
        {"typed true 0", Entry::Typed, 0, 0, "0.000", "0.000", Balloon::None},
        {"pasted true 0 with an exponent", Entry::Pasted, 0, 0, "0e-50", "0e-50", Balloon::None},
        {"typed subnormal float", Entry::Typed, 0, 0, "1e-40", "1e-40", Balloon::None},
        {"pasted subnormal float", Entry::Pasted, 0, 0, "-1e-40", "-1e-40", Balloon::None},
        {"confirmed subnormal float", Entry::Confirmed, 0, 0, "1e-40", "1e-40", Balloon::None},
    };
    for (const VanishingEntryCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(Field::Float, c.dMin, c.dMax, c.dMin != c.dMax);
        const QString strInput = QString::fromLatin1(c.szInput);
        // Typed and pasted rows leave bConfirmed true; only a confirmed row with a balloon expects
        // false, as the check after the switch spells out.
        bool bConfirmed = true;
        switch (c.entry) {
        case Entry::Typed:
            typeText(pEdit.get(), strInput);
            break;
        case Entry::Pasted:
            QApplication::clipboard()->setText(strInput);
            pressPaste(pEdit.get());
            break;
        case Entry::Confirmed:
            pEdit->setText(strInput);
            bConfirmed = pEdit->confirmValue();
            break;
        }

        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szExpected));
        EXPECT_EQ(bConfirmed, c.entry != Entry::Confirmed || c.balloon == Balloon::None);
        EXPECT_EQ(pEdit->isBalloonShown(), c.balloon != Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

// On a desktop with a selection buffer the middle button pastes it: checked as every paste.
TEST_F(NumericEditTest, OnTheDesktopAMiddleButtonPasteGoesThroughTheCheck)
{
    // The middle-button paste needs a selection clipboard, which not every platform offers.
    QClipboard* pClipboard = QApplication::clipboard();
    if (!pClipboard->supportsSelection())
        GTEST_SKIP() << "no selection buffer on this platform";
    struct Case {
        const char* szSelection;
        const char* szExpected;
        Balloon balloon;
    };
    const Case cases[] = {
        {"7", "7", Balloon::None},
        {"abc", "", Balloon::Symbol},
        {"99", "", Balloon::Range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szSelection);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(Field::Int, -50, 50, true);
        pEdit->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pEdit.get()));
        pClipboard->setText(QString::fromLatin1(c.szSelection), QClipboard::Selection);
        // Polls until the selection reads back the new text, so the click pastes this row's text
        // and not an earlier one.
        QTRY_COMPARE(pClipboard->text(QClipboard::Selection), QString::fromLatin1(c.szSelection));
        // A middle click inside the shown field pastes the selection. "abc" is refused as a bad
        // symbol and "99" as beyond -50..50, each leaving the field empty.
        QTest::mouseClick(pEdit.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(pEdit->text(), QString::fromLatin1(c.szExpected));
        EXPECT_EQ(pEdit->isBalloonShown(), c.balloon != Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

TEST_F(NumericEditTest, TheContextMenuHasNoUndoAndPastesThroughTheCheck)
{
    CIntEdit edit;
    edit.setRange(-50, 50);
    edit.show();
    // The menu enables Paste only for a clipboard that holds text when it opens.
    QApplication::clipboard()->setText(QStringLiteral("-100"));
    // The menu this event opens is then looked up as a child of the field.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    auto* pMenu = edit.findChild<QMenu*>();
    ASSERT_NE(pMenu, nullptr);
    QAction* pPaste = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        // Each action's shortcut follows a tab in its text. It is compared with the native text of
        // Undo, Redo and Paste, so no action may offer Undo or Redo, and the Paste action is found
        // by its shortcut.
        const QString strShortcut = pAction->text().section(u'\t', 1);
        EXPECT_NE(strShortcut, QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
        EXPECT_NE(strShortcut, QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText));
        if (strShortcut == QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))
            pPaste = pAction;
    }
    ASSERT_NE(pPaste, nullptr);

    // "-100" lies outside -50..50, so the menu's paste is refused like a keyed one: the field
    // stays empty and shows the range message.
    pPaste->trigger();

    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(edit.lastBalloonText(), edit.rangeText());
    // Closes the popup before the field it belongs to goes out of scope.
    pMenu->close();
}

// A text pasted into the empty field is checked whole against the range and stands or is
// refused whole; an empty field is 0, which the dialog's OK refuses outside the range.
TEST_F(NumericEditTest, TheWholeTextIsCheckedAgainstTheRange)
{
    enum class Entry { Pasted, Confirmed };
    struct Case {
        const char* szName;
        Field field;
        double dMin;
        double dMax;
        const char* szText;
        Balloon balloon;
        Entry entry = Entry::Pasted;
    };
    // A whole text stands when it reads as a number of the range, e.g. "1e" as 1 and a lone "-" as
    // 0. Text beyond int reads as the limit of its sign: 2147483648 as INT_MAX, inside the full
    // int range, and -2147483649 as INT_MIN, outside -50..50. setRange(-5, 10) on the non-negative
    // field raises the minimum to 0, so "0" stands. Confirmed rows set the text and call
    // confirmValue instead of pasting.
    const Case cases[] = {
        {"float inside", Field::Float, 0.5, 2, "1.5", Balloon::None},
        {"float above", Field::Float, 0.5, 2, "3", Balloon::Range},
        {"float comma read as point", Field::Float, 0.5, 2, "1,5", Balloon::None},
        {"float read as far as it is a number", Field::Float, 0.5, 2, "1e", Balloon::None},
        {"float lone minus is 0", Field::Float, -1, 1, "-", Balloon::None},
        {"empty is 0, outside", Field::Float, 0.5, 2, "", Balloon::Range, Entry::Confirmed},
        {"int below", Field::Int, -50, 50, "-100", Balloon::Range},
        {"int lone minus is 0", Field::Int, -50, 50, "-", Balloon::None},
        {"int beyond 32 bits is the limit", Field::Int, -2147483648.0, 2147483647.0, "2147483648", Balloon::None},
        {"int beyond 32 bits in a range", Field::Int, -50, 50, "-2147483649", Balloon::Range},
        {"non-negative raised minimum", Field::NonNegativeInt, -5, 10, "0", Balloon::None},
        {"non-negative above", Field::NonNegativeInt, -5, 10, "11", Balloon::Range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::unique_ptr<CNumericEdit> pEdit = makeField(c.field, c.dMin, c.dMax, true);
        const QString strText = QString::fromLatin1(c.szText);
        bool bAccepted = true;
        if (c.entry == Entry::Pasted) {
            QApplication::clipboard()->setText(strText);
            pressPaste(pEdit.get());
            // For a paste, acceptance is whether no balloon appeared; the text must then be the
            // whole paste or nothing.
            bAccepted = !pEdit->isBalloonShown();
            EXPECT_EQ(pEdit->text(), bAccepted ? strText : QString()) << "a paste stands or goes whole";
        } else {
            pEdit->setText(strText);
            bAccepted = pEdit->confirmValue();
            EXPECT_EQ(pEdit->text(), strText) << "a check never changes the text";
        }

        EXPECT_EQ(bAccepted, c.balloon == Balloon::None);
        if (c.balloon != Balloon::None) {
            EXPECT_EQ(pEdit->lastBalloonText(), expectedBalloon(*pEdit, c.balloon));
        }
    }
}

TEST_F(NumericEditTest, RangeMessagesShowTheLimitsReadably)
{
    CFloatEdit floatEdit;
    // Without a range, the message is the generic out-of-range string.
    EXPECT_EQ(floatEdit.rangeText(), loadString(kIdsFieldOutOfRange)) << "no range set";
    floatEdit.setRange(0.001F, 2.0F);
    // The limits are written into the message with at least two decimals, so 2 shows as 2.00 while
    // 0.001 keeps all three.
    EXPECT_EQ(floatEdit.rangeText(),
              QStringLiteral("The value is beyond the permissible.\nThe values in the field should be between 0.001 and 2.00."));

    CNonNegativeIntEdit intEdit;
    // The non-negative field raises a negative minimum to 0, and its message uses other wording
    // than the real-number one.
    intEdit.setRange(-5, 10);
    EXPECT_EQ(intEdit.range().dMin, 0.0);
    EXPECT_EQ(intEdit.rangeText(),
              QStringLiteral("The value is out of permissible limits.\nThe values in the field should be between 0 and 10."));
}

// The limits are single-precision numbers and a typed value is read in double precision:
// 9.995F lies below 9.995. Each limit, typed as the message writes it, stands and is confirmed.
TEST_F(NumericEditTest, EveryLimitTheRangeMessageNamesCanBeTypedAndConfirmed)
{
    struct LimitCase {
        float fMin;
        float fMax;
        const char* szMessageLimits;
    };
    // fieldLimitText writes each limit as the message does. The rows cover two decimals added to 0
    // and 0.7, three kept for 9.995, and exponent form for 1e-10 and FLT_MAX. Each typed limit
    // must stand without a balloon, pass confirmValue, and give back exactly the float limit from
    // value().
    const LimitCase cases[] = {
        {0.0F, 9.995F, "between 0.00 and 9.995."},
        {1e-10F, FLT_MAX, "between 1e-10 and 3.4028235e+38."},
        {0.001F, 1.0F, "between 0.001 and 1.00."},
        {0.7F, 9.99F, "between 0.70 and 9.99."},
        {-9.995F, -0.001F, "between -9.995 and -0.001."},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.szMessageLimits);
        CFloatEdit edit;
        edit.setRange(c.fMin, c.fMax);
        ASSERT_TRUE(edit.rangeText().endsWith(QString::fromLatin1(c.szMessageLimits)));
        for (const float fLimit : {c.fMin, c.fMax}) {
            const QString strLimit = fieldLimitText(NumericFieldKind::Float, fLimit);
            SCOPED_TRACE(strLimit.toStdString());
            // Clears between the two limits, so each is typed into an empty field.
            edit.clear();

            typeText(&edit, strLimit);

            EXPECT_EQ(edit.text(), strLimit);
            EXPECT_FALSE(edit.isBalloonShown());
            EXPECT_TRUE(edit.confirmValue());
            EXPECT_EQ(edit.value(), fLimit);
        }
    }
}

TEST_F(NumericEditTest, LeavingTheFieldLeavesTheCheckToTheDialog)
{
    QWidget window;
    auto* pEdit = new CFloatEdit(&window);
    auto* pOther = new CIntEdit(&window);
    pEdit->setRange(0.5F, 2.0F);
    window.show();
    pEdit->setFocus();
    pEdit->setText(QStringLiteral("7"));

    // A focus-out event is sent directly. "7" lies outside 0.5..2, yet leaving the field neither
    // shows a balloon nor changes the text.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pEdit, &focusOut);

    EXPECT_FALSE(pEdit->isBalloonShown());
    EXPECT_EQ(pEdit->text(), QStringLiteral("7"));
    (void)pOther;
}

TEST_F(NumericEditTest, ConfirmingWantsAWholeNumber)
{
    CFloatEdit edit;
    edit.setRange(0.5F, 2.0F);
    typeText(&edit, QStringLiteral("1e"));
    EXPECT_EQ(edit.text(), QStringLiteral("1e")) << "every keystroke stands";
    EXPECT_FALSE(edit.isBalloonShown());

    // "1e" stood while typed because it reads as 1 in 0.5..2. Confirming needs a complete number,
    // though, so it fails with the real-number prompt rather than the range message.
    EXPECT_FALSE(edit.confirmValue());
    EXPECT_EQ(edit.lastBalloonText(), expectedBalloon(edit, Balloon::Number));
}

TEST_F(NumericEditTest, ConfirmingStopsAtTheFirstFieldThatFails)
{
    QWidget window;
    auto* pFirst = new CFloatEdit(&window);
    auto* pSecond = new CIntEdit(&window);
    pSecond->setRange(1, 8);
    pFirst->setText(QStringLiteral("2.5"));
    pSecond->setText(QStringLiteral("9"));
    window.show();
    window.activateWindow();

    // The first field has no range and passes with 2.5; the second holds 9, above 1..8, and fails.
    EXPECT_FALSE(confirmNumericFields({pFirst, pSecond}));
    EXPECT_FALSE(pFirst->isBalloonShown());
    EXPECT_TRUE(pSecond->isBalloonShown());
    // The failing field gets the balloon with its text selected for retyping; the passing field
    // gets none.
    EXPECT_EQ(pSecond->selectedText(), QStringLiteral("9"));

    pSecond->setText(QStringLiteral("8"));
    // Once the second field holds 8, both pass.
    EXPECT_TRUE(confirmNumericFields({pFirst, pSecond}));
}

// A mouse press and the focus moving to the button take a tool tip away; the message of a
// dialog confirmed with the mouse has to outlive both.
TEST_F(NumericEditTest, ConfirmingWithAMouseClickShowsTheRangeMessage)
{
    QDialog dialog;
    auto* pLayout = new QVBoxLayout(&dialog);
    auto* pField = new CIntEdit(&dialog);
    auto* pOk = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    pLayout->addWidget(pField);
    pLayout->addWidget(pOk);
    pLayout->addWidget(pCancel);
    pField->setRange(1, 8);
    int nConfirmed = 0;
    // OK's click handler counts only confirms that pass, so the counter shows whether a mouse
    // click confirmed.
    QObject::connect(pOk, &QPushButton::clicked, &dialog, [&] {
        if (confirmNumericFields({pField}))
            ++nConfirmed;
    });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    pField->setFocus();
    pField->setText(QStringLiteral("9"));

    // processEvents lets the events of the click run before the checks; the field must then have
    // the focus back with "9" selected.
    QTest::mouseClick(pOk, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(nConfirmed, 0);
    EXPECT_TRUE(shownballoon::isMessageShown(pField->rangeText())) << shownballoon::shownTipTexts().join(u'|').toStdString();
    EXPECT_TRUE(pField->isBalloonShown());
    EXPECT_TRUE(pField->hasFocus());
    EXPECT_EQ(pField->selectedText(), QStringLiteral("9"));

    // Moving the mouse onto Cancel must not hide the message either.
    QTest::mouseMove(pCancel);
    QApplication::processEvents();
    EXPECT_TRUE(shownballoon::isMessageShown(pField->rangeText())) << "moving the mouse away keeps the message";

    // With "9" selected, typing "8" replaces it with a value in range. The balloon goes, and the
    // next click confirms once.
    QTest::keyClicks(pField, QStringLiteral("8"));
    EXPECT_FALSE(pField->isBalloonShown()) << "correcting the text takes the message away";
    QTest::mouseClick(pOk, Qt::LeftButton);
    EXPECT_EQ(nConfirmed, 1);
}

// A field at an edge of the screen still shows its whole message: the balloon stays on the
// screen and does not cover the field.
TEST_F(NumericEditTest, TheBalloonOfAFieldAtTheScreensEdgeStaysOnTheScreen)
{
    const QRect rcArea = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* szName;
        Qt::Corner corner;
    };
    const Case cases[] = {
        {"top left", Qt::TopLeftCorner},
        {"top right", Qt::TopRightCorner},
        {"bottom left", Qt::BottomLeftCorner},
        {"bottom right", Qt::BottomRightCorner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CIntEdit field;
        field.setRange(1, 8);
        field.resize(60, 24);
        const bool bRight = c.corner == Qt::TopRightCorner || c.corner == Qt::BottomRightCorner;
        const bool bBottom = c.corner == Qt::BottomLeftCorner || c.corner == Qt::BottomRightCorner;
        // Each field is its own 60x24 window placed flush against one corner of the available
        // area, e.g. at right()-60 and bottom()-24 for the bottom right.
        field.move(bRight ? rcArea.right() - 60 : rcArea.left(), bBottom ? rcArea.bottom() - 24 : rcArea.top());
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        typeText(&field, QStringLiteral("9"));
        const QWidget* pBalloon = nullptr;
        // The balloon is found as a visible window that is a direct child of the field; "9"
        // outside 1..8 has just shown it.
        for (const QWidget* pChild : field.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (pChild->isWindow() && pChild->isVisible())
                pBalloon = pChild;
        ASSERT_TRUE(field.isBalloonShown());
        ASSERT_NE(pBalloon, nullptr);
        const QRect rcBalloon = pBalloon->frameGeometry();
        const QRect rcField(field.mapToGlobal(QPoint(0, 0)), field.size());
        EXPECT_TRUE(rcArea.contains(rcBalloon)) << rcBalloon.x() << "," << rcBalloon.y() << " " << rcBalloon.width()
                                                << "x" << rcBalloon.height();
        // The balloon must fit inside the available area without overlapping the field.
        EXPECT_FALSE(rcBalloon.intersects(rcField));
    }
}

TEST_F(NumericEditTest, ValueReadsWhatTheFieldShows)
{
    CFloatEdit edit;
    edit.setText(QStringLiteral("3"));
    // value() reads the text shown. A refused "x" leaves "3", which reads as 3.0F, and a pasted
    // "1,5" over the selection reads as 1.5F with the comma as the point.
    typeText(&edit, QStringLiteral("x")); // refused: the text stays "3"
    EXPECT_EQ(edit.value(), 3.0F);

    QApplication::clipboard()->setText(QStringLiteral("1,5"));
    edit.selectAll();
    pressPaste(&edit);
    EXPECT_EQ(edit.value(), 1.5F);

    CIntEdit intEdit;
    intEdit.setText(QStringLiteral("-42"));
    EXPECT_EQ(intEdit.value(), -42);
    // A lone minus reads as 0.
    intEdit.setText(QStringLiteral("-"));
    EXPECT_EQ(intEdit.value(), 0);

    // A number beyond 32 bits is never read as 0: it stands for the limit of its sign, which
    // any narrower range refuses, and the field does not hold a number of its range.
    intEdit.setRange(-5, 5);
    // 4294967297 is 2^32 + 1, which a cut to 32 bits would turn into 1; it still reads as INT_MAX.
    for (const auto& [szText, nExpected] : {std::pair{"1000000000000", INT_MAX}, std::pair{"4294967297", INT_MAX},
                                            std::pair{"-99999999999", INT_MIN}}) {
        SCOPED_TRACE(szText);
        intEdit.setText(QString::fromLatin1(szText));
        EXPECT_EQ(intEdit.value(), nExpected);
        EXPECT_FALSE(intEdit.holdsNumber());
    }
    intEdit.setText(QStringLiteral("5"));
    EXPECT_TRUE(intEdit.holdsNumber());
}

TEST_F(NumericEditTest, SetTextsAreCutAndReported)
{
    struct Case {
        const char* szName;
        QString strText;
        QString strShown;
        QStringList messages;
    };
    const QString strLong = QString(300, u'1');
    // setFieldText cuts what it cannot show and reports it through the message sink instead of a
    // balloon. 300 digits are cut to kFieldMaxSetTextChars with the too-long message. "12ab3" is
    // cut at the first letter to "12" with the out-of-range message. "-7" stands with no message.
    const Case cases[] = {
        {"long text", strLong, strLong.left(kFieldMaxSetTextChars), {loadString(kIdsFieldTextTooLong)}},
        {"letters cut away", QStringLiteral("12ab3"), QStringLiteral("12"), {loadString(kIdsFieldOutOfRange)}},
        {"a number is shown as it is", QStringLiteral("-7"), QStringLiteral("-7"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CIntEdit edit;
        QStringList messages;
        edit.setMessageSink([&messages](const QString& strMessage) { messages.append(strMessage); });

        edit.setFieldText(c.strText);

        EXPECT_EQ(edit.text(), c.strShown);
        EXPECT_EQ(messages, c.messages);
        EXPECT_FALSE(edit.isBalloonShown());
    }
}
