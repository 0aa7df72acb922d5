#pragma once
// A main window over a document of the test's, with a profile of its own in a temporary folder,
// the default settings and the English interface.
#include "app/main_frame.h"
#include "core/console_output.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace guitest {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
        pFrame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(pFrame->create());
        pFrame->setDocument(&doc);
    }
    void TearDown() override
    {
        pFrame->setDocument(nullptr);
        pFrame.reset();
        setConsoleSink({});
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
    }

    QTemporaryDir tempDir;
    CTremorDoc doc;
    std::unique_ptr<CMainFrame> pFrame;
};

} // namespace guitest
