// The texts of every command: menu text, status-bar prompt and toolbar tip in both languages,
// checked against a table of their own (tests/data/command_texts.tsv), so that a text of the
// string tables cannot drift from what the product defines without a test noticing.
#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/string_resources.h"

#include "frame_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// One row of the expected table; index 0 is Russian and 1 English, as the language ids count.
struct ExpectedCommandTexts {
    QString menu[2];
    QString prompt[2];
    QString otherItemText[2];
};

constexpr int kCommandTextsColumnCount = 7;

QString unescapeCommandTextsField(const QString& strField)
{
    QString strText;
    for (qsizetype i = 0; i < strField.size(); ++i) {
        const QChar c = strField[i];
        if (c == u'\\' && i + 1 < strField.size()) {
            const QChar next = strField[++i];
            strText += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
            continue;
        }
        strText += c;
    }
    return strText;
}

// The rows by command id; a malformed or repeated row is a failure of the calling test.
std::map<unsigned, ExpectedCommandTexts> readExpectedCommandTexts()
{
    std::map<unsigned, ExpectedCommandTexts> rows;
    QFile file(QStringLiteral(TREMOR_TEST_DATA_DIR "/command_texts.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return rows;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int nLine = 0; nLine < lines.size(); ++nLine) {
        const QString& strLine = lines[nLine];
        if (strLine.isEmpty() || strLine.startsWith(u'#'))
            continue;
        const QStringList fields = strLine.split(u'\t');
        bool bOk = false;
        const unsigned nId = fields.front().toUInt(&bOk);
        if (!bOk || fields.size() != kCommandTextsColumnCount) {
            ADD_FAILURE() << "line " << nLine + 1 << " is not an id with six texts";
            continue;
        }
        ExpectedCommandTexts row;
        for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
            const int nColumn = nLanguage == kLanguageEnglish ? 1 : 2;
            row.menu[nLanguage] = unescapeCommandTextsField(fields[nColumn]);
            row.prompt[nLanguage] = unescapeCommandTextsField(fields[nColumn + 2]);
            row.otherItemText[nLanguage] = unescapeCommandTextsField(fields[nColumn + 4]);
        }
        if (!rows.emplace(nId, row).second)
            ADD_FAILURE() << "command " << nId << " has two rows";
    }
    return rows;
}

const char* commandTextsLanguageName(int nLanguage)
{
    return nLanguage == kLanguageEnglish ? "English" : "Russian";
}

// The status-bar part of a prompt: up to its "\n".
QString commandTextsStatusPart(const QString& strPrompt)
{
    const qsizetype nBreak = strPrompt.indexOf(u'\n');
    return nBreak < 0 ? strPrompt : strPrompt.left(nBreak);
}

TEST(CommandTexts, TheExpectedTableHasOneRowForEveryCommandOfTheCommandTable)
{
    const std::map<unsigned, ExpectedCommandTexts> expected = readExpectedCommandTexts();
    std::set<unsigned> commands;
    for (const CommandInfo& info : commandTable()) {
        commands.insert(info.nId);
        EXPECT_EQ(expected.count(info.nId), 1u) << "command " << info.nId << " has no row";
    }
    for (const auto& [nId, row] : expected)
        EXPECT_EQ(commands.count(nId), 1u) << "row " << nId << " names no command of the table";
}

TEST(CommandTexts, StringTablesHoldTheMenuTextPromptAndOtherItemTextOfEveryCommand)
{
    const std::map<unsigned, ExpectedCommandTexts> expected = readExpectedCommandTexts();
    ASSERT_FALSE(expected.empty());
    for (const CommandInfo& info : commandTable()) {
        const auto it = expected.find(info.nId);
        if (it == expected.end())
            continue; // reported by the test of the rows
        for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
            SCOPED_TRACE(std::to_string(info.nId) + " " + commandTextsLanguageName(nLanguage));
            EXPECT_EQ(commandMenuText(info.nId, nLanguage), it->second.menu[nLanguage]);
            EXPECT_EQ(loadString(kCommandPromptBase + info.nId, nLanguage), it->second.prompt[nLanguage]);
            EXPECT_EQ(loadString(kCommandOtherTextBase + info.nId, nLanguage), it->second.otherItemText[nLanguage]);
        }
    }
}

// What the window shows when the pointer rests on an item or a button: the status tip of every
// action of the frame and of every item of its menus is the prompt's first part, the tooltip of
// a command with a prompt its second part (the whole prompt when it has no second part).
class CommandTextsFrameTest : public guitest::FrameFixture {
protected:
    void checkActionTexts(int nLanguage, const std::map<unsigned, ExpectedCommandTexts>& expected)
    {
        for (const CommandInfo& info : commandTable()) {
            if (info.uFlags & kCommandInternal)
                continue;
            const auto it = expected.find(info.nId);
            QAction* pAction = pFrame->action(info.nId);
            if (it == expected.end() || pAction == nullptr) {
                ADD_FAILURE() << "command " << info.nId << " has no row or no action";
                continue;
            }
            SCOPED_TRACE(std::to_string(info.nId) + " " + commandTextsLanguageName(nLanguage));
            const QString& strPrompt = it->second.prompt[nLanguage];
            EXPECT_EQ(pAction->statusTip(), commandTextsStatusPart(strPrompt));
            if (!strPrompt.isEmpty()) {
                const qsizetype nBreak = strPrompt.indexOf(u'\n');
                EXPECT_EQ(pAction->toolTip(), nBreak < 0 ? strPrompt : strPrompt.mid(nBreak + 1));
            }
        }
    }

    void checkMenuItemStatusTips(const QMenu& menu, int nLanguage,
                                 const std::map<unsigned, ExpectedCommandTexts>& expected, int& nItems)
    {
        for (const QAction* pItem : menu.actions()) {
            if (const QMenu* pSub = pItem->menu()) {
                checkMenuItemStatusTips(*pSub, nLanguage, expected, nItems);
                continue;
            }
            bool bCommand = false;
            const unsigned nId = pItem->data().toUInt(&bCommand);
            const auto it = expected.find(nId);
            if (pItem->isSeparator() || !bCommand || it == expected.end())
                continue;
            SCOPED_TRACE(std::to_string(nId) + " " + commandTextsLanguageName(nLanguage) + " item "
                         + pItem->text().toStdString());
            ++nItems;
            EXPECT_EQ(pItem->statusTip(), commandTextsStatusPart(it->second.prompt[nLanguage]));
            // The key text an item shows is the one its text names after a tab, or none.
            if (!pItem->text().contains(u'\t')) {
                EXPECT_TRUE(pItem->shortcuts().isEmpty());
            }
        }
    }
};

TEST_F(CommandTextsFrameTest, EveryActionAndMenuItemShowsThePromptOfItsCommandInBothLanguages)
{
    const std::map<unsigned, ExpectedCommandTexts> expected = readExpectedCommandTexts();
    ASSERT_FALSE(expected.empty());
    for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        setInterfaceLanguage(nLanguage);
        pFrame->UpdateGUI();
        checkActionTexts(nLanguage, expected);
        int nItems = 0;
        for (const QAction* pTop : pFrame->menuBar()->actions())
            if (const QMenu* pMenu = pTop->menu())
                checkMenuItemStatusTips(*pMenu, nLanguage, expected, nItems);
        for (const auto* pEntries : {&treeSpectrumMenu(), &treeAccelerogramMenu(), &pageTabMenu()}) {
            std::unique_ptr<QMenu> pMenu(pFrame->createContextMenu(*pEntries, pFrame.get()));
            checkMenuItemStatusTips(*pMenu, nLanguage, expected, nItems);
        }
        EXPECT_GT(nItems, 100) << "the menus were walked";
    }
    setInterfaceLanguage(kLanguageEnglish);
}

TEST_F(CommandTextsFrameTest, AnItemWhoseTextNamesNoKeyShowsNoneAndTheKeyStillRunsItsCommand)
{
    const QKeySequence shiftT(Qt::SHIFT | Qt::Key_T);
    const QAction* pItem = nullptr;
    for (const QAction* pCandidate : pFrame->submenu(2)->actions())
        if (pCandidate->data().toUInt() == cmd::kReduceSpectrumPoints)
            pItem = pCandidate;
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->text(), QStringLiteral("Reduce number of data points"));
    EXPECT_TRUE(pItem->shortcuts().isEmpty());
    EXPECT_TRUE(pFrame->action(cmd::kReduceSpectrumPoints)->shortcuts().contains(shiftT));
}

} // namespace
