#include "platform/url_launcher.h"

#include <QProcess>
#include <QUrl>

bool openUrlWithDesktop(const QString& strUrl, const QString& strLauncher)
{
    const QUrl url(strUrl.trimmed(), QUrl::StrictMode);
    const QString strScheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (strScheme != u"http" && strScheme != u"https"))
        return false;
    // The encoded form begins with the scheme, so it can never pass for an option.
    return QProcess::startDetached(strLauncher, {QString::fromLatin1(url.toEncoded())});
}
