#pragma once
// Image blending under numbered modes, per-pixel operators and hue/saturation/lightness of pixels.
// Pixels are read and written as they stand (never scaled by alpha). Blend modes:
//   1 average, 2 colour, 3 luminosity, 4 and, 5 or, 6 exclusive or (colour channels; alpha kept);
//   7 copy (BlitBlend: all four bytes; BlendBuffers: colour only);
//   8 alpha-weighted (BlitBlend: colour blended by the source alpha; BlendBuffers: colour copied);
//   any other: opacity (BlitBlend: colour blended by the opacity; BlendBuffers: colour copied).

#include <cstdint>

#include "framework/core/color.h"
#include "framework/core/geom.h"
#include "framework/core/image.h"

namespace bp {

/// Blends b into a over their common area (aligned at the top left) by BlendBuffers; b keeps its
/// pixels. Passing one image as both blends it with itself.
void BlendImages(Image& a, Image& b, int mode);
/// Applies the mode to every pixel of a with b's pixel at the same place, over the common area
/// (the smaller width and height); a's pixels outside it and a's alpha stay. a may be b.
void BlendBuffers(ImageBuffer& a, const ImageBuffer& b, int mode);
/// Scales srcRect of src onto dest of dst (nearest lower source pixel, src clamped at its edges)
/// and applies the mode wherever the source pixel's alpha is not 0. opacity is 0..255 (clamped);
/// parts of dest outside dst are left out, and an empty src changes nothing.
void BlitBlend(ImageBuffer& dst, Rect dest, const ImageBuffer& src, Rectf srcRect, int mode, int opacity);

/// Colour channels: d moves halfway to s, rounded toward d. Alpha unchanged.
RGBA& PixelAverage(RGBA& d, const RGBA& s);
/// Colour channels d &= s. Alpha unchanged.
RGBA& PixelAnd(RGBA& d, const RGBA& s);
/// Colour channels d |= s. Alpha unchanged.
RGBA& PixelOr(RGBA& d, const RGBA& s);
/// Colour channels d ^= s. Alpha unchanged.
RGBA& PixelXor(RGBA& d, const RGBA& s);
/// Alpha moves halfway to s's alpha, rounded toward d; colour unchanged.
RGBA& AlphaAverage(RGBA& d, const RGBA& s);
/// Hue and saturation of s with the lightness of d; a white or black d becomes s whole.
void ColourBlend(RGBA& d, const RGBA& s);
/// Hue and saturation of d with the lightness of s; a white or black s leaves d alone.
void LuminosityBlend(RGBA& d, const RGBA& s);

/// (min + max) / 2 of the colour channels, 0..1.
double GetLightness(const RGBA& p);
/// 1 − min / max of the colour channels, 0..1; NaN for black.
double GetSaturation(const RGBA& p);
/// Hue as a fraction of a turn in [0, 1): red 0, green 1/3, blue 2/3; greys 0.
double GetHue(const RGBA& p);
/// The same for a colour (a null colour measures as black).
double GetLightness(Color c);
double GetSaturation(Color c);
double GetHue(Color c);

/// One channel byte of an HSL colour from p, q and hue h; h is first wrapped once into 0..1 in place.
uint8_t HueToByte(double p, double q, double& h);

}  // namespace bp
