// The comma-separated wind-rose table and its chart (placeholders until they are built).
#include "app/grapher.h"

namespace bp {
bool Grapher::ReadCsv(std::string) { return false; }
bool Grapher::DrawRoseCsv(int, bool) { return true; }
}  // namespace bp
