#include "utility/random.h"

#include <cmath>

namespace bp {

namespace {

uint32_t g_seed = 323958712u;

// Draws uniform pairs in the unit square until one lies strictly inside the unit circle (and off
// its centre); returns the pair and the polar method's factor.
void PolarDraw(double& u, double& v, double& f) {
    double s;
    do {
        u = Random01() * 2.0 - 1.0;
        v = Random01() * 2.0 - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0);
    f = std::sqrt(std::log(s) * -2.0 / s);
}

}  // namespace

uint32_t NextRandom() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return g_seed;
}

double Random01() { return NextRandom() / 4294967295.0; }

void GaussianPair(double* z1, double* z2) {
    double u, v, f;
    PolarDraw(u, v, f);
    *z1 = u * f;
    *z2 = v * f;
}

double Gaussian() {
    double u, v, f;
    PolarDraw(u, v, f);
    return u * f;
}

}  // namespace bp
