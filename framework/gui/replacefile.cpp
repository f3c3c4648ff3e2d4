#include "framework/gui/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "framework/core/format.h"

namespace bp {

Status ReplaceFile(const std::string& path, const char* data, size_t size) {
    auto fail = [](int err) { return Status::Error(std::strerror(err)); };
    struct stat target {};
    bool exists = stat(path.c_str(), &target) == 0;
    // A read-only file stays as it is, although renaming over it would succeed.
    if (exists && access(path.c_str(), W_OK) != 0) return fail(errno);

    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    // The temporary file is named "." + the chart's name + a unique suffix, with the chart's name cut
    // short where the whole would pass the folder's limit on names, so that it fits wherever the
    // chart's own name fits.
    long nameMax = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    std::string temp;
    int fd = -1;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; fd < 0 && attempt < 100; attempt++) {
        const std::string suffix = Format(".%d-%u.tmp", int(getpid()), counter++);
        const size_t room = size_t(std::max(0L, nameMax - 1 - long(suffix.size())));
        temp = folder + "." + name.substr(0, std::min(name.size(), room)) + suffix;
        // Mode 0666 so that the new chart gets the usual permissions under the user's umask.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);
    auto abandon = [&](int err) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return fail(err);
    };
    if (exists && fchmod(fd, target.st_mode & 07777) != 0) return abandon(errno);
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        data += n;
        size -= size_t(n);
    }
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
    return {};
}

}  // namespace bp
