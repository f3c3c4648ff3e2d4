#pragma once
// The one way a failure that the user is told about travels through the layers: a Status (success,
// or the message that explains the failure) or a Result<T> (a value, or that message). Both are
// [[nodiscard]], so a call whose failure is dropped does not compile quietly.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace bp {

/// Success, or the reason an operation failed, written for the user ("ROSE.dbf: ...").
class [[nodiscard]] Status {
public:
    /// Success.
    Status() = default;
    /// A failure with its reason; an empty reason is still a failure.
    static Status Error(std::string message) {
        Status s;
        s.m_failed = true;
        s.m_message = std::move(message);
        return s;
    }

    bool ok() const { return !m_failed; }
    /// The reason of a failure; empty on success.
    const std::string& message() const { return m_message; }

private:
    bool m_failed = false;
    std::string m_message;
};

/// A value, or the reason there is none.
template <class T>
class [[nodiscard]] Result {
public:
    /// Success with its value.
    Result(T value) : m_value(std::move(value)) {}
    /// A failure; failure must not be ok().
    Result(Status failure) : m_status(std::move(failure)) { assert(!m_status.ok()); }

    bool ok() const { return m_value.has_value(); }
    /// The reason of a failure; empty on success.
    const std::string& message() const { return m_status.message(); }
    /// Success, or the failure, without the value.
    const Status& status() const { return m_status; }

    /// The value; only on success.
    T& value() & { return *m_value; }
    const T& value() const& { return *m_value; }
    T&& value() && { return std::move(*m_value); }

private:
    std::optional<T> m_value;
    Status m_status;
};

}  // namespace bp
