#pragma once
// Switches LC_NUMERIC to a German locale, where the C library writes and reads "," as the decimal
// separator, for the life of the object. A test that uses it proves that no decimal comma reaches a
// file name, a field or a parsed number. scripts/setup generates de_DE.UTF-8; when the locale is
// missing the test fails rather than passing in the "C" locale, where it could not see the fault.

#include <clocale>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace bp::test {

class GermanNumbers {
public:
    GermanNumbers() {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = old ? old : "C";
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        if (m_active) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            m_active = std::string(text) == "1,5";
        }
    }
    ~GermanNumbers() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    /// True when printf in this process now writes a decimal comma.
    bool Active() const { return m_active; }

private:
    std::string m_saved;
    bool m_active = false;
};

}  // namespace bp::test

/// Opens a German-numbers scope for the rest of the test, or fails the test when the locale is missing.
#define BP_WITH_GERMAN_NUMBERS()                                                                    \
    ::bp::test::GermanNumbers bpGermanNumbers;                                                      \
    ASSERT_TRUE(bpGermanNumbers.Active())                                                           \
        << "the de_DE.UTF-8 locale is not installed (scripts/setup generates it); without it this " \
           "test cannot see a decimal comma"
