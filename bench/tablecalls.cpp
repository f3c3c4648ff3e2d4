/*
 * Forwards benchmark calls to the table loader and navigation functions; only the load reshapes
 * its result.
 */
#include "bench/tablecalls.h"

namespace bp::bench {

std::string LoadTablePath(const std::string& folder) { return folder + "/LOAD_1M_52.dbf"; }

Result<PointTable> LoadTable(const std::string& path) {
    DbfLoad load = LoadDbfFile(path);
    if (!load.points.ok()) {
        const std::string& why = load.points.message();
        // A failed open gets the path put in front so the message names the file; any other reason
        // passes on unchanged.
        return Status::Error(why == kTableOpenFailed ? path + ": " + why : why);
    }
    return std::move(load.points).value();
}

int StepFrom(const PointTable& table, double lat, double lon, Step step) { return FindStep(table, lat, lon, step); }

int NearestTo(const PointTable& table, double lat, double lon) { return FindNearest(table, lat, lon); }

}  // namespace bp::bench
