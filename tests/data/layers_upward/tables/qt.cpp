// A Qt header in a Qt-free layer: the layer check must refuse it.
#include <QString>
