#pragma once
// Images of RGBA pixels. `Image` is read-only and shares its pixels between copies;
// `ImageBuffer` is writable. A buffer can take over an image's pixels and give them back,
// so that large charts are never copied on their way from drawing to file or window. Either way
// the side the pixels come from ends empty, so both hand-overs take an rvalue (std::move).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/color.h"
#include "framework/core/geom.h"

namespace bp {

class Image;

class ImageBuffer {
public:
    ImageBuffer() = default;
    /// A buffer of cx × cy pixels, all zero bytes. Throws std::bad_alloc when it cannot be had.
    ImageBuffer(int cx, int cy) { Create(cx, cy); }
    explicit ImageBuffer(Size sz) { Create(sz.cx, sz.cy); }
    /// Takes over the image's pixels; the image ends empty. A shared image is copied, so its other
    /// holders keep their pixels.
    explicit ImageBuffer(Image&& img);
    ImageBuffer(ImageBuffer&&) noexcept = default;
    ImageBuffer& operator=(ImageBuffer&&) noexcept = default;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    void Create(int cx, int cy);
    Size GetSize() const { return m_size; }
    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }
    size_t GetLength() const { return m_pixels.size(); }
    bool IsEmpty() const { return m_pixels.empty(); }

    RGBA* operator[](int y) { return m_pixels.data() + size_t(y) * size_t(m_size.cx); }
    const RGBA* operator[](int y) const { return m_pixels.data() + size_t(y) * size_t(m_size.cx); }
    RGBA* Begin() { return m_pixels.data(); }
    const RGBA* Begin() const { return m_pixels.data(); }
    RGBA* End() { return m_pixels.data() + m_pixels.size(); }

private:
    friend class Image;
    Size m_size;
    std::vector<RGBA> m_pixels;
};

class Image {
public:
    Image() = default;
    /// Takes the buffer's pixels; the buffer ends empty.
    Image(ImageBuffer&& b) { *this = std::move(b); }
    Image& operator=(ImageBuffer&& b);

    Size GetSize() const { return m_data ? m_data->size : Size(); }
    int GetWidth() const { return GetSize().cx; }
    int GetHeight() const { return GetSize().cy; }
    size_t GetLength() const { return m_data ? m_data->pixels.size() : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    const RGBA* Begin() const { return m_data ? m_data->pixels.data() : nullptr; }
    const RGBA* operator[](int y) const { return Begin() + size_t(y) * size_t(GetWidth()); }
    /// True when both images are pixel for pixel the same and of one size.
    bool operator==(const Image& o) const;

private:
    friend class ImageBuffer;
    struct Data {
        Size size;
        std::vector<RGBA> pixels;
    };
    std::shared_ptr<Data> m_data;
};

}  // namespace bp
