// The chart window and the coordinates dialog: owned by the main window, placed over it, and the
// chart shown pixel for pixel on the screen's device pixels.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "app/coordswin.h"
#include "app/grapher.h"
#include "app/graphwin.h"
#include "framework/core/format.h"
#include "framework/gui/qtconv.h"
#include "tests/app/window_fixture.h"
#include "tests/common/child.h"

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

// A chart whose every pixel differs from its neighbours, so that a magnified or shifted copy shows.
QRgb PatternAt(int x, int y) { return qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 71) & 255, (x ^ y) & 255); }

Image PatternChart(Size size) {
    ImageBuffer b(size);
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++) {
            QRgb c = PatternAt(x, y);
            b[y][x] = RGBA{uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 255};
        }
    return Image(std::move(b));
}

// Shows each chart in the chart window and compares the window's device pixels with the chart's
// pixels: chart pixel (x, y) must lie on device pixel (x, y). A chart that fits the screen shows whole
// (the window at most one logical unit wider and higher: the rest white); a larger one is cut to the
// screen, and what shows is its top-left part, unscaled.
void ExpectChartsPixelForPixel(double scale) {
    ASSERT_EQ(qApp->devicePixelRatio(), scale);
    Grapher owner;
    ShowMainWindow(owner);
    QSize screen = owner.screen()->availableGeometry().size() * scale;  // device pixels
    for (Size size : {Size(301, 201), Size(screen.width() + 150, screen.height() + 90)}) {
        SCOPED_TRACE(testing::Message() << "chart " << size.cx << " x " << size.cy);
        QImage shown;
        ModalDriver modal;
        modal.WhenModal([&](QWidget* w) {
            shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            w->close();
        });
        ShowChart(PatternChart(size), &owner);
        ASSERT_TRUE(modal.Finish());
        bool fits = size.cx <= screen.width() && size.cy <= screen.height();
        if (fits) {
            EXPECT_EQ(shown.width(), int(std::ceil(size.cx / scale) * scale));
            EXPECT_EQ(shown.height(), int(std::ceil(size.cy / scale) * scale));
        } else {
            EXPECT_LT(shown.width(), size.cx);
            EXPECT_GT(shown.width(), screen.width() / 2);
        }
        int wrong = 0;
        for (int y = 0; y < shown.height(); y++)
            for (int x = 0; x < shown.width(); x++) {
                QRgb expected = x < size.cx && y < size.cy ? PatternAt(x, y) : qRgb(255, 255, 255);
                if (shown.pixel(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "device pixel " << x << "," << y << " is " << std::hex << shown.pixel(x, y)
                                  << ", the chart's " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The scale factor is fixed when the application starts: each runs in a child of its own.
TEST(ChartWindowScale, ChartPixelsLieOnDevicePixelsAtEveryScale) {
    SetupAppLook();
    for (const char* scale : {"1", "2"}) {
        if (ChildPart() == scale) {
            ExpectChartsPixelForPixel(std::stod(scale));
            return;
        }
    }
    if (!ChildPart().empty()) FAIL() << "unknown part " << ChildPart();
    for (const char* scale : {"1", "2"}) {
        ChildOptions options;
        options.env = {std::string("QT_SCALE_FACTOR=") + scale};
        ChildEnd end = RunPartInChild(scale, options);
        EXPECT_TRUE(ChildPassed(end)) << "QT_SCALE_FACTOR=" << scale << "\n" << end.output;
    }
}

}  // namespace
