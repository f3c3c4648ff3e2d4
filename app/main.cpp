/*
 * Starts the Qt application, sets the program's look, then runs the Grapher window.
 */
#include <QApplication>

#include "app/appfont.h"
#include "app/grapher.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    bp::SetupAppLook();
    {
        bp::Grapher win;
        win.Zoomable().Sizeable().Run();
    }
    return 0;
}
