/*
 * Tests the spectrum and time-series properties dialogs, first on their own and then inside a
 * running application. The fixture sends the profile store to a file in a temporary directory,
 * resets the settings and forces English so that captions such as "Spectrum Properties..." compare
 * exactly; TearDown puts the language back. The direct tests fill a dialog's fields, call
 * OnInitDialog, then read its widgets or call accept and check what was written back. The app
 * tests build records in the document and call allUpdate so that the project tree shows them. They
 * then run commands from the frame or from the tree's context menu while a ModalAnswerer fills in
 * the form that opens.
 */
#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/accelerogram_property.h"
#include "dialogs/spectrum_property_dialog.h"
#include "modal_answerer.h"
#include "platform/profile_store.h"
#include "ui/float_edit.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <memory>

#include "running_app.h"
#include "tree_gestures.h"

#include <gtest/gtest.h>

namespace {

class RecordPropertiesDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Everything the dialogs save goes to profile.ini inside dir, and QTemporaryDir deletes
        // that directory when the fixture is destroyed.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
        // The current language is kept so that TearDown can restore it, because the dialogs'
        // captions are checked in English.
        nLanguage = interfaceLanguage();
        setInterfaceLanguage(kLanguageEnglish);
    }
    void TearDown() override
    {
        // TearDown undoes SetUp in reverse order: language first, then settings, and the
        // application profile store last.
        setInterfaceLanguage(nLanguage);
        CSettings::instance().reset();
        CProfileStore::setApplication(nullptr);
    }
    QTemporaryDir dir;
    int nLanguage = kLanguageEnglish;
};

// pX and pY point into the caller's vectors, so both vectors must outlive every use of the
// returned fields. nPointCount is taken from x alone, so y needs at least as many points.
SpectrumPropertyFields spectrumFields(const std::vector<float>& x, const std::vector<float>& y)
{
    SpectrumPropertyFields fields;
    fields.pX = x.data();
    fields.pY = y.data();
    fields.nPointCount = static_cast<int>(x.size());
    fields.fDamping = 5.0f;
    fields.strName = QStringLiteral("Floor 2");
    // The "\r\n" lets the first test check that the description box shows it as a single "\n".
    fields.strDescription = QStringLiteral("Source:\r\nfloor.dat");
    fields.nTypeIndex = 1;
    return fields;
}

// Folder mode disables the type list and the damping field. The link flag enables the link field
// and its label, but the link text is shown either way.
TEST_F(RecordPropertiesDialogsTest, SpectrumDialogShowsTheFieldsAndEnablesByModeAndLink)
{
    const std::vector<float> x{0.5f, 1.0f};
    const std::vector<float> y{0.25f, 0.5f};
    struct Case {
        const char* szName;
        bool bFolderMode;
        bool bHasLink;
        int nTypeIndex;
    };
    const Case cases[] = {
        {"curve with link", false, true, 1},
        {"curve without link, no type", false, false, -1},
        {"folder", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSpectrumPropertyDialog dialog;
        dialog.fields = spectrumFields(x, y);
        dialog.fields.bFolderMode = c.bFolderMode;
        dialog.fields.nTypeIndex = c.nTypeIndex;
        dialog.setComment(QStringLiteral("note"));
        dialog.setLinkFile(QStringLiteral("floor.dat"), c.bHasLink);
        dialog.OnInitDialog();

        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spectrum Properties..."));
        EXPECT_EQ(dialog.nameField()->text(), QStringLiteral("Floor 2"));
        // A damping of 5.0f is shown as "5", with no trailing decimals.
        EXPECT_EQ(dialog.dampingField()->text(), QStringLiteral("5"));
        // A type index of -1 leaves the combo box with no current item.
        EXPECT_EQ(dialog.typeList()->currentIndex(), c.nTypeIndex);
        EXPECT_EQ(dialog.typeList()->isEnabled(), !c.bFolderMode);
        EXPECT_EQ(dialog.dampingField()->isEnabled(), !c.bFolderMode);
        EXPECT_EQ(dialog.linkField()->isEnabled(), c.bHasLink);
        EXPECT_EQ(dialog.linkLabel()->isEnabled(), c.bHasLink);
        EXPECT_EQ(dialog.linkField()->text(), QStringLiteral("floor.dat"));
        EXPECT_EQ(dialog.commentField()->text(), QStringLiteral("note"));
        EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Source:\nfloor.dat"));
        // The point table lists x = 0.5 as "0.500". In folder mode the table does not show it.
        EXPECT_EQ(dialog.pointTableField()->toPlainText().contains(QStringLiteral("0.500")), !c.bFolderMode);
    }
}

// Damping from 0 to 100 inclusive is accepted: 7.5 and 100 close the form. For 100.5 and -1 the
// form stays open, and nothing typed (name, type, comment or damping) reaches the fields.
TEST_F(RecordPropertiesDialogsTest, SpectrumDialogKeepsADampingOutsideTheRangeOpen)
{
    const std::vector<float> x{0.5f};
    const std::vector<float> y{0.25f};
    struct Case {
        const char* szName;
        QString strDamping;
        bool bAccepted;
        float fDamping;
    };
    const Case cases[] = {
        {"inside", QStringLiteral("7.5"), true, 7.5f},
        {"upper bound", QStringLiteral("100"), true, 100.0f},
        {"above", QStringLiteral("100.5"), false, 5.0f},
        {"below", QStringLiteral("-1"), false, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSpectrumPropertyDialog dialog;
        dialog.fields = spectrumFields(x, y);
        dialog.OnInitDialog();
        dialog.dampingField()->setText(c.strDamping);
        dialog.nameField()->setText(QStringLiteral("Renamed"));
        dialog.typeList()->setCurrentIndex(2);
        dialog.commentField()->setText(QStringLiteral("typed"));

        dialog.accept();

        // For a refused damping, result() keeps the value it had before accept, which is not
        // Accepted.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAccepted);
        EXPECT_EQ(dialog.fields.fDamping, c.fDamping);
        EXPECT_EQ(dialog.fields.strName, c.bAccepted ? QStringLiteral("Renamed") : QStringLiteral("Floor 2"));
        EXPECT_EQ(dialog.fields.nTypeIndex, c.bAccepted ? 2 : 1);
        // comment() is empty when the form is refused, because setComment was never called in this
        // test.
        EXPECT_EQ(dialog.comment(), c.bAccepted ? QStringLiteral("typed") : QString());
    }
}

// bDampingGiven becomes true only when the user actually types into the damping field. Typing the
// same value "2" again counts as typing. A keystroke the float field refuses ("x") leaves the
// offered 2.0 and does not count.
TEST_F(RecordPropertiesDialogsTest, SpectrumDialogGivesAnOfferedDampingOnlyWhenOneIsTyped)
{
    const std::vector<float> x{0.5f};
    const std::vector<float> y{0.25f};
    struct OfferedDampingCase {
        const char* szName;
        bool bGivenBefore;
        const char* szKeys; // typed over the selected field; empty: the field is not touched
        bool bExpectedGiven;
        float fExpectedDamping;
    } const cases[] = {
        {"offered and untouched: still not given", false, "", false, 2.0f},
        {"offered and typed over", false, "3.5", true, 3.5f},
        {"offered and the same value typed again", false, "2", true, 2.0f},
        {"offered, a refused keystroke only", false, "x", false, 2.0f},
        {"given and untouched stays given", true, "", true, 2.0f},
    };
    for (const OfferedDampingCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSpectrumPropertyDialog dialog;
        dialog.fields = spectrumFields(x, y);
        // The fixture's 5.0 is replaced by 2.0, so that typing "2" again is the same value.
        dialog.fields.fDamping = 2.0f;
        dialog.fields.bDampingGiven = c.bGivenBefore;
        dialog.OnInitDialog();
        if (*c.szKeys != '\0') {
            // selectAll makes the typed keys replace the offered text instead of adding to it.
            dialog.dampingField()->selectAll();
            QTest::keyClicks(dialog.dampingField(), QString::fromLatin1(c.szKeys));
        }

        dialog.accept();

        // Every case's damping, offered or typed, is inside 0 to 100, so accept must close the
        // form.
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.fields.bDampingGiven, c.bExpectedGiven);
        EXPECT_EQ(dialog.fields.fDamping, c.fExpectedDamping);
    }
}

// An nCurve of -1 opens the dialog on the record itself; 0 opens it on its first curve. In record
// mode the name goes to strShortName and the curve keeps its name and quantity. In curve mode the
// name and type go to curve 0. In both modes the comment goes to curve 0's comment only.
TEST_F(RecordPropertiesDialogsTest, TimeSeriesDialogShowsTheCurveOrTheRecordAndOkWritesIt)
{
    struct Case {
        const char* szName;
        int nCurve;
        bool bHasLink;
        QString strTypedComment;
    };
    const Case cases[] = {
        {"curve with link", 0, true, QStringLiteral("north-east")},
        {"record itself", -1, false, QStringLiteral("pack note")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The record holds two curves, of 3 and of 2 points. It belongs to no document, so the
        // unique_ptr frees it.
        std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(
            CRecord::kAccelerograms, {{{0.0f, 0.01f, 0.02f}, {0.1f, -0.3f, 0.2f}}, {{0.0f, 0.01f}, {1.0f, 2.0f}}}));
        pRecord->strShortName = QStringLiteral("Station");
        pRecord->setCurveComment(0, QStringLiteral("north"));
        CAccelerogramProperty dialog(pRecord.get(), c.nCurve);
        dialog.setLinkFile(QStringLiteral("quake.acc"), c.bHasLink);
        dialog.OnInitDialog();

        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Time series properties"));
        // "C1" is the curve name makeRecord gives, and is later checked as unchanged in record
        // mode.
        EXPECT_EQ(dialog.nameField()->text(), c.nCurve < 0 ? QStringLiteral("Station") : QStringLiteral("C1"));
        EXPECT_EQ(dialog.typeList()->isEnabled(), c.nCurve >= 0);
        EXPECT_EQ(dialog.typeList()->currentIndex(), c.nCurve < 0 ? -1 : 0);
        // The point-count summary is filled in only when a curve is shown.
        EXPECT_EQ(dialog.summaryField()->toPlainText().contains(QStringLiteral("Number of data points = 3")), c.nCurve == 0);
        // The record's own description is its first curve's comment.
        EXPECT_EQ(dialog.commentField()->text(), QStringLiteral("north"));
        EXPECT_EQ(dialog.linkField()->isEnabled(), c.bHasLink);
        EXPECT_EQ(dialog.linkLabel()->isEnabled(), c.bHasLink);

        dialog.nameField()->setText(QStringLiteral("Renamed"));
        dialog.linkField()->setText(QStringLiteral("moved.acc"));
        dialog.commentField()->selectAll();
        // keyClicks types character by character, like a user, rather than calling setText.
        QTest::keyClicks(dialog.commentField(), c.strTypedComment);
        if (c.nCurve >= 0)
            dialog.typeList()->setCurrentIndex(1);
        dialog.accept();

        // The link field's text is handed back by linkFile() whether or not the field was enabled.
        EXPECT_EQ(dialog.linkFile(), QStringLiteral("moved.acc"));
        if (c.nCurve < 0) {
            EXPECT_EQ(pRecord->strShortName, QStringLiteral("Renamed"));
            EXPECT_EQ(pRecord->curveName(0), QStringLiteral("C1"));
            EXPECT_EQ(pRecord->pQuantity[0], 0);
        } else {
            EXPECT_EQ(pRecord->curveName(0), QStringLiteral("Renamed"));
            EXPECT_EQ(pRecord->pQuantity[0], 1);
        }
        EXPECT_EQ(pRecord->curveComment(0), c.strTypedComment);
        // Curve 1 never gets the typed comment, in either mode.
        EXPECT_EQ(pRecord->curveComment(1), QString());

        // A second dialog on the same record shows the stored comment, so the first dialog really
        // wrote it to the record.
        CAccelerogramProperty reopened(pRecord.get(), c.nCurve);
        reopened.OnInitDialog();
        EXPECT_EQ(reopened.commentField()->text(), c.strTypedComment);
    }
}

using RecordPropertiesAppTest = testsupport::RunningAppTest;

// Each command runs on the chosen tree item. The tree label must change during the command itself,
// the document must be marked modified, and the choice must be emptied afterwards.
TEST_F(RecordPropertiesAppTest, PropertiesFromTheFrameRenameTheTreeItemAtOnceAndEmptyTheChoice)
{
    CTremorDoc& doc = this->doc();
    CRecord* pSpectrum = testsupport::makeRecord(CRecord::kSpectra, {{{0.5f, 50.0f}, {1.0f, 0.3f}}});
    CRecord* pAccelerogram = testsupport::makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f}, {1.0f, 2.0f}}});
    // The accelerogram is linked after the spectrum, so the document's chain holds both records.
    pSpectrum->pNext = pAccelerogram;
    doc.pFirstRecord = pSpectrum;
    // allUpdate(true) rebuilds the project tree from the chain, so itemOf can find the curve
    // items.
    doc.allUpdate(true);
    CProjectTree* pTree = projectTreeOf(frame());
    ASSERT_NE(pTree, nullptr);
    struct Case {
        const char* szName;
        unsigned nCommand;
        TreeItemRef item;
        const char* szTitle;
    };
    const Case cases[] = {
        {"spectrum", cmd::kSpectrumProperties, TreeItemRef::curve(pSpectrum->nId, 0), "Spectrum Properties..."},
        {"accelerogram", cmd::kAccelerogramProperties, TreeItemRef::curve(pAccelerogram->nId, 0), "Time series properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The command is already enabled before any item is chosen.
        ASSERT_TRUE(frame().router().stateOf(c.nCommand).bEnabled);
        pTree->setChosenItems({c.item});
        doc.SetModifiedFlag(false);
        QString strTitle;
        // The answerer records the title of whichever form opens and renames through the form's
        // own name field.
        ModalAnswerer answerer([&](QDialog& dialog) {
            strTitle = dialog.windowTitle();
            if (auto* pSpectrumDialog = qobject_cast<CSpectrumPropertyDialog*>(&dialog))
                pSpectrumDialog->nameField()->setText(QStringLiteral("Renamed spectrum"));
            if (auto* pTimeSeries = qobject_cast<CAccelerogramProperty*>(&dialog))
                pTimeSeries->nameField()->setText(QStringLiteral("Renamed series"));
        });

        EXPECT_TRUE(frame().runCommand(c.nCommand));

        EXPECT_EQ(strTitle, QString::fromUtf8(c.szTitle));
        const CRecord* pRecord = recordOfItem(doc.pFirstRecord, c.item);
        ASSERT_NE(pRecord, nullptr);
        ASSERT_NE(pTree->itemOf(c.item), nullptr);
        EXPECT_EQ(pTree->itemOf(c.item)->text(0), pRecord->curveName(0));
        EXPECT_TRUE(pRecord->curveName(0).startsWith(QStringLiteral("Renamed")));
        EXPECT_TRUE(doc.IsModified());
        // The chosen items are cleared once the command has run.
        EXPECT_TRUE(pTree->chosenItems().empty());
    }
    // The spectrum had no damping: the 2 % the dialog offered was not typed, so it has none still.
    EXPECT_EQ(pSpectrum->pDamping[0], -1.0f);
    EXPECT_EQ(pTree->icon(TreeItemRef::curve(pSpectrum->nId, 0)), kIconNoDampingShown);
    // The flag is cleared so that the document ends the test unmodified.
    doc.SetModifiedFlag(false);
}

// With two curves selected, the spectra Properties... entry is enabled but opens no form and
// changes nothing. The accelerogram entry is disabled, so choose returns false. In both cases the
// chosen items end empty.
TEST_F(RecordPropertiesAppTest, FromTheContextMenuOfSeveralItemsSpectraPropertiesDoesNothingAndAccelerogramsIsGreyed)
{
    CTremorDoc& doc = this->doc();
    CRecord* pS1 = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("S1"), {{0.5f, 1.0f}, {50.0f, 0.3f}});
    CRecord* pS2 = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("S2"), {{0.5f, 2.0f}, {50.0f, 0.6f}});
    CRecord* pA = testsupport::accelerogramRecord(QStringLiteral("A rec"), {1.0f, 2.0f}, 0.01f);
    CRecord* pB = testsupport::accelerogramRecord(QStringLiteral("B rec"), {3.0f, 4.0f}, 0.01f);
    for (CRecord* pRecord : {pS1, pS2, pA, pB})
        testsupport::appendRecord(doc, pRecord);
    doc.allUpdate(true);
    CProjectTree* pTree = projectTreeOf(frame());
    ASSERT_NE(pTree, nullptr);
    struct SeveralItemsCase {
        const char* szName;
        TreeItemRef first;
        TreeItemRef second;
        unsigned nCommand;
        bool bOffered; // the menu's Properties... is enabled
    };
    const SeveralItemsCase cases[] = {
        {"two spectra", TreeItemRef::curve(pS1->nId, 0), TreeItemRef::curve(pS2->nId, 0), cmd::kSpectrumProperties,
         true},
        {"two accelerograms", TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pB->nId, 0),
         cmd::kAccelerogramProperties, false},
    };
    for (const SeveralItemsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Clearing first keeps the previous case's selection out of the Ctrl-click below.
        pTree->clearSelection();
        treegestures::click(*pTree, c.first);
        treegestures::click(*pTree, c.second, Qt::ControlModifier);
        ASSERT_EQ(pTree->selectedItemRefs().size(), 2u);
        doc.SetModifiedFlag(false);
        // An answerer with no handler only counts dialogs, so answered() == 0 shows that no form
        // opened.
        ModalAnswerer answerer;
        bool bChosen = false;

        EXPECT_TRUE(treegestures::rightClick(*pTree, c.second, [&](QMenu& menu) {
            bChosen = treegestures::choose(menu, c.nCommand);
        }));

        EXPECT_EQ(bChosen, c.bOffered);
        EXPECT_EQ(answerer.answered(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(pTree->chosenItems().empty());
        EXPECT_EQ(pS1->curveName(0), QStringLiteral("S1"));
        EXPECT_EQ(pA->curveName(0), QStringLiteral("A rec"));
    }
}

// The description field of either properties form.
QLineEdit* descriptionFieldOf(QDialog& dialog)
{
    // The Qt cast returns null for any other dialog, so the checks run in turn.
    if (auto* pSpectrumDialog = qobject_cast<CSpectrumPropertyDialog*>(&dialog))
        return pSpectrumDialog->commentField();
    if (auto* pTimeSeries = qobject_cast<CAccelerogramProperty*>(&dialog))
        return pTimeSeries->commentField();
    // Any other dialog gives null, and useFolderForm then leaves it unanswered.
    return nullptr;
}

// What the user types as the description of a folder, of spectra or of accelerograms, in the
// form its item's context menu opens: shown when the form opens again, kept by a cancelled form,
// and shown again once the project is saved and opened in either format.
TEST_F(RecordPropertiesAppTest, AFolderDescriptionTypedInItsFormIsShownAgainAndKeptInBothProjectFormats)
{
    CTremorDoc& doc = this->doc();
    const testsupport::CurvePoints spectrumPoints{{0.5f, 50.0f}, {1.0f, 0.3f}};
    const testsupport::CurvePoints seriesPoints{{0.0f, 0.01f, 0.02f}, {0.1f, -0.2f, 0.05f}};
    // Each record has two curves. Curve 1's comment "second" must survive, which shows that a
    // folder's description is curve 0's comment only.
    testsupport::appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {spectrumPoints, spectrumPoints}));
    testsupport::appendRecord(doc, testsupport::makeRecord(CRecord::kAccelerograms, {seriesPoints, seriesPoints}));
    for (CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext)
        pRecord->setCurveComment(1, QStringLiteral("second"));
    doc.allUpdate(true);
    CProjectTree* pTree = projectTreeOf(frame());
    ASSERT_NE(pTree, nullptr);
    struct FolderFormCase {
        const char* szName;
        int nRecord; // in the chain
        unsigned nCommand;
    } const cases[] = {
        {"spectra folder", 0, cmd::kSpectrumProperties},
        {"accelerogram folder", 1, cmd::kAccelerogramProperties},
    };
    // Walks the chain nIndex steps. Returns null if the chain is shorter.
    const auto recordAt = [&doc](int nIndex) {
        CRecord* pRecord = doc.pFirstRecord;
        for (int i = 0; i < nIndex && pRecord != nullptr; ++i)
            pRecord = pRecord->pNext;
        return pRecord;
    };
    // Opens the folder's form from its context menu and gives back the description it showed;
    // strTyped is typed over it, then the form is confirmed or cancelled.
    const auto useFolderForm = [&](const FolderFormCase& c, const QString& strTyped, bool bConfirm) {
        // This text is returned when no properties form appears, so the comparisons of the shown
        // description fail visibly.
        QString strShown = QStringLiteral("(no form)");
        ModalAnswerer answerer([&](QDialog& dialog) {
            QLineEdit* pField = descriptionFieldOf(dialog);
            if (pField == nullptr)
                return;
            strShown = pField->text();
            pField->selectAll();
            QTest::keyClicks(pField, strTyped);
            // For a cancelled form the handler rejects it only after typing, so the typed text
            // must not reach the record.
            if (!bConfirm)
                dialog.reject();
        });
        const CRecord* pRecord = recordAt(c.nRecord);
        EXPECT_NE(pRecord, nullptr);
        if (pRecord != nullptr) {
            // A click first: a right click on one of several selected items would act on them all.
            treegestures::click(*pTree, TreeItemRef::folder(pRecord->nId));
            EXPECT_TRUE(treegestures::rightClick(*pTree, TreeItemRef::folder(pRecord->nId),
                                                 [&](QMenu& menu) { EXPECT_TRUE(treegestures::choose(menu, c.nCommand)); }));
        }
        return strShown;
    };

    for (const FolderFormCase& c : cases) {
        SCOPED_TRACE(c.szName);
        doc.SetModifiedFlag(false);
        // The first opening shows an empty description, and confirming stores "pack note" as curve
        // 0's comment.
        EXPECT_EQ(useFolderForm(c, QStringLiteral("pack note"), true), QString());
        EXPECT_EQ(recordAt(c.nRecord)->curveComment(0), QStringLiteral("pack note"));
        EXPECT_EQ(recordAt(c.nRecord)->curveComment(1), QStringLiteral("second"));
        EXPECT_TRUE(doc.IsModified());

        doc.SetModifiedFlag(false);
        // The form shows the confirmed "pack note". Cancelling after typing keeps it and leaves
        // the document unmodified.
        EXPECT_EQ(useFolderForm(c, QStringLiteral("typed, then cancelled"), false), QStringLiteral("pack note"));
        EXPECT_EQ(recordAt(c.nRecord)->curveComment(0), QStringLiteral("pack note"));
        EXPECT_FALSE(doc.IsModified());
    }

    // The same project is saved under both extensions, ".trp" and ".trpx", and each file is
    // reopened in turn.
    const QStringList paths{dir.filePath(QStringLiteral("folders.trp")), dir.filePath(QStringLiteral("folders.trpx"))};
    for (const QString& strPath : paths)
        ASSERT_TRUE(doc.Serialize(strPath, true));
    for (const QString& strPath : paths) {
        SCOPED_TRACE(strPath.toStdString());
        doc.SetModifiedFlag(false);
        doc.openProjectFile(strPath);
        // The path check shows that the open took effect, so the descriptions below come from the
        // file.
        ASSERT_EQ(doc.GetPathName(), strPath);
        for (const FolderFormCase& c : cases) {
            SCOPED_TRACE(c.szName);
            // Typing nothing and cancelling only reads the description that the reopened project
            // shows.
            EXPECT_EQ(useFolderForm(c, QString(), false), QStringLiteral("pack note"));
            EXPECT_EQ(recordAt(c.nRecord)->curveComment(1), QStringLiteral("second"));
        }
    }
}

} // namespace
