/*
 * Each reader copies the value's bytes into a local buffer, reversed for the big-endian readers,
 * then memcpy's the buffer into the result, so the source needs no alignment.
 */
#include "utility/fields.h"

#include <cstring>

namespace bp {

namespace {
// Copies N bytes into a value of type T, reversing them when `reverse` is set.
template <class T>
T Assemble(const void* p, bool reverse) {
    unsigned char buf[sizeof(T)];
    const unsigned char* s = static_cast<const unsigned char*>(p);
    // With reverse set, byte k goes to slot sizeof(T) − 1 − k, so p[0] lands in the most
    // significant position.
    for (size_t k = 0; k < sizeof(T); k++) buf[reverse ? sizeof(T) - 1 - k : k] = s[k];
    T v;
    std::memcpy(&v, buf, sizeof(T));
    return v;
}
}  // namespace

uint16_t ReadInt16BE(const void* p) { return Assemble<uint16_t>(p, true); }
uint32_t ReadInt32BE(const void* p) { return Assemble<uint32_t>(p, true); }
int32_t ReadInt32(const void* p) { return Assemble<int32_t>(p, false); }
double ReadDouble(const void* p) { return Assemble<double>(p, false); }
float ReadFloat(const void* p) { return Assemble<float>(p, false); }
double ReadDoubleBE(const void* p) { return Assemble<double>(p, true); }
float ReadFloatBE(const void* p) { return Assemble<float>(p, true); }

CUtils::~CUtils() = default;

}  // namespace bp
