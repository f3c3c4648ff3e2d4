/*
 * Lays out the coordinates dialog with OK and Cancel; both fields start at zero.
 */
#include "app/coordswin.h"

namespace bp {

CoordsWin::CoordsWin(QWidget* owner) {
    Owner(owner);
    CtrlLayoutOKCancel(*this, CoordsLayout, LayoutCtrls(), "Coordinates", ok, cancel);
    m_fLat.SetData(0.0);
    m_fLong.SetData(0.0);
}

}  // namespace bp
