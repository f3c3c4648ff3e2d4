/*
 * Keeps an image list's zlib-packed block and unpacks it lazily: Get and Set go through
 * UnpackOnFirstAccess, which runs Unpack once and logs a failure, and Unpack caches UnpackImages'
 * result so later calls repeat it. Pack writes the block format UnpackImages reads; a process-wide
 * map finds lists by registered name.
 */
#include "framework/core/iml.h"

#include <zlib.h>
#include <cstring>
#include <map>

#include "framework/core/log.h"

namespace bp {

void Iml::AddData(const uint8_t* data, size_t length, int count) {
    m_packed.assign(data, data + length);
    m_packedCount = count;
    // Resetting the unpack state makes the next access unpack this new block.
    m_unpacked = false;
    m_unpackStatus = Status();
}

int Iml::Find(std::string_view id) const {
    for (size_t i = 0; i < m_names.size(); i++)
        if (m_names[i] == id) return int(i);
    return -1;
}

Status Iml::UnpackImages() {
    if (m_packedCount <= 0) return {};  // no data added: nothing to unpack
    std::vector<uint8_t> raw;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Status::Error("zlib cannot start unpacking the packed data");
    z.next_in = const_cast<Bytef*>(m_packed.data());
    z.avail_in = uInt(m_packed.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    // inflate returns Z_OK while it makes progress; the loop stops on Z_STREAM_END, an error, or
    // Z_BUF_ERROR when input ends early, and only Z_STREAM_END counts as a whole stream.
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        raw.insert(raw.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return Status::Error("the packed data are not a whole zlib stream");
    auto endsInside = [&](int i) {
        return Status::Error("the packed data end inside image \"" + m_names[size_t(i)] + "\"");
    };
    size_t pos = 0;
    // Reads no more images than both the block's count and the name list allow.
    for (int i = 0; i < m_packedCount && i < GetCount(); i++) {
        if (pos + 4 > raw.size()) return endsInside(i);
        // Little-endian 16-bit values: bytes 0x40, 0x01 give 64 + 256 = 320.
        int w = raw[pos] | raw[pos + 1] << 8, h = raw[pos + 2] | raw[pos + 3] << 8;
        pos += 4;
        size_t bytes = size_t(w) * size_t(h) * 4;
        if (pos + bytes > raw.size()) return endsInside(i);
        // Only empty slots are filled, so an image already present from an earlier block or a Set
        // is not overwritten.
        if (m_images[size_t(i)].IsEmpty()) {
            ImageBuffer b(w, h);
            // An image of width or height 0 has no pixel storage to copy into (a null pointer).
            if (bytes > 0) std::memcpy(b.Begin(), raw.data() + pos, bytes);
            m_images[size_t(i)] = std::move(b);
        }
        pos += bytes;
    }
    return {};
}

Status Iml::Unpack() {
    if (!m_unpacked) {
        m_unpacked = true;
        Status unpacked = UnpackImages();
        if (!unpacked.ok())
            m_unpackStatus = Status::Error((m_name.empty() ? "image list" : m_name) + ": " + unpacked.message());
    }
    return m_unpackStatus;
}

void Iml::UnpackOnFirstAccess() {
    if (m_unpacked) return;
    // Nobody asked for the reason: the log keeps it.
    if (Status unpacked = Unpack(); !unpacked.ok()) Log(unpacked.message());
}

Image Iml::Get(int i) {
    if (i < 0 || i >= GetCount()) return Image();
    UnpackOnFirstAccess();
    return m_images[size_t(i)];
}

void Iml::Set(int i, const Image& m) {
    if (i < 0 || i >= GetCount()) return;
    UnpackOnFirstAccess();
    m_images[size_t(i)] = m;
}

std::vector<uint8_t> Iml::Pack(const std::vector<Image>& images) {
    std::vector<uint8_t> raw;
    for (const Image& m : images) {
        int w = m.GetWidth(), h = m.GetHeight();
        // Only the low 16 bits of width and height are written, as UnpackImages reads them.
        raw.insert(raw.end(), {uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)});
        const uint8_t* p = reinterpret_cast<const uint8_t*>(m.Begin());
        raw.insert(raw.end(), p, p + m.GetLength() * 4);
    }
    // compressBound is the most compress2 can need; len is then cut to the bytes written.
    uLongf len = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(len);
    compress2(out.data(), &len, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION);
    out.resize(len);
    return out;
}

namespace {
std::map<std::string, Iml*>& Registry() {
    static std::map<std::string, Iml*> registry;
    return registry;
}
}  // namespace

void RegisterIml(const std::string& name, Iml& iml) {
    // A second list under the same name replaces the first in the map.
    Registry()[name] = &iml;
    iml.m_name = name;
}

Iml* FindIml(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace bp
