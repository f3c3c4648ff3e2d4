// The bar charts and the distribution chart (placeholders until they are built).
#include "app/grapher.h"

namespace bp {
bool Grapher::DrawDiurnal(int, bool) { return true; }
bool Grapher::DrawMonthly(int, bool) { return true; }
bool Grapher::DrawDistribution(int, bool) { return true; }
}  // namespace bp
