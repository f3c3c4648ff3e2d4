// The chart window and the coordinates dialog: owned by the main window, placed over it, and the
// chart shown pixel for pixel on the screen's device pixels.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <filesystem>

#include "app/coordswin.h"
#include "app/grapher.h"
#include "app/graphwin.h"
#include "framework/core/format.h"
#include "framework/gui/qtconv.h"
#include "tests/app/window_fixture.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

// Shows the main window away from the screen's corner and waits until the window system has it.
void ShowMainWindow(Grapher& g) {
    g.QWidget::show();
    g.move(90, 40);
    QElapsedTimer waited;
    waited.start();
    while ((!g.windowHandle() || !g.windowHandle()->isExposed()) && !waited.hasExpired(2000))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

using ChartWindow = WindowTest;

TEST_F(ChartWindow, TheChartWindowAndTheCoordinatesDialogBelongToTheMainWindow) {
    fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / "ROSE_80m.dbf", dir / "ROSE_80m.dbf");
    Grapher g;
    ShowMainWindow(g);
    ASSERT_NE(g.windowHandle(), nullptr);
    Browse(g, dir / "ROSE_80m.dbf");
    struct Seen {
        bool came = false;
        QWindow* transientParent = nullptr;
        Qt::WindowType type = Qt::Widget;
        QRect frame, client;
    };
    auto look = [&](Seen& seen) {
        return [&seen](QWidget* w) {
            seen.came = true;
            seen.transientParent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
            seen.type = w->windowHandle() ? w->windowHandle()->type() : Qt::Widget;
            seen.frame = w->frameGeometry();
            seen.client = w->geometry();
            w->close();
        };
    };
    Seen chart, small, coords;
    modal.WhenModal(look(chart));
    g.show.click();
    // A chart smaller than the screen lies centred over the main window.
    ImageBuffer buffer(Size(301, 201));
    modal.WhenModal(look(small));
    ShowChart(Image(std::move(buffer)), &g);
    modal.WhenModal(look(coords));
    g.coords.click();
    for (auto [name, seen] : {std::pair<const char*, Seen*>{"chart window", &chart},
                              {"chart window with a small chart", &small},
                              {"coordinates dialog", &coords}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen->came);
        EXPECT_EQ(seen->transientParent, g.windowHandle());
        // On X11, Qt writes WM_TRANSIENT_FOR for dialog-type windows only.
        EXPECT_EQ(seen->type, Qt::Dialog);
    }
    QRect main = g.frameGeometry();
    EXPECT_EQ(small.client.size(), QSize(301, 201));
    EXPECT_EQ(small.frame.center(), main.center()) << "main window " << main.x() << "," << main.y();
    EXPECT_LE((coords.frame.center() - main.center()).manhattanLength(), 2);
}

}  // namespace
