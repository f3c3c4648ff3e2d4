// Choosing and loading a table, choosing the output folder, showing a point.
#include <filesystem>

#include "app/grapher.h"
#include "utility/filenames.h"

namespace bp {

namespace {
void ChangeDirectory(const std::string& dir) {
    std::error_code ignored;
    std::filesystem::current_path(dir, ignored);
}
}  // namespace

void Grapher::OnBrowse() {
    std::string path, folder;
    if (!SelectFileOpen("Choose DBF File", "DBase III file (*.dbf)", "*.dbf", m_sOutDir, path, folder)) return;
    m_sPath.SetData(path);
    m_sOutDir = folder;  // the table's own folder, wherever the selector stood when its path was typed
    m_sTitle = FileTitleOf(path);
    ChangeDirectory(m_sOutDir);
    m_nSectors = 16;
    ReadDbf(path);
}

void Grapher::OnOutputDir() {
    std::string dir;
    if (!SelectDirectory("Choose Output Directory", m_sOutDir, dir)) return;
    m_sOutDir = dir;
    ChangeDirectory(m_sOutDir);
}

bool Grapher::ReadDbf(std::string path) {
    m_points = PointTable();  // the previous points go before the new ones are read
    DbfLoad load = LoadDbfFile(path);
    if (load.versionWarning) PromptOK(kDbfVersionWarning);
    if (!load.points.ok()) {
        PromptOK(load.points.message());
        return false;
    }
    m_points = std::move(load.points).value();
    ShowPoint(0);
    if (!m_points.IsEmpty()) m_fHub.SetData(m_points.Values(0)[2]);
    m_nTotal.SetData(m_points.Count());
    m_bCsv = false;
    return true;
}

void Grapher::ShowPoint(int i) {
    if (i < 0 || i >= m_points.Count()) return;
    m_nCurrent = i;
    DataPoint p = m_points.Point(i);
    m_fLat.SetData(float(p.position.y));
    m_fLong.SetData(float(p.position.x));
    m_grid.Clear();
    const std::vector<std::string>& names = m_points.FieldNames();
    for (size_t k = 0; k < names.size(); k++) m_grid.Add({names[k], ShortestFloatText(p.values[k])});
    m_nPoint.SetData(i);
    if (!m_bCsv && p.values.size() > 2) m_fHub.SetData(p.values[2]);
}

}  // namespace bp
