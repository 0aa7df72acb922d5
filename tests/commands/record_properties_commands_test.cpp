/*
 * Tests the spectrum- and accelerogram-properties commands that registerRecordPropertiesCommands
 * registers on a fake frame. A run takes the tree's chosen items and opens a dialog only when
 * exactly one item names an existing record or curve. The dialog is picked by the record's kind,
 * not by the command id: spectra get spectrumProperties with a copy of SpectrumPropertyFields, and
 * accelerograms get accelerogramProperties, which edits the record directly. The fixture's tree
 * hooks supply and clear the chosen items, log each item whose text is rewritten, and keep icons
 * in a map keyed by record id and curve. The tests check the fields shown, the writes on OK and
 * Cancel, the icon changes, repaints and the modified flag.
 */
#include "commands/record_properties_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tree_item_ref.h"
#include "core/units.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/record_properties.h"

#include "support/test_records.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialogs' answers. The spectrum dialog notes the fields it was shown and, on OK, hands
// back the edits; the time-series dialog shows the record's fields and writes its name into the
// record as the real one does. Both note the comment they showed and, on OK, keep a comment
// typed over it.
class ScriptedPropertiesDialogs : public RecordPropertiesDialogs {
public:
    // False answers Cancel in both dialogs.
    bool bAccept = true;
    int nSpectrumRuns = 0;
    int nAccelerogramRuns = 0;
    SpectrumPropertyFields shown;
    // When empty, OK hands back the fields as shown; a typed comment is still applied.
    std::optional<SpectrumPropertyFields> edited;
    int nShownCurve = -2;
    QString strShownLink;
    bool bShownHasLink = false;
    // Written as the curve or record name when the time-series dialog is accepted.
    QString strNewName = QStringLiteral("Edited");
    // Handed back as the link file on OK; the command stores it only for a linked record.
    QString strNewLink = QStringLiteral("edited.acc");
    QString strShownComment;
    std::optional<QString> typedComment;

    bool spectrumProperties(SpectrumPropertyFields& fields) override
    {
        ++nSpectrumRuns;
        shown = fields;
        strShownComment = fields.strComment;
        // Edits replace all fields first, then a typed comment replaces only the comment.
        if (bAccept && edited)
            fields = *edited;
        if (bAccept && typedComment)
            fields.strComment = *typedComment;
        return bAccept;
    }

    bool accelerogramProperties(CRecord& record, int nCurve, QString& strLinkFile, bool bHasLink) override
    {
        ++nAccelerogramRuns;
        nShownCurve = nCurve;
        strShownLink = strLinkFile;
        bShownHasLink = bHasLink;
        // Fields come from the record with default units, as the real dialog builds them, so the
        // shown comment is the record's own.
        AccelerogramPropertyFields fields = accelerogramFields(record, nCurve, CUnits());
        strShownComment = fields.strComment;
        if (!bAccept)
            return false;
        fields.strName = strNewName;
        if (typedComment)
            fields.strComment = *typedComment;
        // The name and comment go straight into the record; the link travels back only through
        // strLinkFile.
        applyAccelerogramFields(record, nCurve, fields);
        strLinkFile = strNewLink;
        return true;
    }
};

class RecordIcons : public TreeIcons {
public:
    // Keyed by record id and curve index, so a folder item and each of its curves have separate
    // icons.
    std::map<std::pair<std::uint64_t, int>, int> icons;
    int icon(const TreeItemRef& item) const override
    {
        const auto it = icons.find({item.nRecordId, item.nCurve});
        // -1 stands for an item that has never been given an icon.
        return it == icons.end() ? -1 : it->second;
    }
    void setIcon(const TreeItemRef& item, int nIcon) override { icons[{item.nRecordId, item.nCurve}] = nIcon; }
};

class RecordPropertiesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordPropertiesTree tree;
        tree.chosenItems = [this] { return chosen; };
        // Every run must call this: tests check that chosen is empty after each run, even when no
        // dialog opened.
        tree.clearChosen = [this] { chosen.clear(); };
        tree.updateItemText = [this](const TreeItemRef& item) { vecTextUpdates.push_back(item); };
        tree.pIcons = &icons;
        registerRecordPropertiesCommands(frame, doc, dialogs, std::move(tree));
    }
    void TearDown() override { doc.SetModifiedFlag(false); }

    // A record of nCurves curves of two points each, appended to the chain.
    CRecord& addRecord(int nKind, int nCurves)
    {
        // Spectra have a last ordinate of 0.3, which is the value the cancel test expects the
        // missing ZPA to be filled with.
        const testsupport::CurvePoints points = nKind == CRecord::kSpectra
                                                    ? testsupport::CurvePoints{{0.5f, 50.0f}, {1.0f, 0.3f}}
                                                    : testsupport::CurvePoints{{0.0f, 0.01f}, {1.0f, 2.0f}};
        // nCurves copies of the same two points.
        CRecord* pRecord = testsupport::makeRecord(nKind, std::vector<testsupport::CurvePoints>(static_cast<std::size_t>(nCurves), points));
        // The folder test expects the spectra folder dialog to show "Folder" as its name.
        pRecord->strShortName = nKind == CRecord::kSpectra ? QStringLiteral("Folder") : QStringLiteral("Station");
        testsupport::appendRecord(doc, pRecord);
        return *pRecord;
    }
    CRecord& addSpectrum(int nCurves) { return addRecord(CRecord::kSpectra, nCurves); }
    CRecord& addAccelerogram(int nCurves) { return addRecord(CRecord::kAccelerograms, nCurves); }
    void runProperties(const TreeItemRef& item)
    {
        chosen = {item};
        // Accelerogram records are run through this id as well and still reach their own dialog,
        // since the record decides the dialog.
        ASSERT_TRUE(frame.run(cmd::kSpectrumProperties));
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedPropertiesDialogs dialogs;
    RecordIcons icons;
    TreeItemList chosen;
    TreeItemList vecTextUpdates;
};

TEST_F(RecordPropertiesCommandsTest, BothCommandsAreHandledAndAlwaysEnabled)
{
    for (const unsigned nId : {cmd::kSpectrumProperties, cmd::kAccelerogramProperties}) {
        SCOPED_TRACE(nId);
        EXPECT_TRUE(frame.state(nId).bEnabled);
        // With nothing chosen, each command still reports that it handled the run.
        EXPECT_TRUE(frame.run(nId));
    }
}

TEST_F(RecordPropertiesCommandsTest, OnlyOneChosenItemOpensADialogAndTheChosenItemsAreEmptiedAlways)
{
    CRecord& folder = addSpectrum(2);
    CRecord& single = addSpectrum(1);
    struct Case {
        const char* szName;
        TreeItemList items;
        int nRuns;
    };
    // No dialog opens for zero or two items, a curve index past the record's curves or an id
    // missing from the chain. These cases run the accelerogram command on spectra and still expect
    // the spectrum dialog when one valid item is chosen.
    const Case cases[] = {
        {"none", {}, 0},
        {"two", {TreeItemRef::curve(single.nId, 0), TreeItemRef::curve(folder.nId, 1)}, 0},
        {"one curve", {TreeItemRef::curve(folder.nId, 1)}, 1},
        {"one folder", {TreeItemRef::folder(folder.nId)}, 1},
        {"curve the record does not have", {TreeItemRef::curve(folder.nId, 5)}, 0},
        {"record gone from the chain", {TreeItemRef::curve(single.nId + 1000, 0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        dialogs.nSpectrumRuns = 0;
        chosen = c.items;
        ASSERT_TRUE(frame.run(cmd::kAccelerogramProperties));
        EXPECT_EQ(dialogs.nSpectrumRuns, c.nRuns);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(RecordPropertiesCommandsTest, SpectrumWithoutDampingIsOfferedTwoPercentAndKeepsNoneUnlessOneIsTyped)
{
    struct OfferedDampingCommandCase {
        const char* szName;
        bool bTyped;
        int nIconBefore;
        float fExpectedDamping;
        int nIconAfter;
    };
    // Typing a damping swaps a no-damping icon for the damped one with the same shown or hidden
    // state; icon 120 lies outside 0..99 and is kept. Without typing, the damping stays -1.
    const OfferedDampingCommandCase cases[] = {
        {"OK without typing: no damping, icon kept", false, kIconNoDampingShown, -1.0f, kIconNoDampingShown},
        {"OK without typing, hidden curve", false, kIconNoDampingHidden, -1.0f, kIconNoDampingHidden},
        {"2 % typed: stored with the damped icon", true, kIconNoDampingShown, 2.0f, kIconSpectrumShown},
        {"2 % typed, hidden curve", true, kIconNoDampingHidden, 2.0f, kIconSpectrumHidden},
        {"typed, icon outside 0..99 stays", true, 120, 2.0f, 120},
    };
    for (const OfferedDampingCommandCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord& record = addSpectrum(1);
        const TreeItemRef item = TreeItemRef::curve(record.nId, 0);
        icons.setIcon(item, c.nIconBefore);
        doc.SetModifiedFlag(false);
        const int nRepaints = frame.nRepaints;
        // The scripted dialog answers OK with the fields as shown, the damping typed or not.
        dialogs.edited = spectrumCurveFields(record, 0, CUnits());
        // Only the damping-given flag varies, so OK without typing hands back the offered 2.0
        // unmarked, which must not be stored.
        dialogs.edited->bDampingGiven = c.bTyped;

        chosen = {item};
        ASSERT_TRUE(frame.run(cmd::kSpectrumProperties));
        EXPECT_EQ(dialogs.shown.fDamping, 2.0f);
        EXPECT_FALSE(dialogs.shown.bDampingGiven);

        EXPECT_EQ(record.pDamping[0], c.fExpectedDamping);
        EXPECT_EQ(icons.icon(item), c.nIconAfter);
        EXPECT_TRUE(doc.IsModified());
        // Each accepted run repaints once and rewrites this item's tree text.
        EXPECT_EQ(frame.nRepaints, nRepaints + 1);
        ASSERT_FALSE(vecTextUpdates.empty());
        EXPECT_EQ(vecTextUpdates.back(), item);
    }
}

TEST_F(RecordPropertiesCommandsTest, OkWritesTheEditedSpectrumValuesAndTheLinkOfALinkedRecord)
{
    CRecord& record = addSpectrum(2);
    record.strLinkFile = QStringLiteral("floor.dat");
    record.nLinkType = 1;
    SpectrumPropertyFields edited;
    edited.strName = QStringLiteral("Floor 3");
    edited.fDamping = 4.0f;
    edited.nTypeIndex = 1;
    edited.strComment = QStringLiteral("comment");
    edited.strLinkFile = QStringLiteral("moved/floor.dat");
    dialogs.edited = edited;

    // The second curve of a two-curve record, so the dialog opens in curve mode, not folder mode.
    runProperties(TreeItemRef::curve(record.nId, 1));

    EXPECT_TRUE(dialogs.shown.bHasLink);
    EXPECT_EQ(dialogs.shown.strLinkFile, QStringLiteral("floor.dat"));
    EXPECT_EQ(dialogs.shown.nPointCount, 2);
    EXPECT_FALSE(dialogs.shown.bFolderMode);
    EXPECT_EQ(record.curveName(1), QStringLiteral("Floor 3"));
    EXPECT_EQ(record.pDamping[1], 4.0f);
    // The type index edited in the dialog is stored in pQuantity.
    EXPECT_EQ(record.pQuantity[1], 1);
    EXPECT_EQ(record.curveComment(1), QStringLiteral("comment"));
    EXPECT_EQ(record.strLinkFile, QStringLiteral("moved/floor.dat"));
}

TEST_F(RecordPropertiesCommandsTest, CancelWritesNothingButTheFilledZpa)
{
    CRecord& record = addSpectrum(1);
    // -1 leaves the ZPA unset; the command fills it from the curve (0.3) before showing the dialog
    // and keeps it on Cancel, without marking the project modified.
    record.pZpa[0] = -1.0f;
    dialogs.bAccept = false;

    runProperties(TreeItemRef::curve(record.nId, 0));

    EXPECT_EQ(dialogs.nSpectrumRuns, 1);
    EXPECT_EQ(record.pZpa[0], 0.3f);
    EXPECT_EQ(record.pDamping[0], -1.0f);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRepaints, 0);
    EXPECT_TRUE(vecTextUpdates.empty());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(RecordPropertiesCommandsTest, SpectraFolderRenamesTheRecordWithoutRepaintingThePlot)
{
    CRecord& record = addSpectrum(2);
    SpectrumPropertyFields edited;
    edited.bFolderMode = true;
    edited.strName = QStringLiteral("Floors");
    edited.strComment = QStringLiteral("all floors");
    // A link typed for a record that has none is not stored: strLinkFile stays empty.
    edited.strLinkFile = QStringLiteral("not linked");
    dialogs.edited = edited;

    runProperties(TreeItemRef::folder(record.nId));

    EXPECT_TRUE(dialogs.shown.bFolderMode);
    EXPECT_EQ(dialogs.shown.strName, QStringLiteral("Folder"));
    EXPECT_FALSE(dialogs.shown.bHasLink);
    EXPECT_EQ(record.strShortName, QStringLiteral("Floors"));
    EXPECT_EQ(record.curveComment(0), QStringLiteral("all floors"));
    EXPECT_TRUE(record.strLinkFile.isEmpty());
    // Renaming a folder rewrites only the folder's tree text and does not repaint.
    EXPECT_EQ(frame.nRepaints, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(vecTextUpdates, TreeItemList{TreeItemRef::folder(record.nId)});
}

// The folder's description typed in its form is there when the form opens again, for a folder
// of spectra and of accelerograms alike; a cancelled form keeps it and leaves the project
// unmodified.
TEST_F(RecordPropertiesCommandsTest, FolderFormsOfBothKindsShowTheTypedDescriptionAgainAndCancelKeepsIt)
{
    struct FolderDescriptionCommandCase {
        const char* szName;
        int nKind;
    } const cases[] = {
        {"spectra folder", CRecord::kSpectra},
        {"accelerogram folder", CRecord::kAccelerograms},
    };
    for (const FolderDescriptionCommandCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord& record = addRecord(c.nKind, 2);
        // A second-curve comment checks that the folder's description lands in curve 0's comment
        // and leaves the others alone.
        record.setCurveComment(1, QStringLiteral("second"));
        const TreeItemRef folder = TreeItemRef::folder(record.nId);
        dialogs.edited.reset();
        dialogs.bAccept = true;
        dialogs.typedComment = QStringLiteral("pack note");
        doc.SetModifiedFlag(false);

        runProperties(folder);

        // The first open shows an empty description.
        EXPECT_EQ(dialogs.strShownComment, QString());
        EXPECT_EQ(record.curveComment(0), QStringLiteral("pack note"));
        EXPECT_EQ(record.curveComment(1), QStringLiteral("second"));
        EXPECT_TRUE(doc.IsModified());

        dialogs.bAccept = false;
        dialogs.typedComment = QStringLiteral("typed, then cancelled");
        doc.SetModifiedFlag(false);

        runProperties(folder);

        // The reopened form shows the saved note, and Cancel leaves it and the modified flag as
        // they were.
        EXPECT_EQ(dialogs.strShownComment, QStringLiteral("pack note"));
        EXPECT_EQ(record.curveComment(0), QStringLiteral("pack note"));
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(RecordPropertiesCommandsTest, AccelerogramItemsOpenTheTimeSeriesDialogOnTheCurveOrTheRecord)
{
    struct Case {
        const char* szName;
        int nCurves;
        bool bFolder;
        bool bLinked;
        // The curve index the time-series dialog should receive; a record item passes
        // TreeItemRef::kFolder.
        int nShownCurve;
    };
    const Case cases[] = {
        {"curve of a linked record", 1, false, true, 0},
        {"curve in a folder, no link", 2, false, false, 1},
        {"the record itself", 2, true, false, TreeItemRef::kFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord& record = addAccelerogram(c.nCurves);
        record.strLinkFile = QStringLiteral("quake.acc");
        // Link types 2 and 0 set a linked and an unlinked record; both carry the same file name.
        record.nLinkType = c.bLinked ? 2 : 0;
        const TreeItemRef item = c.bFolder ? TreeItemRef::folder(record.nId) : TreeItemRef::curve(record.nId, c.nCurves - 1);
        doc.SetModifiedFlag(false);
        const int nRepaints = frame.nRepaints;

        runProperties(item);

        EXPECT_EQ(dialogs.nShownCurve, c.nShownCurve);
        EXPECT_EQ(dialogs.bShownHasLink, c.bLinked);
        // An unlinked record shows an empty link even though strLinkFile is set.
        EXPECT_EQ(dialogs.strShownLink, c.bLinked ? QStringLiteral("quake.acc") : QString());
        // The returned link is written only for a linked record.
        EXPECT_EQ(record.strLinkFile, c.bLinked ? QStringLiteral("edited.acc") : QStringLiteral("quake.acc"));
        // The name goes to the curve, or to the record for a folder item, so the item's tree text
        // reads "Edited".
        EXPECT_EQ(treeItemText(record, item.nCurve), QStringLiteral("Edited"));
        EXPECT_EQ(vecTextUpdates.back(), item);
        EXPECT_EQ(frame.nRepaints, nRepaints + 1);
        EXPECT_TRUE(doc.IsModified());
        // Accelerogram items never reach the spectrum dialog.
        EXPECT_EQ(dialogs.nSpectrumRuns, 0);
    }
}

TEST_F(RecordPropertiesCommandsTest, CancelledTimeSeriesDialogChangesNothing)
{
    CRecord& record = addAccelerogram(1);
    record.strLinkFile = QStringLiteral("quake.acc");
    record.nLinkType = 2;
    dialogs.bAccept = false;

    runProperties(TreeItemRef::curve(record.nId, 0));

    EXPECT_EQ(dialogs.nAccelerogramRuns, 1);
    EXPECT_EQ(record.strLinkFile, QStringLiteral("quake.acc"));
    // The name stays "C1" rather than taking the scripted "Edited".
    EXPECT_EQ(record.curveName(0), QStringLiteral("C1"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRepaints, 0);
    EXPECT_TRUE(chosen.empty());
}

} // namespace
