/*
 * Builds the palette by converting evenly spread hue and brightness values from HSV to RGB at full
 * saturation. generate fills the list that color reads from.
 */
#include "core/color_palette.h"

#include <cmath>

namespace {

// Colour i of n, all in single precision as the palette has always been computed, so that the
// truncated 8-bit components stay the same (a palette of 4 gives 127, not 128, for half values).
COLORREF paletteColor(int i, int n)
{
    constexpr float kPi = 3.14159265358979f;
    float fHue;
    float fValue = 1.0f;
    if (n <= 6) {
        fHue = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(n);
    } else {
        // Beyond six colours the hue cycles every six colours and the brightness falls by fStep
        // every six. With n = 8, k is 1, fStep is 0.7 / (8 / 6 + 1) = 0.3, and colour 7 gets
        // brightness 1 - 7 / 6 × 0.3 = 0.65.
        fHue = static_cast<float>(i % 6) * kPi / 3.0f;
        const float k = (n % 6 != 0) ? 1.0f : 0.0f;
        const float fStep = 0.7f / (static_cast<float>(n) / 6.0f + k);
        fValue = 1.0f - (static_cast<float>(i) / 6.0f) * fStep;
    }
    const float fSaturation = 1.0f;
    const float fSector = fHue / (kPi / 3.0f);
    const float fFloor = std::floor(fSector);
    // The modulo maps a sector of 6 back to case 0.
    const int nSector = static_cast<int>(fFloor) % 6;
    const float f = fSector - fFloor;
    const float p = fValue * (1.0f - fSaturation);
    const float q = fValue * (1.0f - f * fSaturation);
    const float t = fValue * (1.0f - (1.0f - f) * fSaturation);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (nSector) {
    case 0: r = fValue; g = t; b = p; break;
    case 1: r = q; g = fValue; b = p; break;
    case 2: r = p; g = fValue; b = t; break;
    case 3: r = p; g = q; b = fValue; break;
    case 4: r = t; g = p; b = fValue; break;
    default: r = fValue; g = p; b = q; break;
    }
    // The cast truncates, so a component of 0.999 gives 254, not 255.
    auto component = [](float v) { return static_cast<int>(v * 255.0f); };
    return makeRgb(component(r), component(g), component(b));
}

} // namespace

void CColorPalette::generate()
{
    colors.clear();
    for (int i = 0; i < nCount; ++i)
        colors.push_back(paletteColor(i, nCount));
}

COLORREF CColorPalette::color(int i) const
{
    if (i < 0 || i >= count())
        return 0;
    return colors[static_cast<std::size_t>(i)];
}
