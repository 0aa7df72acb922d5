/*
 * Reads and writes the axis-settings block of the binary project files; the reader takes the
 * block's size from the file's version.
 */
#include "io/axis_settings_block.h"

#include "io/binary_reader.h"
#include "io/binary_writer.h"

void writeAxisSettingsBlock(CBinaryWriter& writer, const CAxisSettings& settings)
{
    writer.writeBytes(settings.binaryBlock());
}

bool readAxisSettingsBlock(CBinaryReader& reader, int nVersion, CAxisSettings& settings)
{
    const int nSize = CAxisSettings::binaryBlockSize(nVersion);
    // Size 0 marks a version that holds no block; nothing is consumed.
    if (nSize == 0)
        return false;
    QByteArrayView bytes;
    if (!reader.readBytes(nSize, bytes))
        return false;
    return settings.readBinary(bytes, nVersion);
}
