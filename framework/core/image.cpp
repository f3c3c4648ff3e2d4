/*
 * Hands pixel storage between the writable ImageBuffer and the shared, read-only Image, moving
 * rather than copying where it can, and compares images pixel by pixel.
 */
#include "framework/core/image.h"

#include <algorithm>
#include <stdexcept>

namespace bp {

void ImageBuffer::Create(int cx, int cy) {
    if (cx < 0 || cy < 0) throw std::invalid_argument("negative image size");
    m_pixels.assign(size_t(cx) * size_t(cy), RGBA{});
    m_size = Size(cx, cy);
}

ImageBuffer::ImageBuffer(Image&& img) {
    if (!img.m_data) return;
    m_size = img.m_data->size;
    // The pixel vector may be moved only when this image is its sole holder; otherwise a copy
    // keeps other holders' pixels intact.
    if (img.m_data.use_count() == 1)
        m_pixels = std::move(img.m_data->pixels);
    else
        m_pixels = img.m_data->pixels;
    img.m_data.reset();
}

Image& Image::operator=(ImageBuffer&& b) {
    auto d = std::make_shared<Data>();
    d->size = b.m_size;
    d->pixels = std::move(b.m_pixels);
    b.m_pixels.clear();
    b.m_size = Size();
    m_data = std::move(d);
    return *this;
}

bool Image::operator==(const Image& o) const {
    if (GetSize() != o.GetSize()) return false;
    // Two empty images compare equal without reading their null pixel pointers.
    if (GetLength() == 0) return true;
    return std::equal(Begin(), Begin() + GetLength(), o.Begin());
}

}  // namespace bp
