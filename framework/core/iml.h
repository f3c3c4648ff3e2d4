#pragma once
// Image lists: named images kept packed (zlib) in the program and unpacked on first access,
// registered under a class name before main runs. Damaged packed data are logged when first met.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp {

class Iml {
public:
    explicit Iml(std::vector<std::string> names) : m_names(std::move(names)), m_images(m_names.size()) {}
    /// Adds a packed block holding `count` images: a zlib stream (trailing bytes ignored) of, per image,
    /// width and height as little-endian 16-bit numbers, then width × height pixels of bytes b, g, r, a.
    void AddData(const uint8_t* data, size_t length, int count);
    /// The data are already premultiplied; unpacking leaves them as they are.
    void Premultiplied() { m_premultiplied = true; }
    bool IsPremultiplied() const { return m_premultiplied; }

    int GetCount() const { return int(m_names.size()); }
    /// Index of the name, or -1.
    int Find(std::string_view id) const;
    /// Image i, unpacked on first access; an empty image for an index outside the list. When the packed
    /// data are damaged, the first access logs Unpack's reason.
    Image Get(int i);
    /// Replaces image i; an index outside the list is ignored.
    void Set(int i, const Image& m);

    /// Unpacks the packed data, once; later calls give the first call's result. Damaged data give
    /// "<list>: <problem>" (the list's registered name, or "image list"): the images up to the damage
    /// are kept, the rest stay empty.
    Status Unpack();

    /// Packs images in the form AddData reads (used to make a list's data block).
    static std::vector<uint8_t> Pack(const std::vector<Image>& images);

private:
    friend void RegisterIml(const std::string& name, Iml& iml);
    // Unpacks into the empty images; the problem when the data are damaged.
    Status UnpackImages();
    // Unpacks on first access, logging damaged data.
    void UnpackOnFirstAccess();
    std::string m_name;  // the registered name, for messages
    std::vector<std::string> m_names;
    std::vector<Image> m_images;
    std::vector<uint8_t> m_packed;
    int m_packedCount = 0;
    bool m_unpacked = false;
    Status m_unpackStatus;
    bool m_premultiplied = false;
};

/// Records an image list under a class name in the program's registry; its messages name it so.
void RegisterIml(const std::string& name, Iml& iml);
/// The list registered under the name, or nullptr.
Iml* FindIml(const std::string& name);

}  // namespace bp
