#pragma once
// Colours are 32-bit values laid out as the project files store them: red in the low byte,
// then green, then blue; the high byte is zero for every colour the program makes.
#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF makeRgb(int nRed, int nGreen, int nBlue)
{
    return static_cast<COLORREF>((nRed & 0xFF) | ((nGreen & 0xFF) << 8) | ((nBlue & 0xFF) << 16));
}

constexpr int redOf(COLORREF clr) { return static_cast<int>(clr & 0xFF); }
constexpr int greenOf(COLORREF clr) { return static_cast<int>((clr >> 8) & 0xFF); }
constexpr int blueOf(COLORREF clr) { return static_cast<int>((clr >> 16) & 0xFF); }
