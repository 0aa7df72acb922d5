/*
 * Exercises CRecordCommands through the main frame's command router, with a real CMainFrame and
 * CTremorDoc but a fake project tree. The fixture backs the tree access with plain lists of
 * selected and chosen items and an icon map. It also records each tree rebuild request and each
 * warning, and lets a test choose which widget counts as focused. Each test adds records with
 * add(), sets the chosen or selected items and runs a command by its id. It then checks curve
 * visibility, icons, the record list, rebuilds, the clipboard and the modified flag.
 */
#include "app/record_commands.h"

#include "app/command_table.h"
#include "app/document_command_owner.h"
#include "app/main_frame.h"
#include "core/console_output.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/import_commands.h"
#include "platform/profile_store.h"
#include "ui/console_edit.h"

#include "support/test_records.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The tree as the commands see it: lists and a map of icons, no widget behind them.
class FakeTree : public TreeIcons {
public:
    // Stands for the tree selection; selectItems appends to it and never replaces it.
    TreeItemList selected;
    // The items the commands act on. setChosenItems replaces the whole list, and tests read it
    // back to see whether a command emptied it.
    TreeItemList chosen;
    // Icons keyed by record id and curve index; icon() reads a key never set as -1.
    std::map<std::pair<std::uint64_t, int>, int> images;

    int icon(const TreeItemRef& item) const override
    {
        const auto it = images.find({item.nRecordId, item.nCurve});
        return it == images.end() ? -1 : it->second;
    }
    void setIcon(const TreeItemRef& item, int nIcon) override { images[{item.nRecordId, item.nCurve}] = nIcon; }

    // Each closure captures this, so the commands read and write this object's lists directly.
    // Every folder reports as collapsed, which the move-state checks below depend on.
    RecordTreeAccess access(QWidget* pWidget)
    {
        RecordTreeAccess access;
        access.selectedItems = [this] { return selected; };
        access.selectItems = [this](const TreeItemList& items) { selected.insert(selected.end(), items.begin(), items.end()); };
        access.clearSelection = [this] { selected.clear(); };
        access.chosenItems = [this] { return chosen; };
        access.setChosenItems = [this](const TreeItemList& items) { chosen = items; };
        access.isFolderExpanded = [](std::uint64_t) { return false; };
        access.pIcons = this;
        access.pTreeWidget = pWidget;
        return access;
    }
};

class RecordCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        // Points the profile store at a file in the temporary folder and resets the settings
        // singleton, so no stored state passes between tests; TearDown undoes both.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        // English strings make the warning text checked in the copy test predictable.
        setInterfaceLanguage(kLanguageEnglish);
        pFrame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&doc);
        // Rebuild requests only append their flag, so tests can count them and see whether each
        // was full.
        pFrame->setTreeRebuilder([this](bool bFull) { rebuilds.push_back(bFull); });
        pTreeWidget = new QTreeWidget(pFrame.get());
        pCommands = new CRecordCommands(*pFrame, doc, tree.access(pTreeWidget));
        // Each warning is stored as "caption|text", the form the expected strings use.
        pCommands->setWarningSink([this](const QString& strText, const QString& strCaption) {
            warnings.push_back((strCaption + u'|' + strText).toStdString());
        });
        // The commands ask this source for the focused widget, so a test steers Copy and Paste by
        // setting pFocus.
        pCommands->setFocusSource([this] { return pFocus; });
    }
    void TearDown() override
    {
        // Detaches the document before the frame is destroyed, then clears the console sink, the
        // profile store and the settings.
        pFrame->setDocument(nullptr);
        pFrame.reset();
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    // Appends a spectra record of nCurves hidden curves named after its letter.
    CRecord* add(int nCurves, int nKind = CRecord::kSpectra)
    {
        auto* pRecord = new CRecord(nKind);
        pRecord->allocate(2, nCurves + 1);
        // The letter follows the number of records added so far, giving curve names A1, A2, B1 and
        // so on.
        const QChar letter(u'A' + static_cast<char16_t>(records.size()));
        for (int c = 0; c < nCurves; ++c) {
            const auto i = static_cast<std::size_t>(c);
            pRecord->curveNames[i] = QString(letter) + QString::number(c + 1);
            pRecord->pDamping[i] = 5.0f;
            // Every curve has the two points (0.5, 0.25) and (10, 1.5), which the copy test
            // expects back as clipboard text.
            pRecord->ppX[i] = {0.5f, 10.0f};
            pRecord->ppY[i] = {0.25f, 1.5f};
        }
        testsupport::appendRecord(doc, pRecord);
        records.push_back(pRecord);
        return pRecord;
    }
    int recordCount() const { return testsupport::recordCount(doc.pFirstRecord); }
    bool run(unsigned nId) { return pFrame->runCommand(nId); }
    CommandState state(unsigned nId) { return pFrame->router().stateOf(nId); }

    QTemporaryDir tempDir;
    CTremorDoc doc;
    std::unique_ptr<CMainFrame> pFrame;
    FakeTree tree;
    QTreeWidget* pTreeWidget = nullptr;
    CRecordCommands* pCommands = nullptr;
    // Null stands for focus on no widget the commands single out; in the copy test that routes to
    // the Messages pane.
    QWidget* pFocus = nullptr;
    std::vector<CRecord*> records;
    // One entry per rebuild request, holding the flag it was passed.
    std::vector<bool> rebuilds;
    std::vector<std::string> warnings;
};

} // namespace

TEST_F(RecordCommandsTest, ShowAndHideActOnTheChosenItemsAndEmptyTheCopy)
{
    CRecord* pFolder = add(2);
    add(1, CRecord::kAccelerograms);
    // Chosen are curve 1 of the two-curve spectra record and the accelerogram's only curve.
    tree.chosen = {TreeItemRef::curve(pFolder->nId, 1), TreeItemRef::curve(records[1]->nId, 0)};
    // Starting from the hidden icon lets the check below see the command switch it to shown.
    tree.setIcon(tree.chosen[0], kIconSpectrumHidden);

    ASSERT_TRUE(run(32781));
    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_EQ(records[1]->pVisible[0], 1);
    // After an accelerogram curve is shown, the document is expected in time-series display.
    EXPECT_EQ(doc.displayMode(), CTremorDoc::kDisplayTimeSeries);
    EXPECT_EQ(tree.icon(TreeItemRef::curve(pFolder->nId, 1)), kIconSpectrumShown);
    EXPECT_TRUE(tree.chosen.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(rebuilds.empty()) << "visibility commands switch icons, they do not rebuild the tree";

    tree.chosen = {TreeItemRef::curve(records[1]->nId, 0)};
    // The second command, run on the accelerogram curve, hides it and again empties the chosen
    // list.
    ASSERT_TRUE(run(32945));
    EXPECT_EQ(records[1]->pVisible[0], 0);
    EXPECT_TRUE(tree.chosen.empty());
}

TEST_F(RecordCommandsTest, SelectShownReplacesTheTreeSelection)
{
    CRecord* pSpectra = add(2);
    add(1, CRecord::kAccelerograms);
    pSpectra->pVisible = {1, 0};
    records[1]->pVisible[0] = 1;
    tree.selected = {TreeItemRef::curve(pSpectra->nId, 1)};

    // The fake's selectItems appends, so this exact match also shows the command cleared the old
    // selection (curve 1) before selecting the only visible spectra curve, curve 0.
    ASSERT_TRUE(run(32920));
    EXPECT_EQ(tree.selected, (TreeItemList{TreeItemRef::curve(pSpectra->nId, 0)}));
    ASSERT_TRUE(run(32946));
    EXPECT_EQ(tree.selected, (TreeItemList{TreeItemRef::curve(records[1]->nId, 0)}));

    pSpectra->pVisible = {0, 0};
    records[1]->pVisible[0] = 0;
    // With nothing visible, both selection commands report disabled.
    EXPECT_FALSE(state(32920).bEnabled);
    EXPECT_FALSE(state(32946).bEnabled);
}

TEST_F(RecordCommandsTest, NextRecordWithoutShiftStepsOnceAndHideAllHidesEverything)
{
    add(1);
    add(2);
    records[0]->pVisible[0] = 1;
    // Only the first record's curve is visible. The command hides it and shows just the first
    // curve of the next record, leaving that record's second curve hidden.
    ASSERT_TRUE(run(32823));
    EXPECT_EQ(records[0]->pVisible[0], 0);
    EXPECT_EQ(records[1]->pVisible, (std::vector<int>{1, 0}));
    EXPECT_EQ(tree.icon(TreeItemRef::curve(records[1]->nId, 0)), kIconSpectrumShown);

    // This command hides every curve, and the modified flag stays clear.
    ASSERT_TRUE(run(32821));
    EXPECT_EQ(records[1]->pVisible, (std::vector<int>{0, 0}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RecordCommandsTest, RemoveOfAFolderWithItsCurvesRemovesItOnceAndRebuildsOnce)
{
    add(1);
    CRecord* pFolder = add(3);
    const std::uint64_t nFolder = pFolder->nId;
    // The folder and two of its curves all name the same record, which must be removed only once:
    // one of the two records remains, after one full rebuild.
    tree.chosen = {TreeItemRef::folder(nFolder), TreeItemRef::curve(nFolder, 0), TreeItemRef::curve(nFolder, 2)};

    ASSERT_TRUE(run(32784));

    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(rebuilds, (std::vector<bool>{true}));
    EXPECT_TRUE(tree.chosen.empty());
}

TEST_F(RecordCommandsTest, RemoveSkipsItemsWithoutARecordAndStillRefreshesOnce)
{
    add(1);
    add(1);
    // A default TreeItemRef names no record and is skipped, so only the second record goes.
    tree.chosen = {TreeItemRef{}, TreeItemRef::curve(records[1]->nId, 0)};

    ASSERT_TRUE(run(32784));
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(rebuilds, (std::vector<bool>{true}));

    rebuilds.clear();
    // The chosen list is empty by now, yet the command still asks for one full rebuild.
    ASSERT_TRUE(run(32784));
    EXPECT_EQ(rebuilds, (std::vector<bool>{true})) << "an empty copy still rebuilds";
}

TEST_F(RecordCommandsTest, DeleteKeyRemovesEveryItemWithOneRebuild)
{
    add(2);
    add(1);
    add(1);
    // Removing curve 1 of A leaves A with one curve. Removing the only curve of C removes the
    // whole record, so two of the three records remain, with a single rebuild.
    pCommands->removeItems({TreeItemRef::curve(records[0]->nId, 1), TreeItemRef::curve(records[2]->nId, 0)});
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(records[0]->nCurveCount, 1);
    EXPECT_EQ(rebuilds, (std::vector<bool>{true}));
}

TEST_F(RecordCommandsTest, MoveCommandsFollowTheSelectionAndTheirStates)
{
    add(1);
    add(2);
    tree.selected = {TreeItemRef::curve(records[1]->nId, 1)};
    // Both move commands are enabled while curve 1 of the second record is selected.
    EXPECT_TRUE(state(32888).bEnabled);
    EXPECT_TRUE(state(32889).bEnabled) << "the last item shown is the collapsed folder";

    // The second record moves to the head of the list, with one full rebuild.
    ASSERT_TRUE(run(32888));
    EXPECT_EQ(doc.pFirstRecord, records[1]);
    EXPECT_EQ(rebuilds, (std::vector<bool>{true}));

    tree.selected = {TreeItemRef::folder(records[1]->nId)};
    // A selected folder, or an empty selection, disables the first move command.
    EXPECT_FALSE(state(32888).bEnabled);
    tree.selected.clear();
    EXPECT_FALSE(state(32888).bEnabled);
    EXPECT_FALSE(state(32889).bEnabled);
}

TEST_F(RecordCommandsTest, MoveUpFoldersAndTakeOutOfFolderRebuildOnlyWhenTheyChangeSomething)
{
    add(1);
    add(2);
    // The first run moves records[1] to the front and asks for one rebuild. The second run adds no
    // rebuild.
    ASSERT_TRUE(run(32825));
    EXPECT_EQ(doc.pFirstRecord, records[1]);
    EXPECT_EQ(rebuilds.size(), 1u);
    ASSERT_TRUE(run(32825));
    EXPECT_EQ(rebuilds.size(), 1u);

    tree.chosen = {TreeItemRef::curve(records[1]->nId, 0)};
    EXPECT_TRUE(state(33054).bEnabled);
    // With curve 0 of the two-curve record chosen, the command leaves three records, asks for a
    // second rebuild and empties the chosen list.
    ASSERT_TRUE(run(33054));
    EXPECT_EQ(recordCount(), 3);
    EXPECT_EQ(rebuilds.size(), 2u);
    EXPECT_TRUE(tree.chosen.empty());

    tree.chosen = {TreeItemRef::curve(records[0]->nId, 0)};
    // With the one-curve record's curve chosen, the same command is disabled.
    EXPECT_FALSE(state(33054).bEnabled);
}

TEST_F(RecordCommandsTest, CopyPutsTextAndBlockOnTheClipboardAsPasteReadsThem)
{
    CRecord* pFolder = add(2);
    // A distinct ZPA on curve 1 lets the block check confirm which curve was copied.
    pFolder->pZpa[1] = 0.75f;
    tree.chosen = {TreeItemRef::curve(pFolder->nId, 1)};

    ASSERT_TRUE(run(32812));

    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(tree.chosen.empty());
    const ClipboardContents contents = readSystemClipboard();
    ASSERT_TRUE(contents.text);
    // Each point becomes an x tab y line ending in CRLF, with 10.0 written as 10.
    EXPECT_EQ(contents.text->toStdString(), "0.5\t0.25\r\n10\t1.5\r\n");
    ASSERT_TRUE(contents.block);
    EXPECT_EQ(contents.block->size(), kClipboardBlockSize);
    // The binary block parses back to the curve's name A2, its ZPA 0.75 and its damping 5.
    const std::optional<ClipboardCurveBlock> block = parseClipboardBlock(*contents.block);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->strName, QStringLiteral("A2"));
    EXPECT_EQ(block->fZpa, 0.75f);
    EXPECT_EQ(block->dDamping, 5.0);
}

TEST_F(RecordCommandsTest, CopyWithoutAChosenCurveWarnsAndCopiesNothing)
{
    CRecord* pFolder = add(2);
    // Text set beforehand shows whether the command wrote to the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    tree.chosen = {TreeItemRef::folder(pFolder->nId)};

    // A chosen folder is not a curve, so this command only warns, though it still empties the
    // chosen list.
    ASSERT_TRUE(run(32950));

    EXPECT_EQ(warnings, (std::vector<std::string>{"Warning|Please, select spectra to copy!"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(tree.chosen.empty());

    tree.chosen = {TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 1)};
    // Two chosen curves disable this command.
    EXPECT_FALSE(state(32812).bEnabled) << "Copy copies one curve";
}

TEST_F(RecordCommandsTest, EditCopyFollowsTheFocus)
{
    CRecord* pFolder = add(2);
    tree.selected = {TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 1)};
    int nPictures = 0;
    // Counts picture copies instead of producing a picture.
    pCommands->setViewPictureCopier([&nPictures] { ++nPictures; });

    // The view: a picture, the chosen items untouched.
    tree.chosen = {TreeItemRef::curve(pFolder->nId, 1)};
    pFocus = pFrame->centralWidget();
    ASSERT_TRUE(run(cmd::kCopy));
    EXPECT_EQ(nPictures, 1);
    EXPECT_EQ(tree.chosen.size(), 1u);

    // The tree: its first selected curve.
    pFocus = pTreeWidget;
    ASSERT_TRUE(run(cmd::kCopy));
    // With the tree focused, Copy takes the first selected curve, A1, rather than the chosen A2,
    // and empties the chosen list.
    EXPECT_EQ(parseClipboardBlock(*readSystemClipboard().block)->strName, QStringLiteral("A1"));
    EXPECT_TRUE(tree.chosen.empty());

    // The tree with nothing selected: the warning.
    tree.selected.clear();
    ASSERT_TRUE(run(cmd::kCopy));
    EXPECT_EQ(warnings.size(), 1u);

    // Anything else: the Messages pane's selected text.
    pFrame->console()->appendText(QStringLiteral("line of text"));
    pFrame->console()->selectAll();
    // The console text is selected first, so Copy with no focused widget has that selected text to
    // take.
    pFocus = nullptr;
    ASSERT_TRUE(run(cmd::kCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("line of text"));
    // The picture count stays at one: only the view focus produced a picture.
    EXPECT_EQ(nPictures, 1);
}

TEST_F(RecordCommandsTest, PasteInTheMessagesPaneMarksModifiedElsewhereGoesToTheDocument)
{
    int nDocumentPastes = 0;
    pCommands->setDocumentPaste([&nDocumentPastes] { ++nDocumentPastes; });
    const CommandOwner* pDocumentOwner = pFrame->router().owner(CommandLevel::Document);
    // Confirms that no document-level owner handles Paste, so the record commands receive it.
    ASSERT_TRUE(pDocumentOwner == nullptr || !pDocumentOwner->handles(cmd::kPaste));

    pFocus = pFrame->console();
    // With the Messages pane focused, Paste marks the document modified and never calls the
    // document paste.
    ASSERT_TRUE(run(cmd::kPaste));
    EXPECT_EQ(nDocumentPastes, 0);
    EXPECT_TRUE(doc.IsModified());

    doc.SetModifiedFlag(false);
    pFocus = pTreeWidget;
    // Elsewhere, Paste calls the document paste once and leaves the modified flag clear.
    ASSERT_TRUE(run(cmd::kPaste));
    EXPECT_EQ(nDocumentPastes, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RecordCommandsTest, LinkCommandsConvertTheSelectedRecordsAndTheirStates)
{
    // With the project in /data/proj, the relative link ./a.dat resolves to /data/proj/a.dat.
    doc.strProjectPath = QStringLiteral("/data/proj/p.trp");
    CRecord* pLinked = add(1);
    pLinked->strLinkFile = QStringLiteral("./a.dat");
    pLinked->nLinkType = 1;
    CRecord* pFolder = add(2);

    tree.selected.clear();
    EXPECT_TRUE(state(32999).bEnabled) << "an empty selection leaves the state alone";
    tree.selected = {TreeItemRef::folder(pFolder->nId)};
    // A selected folder disables both link commands.
    EXPECT_FALSE(state(32999).bEnabled);
    EXPECT_FALSE(state(32998).bEnabled);

    tree.selected = {TreeItemRef::curve(pLinked->nId, 0)};
    EXPECT_TRUE(state(32999).bEnabled);
    EXPECT_FALSE(state(32998).bEnabled);
    // The link becomes absolute and the document is marked modified without a tree rebuild;
    // afterwards the two commands' states swap.
    ASSERT_TRUE(run(32999));
    EXPECT_EQ(pLinked->strLinkFile, QStringLiteral("/data/proj/a.dat"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(rebuilds.empty());
    EXPECT_FALSE(state(32999).bEnabled);
    EXPECT_TRUE(state(32998).bEnabled);
}

TEST_F(RecordCommandsTest, ToggleFromTheTreeFlipsTheCurveAndRefusesAFolder)
{
    CRecord* pFolder = add(2);
    // toggleCurve returns the curve's new visibility, 1 here. For a folder it returns -1 and
    // changes nothing, and neither call marks the document modified.
    EXPECT_EQ(pCommands->toggleCurve(TreeItemRef::curve(pFolder->nId, 1)), 1);
    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_EQ(pCommands->toggleCurve(TreeItemRef::folder(pFolder->nId)), -1);
    EXPECT_EQ(pFolder->pVisible, (std::vector<int>{0, 1}));
    EXPECT_FALSE(doc.IsModified());
}
