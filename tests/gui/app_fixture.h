#pragma once
// The whole application as start-up puts it together, with a profile of its own in a temporary
// folder, the default settings and an English locale; torn down without asking to save.
#include "app/tremor_app.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"

#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace guitest {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
        CTremorApp::Environment env;
        env.strLocaleName = QStringLiteral("en_US");
        env.screens = {QRect(0, 0, 1600, 1000)};
        pApp = std::make_unique<CTremorApp>(QStringList{}, env);
        ASSERT_TRUE(pApp->initInstance());
    }
    void TearDown() override
    {
        if (pApp != nullptr) {
            pApp->document().SetModifiedFlag(false);
            (void)pApp->exitInstance(0);
        }
        pApp.reset();
        CSettings::instance().reset();
        CProfileStore::setApplication(nullptr);
        setInterfaceLanguage(kLanguageEnglish);
    }

    QTemporaryDir dir;
    std::unique_ptr<CTremorApp> pApp;
};

} // namespace guitest
