#pragma once
// Colours and pixels. `Color` is 8-bit red, green, blue or the null colour ("no colour").
// `RGBA` is one image pixel, bytes in memory order blue, green, red, alpha, never premultiplied.

#include <cstdint>
#include <functional>

namespace bp {

class Color {
public:
    /// The null colour.
    constexpr Color() = default;
    constexpr Color(int r, int g, int b)
        : m_r(static_cast<uint8_t>(r)), m_g(static_cast<uint8_t>(g)), m_b(static_cast<uint8_t>(b)), m_null(false) {}

    constexpr int GetR() const { return m_r; }
    constexpr int GetG() const { return m_g; }
    constexpr int GetB() const { return m_b; }
    constexpr bool IsNull() const { return m_null; }
    constexpr bool operator==(const Color& o) const {
        return m_null == o.m_null && (m_null || (m_r == o.m_r && m_g == o.m_g && m_b == o.m_b));
    }
    /// Packed 0xRRGGBB, or 0xFFFFFFFF for the null colour.
    constexpr uint32_t Packed() const {
        return m_null ? 0xFFFFFFFFu : (uint32_t(m_r) << 16 | uint32_t(m_g) << 8 | m_b);
    }

private:
    uint8_t m_r = 0, m_g = 0, m_b = 0;
    bool m_null = true;
};

inline constexpr Color Null{};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color LtGray{192, 192, 192};
inline constexpr Color Gray{128, 128, 128};
inline constexpr Color Red{128, 0, 0};
inline constexpr Color LtRed{255, 0, 0};
inline constexpr Color Blue{0, 0, 128};
inline constexpr Color LtBlue{0, 0, 255};

inline constexpr bool IsNull(Color c) { return c.IsNull(); }

struct RGBA {
    uint8_t b = 0, g = 0, r = 0, a = 0;
    constexpr bool operator==(const RGBA&) const = default;
};
static_assert(sizeof(RGBA) == 4, "RGBA must be four bytes");

/// Colour to pixel: the null colour gives four zero bytes, any other colour alpha 255.
constexpr RGBA ToRGBA(Color c) {
    if (c.IsNull()) return RGBA{};
    return RGBA{uint8_t(c.GetB()), uint8_t(c.GetG()), uint8_t(c.GetR()), 255};
}

/// Pixel to colour: alpha 0 gives the null colour, alpha 255 the colour bytes, any other alpha
/// the colour bytes un-premultiplied (byte * 255 / alpha, truncated, at most 255).
constexpr Color ToColor(RGBA p) {
    if (p.a == 0) return Null;
    if (p.a == 255) return Color(p.r, p.g, p.b);
    auto un = [&](int v) {
        int x = v * 255 / p.a;
        return x > 255 ? 255 : x;
    };
    return Color(un(p.r), un(p.g), un(p.b));
}

}  // namespace bp

template <>
struct std::hash<bp::Color> {
    size_t operator()(const bp::Color& c) const noexcept { return std::hash<uint32_t>()(c.Packed()); }
};
