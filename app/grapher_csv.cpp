// The comma-separated wind-rose table and its chart.
#include <optional>

#include "app/grapher.h"
#include "charts/chartkinds.h"
#include "tables/csvtable.h"

namespace bp {

bool Grapher::ReadCsv(std::string path) {
    m_points = PointTable();  // the previous points go before the new ones are read
    Result<CsvTable> load = LoadCsvFile(path);
    if (!load.ok()) {
        PromptOK(load.message());
        return false;
    }
    CsvTable& csv = load.value();
    m_points = std::move(csv.points);
    m_nSectors = csv.sectors;
    m_fHub.SetData(std::optional<double>(csv.hubHeight));
    m_bCsv = true;  // from here on the hub field keeps the header's height for every point
    ShowPoint(0);
    m_nTotal.SetData(m_points.Count());
    return true;
}

Status Grapher::DrawRoseCsv(int i, bool show) { return PlotKind(ChartKind::RoseCsv, i, show); }

}  // namespace bp
