#pragma once
// The dBase records parsed on several threads while the next block is read: the same floats in the
// same order, and the same problem at the same record, as dbf::ReadRecords on one thread.

#include <vector>

#include "framework/core/result.h"
#include "tables/dbfreader.h"
#include "tables/dbfrecords.h"

namespace bp::dbf {

/// ReadRecords on up to threads threads, the calling one included; the others are started with
/// start (empty: a std::jthread). A thread that cannot start leaves its share to those that did.
/// Every thread has ended when this returns or throws; a failed allocation on any of them escapes
/// here as std::bad_alloc.
Status ReadRecordsParallel(Source& src, int count, int recordLength, const std::vector<int>& lengths, int threads,
                           int blockRecords, const ThreadStarter& start, std::vector<float>& values);

}  // namespace bp::dbf
