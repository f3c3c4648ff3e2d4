#pragma once
// What a test compares of a Status or a Result: "" on success, the reason of a failure. A failure
// without a reason reads as a text of its own, so it can never pass for success.

#include <string>

#include "framework/core/result.h"

namespace bp::test {

inline std::string Why(const Status& s) {
    if (s.ok()) return {};
    return s.message().empty() ? "(a failure without a reason)" : s.message();
}

template <class T>
std::string Why(const Result<T>& r) {
    return r.ok() ? std::string() : Why(r.status());
}

}  // namespace bp::test
