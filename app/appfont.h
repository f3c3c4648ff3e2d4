#pragma once
// The application's look: style and font chosen so that every form label fits its rectangle.

namespace bp {

/// Pixel height of the application font (Liberation Sans, which fontconfig also gives for "Arial").
inline constexpr int kAppFontPixels = 11;
/// Sets the application style and font; call once after the QApplication exists.
void SetupAppLook();

}  // namespace bp
