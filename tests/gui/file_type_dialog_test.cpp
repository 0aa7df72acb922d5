/*
 * Tests the file-type dialogs for spectrum and acceleration imports and for export. For an import,
 * the dialog reads the chosen file and shows it, then stores the clicked type and that type's
 * example text. ModalAnswerer handles each dialog that exec shows, so a test can read its starting
 * type and click its radio buttons. The acceleration dialog reads and writes the last type in the
 * CAccelImportChoices singleton, and it writes the unit through pChoices. The fixture saves that
 * singleton value and restores it, so one test's choice does not leak into the next.
 */
#include "dialogs/choose_file_type_for_export_dialog.h"
#include "dialogs/select_accel_file_type_dialog.h"
#include "dialogs/select_spectrum_file_type_dialog.h"

#include "io/accel_import_choices.h"
#include "io/accel_import_dialog_texts.h"
#include "io/spectrum_import_dialog_texts.h"
#include "modal_answerer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The radio buttons of a file-type dialog in the order they were made: the types first.
QList<QRadioButton*> radioButtons(QDialog& dialog) { return dialog.findChildren<QRadioButton*>(); }

// Returns true when any button of the dialog's button box has the help role.
bool hasHelpButton(const QDialog& dialog)
{
    const auto* pButtons = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* pButton : pButtons->buttons())
        if (pButtons->buttonRole(pButton) == QDialogButtonBox::HelpRole)
            return true;
    return false;
}

class FileTypeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        strPath = dir.filePath(QStringLiteral("curve.dat"));
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written with CRLF endings; the spectrum test then expects plain "\n" and no
        // trailing break.
        file.write("0.1 1\r\n0.2 2\r\n");
    }
    void TearDown() override { CAccelImportChoices::instance().nLastFileType = nSavedLastType; }

    QTemporaryDir dir;
    QString strPath;
    // This is set when the fixture is constructed, so it holds the value from before SetUp or the
    // test body changes it.
    int nSavedLastType = CAccelImportChoices::instance().nLastFileType;
};

TEST_F(FileTypeDialogTest, SpectrumDialogShowsTheFileAndTheExampleOfTheClickedType)
{
    CSelectSpectrumFileTypeDialog dialog;
    dialog.strFilePath = strPath;
    int nShownType = 0;
    ModalAnswerer answerer([&nShownType](QDialog& shown) {
        nShownType = static_cast<CFileTypeDialog&>(shown).nFileType;
        // The spectrum dialog numbers its types from 1, so the third button (index 2) gives
        // nFileType 3.
        radioButtons(shown).at(2)->click();
    });

    ASSERT_EQ(dialog.exec(), QDialog::Accepted);

    EXPECT_EQ(nShownType, 1) << "the dialog starts on Normal DAT";
    EXPECT_EQ(dialog.nFileType, 3);
    EXPECT_EQ(dialog.strFileText, QStringLiteral("0.1 1\n0.2 2"));
    EXPECT_EQ(dialog.strExample, spectrumFileTypeExample(3));
    EXPECT_TRUE(hasHelpButton(dialog));
}

TEST_F(FileTypeDialogTest, AFileThatCannotBeOpenedEndsTheDialogUnseen)
{
    CSelectSpectrumFileTypeDialog spectrum;
    spectrum.strFilePath = dir.filePath(QStringLiteral("missing.dat"));
    CSelectAccelFileTypeDialog accel(true);
    accel.strFilePath = spectrum.strFilePath;
    ModalAnswerer answerer;

    EXPECT_EQ(spectrum.exec(), QDialog::Rejected);
    EXPECT_EQ(accel.exec(), QDialog::Rejected);

    // A file that cannot be opened must end both dialogs before anything is shown, so no dialog is
    // answered.
    EXPECT_EQ(answerer.answered(), 0);
}

TEST_F(FileTypeDialogTest, AccelDialogStartsOnTheLastTypeAndOpenRemembersTypeAndUnit)
{
    CAccelImportChoices::instance().nLastFileType = 1;
    int nUnit = 2;
    CSelectAccelFileTypeDialog dialog(false);
    dialog.strFilePath = strPath;
    dialog.pChoices = &nUnit;
    int nShownType = 0;
    bool bRawEnabled = false;
    ModalAnswerer answerer([&](QDialog& shown) {
        nShownType = static_cast<CFileTypeDialog&>(shown).nFileType;
        const QList<QRadioButton*> buttons = radioButtons(shown);
        bRawEnabled = buttons.at(2)->isEnabled();
        buttons.at(0)->click();
        // The unit buttons follow the three types: m/s², g, cm/s², mm/s².
        buttons.at(3 + 3)->click();
    });

    ASSERT_EQ(dialog.exec(), QDialog::Accepted);

    // The stored last type is zero-based and the shown type one-based: stored 1 shows type 2. In
    // the other direction, clicking the first button gives nFileType 1 and stores 0.
    EXPECT_EQ(nShownType, 2);
    EXPECT_TRUE(bRawEnabled);
    EXPECT_EQ(dialog.nFileType, 1);
    EXPECT_EQ(dialog.strExample, accelFileTypeExample(1));
    EXPECT_EQ(CAccelImportChoices::instance().nLastFileType, 0);
    // Index 6 is the fourth unit button, mm/s², and it is written through pChoices as the
    // zero-based unit index 3.
    EXPECT_EQ(nUnit, 3);
}

TEST_F(FileTypeDialogTest, AccelDialogForLinksGreysRawAndCancelKeepsTheChoices)
{
    CAccelImportChoices::instance().nLastFileType = 2;
    int nUnit = 1;
    std::optional<int> shownType;
    bool bRawEnabled = true;
    ModalAnswerer answerer([&](QDialog& shown) {
        shownType = static_cast<CFileTypeDialog&>(shown).nFileType;
        bRawEnabled = radioButtons(shown).at(2)->isEnabled();
        shown.reject();
    });

    EXPECT_EQ(CSelectAccelFileTypeDialog::ask(nullptr, strPath, true, nUnit), std::nullopt);

    // A stored 2 would start on the third type, but that type is greyed for links, so the dialog
    // falls back to type 1.
    EXPECT_EQ(shownType, 1) << "a greyed Raw format starts on type 1";
    EXPECT_FALSE(bRawEnabled);
    // The dialog is rejected, so ask returns nullopt and neither the stored type nor the unit
    // changes.
    EXPECT_EQ(CAccelImportChoices::instance().nLastFileType, 2);
    EXPECT_EQ(nUnit, 1);
}

TEST(ChooseFileTypeForExportDialog, OpensOnKelvarThWithoutTheFileOrHelp)
{
    CChooseFileTypeForExportDialog dialog;

    EXPECT_EQ(dialog.fileType(), 1);
    EXPECT_EQ(dialog.strExample, accelFileTypeExample(1));
    EXPECT_EQ(dialog.findChildren<QPlainTextEdit*>().size(), 1) << "the example only";
    EXPECT_FALSE(hasHelpButton(dialog));
}

TEST(ChooseFileTypeForExportDialog, TheTwoColumnExampleShowsBothColumnsWithoutScrolling)
{
    CChooseFileTypeForExportDialog dialog;
    // The dialog is shown so that the example box gets its laid-out width before the scroll range
    // is checked.
    dialog.show();
    const QList<QRadioButton*> types = radioButtons(dialog);
    ASSERT_GE(types.size(), 2);
    types[1]->click();
    QPlainTextEdit* pExample = dialog.findChildren<QPlainTextEdit*>().value(0);
    ASSERT_NE(pExample, nullptr);
    ASSERT_TRUE(pExample->toPlainText().contains(QStringLiteral("0.00000E+00")));

    // A horizontal scroll maximum of 0 means the whole line fits the box's width.
    EXPECT_EQ(pExample->horizontalScrollBar()->maximum(), 0) << "the acceleration column is in view";
}

} // namespace
