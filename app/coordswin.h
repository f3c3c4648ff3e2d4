#pragma once
// The coordinates dialog: latitude and longitude to jump to; ends with IDOK or IDCANCEL.

#include "app/forms/layouts.h"

namespace bp {

class CoordsWin : public WithCoordsLayout<TopWindow> {
public:
    CoordsWin();
};

}  // namespace bp
