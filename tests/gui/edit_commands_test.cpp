/*
 * Checks the Edit menu's Copy and Paste in a main window, where the command picks its target from
 * the focus the test reports. The target can be the plot view, the project tree, the Messages
 * pane, or the widget that had the focus before a menu took it. The fixture replaces the tree's
 * selected and chosen items with plain lists, so each test sets them directly. A record-commands
 * object built on those lists and the system clipboard is handed to CEditCommands. What was copied
 * is read back from the system clipboard as text and as the private block.
 */
#include "app/edit_commands.h"

#include "app/command_table.h"
#include "app/system_clipboard.h"
#include "commands/command_ids.h"
#include "commands/record_commands.h"
#include "core/record.h"
#include "frame_fixture.h"
#include "commands/import_commands.h"
#include "ui/console_edit.h"

#include "support/scripted_questions.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

inline namespace edit_commands_test {

// Copy and Paste of the Edit menu in a main window, the keyboard focus given by the test.
class EditCommandsTest : public guitest::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The tree widget is parented to the frame and serves only as the focus target for "the
        // tree".
        pTreeWidget = new QTreeWidget(pFrame.get());
        RecordTreeAccess access;
        // The record commands read and write the fixture's lists, so a test sets the tree's
        // selection and choice by assigning to selected and chosen.
        access.selectedItems = [this] { return selected; };
        access.chosenItems = [this] { return chosen; };
        access.setChosenItems = [this](const TreeItemList& items) { chosen = items; };
        // pRecords is created before pCommands, which is given a reference to it.
        pRecords = std::make_unique<CRecordCommands>(*pFrame, doc, std::move(access), questions, clipboard);
        pCommands = new CEditCommands(*pFrame, doc, *pRecords, pTreeWidget);
        // The focus is whatever pFocus holds when the command runs, not Qt's real focus widget.
        pCommands->setFocusSource([this] { return pFocus; });
    }

    // A record of two curves A1 and A2 of two points each.
    CRecord* addFolder()
    {
        auto* pRecord = new CRecord(CRecord::kSpectra);
        pRecord->allocate(2, 3);
        for (std::size_t i = 0; i < 2; ++i) {
            pRecord->curveNames[i] = QStringLiteral("A%1").arg(i + 1);
            pRecord->ppX[i] = {0.5f, 10.0f};
            pRecord->ppY[i] = {0.25f, 1.5f};
        }
        // The folder becomes the document's only record.
        doc.pFirstRecord = pRecord;
        return pRecord;
    }
    bool run(unsigned nId) { return pFrame->runCommand(nId); }

    TreeItemList selected;
    TreeItemList chosen;
    testsupport::ScriptedQuestions questions;
    CSystemClipboard clipboard;
    std::unique_ptr<CRecordCommands> pRecords;
    CEditCommands* pCommands = nullptr;
    QTreeWidget* pTreeWidget = nullptr;
    QWidget* pFocus = nullptr;
};

} // namespace

TEST_F(EditCommandsTest, CopyOfAChosenCurvePutsTextAndBlockOnTheSystemClipboardAsPasteReadsThem)
{
    CRecord* pFolder = addFolder();
    pFolder->pZpa[1] = 0.75f;
    chosen = {TreeItemRef::curve(pFolder->nId, 1)};

    ASSERT_TRUE(run(cmd::kCopySpectrum));

    const ClipboardContents contents = readSystemClipboard();
    ASSERT_TRUE(contents.text);
    // One line per point, x then y separated by a tab and ended by CR LF. 10.0f is written as
    // "10".
    EXPECT_EQ(contents.text->toStdString(), "0.5\t0.25\r\n10\t1.5\r\n");
    ASSERT_TRUE(contents.block);
    EXPECT_EQ(contents.block->size(), kClipboardBlockSize);
    const std::optional<ClipboardCurveBlock> block = parseClipboardBlock(*contents.block);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->strName, QStringLiteral("A2"));
    // The block carries the curve's name and its ZPA value, 0.75, alongside the points.
    EXPECT_EQ(block->fZpa, 0.75f);
}

TEST_F(EditCommandsTest, CopyFollowsTheFocus)
{
    CRecord* pFolder = addFolder();
    selected = {TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 1)};
    int nPictures = 0;
    pCommands->setViewPictureCopier([&nPictures] { ++nPictures; });

    // The view: a picture, the chosen items untouched.
    chosen = {TreeItemRef::curve(pFolder->nId, 1)};
    // With the view focused, Copy calls the picture copier and leaves the chosen items as they
    // were.
    pFocus = pFrame->centralWidget();
    ASSERT_TRUE(run(cmd::kCopy));
    EXPECT_EQ(nPictures, 1);
    EXPECT_EQ(chosen.size(), 1u);

    // The tree: its first selected curve.
    pFocus = pTreeWidget;
    ASSERT_TRUE(run(cmd::kCopy));
    // From the tree, the first selected curve, A1, is copied, and the chosen items are cleared.
    EXPECT_EQ(parseClipboardBlock(*readSystemClipboard().block)->strName, QStringLiteral("A1"));
    EXPECT_TRUE(chosen.empty());

    // The tree with nothing selected: the warning.
    selected.clear();
    ASSERT_TRUE(run(cmd::kCopy));
    // An empty tree selection gives only the warning and copies nothing.
    EXPECT_EQ(questions.messages, (std::vector<std::string>{"Please, select spectra to copy!"}));

    // Anything else: the Messages pane's selected text.
    pFrame->console()->appendText(QStringLiteral("line of text"));
    pFrame->console()->selectAll();
    // A null focus falls back to the Messages pane, whose selected text goes to the clipboard. The
    // picture count stays at 1.
    pFocus = nullptr;
    ASSERT_TRUE(run(cmd::kCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("line of text"));
    EXPECT_EQ(nPictures, 1);
}

TEST_F(EditCommandsTest, ChosenFromTheMenuTheyActForTheWidgetThatHadTheFocusBefore)
{
    CRecord* pFolder = addFolder();
    selected = {TreeItemRef::curve(pFolder->nId, 1)};
    int nPictures = 0;
    int nDocumentPastes = 0;
    pCommands->setViewPictureCopier([&nPictures] { ++nPictures; });
    pCommands->setDocumentPaste([&nDocumentPastes] { ++nDocumentPastes; });
    pFrame->show();
    pFrame->activateWindow();
    // The window must be active for setFocus to make c.pWorkedIn the focus widget, which the loop
    // asserts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pFrame.get()));
    QMenu* pEditMenu = pFrame->menuBar()->addMenu(QStringLiteral("Edit"));

    struct MenuFocusCase {
        const char* szName;
        QWidget* pWorkedIn;
        QWidget* pMenuWithFocus;
        int nPictures;
        const char* szCopiedCurve;
        bool bModified;
        int nDocumentPastes;
    };
    // pFocus names a menu or the menu bar, but the commands act for the widget that held the focus
    // before it. For the plot that is a picture and a document paste. For the tree it is the
    // selected curve A2 and a document paste. For the Messages pane it is no block and a modified
    // document.
    const MenuFocusCase cases[] = {
        {"plot, then the menu", pFrame->centralWidget(), pEditMenu, 1, "", false, 1},
        {"tree, then the menu bar", pTreeWidget, pFrame->menuBar(), 0, "A2", false, 1},
        {"Messages pane, then the menu", pFrame->console(), pEditMenu, 0, "", true, 0},
    };
    for (const MenuFocusCase& c : cases) {
        SCOPED_TRACE(c.szName);
        nPictures = 0;
        nDocumentPastes = 0;
        doc.SetModifiedFlag(false);
        // Cleared so that a block present after Copy can only have come from this case.
        QGuiApplication::clipboard()->clear();
        c.pWorkedIn->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.pWorkedIn);
        pFocus = c.pMenuWithFocus;

        ASSERT_TRUE(run(cmd::kCopy));
        ASSERT_TRUE(run(cmd::kPaste));

        EXPECT_EQ(nPictures, c.nPictures);
        const std::optional<QByteArray> block = readSystemClipboard().block;
        // With no block, an empty string is compared, which matches the cases whose copied curve
        // is "".
        EXPECT_EQ(block ? parseClipboardBlock(*block)->strName.toStdString() : std::string(), c.szCopiedCurve);
        EXPECT_EQ(doc.IsModified(), c.bModified);
        EXPECT_EQ(nDocumentPastes, c.nDocumentPastes);
    }
    pFrame->hide();
}

TEST_F(EditCommandsTest, PasteInTheMessagesPaneMarksModifiedElsewhereGoesToTheDocument)
{
    int nDocumentPastes = 0;
    pCommands->setDocumentPaste([&nDocumentPastes] { ++nDocumentPastes; });
    const CommandOwner* pDocumentOwner = pFrame->router().owner(CommandLevel::Document);
    // The document level must not claim Paste, or it would take the command before the edit
    // commands could route it by focus.
    ASSERT_TRUE(pDocumentOwner == nullptr || !pDocumentOwner->handles(cmd::kPaste));

    pFocus = pFrame->console();
    ASSERT_TRUE(run(cmd::kPaste));
    EXPECT_EQ(nDocumentPastes, 0);
    // Pasting in the Messages pane marks the document modified without calling the document paste.
    EXPECT_TRUE(doc.IsModified());

    doc.SetModifiedFlag(false);
    pFocus = pTreeWidget;
    ASSERT_TRUE(run(cmd::kPaste));
    EXPECT_EQ(nDocumentPastes, 1);
    // From the tree, Paste goes to the document paste handler, and the modified flag is left to
    // that handler.
    EXPECT_FALSE(doc.IsModified());
}
