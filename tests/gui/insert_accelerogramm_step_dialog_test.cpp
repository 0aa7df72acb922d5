/*
 * Tests the dialog that takes a time step, by typing into its step field and calling accept()
 * directly. Each case builds a fresh dialog that starts at 0.1. A refused OK therefore shows as a
 * result other than Accepted, with dTimeStep still 0.1. A ModalAnswerer catches every message box
 * the dialog opens and records its text, so the exact wording can be compared. The sample count,
 * given as the third constructor argument, drives the float-range and repeated-time checks.
 */
#include "dialogs/insert_accelerogramm_step_dialog.h"

#include "io/accelerogram_record.h"
#include "modal_answerer.h"
#include "ui/float_edit.h"

#include <QMessageBox>
#include <QStringList>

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
        // A null text leaves the field at its initial "0.1", which tests an OK with no edit at
        // all.
        if (c.szText)
            dialog.stepField()->setText(QString::fromLatin1(c.szText));

        dialog.accept();

        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAccepted);
        if (c.bAccepted) {
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, c.dStep);
            // timeStep() hands the step on as a float, so it must equal the case's double cast to
            // float, for example the nearest float to 0.005.
            EXPECT_EQ(dialog.timeStep(), static_cast<float>(c.dStep));
        } else {
            // Text that does not parse, such as "1e" or "1-2", shows a balloon on the field rather
            // than a message box.
            EXPECT_TRUE(dialog.stepField()->isBalloonShown());
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, 0.1) << "a refused OK keeps the step";
        }
    }
}

// The step places the file's samples at i × step, handed on in single precision: OK takes no
// step whose times leave the float range, says so and keeps the dialog and its step.
TEST(InsertAccelerogrammStep, OkRefusesAStepWhoseTimesLeaveTheFloatRange)
{
    struct InsertStepCase {
        const char* szName;
        int nSamples;
        const char* szText;
        const char* szMessage; // empty: accepted
    };
    // Each case name gives the last time, (nSamples − 1) × step. Five samples at 1e38 end at 4e38,
    // past the float maximum near 3.4e38, and are refused. Five at 8e37 end at 3.2e38 and pass. A
    // single sample sits at 0 whatever the step, and a count of 0 skips the check.
    const InsertStepCase cases[] = {
        {"last time 4e38", 5, "1e38",
         "With the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s. Please enter a smaller step."},
        {"last time 6e38", 3, "3e38",
         "With the time step 3e+38 the times of 3 samples go beyond 3.4E+38 s. Please enter a smaller step."},
        {"boundary: last time 3.2e38", 5, "8e37", ""},
        {"boundary: one sample", 1, "3e38", ""},
        {"count not known", 0, "3e38", ""},
    };
    for (const InsertStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QStringList shown;
        // Only QMessageBox dialogs are recorded. The answerer lives until the end of the
        // iteration, so it sees every box opened during accept().
        const ModalAnswerer answerer([&shown](QDialog& box) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&box))
                shown << pBox->text();
        });
        CInsertAccelerogrammStep dialog(0.1, nullptr, c.nSamples);
        dialog.stepField()->setText(QString::fromLatin1(c.szText));

        dialog.accept();

        // An empty message marks a case that OK must accept. Any other text must be the one and
        // only box shown.
        if (*c.szMessage != '\0') {
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.szMessage)});
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, 0.1) << "a refused OK keeps the step";
        } else {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // An accepted step is kept as the full double parsed from the field, not as its float.
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, QString::fromLatin1(c.szText).toDouble());
        }
    }
}

// Handed on in single precision, a step may give two samples one time (0.001 s, as a float, does
// at 16384 s, where floats lie 0.002 s apart): OK takes no such step and asks for another,
// unless no step could keep that many samples apart, when the reader refuses the file instead.
TEST(InsertAccelerogrammStep, OkRefusesAStepWhoseTimesRepeatInSinglePrecision)
{
    struct InsertRepeatCase {
        const char* szName;
        int nSamples;
        const char* szText;
        const char* szMessage; // empty: accepted
    };
    // 16384001 samples reach index 16384000, a time of 16384 s, where two neighbours round to one
    // float. 16384000 samples stop at 16383.999 s, below 16384, where floats still lie less than
    // 0.001 apart. Five samples at 1e-45 stay distinct. A count above kMaxIncreasingEvenTimes
    // passes without a box, because no step could help.
    const InsertRepeatCase cases[] = {
        {"0.001 s over 16384001 samples", 16384001, "0.001",
         "With the time step 0.001 the times of 16384001 samples do not increase: single precision gives two of them "
         "the same value. Please enter another step."},
        {"boundary: 0.001 s over 16384000 samples", 16384000, "0.001", ""},
        {"boundary: 1e-45, which single precision makes its smallest step", 5, "1e-45", ""},
        {"more samples than any step keeps apart", static_cast<int>(kMaxIncreasingEvenTimes) + 1, "0.001", ""},
    };
    for (const InsertRepeatCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QStringList shown;
        const ModalAnswerer answerer([&shown](QDialog& box) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&box))
                shown << pBox->text();
        });
        CInsertAccelerogrammStep dialog(0.1, nullptr, c.nSamples);
        dialog.stepField()->setText(QString::fromLatin1(c.szText));

        dialog.accept();

        if (*c.szMessage != '\0') {
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.szMessage)});
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(dialog.dTimeStep, 0.1) << "a refused OK keeps the step";
        } else {
            // The joined texts appear in the failure output, so an unexpected box can be read.
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}
