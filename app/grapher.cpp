/*
 * Builds the main window from its form, wires each control's action to its handler, and sets the
 * starting values: one-point mode, grey frequency and blue energy colours, a zero hub height, a
 * 1200-pixel width, PNG output and no shadows. OnSwitchOne enables the position fields and the
 * Show and coordinates buttons only when the switch is on One Point, a case above 0.
 */
#include "app/grapher.h"

#include "app/images/breezeplot_img.h"
#include "charts/chartpage.h"
#include "tables/csvtable.h"
#include "tables/table.h"

namespace bp {

// The charts refuse records wider than the readers can produce: both bounds are the same record.
static_assert(kMaxRecordColumns == kDbfMaxRecordLength - 1);
// A table read at the widest sector count must still fit within a record the charts accept.
static_assert(CsvColumns(kCsvMaxSectors) <= kMaxRecordColumns);

Grapher::Grapher() {
    CtrlLayout(*this, GrapherLayout, LayoutCtrls(), "Breezeplot v1.03");
    Icon(BreezeplotImg::logo());
    m_sPath.ShowEnd();  // a long path shows the table's file name
    browse.WhenAction = [this] { OnBrowse(); };
    cancel.WhenAction = [this] { Close(); };
    gen.WhenAction = [this] { OnGenerate(); };
    switchOne.SetData(1);
    switchOne.WhenAction = [this] { OnSwitchOne(); };
    m_grid.AddColumn("Field");
    m_grid.AddColumn("Value");
    butLatPlus.WhenAction = [this] { OnLatPlus(); };
    butLatMinus.WhenAction = [this] { OnLatMinus(); };
    butLongPlus.WhenAction = [this] { OnLongPlus(); };
    butLongMinus.WhenAction = [this] { OnLongMinus(); };
    // The step buttons also repeat while held, through the same handlers as a click.
    butLatPlus.SetWhenRepeat([this] { OnLatPlus(); });
    butLatMinus.SetWhenRepeat([this] { OnLatMinus(); });
    butLongPlus.SetWhenRepeat([this] { OnLongPlus(); });
    butLongMinus.SetWhenRepeat([this] { OnLongMinus(); });
    coords.WhenAction = [this] { OnCoords(); };
    m_colFreq = Color(128, 128, 128);
    m_colEnergy = Color(0, 0, 255);
    buttonCol.SetData(m_colEnergy);
    m_fHub.SetData(0.0);
    m_nWidth.SetData(1200);
    show.WhenAction = [this] { OnShow(); };
    switchFormat.SetData(2);
    optShadow.Set(0);
    buttonDir.WhenAction = [this] { OnOutputDir(); };
    m_bCsv = false;
}

Grapher::~Grapher() = default;

void Grapher::OnSwitchOne() {
    m_fLat.Enable(switchOne.GetData() > 0);
    m_fLong.Enable(switchOne.GetData() > 0);
    show.Enable(switchOne.GetData() > 0);
    coords.Enable(switchOne.GetData() > 0);
}

}  // namespace bp
