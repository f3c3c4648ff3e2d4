#pragma once
// The coordinates dialog: latitude and longitude to jump to; ends with IDOK or IDCANCEL.

#include "app/forms/layouts.h"

namespace bp {

class CoordsWin : public WithCoordsLayout<TopWindow> {
public:
    /// `owner`: the window the dialog belongs to, kept above and centred over (the main window).
    explicit CoordsWin(QWidget* owner = nullptr);
};

}  // namespace bp
