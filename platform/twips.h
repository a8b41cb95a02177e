#pragma once
// Windows are laid out in twips, 1440 to the inch: 15 twips to a pixel at 96 dpi.
#include <cmath>

constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline int PixelsToTwips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}
