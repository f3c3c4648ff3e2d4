#pragma once
// A full disk for tests that run as root, for whom a real one is hard to make: a file-size limit
// makes writes fail with EFBIG where a full disk fails with ENOSPC.

#include <signal.h>
#include <sys/resource.h>

namespace bp::test {

/// While it lives, SIGXFSZ is ignored, so that a write beyond the limit set by Fill fails instead of
/// ending the process; the limit and the signal's action it found come back at its end.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~FullDisk() {
        Empty();
        sigaction(SIGXFSZ, &m_previous, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// From now on no file of this process grows beyond bytes.
    void Fill(rlim_t bytes) const {
        rlimit lim = m_saved;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    /// The limit found at the start again.
    void Empty() const { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
    struct sigaction m_previous {};
};

}  // namespace bp::test
