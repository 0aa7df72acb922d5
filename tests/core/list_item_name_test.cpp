/*
 * Checks listItemPickedName, which returns the text before the first parenthesis of a list entry
 * when that parenthesis holds a number of one or more, and nullopt otherwise. It also checks
 * takePickedItemName, which replaces the picked name and returns true only for such an entry.
 */
#include "core/list_item_name.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ListItemName, TakesTheTextBeforeTheParenthesisWhenTheNumberIsOneOrMore)
{
    struct Case {
        const char* szName;
        const char* szText;
        std::optional<QString> expected;
    };
    // Leading blanks before the digits and text after them are accepted, so "c ( 7)" and "d (5x)"
    // pass. Zero, a negative number, a missing closing parenthesis or no digits give nullopt. Only
    // the first parenthesis is read, so "f (2) (0)" yields "f ".
    const Case cases[] = {
        {"plain", "Envelope (3)", QStringLiteral("Envelope ")},
        {"blanks kept", "a   (1)", QStringLiteral("a   ")},
        {"no blank", "b(12)", QStringLiteral("b")},
        {"leading blanks in number", "c ( 7)", QStringLiteral("c ")},
        {"digits then text", "d (5x)", QStringLiteral("d ")},
        {"plus sign", "e (+2)", QStringLiteral("e ")},
        {"first parenthesis counts", "f (2) (0)", QStringLiteral("f ")},
        {"no parenthesis", "Envelope", std::nullopt},
        {"zero", "g (0)", std::nullopt},
        {"negative", "h (-4)", std::nullopt},
        {"no closing parenthesis", "i (3", std::nullopt},
        {"no number", "j (x)", std::nullopt},
        {"empty number", "k ()", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(listItemPickedName(QString::fromUtf8(c.szText)), c.expected);
    }
}

TEST(ListItemName, PickedNameChangesOnlyForASelectedItemThatNamesOne)
{
    QString strPicked = QStringLiteral("old");
    EXPECT_FALSE(takePickedItemName(std::nullopt, strPicked));
    EXPECT_FALSE(takePickedItemName(QStringLiteral("no number"), strPicked));
    // Neither a missing selection nor an entry without a number touched strPicked.
    EXPECT_EQ(strPicked, QStringLiteral("old"));
    EXPECT_TRUE(takePickedItemName(QStringLiteral("Spectrum (2)"), strPicked));
    EXPECT_EQ(strPicked, QStringLiteral("Spectrum "));
}
