/*
 * Builds a GUID-shaped text identity of a file from the device and inode numbers that stat reports
 * for its path.
 */
#include "platform/file_identity.h"

#include <QFile>

#include <cstdint>

#include <sys/stat.h>

QString objectIdOf(const QString& strPath)
{
    if (strPath.isEmpty())
        return {};
    struct stat st {};
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return {};
    const auto uDevice = static_cast<std::uint64_t>(st.st_dev);
    const auto uInode = static_cast<std::uint64_t>(st.st_ino);
    // Device 0x0000000100020003 prints as 00000001-0002-0003; the inode's top 16 bits fill the
    // fourth group and its low 48 bits the last twelve digits.
    return QString::asprintf("{%08X-%04X-%04X-%04X-%012llX}",
                             static_cast<unsigned>(uDevice >> 32),
                             static_cast<unsigned>((uDevice >> 16) & 0xFFFF),
                             static_cast<unsigned>(uDevice & 0xFFFF),
                             static_cast<unsigned>(uInode >> 48),
                             static_cast<unsigned long long>(uInode & 0xFFFFFFFFFFFFULL));
}
