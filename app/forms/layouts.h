#pragma once
// The program's two forms: the main window's and the coordinates dialog's.

#include <array>

#include "framework/widgets/ctrls.h"
#include "framework/widgets/form.h"

namespace bp {

/// The main window's form, 436 × 488, 32 items.
extern const FormDef GrapherLayout;
/// The coordinates dialog's form, 144 × 96, 6 items.
extern const FormDef CoordsLayout;

/// The main window's controls, members in item order under their layout ids.
template <class T>
class WithGrapherLayout : public T {
public:
    EditDouble m_fLat;
    Button butLatMinus;
    Button butLatPlus;
    Button butLongPlus;
    Button butLongMinus;
    LabelBox dv___5;
    Button coords;
    Label dv___7;
    EditInt m_nTotal;
    Label dv___9;
    EditInt m_nPoint;
    Label dv___11;
    Label dv___12;
    EditDouble m_fLong;
    Switch switchOne;
    LabelBox dv___15;
    EditString m_sPath;
    Button browse;
    Button gen;
    Button cancel;
    ArrayCtrl m_grid;
    LabelBox dv___21;
    EditIntSpin m_nWidth;
    Label dv___23;
    Switch switchFormat;
    Label dv___25;
    EditDoubleNotNull m_fHub;
    Label dv___27;
    Button show;
    Button buttonDir;
    ColorPusher buttonCol;
    Option optShadow;

    /// The controls in item order.
    std::array<Ctrl*, 32> LayoutCtrls() {
        return {&m_fLat,    &butLatMinus, &butLatPlus, &butLongPlus,  &butLongMinus, &dv___5,  &coords,
                &dv___7,    &m_nTotal,    &dv___9,     &m_nPoint,     &dv___11,      &dv___12, &m_fLong,
                &switchOne, &dv___15,     &m_sPath,    &browse,       &gen,          &cancel,  &m_grid,
                &dv___21,   &m_nWidth,    &dv___23,    &switchFormat, &dv___25,      &m_fHub,  &dv___27,
                &show,      &buttonDir,   &buttonCol,  &optShadow};
    }
    static Size GetLayoutSize() { return GrapherLayout.size; }
};

/// The coordinates dialog's controls, members in item order under their layout ids.
template <class T>
class WithCoordsLayout : public T {
public:
    Button ok;
    Button cancel;
    Label dv___2;
    EditDoubleNotNull m_fLat;
    Label dv___4;
    EditDoubleNotNull m_fLong;

    std::array<Ctrl*, 6> LayoutCtrls() { return {&ok, &cancel, &dv___2, &m_fLat, &dv___4, &m_fLong}; }
    static Size GetLayoutSize() { return CoordsLayout.size; }
};

}  // namespace bp
