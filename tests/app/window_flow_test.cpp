// The main window driven as a user drives it: choose a table in the file dialog, look at the point,
// step, jump to typed coordinates, show and generate charts.
#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImageReader>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/appfont.h"
#include "app/coordswin.h"
#include "app/grapher.h"
#include "app/graphwin.h"
#include "framework/core/format.h"
#include "tables/dbfwriter.h"
#include "tests/app/window_fixture.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

// Each test in this fixture gets its own copy of the example table ROSE_80m.dbf from the source
// tree's examples folder. Tests that browse, change the output folder or write charts therefore
// work only inside the test's folder.
class WindowFlow : public WindowTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because it sets `dir` and creates that folder empty.
        // Without it the copy has no target, and a file left in a reused folder would make
        // copy_file fail.
        WindowTest::SetUp();
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / "ROSE_80m.dbf", dir / "ROSE_80m.dbf");
    }
};

TEST_F(WindowFlow, BrowseShowsPointZeroAndStepsMove) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    ASSERT_GT(g.m_points.Count(), 1);
    EXPECT_EQ(g.m_sPath.GetData(), (dir / "ROSE_80m.dbf").string());
    EXPECT_EQ(g.m_sTitle, "ROSE_80m");
    EXPECT_EQ(fs::path(g.m_sOutDir), dir);
    EXPECT_EQ(fs::current_path(), dir);
    // The title comes from the file name without its extension. The output folder and the
    // process's current directory both become the table's folder.
    EXPECT_EQ(g.m_nSectors, 16);
    EXPECT_EQ(g.m_nTotal.GetData(), g.m_points.Count());
    EXPECT_EQ(g.m_nPoint.GetData(), 0);
    // The grid shows point 0's columns by name, in their shortest text.
    DataPoint p0 = g.m_points.Point(0);
    // The grid has one row per column of point 0: the field name in grid column 0 and the value in
    // grid column 1.
    ASSERT_EQ(g.m_grid.GetCount(), int(p0.values.size()));
    for (int k = 0; k < g.m_grid.GetCount(); k++) {
        EXPECT_EQ(g.m_grid.Get(k, 0), g.m_points.FieldNames()[size_t(k)]);
        EXPECT_EQ(g.m_grid.Get(k, 1), ShortestFloatText(p0.values[size_t(k)]));
    }
    // The latitude is sent through ShortestFloatText and read back, so the comparison is exact
    // against the text the window shows, not against the raw double position.
    EXPECT_EQ(g.m_fLat.GetData(), std::stod(ShortestFloatText(float(p0.position.y))));
    EXPECT_EQ(g.m_fHub.GetData(), double(p0.values[2]));

    // "+" beside latitude moves 0.018 degrees north on the same longitude; "-" comes back.
    double lat0 = *g.m_fLat.GetData(), lon0 = *g.m_fLong.GetData();
    g.butLatPlus.click();
    // A different current point shows that the step found a neighbour. The 0.0005 tolerance allows
    // for float rounding of the 0.018 step.
    EXPECT_NE(g.m_nCurrent, 0);
    EXPECT_NEAR(*g.m_fLat.GetData(), lat0 + 0.018, 0.0005);
    EXPECT_NEAR(*g.m_fLong.GetData(), lon0, 0.0005);
    EXPECT_EQ(g.m_nPoint.GetData(), g.m_nCurrent);
    g.butLatMinus.click();
    EXPECT_EQ(g.m_nCurrent, 0);
    // At the grid's southern edge a step finds nothing and the point stays.
    g.butLatMinus.click();
    EXPECT_EQ(g.m_nCurrent, 0);
    g.butLongPlus.click();
    EXPECT_NEAR(*g.m_fLong.GetData(), lon0 + 0.018, 0.0005);
}

TEST_F(WindowFlow, ATablePathTypedInTheFileDialogMakesItsOwnFolderTheOutputFolder) {
    // The dialog shows folder A; the user types the full path of a table in folder B.
    fs::create_directories(dir / "A");
    fs::create_directories(dir / "B");
    fs::copy_file(dir / "ROSE_80m.dbf", dir / "A" / "ROSE_80m.dbf");
    fs::copy_file(dir / "ROSE_80m.dbf", dir / "B" / "ROSE_80m.dbf");
    Grapher g;
    Browse(g, dir / "A" / "ROSE_80m.dbf");
    ASSERT_EQ(fs::path(g.m_sOutDir), dir / "A");
    std::string shown;
    // This queues a step for the next file dialog: type B's full path and store in `shown` the
    // folder the dialog showed. The click below opens that dialog.
    modal.TypeInFileDialog((dir / "B" / "ROSE_80m.dbf").string(), &shown);
    g.browse.click();
    EXPECT_EQ(fs::path(shown), dir / "A");
    EXPECT_EQ(g.m_sPath.GetData(), (dir / "B" / "ROSE_80m.dbf").string());
    EXPECT_EQ(fs::path(g.m_sOutDir), dir / "B");
    EXPECT_EQ(fs::current_path(), dir / "B");
    // "Generate Plots" writes beside the table, not into the folder the dialog showed.
    Pointf p = g.m_points.Position(0);
    // The chart name is the table's stem, then latitude (y) and longitude (x) to three decimals.
    // For example, a point at latitude 55.018 and longitude -3.018 gives
    // ROSE_80m_55.018_-3.018.png.
    std::string chart = Format("ROSE_80m_%.3f_%.3f.png", p.y, p.x);
    g.gen.click();
    EXPECT_TRUE(fs::exists(dir / "B" / chart));
    EXPECT_FALSE(fs::exists(dir / "A" / chart));
    // The next "Browse..." opens in B.
    modal.CancelFileDialog(&shown);
    g.browse.click();
    EXPECT_EQ(fs::path(shown), dir / "B");
    EXPECT_EQ(fs::path(g.m_sOutDir), dir / "B");

    // The output folder chooser takes a typed folder the same way.
    fs::create_directories(dir / "C");
    modal.TypeInFileDialog((dir / "C").string(), &shown);
    // The folder chooser opens in B, the output folder at that moment. The typed path of C then
    // becomes both the output folder and the current directory.
    g.buttonDir.click();
    EXPECT_EQ(fs::path(shown), dir / "B");
    EXPECT_EQ(fs::path(g.m_sOutDir), dir / "C");
    EXPECT_EQ(fs::current_path(), dir / "C");
    g.gen.click();
    EXPECT_TRUE(fs::exists(dir / "C" / chart));
}

TEST_F(WindowFlow, ALongPathShowsItsFileNameAndTheWholePathAsTooltip) {
    fs::path folder = dir / "wind_statistics_of_the_northern_uplands" / "second_campaign_after_recalibration";
    fs::create_directories(folder);
    fs::copy_file(dir / "ROSE_80m.dbf", folder / "ROSE_80m.dbf");
    const std::string path = (folder / "ROSE_80m.dbf").string();
    Grapher g;
    // The window is made resizable and shown so that resizing it below lays out the path field at
    // the requested widths.
    g.Sizeable();
    g.QWidget::show();
    Browse(g, folder / "ROSE_80m.dbf");
    EXPECT_EQ(g.m_sPath.GetData(), path);
    EXPECT_EQ(g.m_sPath.toolTip().toStdString(), path);
    QRect r = g.m_sPath.contentsRect();
    // This is a precondition. If the whole path fit in the field, the checks below would not show
    // which end the field keeps in view.
    ASSERT_GT(g.m_sPath.fontMetrics().horizontalAdvance(QString::fromStdString(path)), r.width());  // cannot show whole
    // What the field shows, as it paints it: the character positions at its left and right edges.
    for (int width : {304, 404}) {
        SCOPED_TRACE(width);
        // The window changes by the difference between the wanted and the current field width. The
        // assert confirms that the field took up exactly that change.
        g.resize(g.width() + width - g.m_sPath.width(), g.height());
        ASSERT_EQ(g.m_sPath.width(), width);
        // grab paints the field, so the cursor positions read below match what is drawn.
        g.m_sPath.grab();
        r = g.m_sPath.contentsRect();
        // The field is probed 3 pixels inside its left edge and 2 inside its right. The last
        // position equal to the path's length means the end is visible. The first position above 0
        // but no later than the '/' before "ROSE_80m.dbf" (13 characters from the end) means the
        // start is scrolled off while the whole file name stays in view.
        int first = g.m_sPath.cursorPositionAt(QPoint(r.left() + 3, r.center().y()));
        int last = g.m_sPath.cursorPositionAt(QPoint(r.right() - 2, r.center().y()));
        EXPECT_EQ(last, int(path.size()));
        EXPECT_GT(first, 0);
        EXPECT_LE(first, int(path.size() - std::string("/ROSE_80m.dbf").size()));
    }
}

TEST_F(WindowFlow, TypedCoordinatesJumpToTheNearestPoint) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    int last = g.m_points.Count() - 1;
    Pointf target = g.m_points.Position(last);
    modal.WhenModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<CoordsWin*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetTitle(), "Coordinates");
        // The typed point lies 0.003 degrees north and 0.002 west of the last point. That is well
        // inside the 0.018 degree step the first test moves by, so the nearest point is still the
        // last one.
        dlg->m_fLat.setText(QString::fromStdString(Format("%.4f", target.y + 0.003)));
        dlg->m_fLong.setText(QString::fromStdString(Format("%.4f", target.x - 0.002)));
        dlg->ok.click();
    });
    g.coords.click();
    EXPECT_EQ(g.m_nCurrent, last);
    // Cancel changes nothing.
    modal.WhenModal([&](QWidget* w) { dynamic_cast<CoordsWin*>(w)->cancel.click(); });
    g.coords.click();
    EXPECT_EQ(g.m_nCurrent, last);

    // Enter on the focused Cancel cancels too; Enter in a field is OK.
    g.ShowPoint(0);
    for (bool inField : {false, true}) {
        modal.WhenModal([&](QWidget* w) {
            auto* dlg = dynamic_cast<CoordsWin*>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->m_fLat.setText(QString::fromStdString(Format("%.4f", target.y)));
            dlg->m_fLong.setText(QString::fromStdString(Format("%.4f", target.x)));
            PressKey(inField ? static_cast<QWidget*>(&dlg->m_fLong) : &dlg->cancel, Qt::Key_Return);
            if (dlg->isVisible()) dlg->Break(-1);  // Enter pressed nothing
        });
        g.coords.click();
        EXPECT_EQ(g.m_nCurrent, inField ? last : 0) << (inField ? "Enter in a field" : "Enter on Cancel");
    }
}

TEST_F(WindowFlow, EnterOnTheFocusedCancelOfTheFileAndColourDialogsCancels) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    // The lambda presses Enter on the dialog's Cancel button. If the dialog is still visible, it
    // closes the dialog itself so that exec returns and the step reports the failure instead of
    // waiting.
    auto pressCancel = [](QWidget* w) {
        auto* buttons = w->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        PressKey(buttons->button(QDialogButtonBox::Cancel), Qt::Key_Return);
        if (!w->isVisible()) return;
        w->close();
        FAIL() << "Enter on Cancel left " << w->metaObject()->className() << " open";
    };
    std::string path = g.m_sPath.GetData(), outDir = g.m_sOutDir;
    // The table chooser and the output folder chooser are both file dialogs. Cancelling either one
    // must leave the path and the output folder as they were.
    for (Button* b : {&g.browse, &g.buttonDir}) {
        modal.WhenModal([&](QWidget* w) {
            ASSERT_NE(qobject_cast<QFileDialog*>(w), nullptr);
            pressCancel(w);
        });
        b->click();
    }
    EXPECT_EQ(g.m_sPath.GetData(), path);
    EXPECT_EQ(g.m_sOutDir, outDir);
    modal.WhenModal([&](QWidget* w) {
        auto* colours = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(Qt::red);
        pressCancel(w);
    });
    g.buttonCol.click();
    // Red was chosen before Cancel, yet the button keeps blue.
    EXPECT_EQ(g.buttonCol.GetData(), Color(0, 0, 255));
}

TEST_F(WindowFlow, GenerateOnePointWritesOnePngNamedAfterThePoint) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    // The test steps away from point 0 first, so the file name shows that the chart follows the
    // current point.
    g.butLatPlus.click();
    Pointf p = g.m_points.Position(g.m_nCurrent);
    // MessageCatcher collects the messages the window gives. An empty list means the run reported
    // no error.
    MessageCatcher messages;
    g.gen.click();
    EXPECT_TRUE(messages.messages.empty());
    auto pngs = Files(".png");
    ASSERT_EQ(pngs.size(), 1u);
    EXPECT_EQ(pngs[0].filename().string(), Format("ROSE_80m_%.3f_%.3f.png", p.y, p.x));
    QImageReader reader(QString::fromStdString(pngs[0].string()));
    // Without a changed width the chart is 1200 by 1200 pixels, the same size the chart window
    // shows in ShowPlotOpensTheChartWindowAndWritesNothing.
    EXPECT_EQ(reader.size(), QSize(1200, 1200));
    QImage img = reader.read();
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(img.hasAlphaChannel());
    // The main window still shows the same point.
    EXPECT_EQ(g.m_nPoint.GetData(), g.m_nCurrent);
}

TEST_F(WindowFlow, GenerateWithNoFormatChosenIsAnErrorAndWritesNothing) {
    // No case of the format switch checked (its group made non-exclusive for a moment to clear it):
    // the chart was dropped without a word, as if it had been written.
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    // A checked button in an exclusive QButtonGroup cannot be unchecked by setChecked(false).
    // Making the group non-exclusive for the one call allows it, and restoring exclusivity keeps
    // later clicks acting as a switch.
    QButtonGroup* group = g.switchFormat.Case(2)->group();
    group->setExclusive(false);
    g.switchFormat.Case(2)->setChecked(false);
    group->setExclusive(true);
    // A switch with no case checked reads -1, the value named in the expected message.
    ASSERT_EQ(g.switchFormat.GetData(), -1);
    MessageCatcher messages;
    g.gen.click();
    QApplication::processEvents();
    EXPECT_EQ(messages.messages, std::vector<std::string>{"No chart format for case -1 of the format switch"});
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename());
    // The folder must hold only the table itself, with no chart under any name.
    EXPECT_EQ(files, std::vector<fs::path>{"ROSE_80m.dbf"});
}

TEST_F(WindowFlow, GenerateAllWritesOneFilePerPoint) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    // Case 0 of switchOne is "All", so every point is drawn. With the width set to 1000, each GIF
    // is 1000 by 1000.
    g.switchOne.Case(0)->click();
    g.switchFormat.Case(3)->click();  // GIF
    g.m_nWidth.SetData(1000);
    g.gen.click();
    auto gifs = Files(".gif");
    EXPECT_EQ(int(gifs.size()), g.m_points.Count());
    for (int i = 0; i < g.m_points.Count(); i++) {
        Pointf p = g.m_points.Position(i);
        EXPECT_TRUE(fs::exists(dir / Format("ROSE_80m_%.3f_%.3f.gif", p.y, p.x))) << i;
    }
    EXPECT_EQ(QImageReader(QString::fromStdString(gifs[0].string())).size(), QSize(1000, 1000));
    // Writing every point leaves the window on the point it showed before.
    EXPECT_EQ(g.m_nCurrent, 0);
}

TEST_F(WindowFlow, AllStoppingAtARefusedPointNamesThePointAndHowFarItGot) {
    // Five points of a wind rose; point 2's first frequency fraction is far beyond any share.
    std::vector<FieldDesc> fields = {NumericField("LON", 10, 4), NumericField("LAT", 10, 4), NumericField("HUB", 6, 1),
                                     NumericField("MEAN", 7, 3)};
    for (int k = 4; k < 52; k++) fields.push_back(NumericField(Format("C%d", k), 8, 4));
    std::ofstream out(dir / "ROSE_bad.dbf", std::ios::binary);
    DbfWriter w(out, fields, 5);
    for (int i = 0; i < 5; i++) {
        std::vector<double> v(52, 0.0625);
        v[0] = -3.0 - 0.018 * i;
        v[1] = 55.0 + 0.018 * i;
        v[2] = 80;
        v[3] = 7.5;
        // Only point 2 gets the out-of-range value in column 4, the first of the rose's fractions.
        if (i == 2) v[4] = 50;
        ASSERT_TRUE(w.Add(v));
    }
    ASSERT_TRUE(w.Finish());
    out.close();
    Grapher g;
    Browse(g, dir / "ROSE_bad.dbf");
    ASSERT_EQ(g.m_points.Count(), 5);
    g.switchOne.Case(0)->click();  // "All"
    MessageCatcher messages;
    g.gen.click();
    QApplication::processEvents();
    const std::string refused = "The wind rose cannot draw column 4: 50 is not a sector fraction from -10 to 10";
    // The run gives one message: the renderer's reason, then the point and the count of charts
    // written before it. Points 0 and 1 were written, so the count is 2 of 5.
    EXPECT_EQ(messages.messages, std::vector<std::string>{refused + "\nPoint 2 (latitude 55.036, longitude -3.036): "
                                                                    "stopped after 2 of 5 charts."});
    auto pngs = Files(".png");
    ASSERT_EQ(pngs.size(), 2u);
    // Files returns the names sorted, so point 0's chart comes before point 1's.
    EXPECT_EQ(pngs[0].filename(), "ROSE_bad_55.000_-3.000.png");
    EXPECT_EQ(pngs[1].filename(), "ROSE_bad_55.018_-3.018.png");

    // "One Point" on the refused point gives the reason alone.
    g.switchOne.Case(1)->click();
    // The refused point is chosen directly. "One Point" then reports the reason alone, without the
    // point line that "All" adds.
    g.ShowPoint(2);
    messages.messages.clear();
    g.gen.click();
    QApplication::processEvents();
    EXPECT_EQ(messages.messages, std::vector<std::string>{refused});
}

TEST_F(WindowFlow, UnwritableOutputFolderGivesOneMessageAndNoFile) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    fs::path out = dir / "out";
    fs::create_directories(out);
    // The subfolder is chosen through the folder dialog, so the window writes there and not into
    // `dir`.
    modal.ChooseInFileDialog(out.string());
    g.buttonDir.click();
    EXPECT_EQ(fs::path(g.m_sOutDir), out);
    fs::remove_all(out);  // the folder goes away before the charts are written
    g.switchOne.Case(0)->click();
    MessageCatcher messages;
    g.gen.click();
    QApplication::processEvents();
    // The whole run gives a single message, not one per point. It names the chart file, carries
    // the system's error text and ends with the line for point 0 with 0 charts written.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("ROSE_80m_"), std::string::npos) << messages.messages[0];
    EXPECT_NE(messages.messages[0].find("No such file or directory"), std::string::npos) << messages.messages[0];
    Pointf p0 = g.m_points.Position(0);
    std::string stop =
        Format("\nPoint 0 (latitude %s, longitude %s): stopped after 0 of %d charts.",
               ShortestFloatText(float(p0.y)).c_str(), ShortestFloatText(float(p0.x)).c_str(), g.m_points.Count());
    EXPECT_TRUE(messages.messages[0].ends_with(stop)) << messages.messages[0];
    // Writing the charts does not create the missing folder again.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(Files(".png").empty());
}

TEST_F(WindowFlow, ShowPlotOpensTheChartWindowAndWritesNothing) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    Size seen;
    bool painted = false;
    // The chart window is modal. The step reads its image size, checks that grab gives a painted
    // image, and closes it so that the click below returns.
    modal.WhenModal([&](QWidget* w) {
        auto* win = dynamic_cast<GraphWin*>(w);
        ASSERT_NE(win, nullptr);
        seen = win->m_image.GetSize();
        painted = !win->grab().isNull();
        win->close();
    });
    g.show.click();
    EXPECT_EQ(seen, Size(1200, 1200));
    EXPECT_TRUE(painted);
    EXPECT_TRUE(Files(".png").empty());
}

TEST_F(WindowFlow, TablesThatCannotBeReadLeaveAnEmptyTable) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    ASSERT_GT(g.m_points.Count(), 0);
    // A table from the test data's bad set is copied in under a ROSE_ name and loaded after a good
    // one.
    fs::copy_file(fs::path(BP_TEST_DATA) / "bad" / "record_cut.dbf", dir / "ROSE_cut.dbf");
    MessageCatcher messages;
    Browse(g, dir / "ROSE_cut.dbf");
    QApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1u);
    // rfind with position 0 checks that the message starts with the file name.
    EXPECT_EQ(messages.messages[0].rfind("ROSE_cut.dbf: ", 0), 0u) << messages.messages[0];
    // A failed read empties the table instead of keeping the points of the earlier one.
    EXPECT_EQ(g.m_points.Count(), 0);
    // Nothing to step to or draw.
    g.butLatPlus.click();
    g.gen.click();
    EXPECT_TRUE(Files(".png").empty());

    // A version byte other than 3: the warning first, then the same points.
    std::ifstream in(dir / "ROSE_80m.dbf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Only the first byte changes, so the rest of the file reads as before and the same points
    // load after the warning.
    bytes[0] = char(0x83);
    std::ofstream(dir / "ROSE_v83.dbf", std::ios::binary) << bytes;
    messages.messages.clear();
    Browse(g, dir / "ROSE_v83.dbf");
    QApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].rfind("Not a version we normally deal with", 0), 0u);
    EXPECT_GT(g.m_points.Count(), 0);

    // A file that cannot be opened.
    messages.messages.clear();
    // ReadDbf is called directly because no dialog is involved. It returns false, gives the open
    // error as its only message and leaves the table empty.
    EXPECT_FALSE(g.ReadDbf((dir / "missing.dbf").string()));
    QApplication::processEvents();
    EXPECT_EQ(messages.messages, std::vector<std::string>{"failed to open file"});
    EXPECT_EQ(g.m_points.Count(), 0);
}

TEST_F(WindowFlow, ShowPointOutsideTheTableChangesNothing) {
    Grapher g;
    Browse(g, dir / "ROSE_80m.dbf");
    // The test starts from point 2. The indexes -1 and Count() lie just outside each end of the
    // table.
    g.ShowPoint(2);
    std::string lat = g.m_fLat.text().toStdString();
    for (int i : {-1, g.m_points.Count()}) {
        g.ShowPoint(i);
        EXPECT_EQ(g.m_nCurrent, 2);
        EXPECT_EQ(g.m_nPoint.GetData(), 2);
        EXPECT_EQ(g.m_fLat.text().toStdString(), lat);
    }
    // The last valid index shows as one less than the total in the point field.
    g.ShowPoint(g.m_points.Count() - 1);
    EXPECT_EQ(*g.m_nPoint.GetData(), *g.m_nTotal.GetData() - 1);
}

}  // namespace
