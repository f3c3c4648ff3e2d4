#pragma once
// A fingerprint of loaded floats, so that the loaders compared in scripts/bench can be seen to give
// the same numbers: FNV-1a over the floats' bit patterns in row order, as 16 hex digits.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace bp::bench {

class FloatSum {
public:
    void Add(std::span<const float> values) {
        for (float v : values) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int k = 0; k < 4; k++) m_hash = (m_hash ^ (bits >> (8 * k) & 0xFF)) * 0x100000001B3ull;
        }
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    uint64_t m_hash = 0xCBF29CE484222325ull;
};

}  // namespace bp::bench
