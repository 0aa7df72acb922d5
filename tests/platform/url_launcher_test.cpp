/*
 * Checks that openUrlWithDesktop accepts only http and https addresses that have a host, and
 * reports failure when its launcher does not exist. The second argument names the launcher
 * program.
 */
#include "platform/url_launcher.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UrlLauncher, OnlyWebAddressesReachTheLauncher)
{
    struct Case {
        const char* szUrl;
        bool bOpened;
    };
    // Surrounding blanks and an upper-case scheme are accepted. A file URL, a bare path, a switch,
    // a script URL, a scheme with no host and an empty string are all refused.
    const Case cases[] = {
        {"https://tremor-qs.example.com/en/", true},
        {" http://tremor-qs.example.com/ru/ ", true},
        {"HTTPS://tremor-qs.example.com/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"-e xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szUrl);
        EXPECT_EQ(openUrlWithDesktop(QString::fromLatin1(c.szUrl), QStringLiteral("true")), c.bOpened);
    }
}

TEST(UrlLauncher, AMissingLauncherReportsFailure)
{
    QTemporaryDir dir;
    EXPECT_FALSE(openUrlWithDesktop(QStringLiteral("https://tremor-qs.example.com/"),
                                    dir.filePath(QStringLiteral("no-such-launcher"))));
}
