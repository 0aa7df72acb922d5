// The operation dialogs confirmed with the mouse while a field holds a value out of its range:
// the field's range message has to be on the screen afterwards, as it is after Enter.
#include "dialogs/damping_interpolation_dialog.h"
#include "dialogs/eliminate_cavity_dialog.h"
#include "dialogs/filtrate_accel_dlg.h"
#include "dialogs/peak_broadening_dialog.h"
#include "dialogs/spectrum_decimation_dialog.h"
#include "dialogs/thin_out_dlg.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "ui/float_edit.h"
#include "ui/int_edit.h"
#include "ui/non_negative_int_edit.h"

#include "shown_balloon.h"
#include "support/test_records.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

// Every name below is reachable unqualified from the tests that follow the namespace.
inline namespace field_range_click_test {

// The dialog under test, its field and the button the user clicks.
struct ClickedDialog {
    std::unique_ptr<QDialog> pDialog;
    CNumericEdit* pField = nullptr;
    QAbstractButton* pButton = nullptr;
};

// Returns the first push button, in findChildren order, whose text begins with strStart, so a
// button whose label only starts with the prefix is still found; null if there is none.
QPushButton* buttonNamed(QWidget& dialog, const QString& strStart)
{
    for (QPushButton* pButton : dialog.findChildren<QPushButton*>()) {
        if (pButton->text().startsWith(strStart))
            return pButton;
    }
    return nullptr;
}

// Two shown spectra of 5 % and 2 % damping and two shown accelerograms.
class FieldRangeClickTest : public ::testing::Test {
protected:
    // English gives the range texts the test compares. The profile store points to a file in the
    // temporary directory, so the dialogs read and write their settings there. The document gets
    // two shown spectra with damping 5 and 2 and two accelerograms of 301 equal samples.
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        for (const float fDamping : {5.0f, 2.0f}) {
            CRecord* pSpectrum = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4, 5}, {1, 2, 4, 2, 1}}});
            pSpectrum->pDamping[0] = fDamping;
            testsupport::appendRecord(doc, pSpectrum);
        }
        for (const char* szName : {"A", "B"})
            testsupport::appendRecord(doc, testsupport::accelerogramRecord(QString::fromLatin1(szName),
                                                                          std::vector<float>(301, 0.25f), 0.01f));
    }
    // The modified flag is cleared and the application's profile store is removed, so the next
    // test sets its own.
    void TearDown() override
    {
        doc.SetModifiedFlag(false);
        CProfileStore::setApplication(nullptr);
    }

    QTemporaryDir dir;
    CTremorDoc doc;
};

} // namespace

// Each case opens its dialog and types a value out of the field's range into it, with the whole
// field selected so the new text replaces the old. It then clicks the confirming button and checks
// four things: the dialog stays open, no record is added, the range message is on the screen, and
// the field keeps its focus with all its text selected.
TEST_F(FieldRangeClickTest, AClickOnTheConfirmingButtonShowsTheRangeMessage)
{
    struct Case {
        const char* szName;
        const char* szText;
        std::function<ClickedDialog(CTremorDoc&)> open;
    };
    const Case cases[] = {
        {"peak broadening, widening -5", "-5",
         [](CTremorDoc& d) {
             auto* p = new CPeakBroadeningDialog(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->leftEdit(), p->createButton()};
         }},
        {"peak broadening, widening 150", "150",
         [](CTremorDoc& d) {
             auto* p = new CPeakBroadeningDialog(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->rightEdit(), p->createButton()};
         }},
        {"remove valleys, width 0", "0",
         [](CTremorDoc& d) {
             auto* p = new CEliminateCavityDialog(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->widthEdit(), p->createButton()};
         }},
        {"reduce points, step 0", "0",
         [](CTremorDoc& d) {
             auto* p = new CThinOutDlg(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->stepEdit(), p->okButton()};
         }},
        {"interpolate damping, ratio 200", "200",
         [](CTremorDoc& d) {
             auto* p = new CDampingInterpolationDialog(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->dampingEdit(), buttonNamed(*p, QStringLiteral("Insert"))};
         }},
        {"filtering, cut-off 0", "0",
         [](CTremorDoc& d) {
             auto* p = new CFiltrateAccelDlg(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->lowCutEdit(), p->applyButton()};
         }},
        {"spectrum decimation, error -1", "-1",
         [](CTremorDoc& d) {
             auto* p = new CSpectrumDecimationDialog(d);
             p->OnInitDialog();
             return ClickedDialog{std::unique_ptr<QDialog>(p), p->relativeErrorEdit(), p->createButton()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each dialog is made with new and OnInitDialog, then handed to a unique_ptr inside
        // ClickedDialog, which deletes it at the end of its iteration.
        ClickedDialog opened = c.open(doc);
        ASSERT_NE(opened.pButton, nullptr);
        ASSERT_TRUE(opened.pButton->isEnabled());
        opened.pDialog->show();
        opened.pDialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened.pDialog.get()));
        opened.pField->setFocus();
        opened.pField->selectAll();
        QTest::keyClicks(opened.pField, QString::fromLatin1(c.szText));
        // Typing digit by digit cannot leave some values; the text is what the user pasted.
        if (opened.pField->text() != QString::fromLatin1(c.szText))
            opened.pField->setText(QString::fromLatin1(c.szText));
        // The record count before the click; a refused click must add no record.
        const int nRecords = testsupport::recordCount(doc.pFirstRecord);

        QTest::mouseClick(opened.pButton, Qt::LeftButton);
        // Lets queued events run so the range message has a chance to appear before the checks.
        QApplication::processEvents();

        EXPECT_TRUE(opened.pDialog->isVisible());
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), nRecords);
        EXPECT_TRUE(shownballoon::isMessageShown(opened.pField->rangeText()))
            << opened.pField->rangeText().toStdString() << " not in: " << shownballoon::shownTipTexts().join(u'|').toStdString();
        EXPECT_TRUE(opened.pField->hasFocus());
        EXPECT_EQ(opened.pField->selectedText(), QString::fromLatin1(c.szText));
        // Hiding the dialog must take the field's balloon with it.
        opened.pDialog->hide();
        EXPECT_FALSE(opened.pField->isBalloonShown()) << "the message goes with its dialog";
    }
}
