/*
 * Tests three spectrum dialogs driven directly, outside the running program. The frequency range
 * dialog reads and writes a CSpectrumCalcSettings, and the other two dialogs list curves from a
 * CTremorDoc's record chain and append new records after the first one. Each test calls
 * setCalcSettings or passes the document, calls OnInitDialog before touching any control, edits
 * fields, then calls OnOK and checks the dialog result and what was written. Two helpers build
 * single-curve records for them to read.
 */
#include "core/record.h"
#include "core/spectrum_calc_settings.h"
#include "core/tremor_doc.h"
#include "dialogs/define_frequency_range_dialog.h"
#include "dialogs/spectrum_from_accel_rg16_dialog.h"
#include "dialogs/velocity_displacement_spectrum_dialog.h"
#include "ui/curve_style_list_box.h"
#include "dialogs/frequency_set_group.h"
#include "modal_answerer.h"
#include "support/language_scope.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One visible spectrum curve of three points, 1, 2 and 4 Hz with values 1, 3 and 2, at 5 percent
// damping; the caller takes the raw pointer.
CRecord* spectrumRecord(const QString& strName)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(3, 2);
    pRecord->curveNames[0] = strName;
    pRecord->ppX[0] = {1.0f, 2.0f, 4.0f};
    pRecord->ppY[0] = {1.0f, 3.0f, 2.0f};
    pRecord->pVisible[0] = 1;
    pRecord->pDamping[0] = 5.0f;
    return pRecord;
}

// One visible accelerogram of n samples at 0.01 s from 0 s, so n = 1001 spans 0 to 10 s; two sines
// of different rates keep the signal from being flat.
CRecord* accelerogramRecord(const QString& strName, int n)
{
    auto* pRecord = new CRecord(CRecord::kAccelerograms);
    pRecord->allocate(n, 2);
    pRecord->curveNames[0] = strName;
    for (int i = 0; i < n; ++i) {
        pRecord->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(i * 0.01);
        pRecord->ppY[0][static_cast<std::size_t>(i)] = static_cast<float>(std::sin(i * 0.3) + 0.5 * std::sin(i * 1.7));
    }
    pRecord->pVisible[0] = 1;
    return pRecord;
}

TEST(DefineFrequencyRangeDialog, FirstUseOffersTwoPercentAndWritesTheChoiceOnOk)
{
    CSpectrumCalcSettings settings;
    CDefineFrequencyRangeDialog dialog;
    dialog.setCalcSettings(&settings);
    dialog.OnInitDialog();
    // With default settings the list holds only 2.00 and the frequency set starts at kind 1.
    EXPECT_EQ(dialog.dampingItems(), QStringList{QStringLiteral("2.00")});
    EXPECT_EQ(dialog.frequencySet()->kind(), 1);

    dialog.newDampingField()->setText(QStringLiteral("5"));
    dialog.OnInsertDamping();
    // "5,001" reads as 5.001 and shows as 5.00, the same text as the entry already listed, so the
    // list keeps two items.
    dialog.newDampingField()->setText(QStringLiteral("5,001"));
    dialog.OnInsertDamping();
    EXPECT_EQ(dialog.dampingItems(), (QStringList{QStringLiteral("2.00"), QStringLiteral("5.00")}));

    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.kind, 1);
    EXPECT_EQ(settings.fMin, 0.1f);
    EXPECT_EQ(settings.fMax, 50.0f);
    EXPECT_EQ(settings.step, 1.01f);
    EXPECT_EQ(settings.damping, (std::vector<float>{2.0f, 5.0f}));
    // -1 means no prototype was picked.
    EXPECT_EQ(dialog.chosenPrototype(), -1);
}

TEST(DefineFrequencyRangeDialog, RememberedDampingTypedAgainIsAddedInTheTypedForm)
{
    CSpectrumCalcSettings settings;
    settings.kind = 0;
    settings.fMin = 1.0f;
    settings.fMax = 10.0f;
    settings.step = 1.0f;
    settings.damping = {5.0f};
    CDefineFrequencyRangeDialog dialog;
    dialog.setCalcSettings(&settings);
    dialog.OnInitDialog();
    // The remembered 5 is listed as "05.00", a different text from the typed "5.00", so the typed
    // form is added once; the repeated insert then matches it and adds nothing.
    EXPECT_EQ(dialog.dampingItems(), QStringList{QStringLiteral("05.00")});
    dialog.newDampingField()->setText(QStringLiteral("5"));
    dialog.OnInsertDamping();
    EXPECT_EQ(dialog.dampingItems(), (QStringList{QStringLiteral("05.00"), QStringLiteral("5.00")}));
    dialog.OnInsertDamping();
    EXPECT_EQ(dialog.dampingItems(), (QStringList{QStringLiteral("05.00"), QStringLiteral("5.00")}));

    // "Last used set" brings the remembered kind back into the list.
    dialog.frequencySet()->setKind(3);
    // Kind 5 restores the remembered kind 0, for which the minimum field is disabled.
    dialog.frequencySet()->setKind(5);
    EXPECT_EQ(dialog.frequencySet()->kind(), 0);
    EXPECT_FALSE(dialog.frequencySet()->minimumField()->isEnabled());
}

// Users whose decimal separator is the comma type it: the frequency is the one they typed.
TEST(DefineFrequencyRangeDialog, ACommaInAFrequencyFieldIsTheDecimalSeparator)
{
    struct CommaFrequencyCase {
        const char* szMinimum;
        float fExpected;
    };
    // A leading comma, an exponent after a comma, and a plain dot must all parse to the same
    // stored float.
    const CommaFrequencyCase cases[] = {
        {"0,5", 0.5f},
        {",5", 0.5f},
        {"1,25e-1", 0.125f},
        {"0.5", 0.5f},
    };
    for (const CommaFrequencyCase& c : cases) {
        SCOPED_TRACE(c.szMinimum);
        CSpectrumCalcSettings settings;
        CDefineFrequencyRangeDialog dialog;
        dialog.setCalcSettings(&settings);
        dialog.OnInitDialog();
        dialog.frequencySet()->minimumField()->setText(QString::fromLatin1(c.szMinimum));

        // The count is derived from the typed minimum, so an empty count would mean the text
        // failed to parse.
        dialog.frequencySet()->updateFrequencyCount();
        const QString strCount = dialog.frequencySet()->countField()->text();
        QStringList boxes;
        {
            // Records the title of every modal box OnOK opens; the scope ends before the checks,
            // and an empty list means no error box appeared.
            const ModalAnswerer answerer([&boxes](QDialog& box) { boxes << box.windowTitle(); });
            dialog.OnOK();
        }

        EXPECT_FALSE(strCount.isEmpty()) << "the count is made from the frequency typed";
        EXPECT_EQ(boxes, QStringList{});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(settings.fMin, c.fExpected);
    }
}

TEST(VelocityDisplacementSpectrumDialog, ListsAccelerationSpectraAndGenerates)
{
    CTremorDoc doc;
    doc.pFirstRecord = spectrumRecord(QStringLiteral("A"));
    CVelocityDisplacementSpectrumDialog dialog(doc);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.curveList()->count(), 1);
    EXPECT_TRUE(dialog.curveList()->item(0)->isSelected());
    EXPECT_TRUE(dialog.generateButton()->isEnabled());
    // With velocity checked, OnOK appends a record named "V " plus the source curve's name.
    dialog.velocityBox()->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveNames[0], QStringLiteral("V A"));
}

TEST(VelocityDisplacementSpectrumDialog, WithoutSpectraGenerateIsDisabled)
{
    CTremorDoc doc;
    CVelocityDisplacementSpectrumDialog dialog(doc);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.generateButton()->isEnabled());
}

TEST(SpectrumFromAccelRG16, ListsAllAccelerogramsWhenNoneIsPlottedAndBuilds)
{
    CTremorDoc doc;
    doc.pFirstRecord = accelerogramRecord(QStringLiteral("A"), 400);
    // The curve is hidden, so the only-plotted box must start unchecked or the list would be
    // empty.
    doc.pFirstRecord->pVisible[0] = 0;
    CSpectrumFromAccelRG16 dialog(doc);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.onlyPlottedBox()->isChecked());
    ASSERT_EQ(dialog.curveList()->count(), 1);
    EXPECT_TRUE(dialog.curveList()->item(0)->text().endsWith(QStringLiteral("A")));
    EXPECT_TRUE(dialog.buildButton()->isEnabled());
    // Kind 3 gives the 75 frequencies checked below, and OnOK stores the kind in doc.calcSettings.
    dialog.frequencySet()->setKind(3);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveNames[0], QStringLiteral("ACC_RG_1_6_A"));
    EXPECT_EQ(doc.pFirstRecord->pNext->nPointCount, 75);
    EXPECT_EQ(doc.calcSettings.kind, 3);
}

// An accelerogram from 5 s to 15 s at 0.005 s is listed with its own step and length, as one
// from 0 s is (it was listed with 0.0075 s and 15 s).
TEST(SpectrumFromAccelRG16, ListsALateRecordWithItsOwnStepAndLength)
{
    CTremorDoc doc;
    // 2001 samples at 0.005 s from 5 s span 10 s; the step and length must come from these x
    // values, not from a start at 0.
    CRecord* pLate = accelerogramRecord(QStringLiteral("Late"), 2001);
    for (int i = 0; i < 2001; ++i)
        pLate->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(5.0 + i * 0.005);
    doc.pFirstRecord = accelerogramRecord(QStringLiteral("Early"), 1001);
    doc.pFirstRecord->pNext = pLate;
    // English labels, so the expected "Points", "DT" and "Len." prefixes match.
    const testsupport::InterfaceLanguageScope language(kLanguageEnglish);
    CSpectrumFromAccelRG16 dialog(doc);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.curveList()->count(), 2);
    const QString strEarly = dialog.curveList()->item(0)->text();
    const QString strLate = dialog.curveList()->item(1)->text();
    EXPECT_TRUE(strEarly.startsWith(QStringLiteral("  (Points: 1001, DT: 0.0100, Len.: 10.00 sec)")))
        << strEarly.toStdString();
    EXPECT_TRUE(strLate.startsWith(QStringLiteral("  (Points: 2001, DT: 0.0050, Len.: 10.00 sec)")))
        << strLate.toStdString();
}

} // namespace
