#include "base/file_lock.h"

#include "base/dates.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/process_info.h"
#include "base/text_utils.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam {

namespace {
    std::string g_user;

    std::string UserName()
    {
        if (!g_user.empty())
            return g_user;
        const char* u = std::getenv("USER");
        return u != nullptr ? std::string(u) : std::string("?");
    }

    std::string HolderLine()
    {
        return UserName() + "|" + HostName() + "|" + std::to_string(::getpid()) + "|" + NowText() + "\n";
    }

    enum class TLockState { Free, Ours, Other, Stale };

    // A lock file that cannot be read as ours or another's is stale once it is
    // older than a few seconds (a holder may be writing it just now).
    TLockState StateOf(const std::string& content, long ageSeconds, TLockHolder* holder)
    {
        std::string line = content.substr(0, content.find('\n'));
        auto fields = SplitFields(line, '|', 4);
        TLockHolder h { fields[0], fields[1], std::atol(fields[2].c_str()), fields[3] };
        if (holder != nullptr)
            *holder = h;
        if (h.pid <= 0 || h.host.empty())
            return ageSeconds > 10 ? TLockState::Stale : TLockState::Other;
        if (h.host == HostName()) {
            if (h.pid == static_cast<long>(::getpid()))
                return TLockState::Ours;
            if (!ProcessAlive(h.pid))
                return TLockState::Stale;
        }
        return TLockState::Other;
    }

    std::string ReadAll(int fd)
    {
        std::string content;
        char buf[512];
        off_t at = 0;
        while (content.size() < 4096) {
            ssize_t n = ::pread(fd, buf, sizeof buf, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            content.append(buf, static_cast<std::size_t>(n));
            at += n;
        }
        return content;
    }

    long AgeSeconds(const struct stat& st) { return static_cast<long>(::time(nullptr) - st.st_mtime); }

    TLockState LockState(const std::string& lock, TLockHolder* holder)
    {
        std::string os = ToOsPath(lock).string();
        int fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // a lock we may not read is another's, whatever its age
            return errno == ENOENT || errno == ENOTDIR ? TLockState::Free : TLockState::Other;
        }
        struct stat st { };
        std::string content = ReadAll(fd);
        long age = ::fstat(fd, &st) == 0 ? AgeSeconds(st) : 0;
        ::close(fd);
        return StateOf(content, age, holder);
    }

    // Takes over a stale lock in place. Every contender locks the lock file
    // itself and judges it again under that lock, so of several processes
    // that found it stale at once only the first rewrites it; the others then
    // see a live holder. A lock file that was replaced or removed meanwhile
    // is not ours to rewrite: false, and the caller looks again.
    bool TakeOverStale(const std::string& os)
    {
        int fd = ::open(os.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        bool taken = false;
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        struct stat held { };
        struct stat now { };
        if (rc == 0 && ::fstat(fd, &held) == 0 && ::stat(os.c_str(), &now) == 0 && held.st_dev == now.st_dev
            && held.st_ino == now.st_ino
            && StateOf(ReadAll(fd), AgeSeconds(held), nullptr) == TLockState::Stale) {
            std::string line = HolderLine();
            taken = ::ftruncate(fd, 0) == 0
                && ::pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
        }
        ::close(fd); // also drops the flock
        return taken;
    }

    // Removes a stale lock under the same lock as the takeover, so that a
    // lock just taken over is not removed as the stale one it was.
    void RemoveStale(const std::string& os)
    {
        int fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat held { };
        struct stat now { };
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && ::stat(os.c_str(), &now) == 0
            && held.st_dev == now.st_dev && held.st_ino == now.st_ino
            && StateOf(ReadAll(fd), AgeSeconds(held), nullptr) == TLockState::Stale)
            ::unlink(os.c_str());
        ::close(fd);
    }
}

void SetLockUserName(const std::string& name) { g_user = name; }

bool IsLockedByOther(const std::string& dataFile, TLockHolder* holder)
{
    return LockState(LockFileName(dataFile), holder) == TLockState::Other;
}

bool TakeLock(const std::string& dataFile)
{
    std::string lock = LockFileName(dataFile);
    std::string os = ToOsPath(lock).string();
    // Each round either decides or saw the lock change under it; a handful
    // of rounds covers any real interleaving of the few users of a file.
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = ::open(os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::string line = HolderLine();
            bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
            ::close(fd);
            if (!ok)
                ::unlink(os.c_str());
            return true;
        }
        if (errno != EEXIST)
            return true;
        switch (LockState(lock, nullptr)) {
        case TLockState::Ours:
            return true;
        case TLockState::Other:
            return false;
        case TLockState::Stale:
            if (TakeOverStale(os))
                return true;
            break;
        case TLockState::Free:
            break;
        }
    }
    return false;
}

void ReleaseLock(const std::string& dataFile)
{
    std::string lock = LockFileName(dataFile);
    TLockState state = LockState(lock, nullptr);
    if (state == TLockState::Ours)
        DeleteFile(lock);
    else if (state == TLockState::Stale)
        RemoveStale(ToOsPath(lock).string());
}

}
