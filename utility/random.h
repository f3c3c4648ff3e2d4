#pragma once
// A fixed pseudo-random sequence: a 32-bit linear congruential generator with one program-wide
// seed (323958712 at start), uniform reals drawn from it and standard normal reals made from those
// by Marsaglia's polar method. Every run gives the same numbers. Not safe for two threads at once.

#include <cstdint>

namespace bp {

/// Advances the seed (seed × 1664525 + 1013904223, modulo 2^32) and returns the new seed.
uint32_t NextRandom();
/// Uniform real in [0, 1], both ends included: NextRandom() / (2^32 − 1).
double Random01();
/// Two independent standard normal values (mean 0, deviation 1); uses at least two uniform numbers.
void GaussianPair(double* z1, double* z2);
/// One standard normal value: the first of a fresh pair, the partner is dropped.
double Gaussian();

}  // namespace bp
