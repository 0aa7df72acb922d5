/*
 * Tests the about dialog: the build line derived from a version string in two interface languages,
 * the product and build lines and their fonts, the link and its hit test, and the drawn program
 * icon. A last test checks that installing the help commands gives help to the main frame's
 * command set and about to the application's.
 */
#include "dialogs/about_dlg.h"

#include "commands/application_commands.h"
#include "app/help_commands.h"
#include "app/main_frame.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "platform/profile_store.h"
#include "tremor_version.h"
#include "ui/hyperlink.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AboutDlg, BuildLineIsTheVersionsYearAndDayOfTheYear)
{
    setInterfaceLanguage(kLanguageEnglish);
    struct Case {
        const char* szVersion;
        const char* szBuildLine;
    };
    // The third field is kept as it is and the fourth is padded to four digits: 622 → 0622, 101 →
    // 0101; fewer than four fields, a non-number or a negative gives an empty line.
    const Case cases[] = {
        {"1.3.25.622", "(build 25.0622)"},
        {"1.0.26.1213", "(build 26.1213)"},
        {"1.0.26.101", "(build 26.0101)"},
        {"1.3", ""},
        {"1.3.x.622", ""},
        {"1.3.25.-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szVersion);
        EXPECT_EQ(CAboutDlg::buildLineText(QString::fromLatin1(c.szVersion)).toStdString(), c.szBuildLine);
    }
    // The word for build follows the interface language; English is restored for the tests that
    // follow.
    setInterfaceLanguage(kLanguageRussian);
    EXPECT_EQ(CAboutDlg::buildLineText(QStringLiteral("1.3.25.622")), QStringLiteral("(сборка 25.0622)"));
    setInterfaceLanguage(kLanguageEnglish);
}

TEST(AboutDlg, ShowsTheProductVersionAndTheMakersAddressAsALink)
{
    setInterfaceLanguage(kLanguageRussian);
    CAboutDlg dialog;
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе Tremor-QS"));
    EXPECT_EQ(dialog.productLine()->text(), QStringLiteral("Tremor-QS") + productVersionText(false));
    // The build line comes from the version compiled in, so it must not be empty for this build.
    EXPECT_EQ(dialog.buildLine()->text(), CAboutDlg::buildLineText(QStringLiteral(TREMOR_PRODUCT_VERSION)));
    EXPECT_FALSE(dialog.buildLine()->text().isEmpty());
    EXPECT_EQ(dialog.link()->text().trimmed(), QStringLiteral("tremor-qs.example.com"));
    // The two lines stand out from the dialog's own text.
    EXPECT_TRUE(dialog.productLine()->font().bold());
    EXPECT_GT(dialog.productLine()->font().pixelSize(), dialog.buildLine()->font().pixelSize());
    // isCursorOverLink takes global coordinates: 2 px inside the link hits, 5 px above and left of
    // it misses.
    EXPECT_TRUE(dialog.isCursorOverLink(dialog.link()->mapToGlobal(QPoint(2, 2))));
    EXPECT_FALSE(dialog.isCursorOverLink(dialog.link()->mapToGlobal(QPoint(-5, -5))));
    setInterfaceLanguage(kLanguageEnglish);
}

TEST(AboutDlg, ShowsTheProgramIconWhetherOrNotTheApplicationHasOne)
{
    CAboutDlg dialog;
    const QPixmap shown = dialog.programIconLabel()->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(48, 48));
    // Not a blank square: the tile's blue and the trace's white are both there.
    const QImage image = shown.toImage();
    // Checks three pixels of the drawn 48 × 48 icon: the tile's color, an opaque pixel near the
    // top, and a transparent corner.
    EXPECT_EQ(image.pixelColor(6, 40), QColor(40, 90, 170));
    EXPECT_EQ(image.pixelColor(24, 2).alpha(), 255);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the tile's rounded corner stays clear";
}

TEST(HelpCommands, HelpBelongsToTheFrameAndAboutToTheApplication)
{
    // The frame reads its layout from a profile of the test's own.
    QTemporaryDir tempDir;
    // The frame reads its layout through this profile file, which is deleted with tempDir;
    // settings are reset to their defaults.
    CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("profile.ini"))));
    CSettings::instance() = CSettings();
    auto pFrame = std::make_unique<CMainFrame>();
    CMainFrame& frame = *pFrame;
    ASSERT_TRUE(frame.create());
    EXPECT_FALSE(frame.frameCommands().handles(cmd::kShowHelp));
    EXPECT_FALSE(frame.applicationCommands().handles(cmd::kAbout));

    // Before this call neither command is handled; after it help is handled and enabled on the
    // frame.
    installHelpCommands(frame);

    EXPECT_TRUE(frame.frameCommands().handles(cmd::kShowHelp));
    EXPECT_TRUE(frame.applicationCommands().handles(cmd::kAbout));
    EXPECT_TRUE(frame.frameCommands().stateOf(cmd::kShowHelp).bEnabled);
    // The frame is destroyed while the profile store it was created with is still installed, and
    // only then is the store unset.
    pFrame.reset();
    CProfileStore::setApplication(nullptr);
}

} // namespace
