#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/tremor_app.h"
#include "commands/command_router.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "commands/document_commands.h"
#include "platform/profile_store.h"

#include "support/test_records.h"

#include <QTemporaryDir>

#include "running_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// The program never enables these: the document's rule keeps them disabled.
const unsigned kDisabledForGood[] = {cmd::kPsdCalculation, cmd::kFourierTransform};

template <std::size_t N>
bool listedIn(const unsigned (&ids)[N], unsigned nId)
{
    return std::find(std::begin(ids), std::end(ids), nId) != std::end(ids);
}

std::string describe(unsigned nId)
{
    return std::to_string(nId) + " " + commandToolTip(nId).toStdString();
}

void collectRussianOnly(const std::vector<MenuEntry>& entries, std::set<unsigned>& ids)
{
    for (const MenuEntry& entry : entries) {
        if (entry.bRussianOnly)
            ids.insert(entry.nId);
        collectRussianOnly(entry.children, ids);
    }
}

TEST(CommandIds, NoIdTwiceInTheCommandTable)
{
    std::set<unsigned> seen;
    for (const CommandInfo& info : commandTable())
        EXPECT_TRUE(seen.insert(info.nId).second) << describe(info.nId) << " is in the table twice";
}

TEST(CommandIds, EveryCommandHasAMenuTextInBothLanguagesUnlessInternal)
{
    std::set<unsigned> russianOnly;
    for (const auto* pMenu : {&mainMenu(), &treeSpectrumMenu(), &treeAccelerogramMenu(), &pageTabMenu()})
        collectRussianOnly(*pMenu, russianOnly);
    ASSERT_FALSE(russianOnly.empty()) << "the RG 1.61 item is in the Russian menu only";
    for (const CommandInfo& info : commandTable()) {
        if (info.uFlags & kCommandInternal)
            continue;
        SCOPED_TRACE(info.nId);
        EXPECT_FALSE(commandMenuText(info.nId, kLanguageRussian).isEmpty());
        if (russianOnly.count(info.nId) == 0) {
            EXPECT_FALSE(commandMenuText(info.nId, kLanguageEnglish).isEmpty());
        }
    }
}

// The whole application as start-up puts it together, with a profile of its own, over a
// document that shows one accelerogram in the time-series mode: there the rules of the
// accelerogram operations would enable them.
class CommandIdsAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        CRecord* pAccelerogram = testsupport::makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f, 0.02f}, {1, 2, 3}}});
        pAccelerogram->pActive[0] = 1;
        doc().pFirstRecord = pAccelerogram;
        doc().nDisplayMode = CTremorDoc::kDisplayTimeSeries;
        doc().allUpdate(true);
        ASSERT_TRUE(frame().router().stateOf(cmd::kCalculateSpectra).bEnabled)
            << "the accelerogram is shown in the time-series mode";
    }

    // A handler that does the command's work: at the document, whose owner forwards every id
    // it owns, only when the document has that command's work.
    bool isHandled(unsigned nId) const
    {
        const CCommandRouter& router = frame().router();
        const CommandOwner* pOwner = router.handlerOf(nId);
        if (pOwner == nullptr)
            return false;
        if (pOwner == router.owner(CommandLevel::Document))
            return app().documentCommands().hasHandler(static_cast<int>(nId));
        return true;
    }
};

TEST_F(CommandIdsAppTest, EveryCommandIsHandledButTheTwoItsRuleKeepsDisabled)
{
    const CCommandRouter& router = frame().router();
    for (const CommandInfo& info : commandTable()) {
        // The internal ids have no menu item: the document reaches the frame through MainFrameLink.
        if (info.uFlags & kCommandInternal)
            continue;
        SCOPED_TRACE(describe(info.nId));
        if (listedIn(kDisabledForGood, info.nId)) {
            EXPECT_FALSE(isHandled(info.nId));
            EXPECT_FALSE(router.stateOf(info.nId).bEnabled);
        } else {
            EXPECT_TRUE(isHandled(info.nId)) << "no owner handles it";
        }
    }
}

TEST(CommandIds, TheCommandsDisabledForGoodAreCommandsOfTheTable)
{
    for (unsigned nId : kDisabledForGood) {
        SCOPED_TRACE(describe(nId));
        EXPECT_NE(findCommand(nId), nullptr);
    }
}

} // namespace
