#pragma once
// Whole-image utilities: filling, alpha by image or rectangle, recolouring, byte-wise AND/OR of
// two images, replacing white, palettes of distinct colours and drawing an image enlarged.
// A colour written into a pixel gets alpha 255 (the null colour: four zero bytes); a pixel read
// as a colour follows ToColor (alpha 0 is the null colour).

#include <vector>

#include "framework/core/color.h"
#include "framework/core/draw.h"
#include "framework/core/geom.h"
#include "framework/core/image.h"

namespace bp {

/// Every pixel becomes c.
void FillImage(ImageBuffer& ib, Color c);
/// Alpha of every pixel = trunc(f·255), low 8 bits (f 0..1: 0.5 gives 127); colour bytes stay.
void SetOpacity(Image& img, double f);
/// Alpha of every pixel = low 8 bits of a; colour bytes stay.
void SetAlpha(Image& img, int a);
/// Alpha = inside for pixels with left ≤ x ≤ right and top ≤ y ≤ bottom (all inclusive), else
/// outside (low 8 bits of each); colour bytes stay.
void SetAlphaRect(ImageBuffer& ib, int left, int top, int right, int bottom, int inside, int outside);
/// Every pixel whose alpha is not 0 becomes c (alpha 255).
void RecolorImage(Image& img, Color c);
/// Each byte of a's pixels, alpha included, AND the same byte of b's pixel at the same place.
/// Images of different width or height leave a unchanged; a may be b.
void AndImages(Image& a, const Image& b);
/// The same with OR.
void OrImages(Image& a, const Image& b);
/// Every opaque white pixel (255, 255, 255, alpha 255) becomes c.
void ReplaceWhite(Image& img, Color c);

/// The distinct colours of img in order of first appearance (rows top down, each left to right;
/// all fully transparent pixels count as one null colour). Returns their count, at most 501, or
/// −1 with `out` empty when the image has more.
int GetPalette(Image img, std::vector<Color>& out);
/// Ordering hook for palettes; leaves them in order of first appearance.
void SortPaletteHook(std::vector<Color>& palette);
/// Strict order for palettes: hue descending, then lightness descending, then saturation descending.
bool ColorOrder(const Color& a, const Color& b);

/// Draws src of img into dest, one filled rectangle per source pixel (alpha ignored) when the
/// magnification is at least 5 both ways, else as one scaled image. Cells are one pixel larger
/// than the rounded magnification and start one pixel up and left, so that they overlap.
/// Source pixels outside img are not drawn.
void DrawMagnified(Draw& w, Rect dest, const Image& img, Rect src);
/// The whole image into dest.
void DrawMagnified(Draw& w, Rect dest, const Image& img);
/// The same with a fractional source rectangle: the cells are shifted by src's fractional corner.
void DrawMagnified(Draw& w, Rect dest, const Image& img, Rectf src);

}  // namespace bp
