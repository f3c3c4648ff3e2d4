#pragma once
// The main window: the form, the loaded table and the handlers of the form's controls.

#include <string>
#include <vector>

#include "app/forms/layouts.h"
#include "framework/color.h"

namespace bp {

class Grapher : public WithGrapherLayout<TopWindow> {
public:
    Grapher();
    ~Grapher() override;

    // Table loading and point display.
    void OnBrowse();
    void OnOutputDir();
    /// Reads a dBase table into the points; false when it cannot be read (the user has been told why).
    bool ReadDbf(std::string path);
    /// Makes point i the current point and shows it; an index outside the table is ignored.
    void ShowPoint(int i);

    // Navigation.
    void OnLatPlus();
    void OnLatMinus();
    void OnLongPlus();
    void OnLongMinus();
    void OnCoords();

    // Charts.
    void OnShow();
    void OnGenerate();

    void OnSwitchOne();

    // Member data.
    Color m_colFreq;            // wind-frequency sectors and legend
    Color m_colEnergy;          // energy sectors, their legend and the bars
    std::string m_sTitle;       // file title of the loaded table: first part of every chart file name
    std::string m_sOutDir;      // output directory
    int m_nCurrent = 0;         // index of the point on show
    int m_nPoints = 0;          // number of loaded points
    std::vector<std::string> m_fieldNames;  // the table's column names in file order
    int m_nSectors = 0;         // wind-rose direction sectors
    bool m_bCsv = false;        // the points came from the comma-separated reader
};

}  // namespace bp
