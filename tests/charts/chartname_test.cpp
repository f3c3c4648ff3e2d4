#include <gtest/gtest.h>

#include "charts/chartname.h"
#include "framework/gui/chartfile.h"

using namespace bp;

namespace {

TEST(ChartFilePath, FolderTitleAndPosition) {
    struct Case {
        const char* dir;
        const char* title;
        ChartFormat format;
        double lat, lon;
        const char* expected;
    } cases[] = {
        {"/out", "wind_rose_50m", ChartFormat::PNG, 40.1234, -75.5, "/out/wind_rose_50m_40.123_-75.500.png"},
        // The title loses everything from its own last "." onward.
        {"/out", "grid.final", ChartFormat::JPG, 40.1234, -75.5, "/out/grid_40.123_-75.500.jpg"},
        // A "." in the folder does not count.
        {"/runs.old", "station", ChartFormat::GIF, 40.1234, -75.5, "/runs.old/station_40.123_-75.500.gif"},
        // Folder and title are joined as they stand.
        {"/", "station", ChartFormat::PNG, 40.1234, -75.5, "//station_40.123_-75.500.png"},
        {"/out", "station", ChartFormat::PDF, -3.25, 147.0004, "/out/station_-3.250_147.000.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ChartFilePath(c.dir, c.title, c.format, c.lat, c.lon), c.expected);
    }
}

}  // namespace
