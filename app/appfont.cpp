#include "app/appfont.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace bp {

void SetupAppLook() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont f("Liberation Sans");
    f.setPixelSize(kAppFontPixels);
    QApplication::setFont(f);
    // Tight spacing between a check or radio mark and its text, as the forms were drawn for.
    qApp->setStyleSheet("QCheckBox, QRadioButton { spacing: 2px; }");
}

}  // namespace bp
