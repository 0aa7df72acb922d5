#pragma once
// The axis-settings block of the binary project files (CAxisSettings, 144 bytes: per axis
// minimum, maximum, major and minor step, each a flag byte and a little-endian double), in
// the document's own section and in every page.
#include "core/axis_settings.h"

class CBinaryReader;
class CBinaryWriter;

void writeAxisSettingsBlock(CBinaryWriter& writer, const CAxisSettings& settings);

// Reads the block of a file of nVersion into settings: nothing below version 18 (false,
// nothing consumed), the spectrum axes in version 18, all four axes later. False, with the
// reader failed and settings unchanged, when the bytes end inside the block.
[[nodiscard]] bool readAxisSettingsBlock(CBinaryReader& reader, int nVersion, CAxisSettings& settings);
