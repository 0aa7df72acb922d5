#pragma once
// N evenly spread colours for the view's "Set contrast colors" command: up to six colours are
// six evenly spaced full hues; beyond six the hues repeat every six colours with a brightness
// that falls steadily from 1 towards 0.3.
#include "core/color.h"

#include <vector>

class CColorPalette {
public:
    explicit CColorPalette(int n = 0) : nCount(n) {}
    virtual ~CColorPalette() = default;

    // Empties the colours and appends colour i of nCount for i = 0 .. nCount - 1.
    void generate();
    // Colour i; 0 (black) when i is out of range.
    COLORREF color(int i) const;
    // Number of colours held (0 before generate).
    int count() const { return static_cast<int>(colors.size()); }

private:
    int nCount = 0;
    std::vector<COLORREF> colors;
};
