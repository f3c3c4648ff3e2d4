#pragma once
// Writer of dBase III tables, record by record: the sample tables, the test fixtures and the
// benchmark's large table are made with it.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table.h"

namespace bp {

/// Writes a version-3 dBase table to a binary stream: the header and field descriptors at once,
/// then one record per Add call, then the end-of-file byte on Finish.
class DbfWriter {
public:
    /// Writes the header announcing recordCount records with the given fields (names of up to 11
    /// characters; 11 characters are written without a NUL).
    DbfWriter(std::ostream& out, std::vector<FieldDesc> fields, int recordCount);

    /// Bytes per record: 1 for the deletion flag plus the fields' lengths.
    int RecordLength() const { return m_recordLength; }
    /// Appends a record of numbers in field order, each right-aligned in its field with the field's
    /// decimals; false (and nothing written) when a text does not fit or values has the wrong size.
    bool Add(std::span<const double> values, bool deleted = false);
    /// Appends a record given as the text of its fields (without the deletion flag); each text is
    /// cut or padded with blanks to its field's length.
    bool AddText(std::span<const std::string_view> texts, bool deleted = false);
    /// Writes the end-of-file byte 0x1A; false when the stream has failed.
    bool Finish();

private:
    std::ostream& m_out;
    std::vector<FieldDesc> m_fields;
    int m_recordLength = 1;
    std::string m_record;
};

/// Field descriptor of a numeric field.
FieldDesc NumericField(std::string name, int length, int decimals);

}  // namespace bp
