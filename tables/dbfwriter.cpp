/*
 * Writes a version-3 dBase table: a 32-byte header with little-endian counts, a 32-byte descriptor
 * per field, the byte 0x0D, fixed-width records that each start with a flag byte, and 0x1A from
 * Finish. The constructor writes everything before the records, so Add and AddText follow it and
 * Finish comes last; the announced recordCount is written as given and is never checked against
 * the records added.
 */
#include "tables/dbfwriter.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace bp {

namespace {

void PutUInt16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void PutInt32(unsigned char* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; k++) p[k] = static_cast<unsigned char>(u >> (8 * k));
}

}  // namespace

FieldDesc NumericField(std::string name, int length, int decimals) {
    FieldDesc f;
    f.type = 'N';
    f.length = length;
    f.decimals = decimals;
    f.name = std::move(name);
    return f;
}

DbfWriter::DbfWriter(std::ostream& out, std::vector<FieldDesc> fields, int recordCount)
    : m_out(out), m_fields(std::move(fields)) {
    for (const FieldDesc& f : m_fields) m_recordLength += f.length;
    unsigned char header[32] = {};
    header[0] = 3;
    // A fixed date of last update (2025-01-01) keeps generated files identical from run to run.
    header[1] = 125;
    header[2] = 1;
    header[3] = 1;
    PutInt32(header + 4, recordCount);
    // Header length is the 32-byte header, 32 bytes per descriptor and the terminator byte: three
    // fields give 32 * 3 + 33 = 129.
    PutUInt16(header + 8, unsigned(32 * m_fields.size() + 33));
    PutUInt16(header + 10, unsigned(m_recordLength));
    m_out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (const FieldDesc& f : m_fields) {
        unsigned char d[32] = {};
        // Longer names are cut to 11 bytes; shorter ones keep the zeroed tail of d.
        std::copy_n(f.name.data(), std::min<size_t>(11, f.name.size()), d);
        d[11] = static_cast<unsigned char>(f.type);
        d[16] = static_cast<unsigned char>(f.length);
        d[17] = static_cast<unsigned char>(f.decimals);
        m_out.write(reinterpret_cast<const char*>(d), sizeof d);
    }
    m_out.put(0x0D);
    m_record.reserve(size_t(m_recordLength));
}

bool DbfWriter::Add(std::span<const double> values, bool deleted) {
    if (values.size() != m_fields.size()) return false;
    // The buffer is reused for every record; assign resets it to just the deletion flag.
    m_record.assign(1, deleted ? '*' : ' ');
    for (size_t k = 0; k < values.size(); k++) {
        char text[64];
        // A negative decimals count is written with no decimals; 45.018 with 3 decimals in a width
        // of 8 gives "  45.018".
        auto r = std::to_chars(text, text + sizeof text, values[k], std::chars_format::fixed,
                               std::max(0, m_fields[k].decimals));
        size_t len = size_t(r.ptr - text);
        size_t width = size_t(m_fields[k].length);
        // Returning before the write leaves the stream untouched by a record that does not fit.
        if (r.ec != std::errc() || len > width) return false;
        m_record.append(width - len, ' ');
        m_record.append(text, len);
    }
    m_out.write(m_record.data(), std::streamsize(m_record.size()));
    return true;
}

bool DbfWriter::AddText(std::span<const std::string_view> texts, bool deleted) {
    if (texts.size() != m_fields.size()) return false;
    m_record.assign(1, deleted ? '*' : ' ');
    for (size_t k = 0; k < texts.size(); k++) {
        size_t width = size_t(m_fields[k].length);
        std::string_view t = texts[k].substr(0, width);
        m_record.append(t);
        m_record.append(width - t.size(), ' ');
    }
    m_out.write(m_record.data(), std::streamsize(m_record.size()));
    return true;
}

bool DbfWriter::Finish() {
    m_out.put(0x1A);
    m_out.flush();
    // Stream failure flags persist, so this reports any failed write since the header, not just
    // this one.
    return bool(m_out);
}

}  // namespace bp
