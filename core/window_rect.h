#pragma once
// A window rectangle in screen pixels as the settings keep it: right and bottom lie one
// past the last pixel, so the width is right - left and the height bottom - top.

struct WindowRect
{
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;

    // Differences in 64 bits: a stored rectangle may hold any 32-bit corners.
    long long width() const { return static_cast<long long>(nRight) - nLeft; }
    long long height() const { return static_cast<long long>(nBottom) - nTop; }
    // Empty as the platform's rectangles are: no positive width or no positive height.
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    bool isNull() const { return nLeft == 0 && nTop == 0 && nRight == 0 && nBottom == 0; }

    bool operator==(const WindowRect&) const = default;
};
