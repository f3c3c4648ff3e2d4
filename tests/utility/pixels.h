#pragma once
// Small helpers for colour and image tests: building buffers and images from a pixel rule, and
// printing colours and pixels in failure messages.

#include <ostream>

#include "framework/core/color.h"
#include "framework/core/image.h"

namespace bp {

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    if (c.IsNull()) return os << "Null";
    return os << "(" << c.GetR() << ", " << c.GetG() << ", " << c.GetB() << ")";
}

inline std::ostream& operator<<(std::ostream& os, const RGBA& p) {
    return os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

/// Pixel from red, green, blue and alpha (RGBA keeps them in the order b, g, r, a).
constexpr RGBA Px(int r, int g, int b, int a = 255) { return RGBA{uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)}; }

/// A cx × cy buffer whose pixel (x, y) is f(x, y).
template <class F>
ImageBuffer MakeBuffer(int cx, int cy, F f) {
    ImageBuffer ib(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) ib[y][x] = f(x, y);
    return ib;
}

/// The same as an image.
template <class F>
Image MakeImage(int cx, int cy, F f) {
    return Image(MakeBuffer(cx, cy, f));
}

}  // namespace bp
