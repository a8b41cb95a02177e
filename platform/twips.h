#pragma once
// Windows are laid out in twips, 1440 to the inch: 15 twips to a pixel at 96 dpi.
#include <QRect>
#include <cmath>

constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline int PixelsToTwips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

// A control's place and size given in twips, as the layouts give them.
inline QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
