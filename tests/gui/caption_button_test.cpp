/*
 * Checks CCaptionButton's mouse state directly, by feeding points to onMouseMove, onButtonDown and
 * onButtonUp without any widget events. The kHot and kPressed bits and each call's result are
 * compared after a sequence of steps. The kDrawn bit is checked across rendering and moves that
 * change nothing or leave the button.
 */
#include "ui/caption_button.h"

#include <gtest/gtest.h>

namespace {

// The button is 16 x 14 pixels; (5, 5) lies on it, (40, 5) off it.
const QPoint kOn(5, 5);
const QPoint kOff(40, 5);

TEST(CaptionButton, AClickCountsOnlyWhenPressedAndReleasedOverIt)
{
    struct Step {
        enum Kind { Move, Down, Up } kind;
        QPoint pt;
    };
    struct Case {
        const char* szName;
        std::vector<Step> steps;
        int nLastResult;
        unsigned dwStateAfter;
    };
    // Each case runs its steps on a fresh button made with 2 and "1". Only the last call's result
    // and the hot and pressed bits are compared.
    const Case cases[] = {
        {"down and up on it", {{Step::Down, kOn}, {Step::Up, kOn}}, 2, CCaptionButton::kHot},
        {"moving off ends the press", {{Step::Down, kOn}, {Step::Move, kOff}, {Step::Move, kOn}, {Step::Up, kOn}}, 0,
         CCaptionButton::kHot},
        {"down elsewhere, up on it", {{Step::Down, kOff}, {Step::Up, kOn}}, 0, CCaptionButton::kHot},
        {"up elsewhere ends the press", {{Step::Down, kOn}, {Step::Up, kOff}}, 0, CCaptionButton::kPressed * 0},
        {"moving over it while pressed does not make it hot", {{Step::Down, kOn}, {Step::Move, kOn}}, 2,
         CCaptionButton::kPressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CCaptionButton button(2, QStringLiteral("1"));
        int nResult = 0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Move:
                nResult = button.onMouseMove(step.pt);
                break;
            case Step::Down:
                nResult = button.onButtonDown(step.pt);
                break;
            case Step::Up:
                nResult = button.onButtonUp(step.pt);
                break;
            }
        }
        EXPECT_EQ(nResult, c.nLastResult);
        EXPECT_EQ(button.state() & (CCaptionButton::kHot | CCaptionButton::kPressed), c.dwStateAfter);
    }
}

TEST(CaptionButton, AMouseEventThatChangesNothingKeepsTheDrawnMark)
{
    CCaptionButton button(1, QStringLiteral("r"));
    button.onMouseMove(kOn);
    QPixmap target(button.size());
    // Rendering sets kDrawn. A move to the same spot changes no state and keeps it, while moving
    // off the button clears it.
    button.render(&target);
    ASSERT_NE(button.state() & CCaptionButton::kDrawn, 0u);
    button.onMouseMove(kOn);
    EXPECT_NE(button.state() & CCaptionButton::kDrawn, 0u);
    button.onMouseMove(kOff);
    EXPECT_EQ(button.state() & CCaptionButton::kDrawn, 0u);
}

} // namespace
