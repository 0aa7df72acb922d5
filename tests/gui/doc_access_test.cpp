/*
 * Checks that CDocAccess reports the main frame and its document only while a frame exists, and
 * only to the interface thread. It also checks the spectra and time-series modes, with no document
 * counting as spectra. The profile store and settings are replaced first, so the frame starts from
 * a fresh profile in a temporary folder.
 */
#include "app/doc_access.h"

#include "app/main_frame.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

TEST(DocAccess, TheMainWindowsDocumentOnTheInterfaceThreadOnly)
{
    EXPECT_EQ(CDocAccess::activeFrame(), nullptr);
    EXPECT_EQ(CDocAccess::activeDocument(), nullptr);
    EXPECT_TRUE(CDocAccess::isSpectraMode()) << "no document counts as spectra";
    EXPECT_FALSE(CDocAccess::isTimeSeriesMode());

    QTemporaryDir tempDir;
    CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
    CSettings::instance() = CSettings();
    CTremorDoc doc;
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.create());
        frame.setDocument(&doc);
        doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);

        EXPECT_EQ(CDocAccess::activeFrame(), &frame);
        EXPECT_EQ(CDocAccess::activeDocument(), &doc);
        EXPECT_TRUE(CDocAccess::isTimeSeriesMode());
        EXPECT_FALSE(CDocAccess::isSpectraMode());

        // Set to the document beforehand, so a null afterwards shows that the worker thread's call
        // returned null.
        CTremorDoc* pSeenByWorker = &doc;
        std::thread worker([&pSeenByWorker] { pSeenByWorker = CDocAccess::activeDocument(); });
        worker.join();
        EXPECT_EQ(pSeenByWorker, nullptr);
    }
    // The frame was destroyed with its scope before the application's profile store is cleared.
    CProfileStore::setApplication(nullptr);
}

} // namespace
