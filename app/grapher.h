#pragma once
// The main window: the form, the loaded table and the handlers of the form's controls.

#include <string>
#include <vector>

#include "app/forms/layouts.h"
#include "charts/chartpage.h"
#include "framework/core/chartformat.h"
#include "framework/core/color.h"
#include "framework/core/image.h"
#include "framework/core/result.h"
#include "tables/navigation.h"
#include "tables/table.h"

namespace bp {

/// The chart format of case c of the main window's format switch (JPG, PDF, PNG, GIF from the
/// top); when c is not one of its cases (-1: none is chosen), "No chart format for case <c> of the
/// format switch".
Result<ChartFormat> ChartFormatFromIndex(int c);

class Grapher : public WithGrapherLayout<TopWindow> {
public:
    Grapher();
    ~Grapher() override;

    // Table loading and point display.
    void OnBrowse();
    void OnOutputDir();
    /// Reads a dBase table into the points; false when it cannot be read (the user has been told why).
    bool ReadDbf(std::string path);
    /// Reads a comma-separated wind-rose table into the points (no control calls it); false when it
    /// cannot be read (the user has been told why).
    bool ReadCsv(std::string path);
    /// Makes point i the current point and shows it; an index outside the table is ignored.
    void ShowPoint(int i);

    // Navigation.
    void OnLatPlus();
    void OnLatMinus();
    void OnLongPlus();
    void OnLongMinus();
    void OnCoords();

    // Charts. Each fails with why the chart could not be made or written; "Show Plot" and "Generate
    // Plots" tell the user, and an "All" run stops there.
    void OnShow();
    void OnGenerate();
    /// Draws the chart of point i and shows it (show) or writes it; success also for a table whose
    /// kind gives no chart.
    Status Plot(int i, bool show);
    /// The chart of point i drawn as one kind, shown or written (each is PlotKind of its kind).
    Status DrawRose(int i, bool show);
    Status DrawRoseCsv(int i, bool show);
    Status DrawDiurnal(int i, bool show);
    Status DrawMonthly(int i, bool show);
    Status DrawDistribution(int i, bool show);
    /// Writes a chart as a file in the output folder, named after the table and the position, in the
    /// format the format switch chooses.
    Status SaveChart(const Image& img, double latitude, double longitude);

    void OnSwitchOne();

    // Member data.
    Color m_colFreq;        // wind-frequency sectors and legend
    Color m_colEnergy;      // energy sectors, their legend and the bars
    std::string m_sTitle;   // file title of the loaded table: start of every chart file name
    std::string m_sOutDir;  // output directory
    int m_nCurrent = 0;     // index of the point on show
    PointTable m_points;    // the loaded points, with their count and column names
    int m_nSectors = 0;     // wind-rose direction sectors
    bool m_bCsv = false;    // the points came from the comma-separated reader
    int m_nWorkers = 0;     // threads that draw an "All" run: 0 one per hardware thread, 1 none

private:
    /// Shows the point a step reaches, or the current point again when none does.
    void StepBy(Step step);
    /// The chart of point i as a chart of this kind: gathered from the window, rendered, and shown or
    /// written; fails with why it could not be made or written.
    Status PlotKind(ChartKind kind, int i, bool show);
    /// What every chart of point i takes from the window: the point, width, hub height, colours, flags.
    ChartInput GatherChartInput(int i);
    /// Shows the finished chart or writes it; fails with why the chart could not be made or written.
    Status HandOffChart(const Result<Image>& chart, const ChartInput& in, bool show);
};

}  // namespace bp
