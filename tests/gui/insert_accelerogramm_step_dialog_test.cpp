#include "dialogs/insert_accelerogramm_step_dialog.h"

#include "ui/float_edit.h"

#include <gtest/gtest.h>

TEST(InsertAccelerogrammStep, StartsOnTheGivenStepAndTakesTheFieldsNumberOnOk)
{
    struct Case {
        const char* szName;
        const char* szText;
        bool bAccepted;
        double dStep; // on OK
    };
    const Case cases[] = {
        {"unchanged", nullptr, true, 0.1},
        {"comma as point", "0,25", true, 0.25},
        {"exponent", "5e-3", true, 0.005},
        {"unfinished exponent stays open", "1e", false, 0.0},
        {"two numbers stay open", "1-2", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CInsertAccelerogrammStep dialog(0.1);
        EXPECT_EQ(dialog.stepField()->text(), QStringLiteral("0.1"));
        if (c.szText)
            dialog.stepField()->setText(QString::fromLatin1(c.szText));

        dialog.accept();

        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAccepted);
        if (c.bAccepted) {
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, c.dStep);
            EXPECT_EQ(dialog.timeStep(), static_cast<float>(c.dStep));
        } else {
            EXPECT_TRUE(dialog.stepField()->isBalloonShown());
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, 0.1) << "a refused OK keeps the step";
        }
    }
}
