#pragma once
// Stream buffers for the table readers' tests: one over bytes that cannot seek, and one that hands
// out bytes made on the fly, so that a test can offer a long (or failing) stream without holding it,
// and see how much of it a reader took.

#include <algorithm>
#include <functional>
#include <streambuf>
#include <string>

// The bytes of s, on a stream that cannot seek, so the reader cannot know the file's size in advance.
class ForwardOnlyBuf : public std::streambuf {
public:
    explicit ForwardOnlyBuf(const std::string& s) : m_s(s) {
        char* p = m_s.data();
        setg(p, p, p + m_s.size());
    }

private:
    std::string m_s;
};

// Hands out prefix, then repeat over and over, up to total bytes; it cannot seek. Delivered()
// counts the bytes handed to the reader so far (in blocks of up to 4096).
class ScriptedBuf : public std::streambuf {
public:
    ScriptedBuf(std::string prefix, std::string repeat, size_t total)
        : m_prefix(std::move(prefix)), m_repeat(std::move(repeat)), m_total(total) {
        if (m_repeat.empty()) m_total = std::min(m_total, m_prefix.size());
    }

    /// From byte at on, a read throws e instead of handing out bytes.
    template <class E>
    void ThrowAt(size_t at, E e) {
        m_throwAt = at;
        m_throw = [e] { throw e; };
    }
    size_t Delivered() const { return m_delivered; }

protected:
    int_type underflow() override {
        if (m_delivered >= m_total) return traits_type::eof();
        if (m_throw && m_delivered >= m_throwAt) m_throw();
        size_t end = std::min({m_total, m_delivered + sizeof m_block, m_throw ? m_throwAt : m_total});
        size_t n = 0;
        for (size_t at = m_delivered; at < end; at++, n++)
            m_block[n] = at < m_prefix.size() ? m_prefix[at] : m_repeat[(at - m_prefix.size()) % m_repeat.size()];
        m_delivered = end;
        setg(m_block, m_block, m_block + n);
        return traits_type::to_int_type(m_block[0]);
    }

private:
    std::string m_prefix, m_repeat;
    size_t m_total;
    size_t m_delivered = 0;
    size_t m_throwAt = 0;
    std::function<void()> m_throw;
    char m_block[4096];
};
