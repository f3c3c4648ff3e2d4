#include "app/images/breezeplot_img.h"

#include <cstdint>

namespace bp {

namespace {
// "logo": 32 × 32 pixels of (200, 85, 56), opaque; a zlib stream padded with zero bytes to 64.
const uint8_t kPacked[64] = {
    0x78, 0xda, 0xed, 0xc3, 0x01, 0x0d, 0x00, 0x00, 0x04, 0x00, 0x30, 0x51, 0xc4, 0x50, 0x44, 0x67, 0xad, 0xe8,
    0x61, 0xff, 0xf6, 0x8c, 0x8c, 0xea, 0x59, 0x55, 0x55, 0x55, 0xf5, 0xf7, 0x03, 0x86, 0xad, 0x50, 0xc8,
};
}  // namespace

bp::Iml& BreezeplotImg::Iml() {
    static bp::Iml list({"logo"});
    static bool filled = [] {
        list.AddData(kPacked, sizeof kPacked, COUNT);
        list.Premultiplied();
        return true;
    }();
    (void)filled;
    return list;
}

namespace {
// Registers the list before main runs.
const bool kRegistered = [] {
    RegisterIml("BreezeplotImg", BreezeplotImg::Iml());
    return true;
}();
}  // namespace

}  // namespace bp
