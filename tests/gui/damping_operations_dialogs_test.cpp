/*
 * Drives the three damping dialogs, interpolation, frequency-dependent damping and the
 * damping-coefficient set dialog, against a document filled with small test spectra. Message boxes
 * are answered through a ModalAnswerer, which records each box's text so the tests can compare the
 * exact refusals and questions. The dialog tests call the dialogs' handlers directly after
 * OnInitDialog. The app tests instead run the same operations as frame commands on a running
 * program and check the tree icons, the modified flag and the records that were created. The
 * interface language is set to English so the message texts match.
 */
#include "app/main_frame.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "dialogs/dampfing_coefficient_set_dialog.h"
#include "dialogs/damping_interpolation_dialog.h"
#include "dialogs/frequency_dependent_damping_dialog.h"
#include "modal_answerer.h"
#include "platform/profile_store.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"
#include "ui/int_edit.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "running_app.h"

#include <gtest/gtest.h>

namespace {

// A shown spectrum of one curve of the damping on 1, 2 and 4 Hz.
CRecord* spectrum(const QString& strName, float fDamping, float fOrdinate)
{
    // One curve whose ordinate is the same at every frequency. A spectrum lies wholly above or
    // below another when the two are given different ordinates.
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f, 4.0f}, {fOrdinate, fOrdinate, fOrdinate}}});
    pRecord->curveNames[0] = strName;
    pRecord->pDamping[0] = fDamping;
    return pRecord;
}

class DampingDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    // The tests edit doc, so its modified flag is cleared before the fixture destroys it.
    void TearDown() override { doc.SetModifiedFlag(false); }

    void addSpectrum(const QString& strName, float fDamping, float fOrdinate)
    {
        testsupport::appendRecord(doc, spectrum(strName, fDamping, fOrdinate));
    }
    // The message boxes that opened, by text, each answered with the button given.
    ModalAnswerer answerBoxes(QMessageBox::StandardButton answer)
    {
        // Dialogs that are not message boxes are left alone. If a box has no button of the given
        // kind, its text is still recorded but nothing is clicked.
        return ModalAnswerer([this, answer](QDialog& dialog) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&dialog)) {
                boxes << pBox->text();
                if (QAbstractButton* pButton = pBox->button(answer))
                    pButton->click();
            }
        });
    }
    // Sets the text directly rather than typing it, so the field's keystroke handling is skipped
    // and only OnInsert's own checks apply.
    static void insertRatio(CDampingInterpolationDialog& dialog, const QString& strRatio)
    {
        dialog.dampingEdit()->setText(strRatio);
        dialog.OnInsert();
    }
    static QStringList texts(const QListWidget& list)
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result << list.item(i)->text();
        return result;
    }

    CTremorDoc doc;
    QStringList boxes;
};

TEST_F(DampingDialogsTest, InterpolationListsEachRatioOnceInTextOrder)
{
    addSpectrum("S2", 2.0f, 10.0f);
    addSpectrum("S5", 5.0f, 6.0f);
    CDampingInterpolationDialog dialog(doc);
    dialog.OnInitDialog();
    // The two spectra of different damping are enough for Create to be enabled as soon as the
    // dialog opens.
    EXPECT_EQ(dialog.curveList()->count(), 2);
    EXPECT_TRUE(dialog.createButton()->isEnabled());

    for (const char* szRatio : {"5", "5", "12", "7"})
        insertRatio(dialog, QString::fromLatin1(szRatio));

    // The second "5" is dropped as a duplicate. Ratios are listed two digits wide, so sorting the
    // text gives 05, 07, 12, and that order also matches their values.
    EXPECT_EQ(texts(*dialog.ratioList()), (QStringList{"05", "07", "12"}));
    dialog.OnClearList();
    EXPECT_EQ(dialog.ratioList()->count(), 0);
}

// New ratios are whole percent: a typed decimal part is refused with that message, and the
// digits after the separator never join the whole ones.
TEST_F(DampingDialogsTest, InterpolationTakesWholePercentAndRefusesADecimalPart)
{
    struct TypedRatioCase {
        const char* szTyped;
        const char* szListed; // nullptr: refused
    } const cases[] = {
        {"3,7", nullptr},
        {"3.7", nullptr},
        {"0,5", nullptr},
        {"4", "04"},
        {"5,0", "05"}, // a whole number written with a decimal part
        {"100", "100"},
    };
    addSpectrum("S2", 2.0f, 10.0f);
    addSpectrum("S5", 5.0f, 6.0f);
    for (const TypedRatioCase& c : cases) {
        SCOPED_TRACE(c.szTyped);
        CDampingInterpolationDialog dialog(doc);
        dialog.OnInitDialog();
        auto* pField = dialog.dampingEdit();
        pField->setFocus();
        pField->selectAll();

        // The text is typed key by key, so whatever filtering the field does on keystrokes takes
        // part.
        QTest::keyClicks(pField, QString::fromLatin1(c.szTyped));
        dialog.OnInsert();

        // The typed text is kept as it was typed, including a refused decimal part, so the refusal
        // is shown by the balloon and not by dropping keys.
        EXPECT_EQ(pField->text(), QString::fromLatin1(c.szTyped));
        if (c.szListed == nullptr) {
            EXPECT_EQ(texts(*dialog.ratioList()), QStringList{});
            EXPECT_TRUE(pField->isBalloonShown());
            EXPECT_EQ(pField->lastBalloonText(),
                      QStringLiteral("The damping is given in whole percent: type a whole number from 0 to 100."));
        } else {
            EXPECT_EQ(texts(*dialog.ratioList()), QStringList{QString::fromLatin1(c.szListed)});
            EXPECT_FALSE(pField->isBalloonShown());
        }
    }
}

TEST_F(DampingDialogsTest, InterpolationRemoveWithoutSelectionWarns)
{
    CDampingInterpolationDialog dialog(doc);
    dialog.OnInitDialog();
    // With no spectra in the document, Create is disabled.
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    insertRatio(dialog, "5");
    const ModalAnswerer answerer = answerBoxes(QMessageBox::Ok);
    // With nothing selected, the ratio is kept and the warning is shown. Selecting the item and
    // removing again then empties the list.
    dialog.OnRemove();
    EXPECT_EQ(boxes, QStringList{"To remove the damping select it from the list."});
    EXPECT_EQ(dialog.ratioList()->count(), 1);
    dialog.ratioList()->item(0)->setSelected(true);
    dialog.OnRemove();
    EXPECT_EQ(dialog.ratioList()->count(), 0);
}

TEST_F(DampingDialogsTest, InterpolationCreateRefusalsKeepTheDialogOpen)
{
    addSpectrum("S2", 2.0f, 10.0f);
    addSpectrum("S5", 5.0f, 6.0f);
    addSpectrum("other 5", 5.0f, 6.0f);
    addSpectrum("velocity 5", 5.0f, 0.1f);
    // Gives the fourth record a quantity different from the other three, for the mixed-quantity
    // case.
    doc.pFirstRecord->pNext->pNext->pNext->pQuantity[0] = 1;
    struct Case {
        const char* name;
        std::vector<int> picked;
        const char* ratio;
        const char* message;
    };
    // The picked rows index the curve list in record order: 0 is S2, 1 is S5, 2 is "other 5", 3 is
    // "velocity 5". The ratio 5 already exists as the damping of S5. The ratio 1 brings up the
    // ASCE question, which is answered No.
    const Case cases[] = {
        {"one spectrum", {0}, "3", "This operation requires at least two spectra being selected."},
        {"one damping twice", {1, 2}, "3", "This operation requires spectra with different damping."},
        {"a ratio that exists", {0, 1}, "5",
         "Can’t perform damping interpolation for 5%:\nSpectrum with this damping already exists."},
        {"outside ASCE 4-98, answered No", {0, 1}, "1",
         "Damping values does not satisfy the requirements of ASCE 4-98.\nContinue?"},
        {"an acceleration and a velocity spectrum", {0, 3}, "3",
         "Creating of the new spectrum requires spectra of one quantity: all of acceleration, all of velocity or "
         "all of displacement."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDampingInterpolationDialog dialog(doc);
        dialog.OnInitDialog();
        for (int nRow : c.picked)
            dialog.curveList()->item(nRow)->setSelected(true);
        insertRatio(dialog, QString::fromLatin1(c.ratio));
        // Cleared for each case, so exactly one message is expected per refusal.
        boxes.clear();
        const ModalAnswerer answerer = answerBoxes(QMessageBox::No);
        dialog.OnOK();
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.message)});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // No refusal added a record, so the four source records are all there is.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
}

TEST_F(DampingDialogsTest, InterpolationCreatesTheRecordsAndAsksOfSwappedSources)
{
    // Here the higher damping has the higher ordinate, 10 against 6. This is the swapped order the
    // dialog asks about.
    addSpectrum("S2", 2.0f, 6.0f);
    addSpectrum("S5", 5.0f, 10.0f);
    CDampingInterpolationDialog dialog(doc);
    dialog.OnInitDialog();
    dialog.curveList()->selectAll();
    insertRatio(dialog, "3");
    insertRatio(dialog, "4");
    const ModalAnswerer answerer = answerBoxes(QMessageBox::Yes);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The question is asked once for each of the two ratios. Both are answered Yes, so two records
    // are added to the two sources, making four.
    EXPECT_EQ(boxes, QStringList(2, "Wrong Input data (S1<S2).\nAdd Spectrum to the Project?"));
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
}

TEST_F(DampingDialogsTest, FrequencyDependentDampingCreateNeedsTwoPickedCurves)
{
    addSpectrum("A", 2.0f, 2.0f);
    addSpectrum("not listed", 3.0f, 2.0f);
    addSpectrum("B", 5.0f, 1.0f);
    CFrequencyDependentDampingDialog dialog(doc);
    dialog.OnInitDialog();
    // Only A and B are listed; the spectrum named "not listed", of damping 3, is left out of the
    // list.
    ASSERT_EQ(dialog.curveList()->count(), 2);
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    dialog.curveList()->item(0)->setSelected(true);
    // One picked curve is not enough. Create becomes enabled only with the second one.
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    dialog.curveList()->item(1)->setSelected(true);
    EXPECT_TRUE(dialog.createButton()->isEnabled());

    dialog.OnCreate();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
    const CRecord* pLast = testsupport::chainRecords(doc.pFirstRecord).back();
    // The new record is appended last, and its name is built from the two picked curves' names.
    EXPECT_EQ(pLast->curveNames[0], QStringLiteral("ASME BPVC A-B"));
}

TEST_F(DampingDialogsTest, SetDampingLinesTheDampingsUp)
{
    // Each label carries the "^$^" marker between the curve's name and its damping. The dialog
    // replaces the marker with blanks.
    CDampfingCoefficientSetDialog dialog({"   A^$^(5.00%)", "   A much longer name^$^(5.00%)"});
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.curveList()->count(), 2);
    const QFontMetrics metrics(dialog.curveList()->font());
    const auto columnOf = [&](int nRow) {
        const QString strText = dialog.curveList()->item(nRow)->text();
        return metrics.horizontalAdvance(strText.left(strText.indexOf(QLatin1Char('('))));
    };
    // The damping columns of the two rows start within one blank's width of each other, measured
    // in the list's own font.
    EXPECT_LE(std::abs(columnOf(0) - columnOf(1)), metrics.horizontalAdvance(QLatin1Char(' ')));
    // The widest label gets at least two blanks in place of its marker.
    EXPECT_TRUE(dialog.curveList()->item(1)->text().contains(QRegularExpression(QStringLiteral("name {2,}\\(5.00%\\)"))));
    EXPECT_FALSE(dialog.curveList()->item(0)->text().contains(QStringLiteral("^$^")));
}

TEST_F(DampingDialogsTest, SetDampingAcceptsZeroToHundred)
{
    struct Case {
        const char* text;
        const char* message;
        float fDamping;
    };
    // A refused value leaves damping() at -1. 0 and 100 are accepted as the bounds, and "5,5" is
    // read as 5.5.
    const Case cases[] = {
        {"", "New daming is not defined!", -1.0f},
        {"100.5", "The value of the new damping coefficient - incorrectly!", -1.0f},
        {"-1", "The value of the new damping coefficient - incorrectly!", -1.0f},
        {"e", "The value of the new damping coefficient - incorrectly!", -1.0f},
        {"1e+", "The value of the new damping coefficient - incorrectly!", -1.0f},
        {"0", nullptr, 0.0f},
        {"100", nullptr, 100.0f},
        {"5,5", nullptr, 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDampfingCoefficientSetDialog dialog({"   A^$^(5.00%)"});
        dialog.OnInitDialog();
        dialog.valueEdit()->setText(QString::fromLatin1(c.text));
        boxes.clear();
        const ModalAnswerer answerer = answerBoxes(QMessageBox::Ok);
        dialog.OnOK();
        EXPECT_EQ(boxes, c.message != nullptr ? QStringList{c.message} : QStringList{});
        // The dialog is accepted exactly in the cases that show no message.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message == nullptr);
        EXPECT_EQ(dialog.damping(), c.fDamping);
    }
}

// A comma typed on the keyboard is the decimal point, as a pasted one is: 5,5 is 5.5 %.
TEST_F(DampingDialogsTest, SetDampingTakesATypedCommaAsTheDecimalPoint)
{
    CDampfingCoefficientSetDialog dialog({"   A^$^(5.00%)"});
    dialog.OnInitDialog();

    // Unlike SetDampingAcceptsZeroToHundred, the comma here is typed and not set, so the field's
    // keystroke handling sees it.
    QTest::keyClicks(dialog.valueEdit(), QStringLiteral("5,5"));
    boxes.clear();
    const ModalAnswerer answerer = answerBoxes(QMessageBox::Ok);
    dialog.OnOK();

    EXPECT_EQ(dialog.valueEdit()->text(), QStringLiteral("5,5"));
    EXPECT_FALSE(dialog.valueEdit()->isBalloonShown());
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(dialog.damping(), 5.5f);
}

// The commands from the running program's frame.
class DampingCommandsAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        // If the running app could not start, the records are not added and the test body's own
        // assertions fail instead.
        if (HasFatalFailure())
            return;
        testsupport::appendRecord(doc(), spectrum("S2", 2.0f, 10.0f));
        // A damping of -1 makes S5 a spectrum without damping, which the tree shows with a
        // no-damping icon.
        testsupport::appendRecord(doc(), spectrum("S5", -1.0f, 6.0f));
        doc().allUpdate(true);
    }
};

TEST_F(DampingCommandsAppTest, SetDampingThenInterpolateFromTheFrame)
{
    CMainFrame& frame = this->frame();
    CTremorDoc& doc = this->doc();
    auto* pTree = frame.findChild<CProjectTree*>();
    ASSERT_NE(pTree, nullptr);
    CRecord* pFive = doc.pFirstRecord->pNext;
    const TreeItemRef fiveItem = TreeItemRef::curve(pFive->nId, 0);
    const int nIconBefore = pTree->icon(fiveItem);
    // The icon is either the shown or the hidden form. The check further down expects whichever
    // form it was to be kept once the damping is set.
    EXPECT_TRUE(nIconBefore == kIconNoDampingShown || nIconBefore == kIconNoDampingHidden);
    pTree->setChosenItems({fiveItem});
    {
        const ModalAnswerer answerer([](QDialog& dialog) {
            if (auto* pSet = qobject_cast<CDampfingCoefficientSetDialog*>(&dialog)) {
                pSet->valueEdit()->setText(QStringLiteral("5"));
                pSet->OnOK();
            }
        });
        ASSERT_TRUE(frame.runCommand(cmd::kSetDamping));
    }
    EXPECT_EQ(pFive->pDamping[0], 5.0f);
    EXPECT_EQ(pTree->icon(fiveItem), nIconBefore == kIconNoDampingShown ? kIconSpectrumShown : kIconSpectrumHidden);
    EXPECT_TRUE(doc.IsModified());
    // Setting the damping clears the chosen items.
    EXPECT_TRUE(pTree->chosenItems().empty());

    {
        const ModalAnswerer answerer([](QDialog& dialog) {
            if (auto* pInterpolation = qobject_cast<CDampingInterpolationDialog*>(&dialog)) {
                pInterpolation->curveList()->selectAll();
                pInterpolation->dampingEdit()->setText(QStringLiteral("3"));
                pInterpolation->OnInsert();
                pInterpolation->OnOK();
            }
        });
        ASSERT_TRUE(frame.runCommand(cmd::kInterpolateDamping));
    }
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 3);
    // Interpolating 3 % between S2 and S5 appends a third record, named after the ratio with two
    // decimals.
    EXPECT_EQ(doc.pFirstRecord->pNext->pNext->curveNames[0], QStringLiteral("Interp. of damp. 3.00%"));

    {
        const ModalAnswerer answerer([](QDialog& dialog) {
            if (auto* pRg = qobject_cast<CFrequencyDependentDampingDialog*>(&dialog)) {
                pRg->curveList()->selectAll();
                pRg->OnCreate();
            }
        });
        ASSERT_TRUE(frame.runCommand(cmd::kFrequencyDependentDamping));
    }
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
    // The name pairs S2 and S5, not the interpolated record, even though the whole list was
    // selected.
    EXPECT_EQ(testsupport::chainRecords(doc.pFirstRecord).back()->curveNames[0], QStringLiteral("ASME BPVC S2-S5"));
}

TEST_F(DampingCommandsAppTest, AChosenFolderItemChoosesNoneOfItsCurves)
{
    CMainFrame& frame = this->frame();
    CTremorDoc& doc = this->doc();
    auto* pTree = frame.findChild<CProjectTree*>();
    ASSERT_NE(pTree, nullptr);
    CRecord* pFolder = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}, {{1.0f, 2.0f}, {2.0f, 2.0f}}});
    // Two curves in the folder record, both of damping 2. The check further down expects them
    // unchanged.
    pFolder->pDamping = {2.0f, 2.0f};
    testsupport::appendRecord(doc, pFolder);
    doc.allUpdate(true);
    CRecord* pTwo = doc.pFirstRecord;
    // A folder item and a single curve are chosen together. Only the curve item leads to a dialog.
    pTree->setChosenItems({TreeItemRef::folder(pFolder->nId), TreeItemRef::curve(pTwo->nId, 0)});
    int nShown = 0;
    {
        const ModalAnswerer answerer([&nShown](QDialog& dialog) {
            if (auto* pSet = qobject_cast<CDampfingCoefficientSetDialog*>(&dialog)) {
                ++nShown;
                pSet->valueEdit()->setText(QStringLiteral("7"));
                pSet->OnOK();
            }
        });
        ASSERT_TRUE(frame.runCommand(cmd::kSetDamping));
    }
    EXPECT_EQ(nShown, 1);
    // Only the curve of the first record takes the new damping. The folder's curves keep theirs.
    EXPECT_EQ(pTwo->pDamping[0], 7.0f);
    EXPECT_EQ(pFolder->pDamping, (std::vector<float>{2.0f, 2.0f}));

    // The folder item alone chooses nothing: no dialog.
    pTree->setChosenItems({TreeItemRef::folder(pFolder->nId)});
    {
        // Counts and rejects any dialog, so an unexpected one would neither block the test nor
        // change the document.
        const ModalAnswerer answerer([&nShown](QDialog& dialog) {
            ++nShown;
            dialog.reject();
        });
        ASSERT_TRUE(frame.runCommand(cmd::kSetDamping));
    }
    // The count is still 1, so no dialog opened, yet runCommand still reports the command as run.
    EXPECT_EQ(nShown, 1);
}

} // namespace
