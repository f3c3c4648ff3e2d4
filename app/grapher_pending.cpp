// Handlers whose work lands with the table, navigation and chart code.
#include "app/grapher.h"

namespace bp {
void Grapher::OnBrowse() {}
void Grapher::OnOutputDir() {}
bool Grapher::ReadDbf(std::string) { return false; }
void Grapher::ShowPoint(int) {}
void Grapher::OnLatPlus() {}
void Grapher::OnLatMinus() {}
void Grapher::OnLongPlus() {}
void Grapher::OnLongMinus() {}
void Grapher::OnCoords() {}
void Grapher::OnShow() {}
void Grapher::OnGenerate() {}
}  // namespace bp
