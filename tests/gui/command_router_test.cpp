/*
 * Tests command routing: a CCommandRouter holds one CommandOwner per level and offers a command to
 * view, document, frame and application in that order. The first level whose owner registered a
 * handler runs the command and also supplies its state. An id no attached owner handles is neither
 * run nor enabled, and attaching nullptr removes a level. The last test exercises a CommandOwner
 * alone.
 */
#include "commands/command_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner that logs which level ran a command and reports a fixed state.
class CLoggingOwner : public CommandOwner
{
public:
    CLoggingOwner(std::string strLevel, std::vector<std::string>& log, bool bChecked)
        : strName(std::move(strLevel)), bCheckedState(bChecked)
    {
        // Only a pointer to the log is kept, so the log must outlive the owner; each test declares
        // it before its owners.
        pLog = &log;
    }
    void handle(unsigned nId)
    {
        // Each run appends this owner's name, which is how the tests see which level took a
        // command.
        registerHandler(nId, [this](unsigned) { pLog->push_back(strName); });
    }
    void updateCommandState(unsigned, CommandState& state) const override { state.bChecked = bCheckedState; }

private:
    std::string strName;
    bool bCheckedState;
    std::vector<std::string>* pLog = nullptr;
};

TEST(CommandRouter, OffersACommandToViewDocumentFrameApplicationInThatOrder)
{
    std::vector<std::string> log;
    CLoggingOwner view("view", log, false), document("document", log, false), frame("frame", log, false),
        application("application", log, false);
    CCommandRouter router;
    // Owners are attached from application down to view, so the order the router asks in comes
    // from the level, not from the attach order.
    router.attach(CommandLevel::Application, &application);
    router.attach(CommandLevel::Frame, &frame);
    router.attach(CommandLevel::Document, &document);
    router.attach(CommandLevel::View, &view);

    // 1: all four handle it; 2: all but the view; 3: frame and application; 4: only the application.
    view.handle(1);
    for (CLoggingOwner* pOwner : {&document}) {
        pOwner->handle(1);
        pOwner->handle(2);
    }
    for (CLoggingOwner* pOwner : {&frame, &application}) {
        pOwner->handle(1);
        pOwner->handle(2);
        pOwner->handle(3);
    }
    application.handle(4);

    // Each id goes to the earliest level that handles it: 1 to the view, 2 to the document, 3 to
    // the frame and 4 to the application.
    for (unsigned nId : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(router.route(nId));
    EXPECT_EQ(log, (std::vector<std::string>{"view", "document", "frame", "application"}));
}

TEST(CommandRouter, TheOwnerThatWouldRunACommandDecidesItsState)
{
    std::vector<std::string> log;
    CLoggingOwner document("document", log, true), frame("frame", log, false);
    CCommandRouter router;
    router.attach(CommandLevel::Document, &document);
    router.attach(CommandLevel::Frame, &frame);
    document.handle(7);
    frame.handle(7);
    frame.handle(8);

    // Both levels handle 7 and the document comes first, so its checked state wins; 8 is only the
    // frame's, which reports unchecked.
    EXPECT_TRUE(router.stateOf(7).bEnabled);
    EXPECT_TRUE(router.stateOf(7).bChecked);
    EXPECT_FALSE(router.stateOf(8).bChecked);
    EXPECT_EQ(router.handlerOf(7), &document);
}

TEST(CommandRouter, ACommandNoOwnerHandlesIsDisabledAndNotRun)
{
    std::vector<std::string> log;
    CLoggingOwner frame("frame", log, false);
    CCommandRouter router;
    router.attach(CommandLevel::Frame, &frame);

    EXPECT_FALSE(router.route(99));
    EXPECT_FALSE(router.stateOf(99).bEnabled);
    EXPECT_TRUE(log.empty());
}

TEST(CommandRouter, ADetachedOwnerIsNoLongerAsked)
{
    std::vector<std::string> log;
    CLoggingOwner view("view", log, false), frame("frame", log, false);
    view.handle(5);
    frame.handle(5);
    CCommandRouter router;
    router.attach(CommandLevel::View, &view);
    router.attach(CommandLevel::Frame, &frame);

    // With the view gone, the frame is the first level that handles 5.
    router.attach(CommandLevel::View, nullptr);
    EXPECT_TRUE(router.route(5));
    EXPECT_EQ(log, std::vector<std::string>{"frame"});
}

TEST(CommandOwner, ARangeHandlerIsToldWhichIdRanAndAnEmptyHandlerRemovesOne)
{
    CommandOwner owner;
    std::vector<unsigned> ran;
    owner.registerHandlerRange(10, 12, [&ran](unsigned nId) { ran.push_back(nId); });
    owner.registerHandler(11, {});

    // The range covers 10 to 12 with both ends included; the empty handler for 11 removes only
    // that id, so executing 11 fails while 10 and 12 still run and receive their own id.
    EXPECT_TRUE(owner.execute(12));
    EXPECT_FALSE(owner.execute(11));
    EXPECT_TRUE(owner.execute(10));
    EXPECT_EQ(ran, (std::vector<unsigned>{12, 10}));
}

} // namespace
