#include "platform/desktop_launcher.h"

#include <QFileInfo>
#include <QProcess>

bool openWithDesktop(const QString& strPath, const QString& strLauncher)
{
    const QFileInfo info(strPath);
    if (strPath.isEmpty() || !info.exists())
        return false;
    // An absolute path begins with "/", so a file named like "-x" cannot pass for an option.
    return QProcess::startDetached(strLauncher, {info.absoluteFilePath()});
}
