#pragma once
// Readers of one fixed-width value out of a byte buffer. Each takes a pointer to the value's first
// byte, needs no alignment and never writes to the source. "BE" readers take the most significant
// byte first; the others read the machine's (little-endian) order.

#include <cstdint>

namespace bp {

/// p[0] * 256 + p[1].
uint16_t ReadInt16BE(const void* p);
/// (p[0] << 24) + (p[1] << 16) + (p[2] << 8) + p[3].
uint32_t ReadInt32BE(const void* p);
/// Little-endian signed 32-bit integer: a stored 2^31 or more comes back negative.
int32_t ReadInt32(const void* p);
double ReadDouble(const void* p);
float ReadFloat(const void* p);
/// Double stored most significant byte first (p[7] is the least significant byte).
double ReadDoubleBE(const void* p);
/// Float stored most significant byte first (p[3] is the least significant byte).
float ReadFloatBE(const void* p);

/// A class without data; kept for callers that name it.
class CUtils {
public:
    virtual ~CUtils();
};

}  // namespace bp
