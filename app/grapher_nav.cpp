// The step buttons and the coordinates dialog.
#include "app/coordswin.h"
#include "app/grapher.h"

namespace bp {

// A step starts from the position the display fields give back, not from the stored point.
void Grapher::StepBy(Step step) {
    int found = FindStep(m_points, m_fLat.GetData().value_or(0), m_fLong.GetData().value_or(0), step);
    ShowPoint(found >= 0 ? found : m_nCurrent);
}

void Grapher::OnLatPlus() { StepBy(Step::LatPlus); }
void Grapher::OnLatMinus() { StepBy(Step::LatMinus); }
void Grapher::OnLongPlus() { StepBy(Step::LongPlus); }
void Grapher::OnLongMinus() { StepBy(Step::LongMinus); }

void Grapher::OnCoords() {
    CoordsWin dlg(this);
    if (dlg.RunAppModal() != IDOK) return;
    ShowPoint(FindNearest(m_points, dlg.m_fLat.GetData().value_or(0), dlg.m_fLong.GetData().value_or(0)));
}

}  // namespace bp
