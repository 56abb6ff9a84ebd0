#include "base/atomic_file.h"

#include "base/fresh_stat.h"
#include "base/network_folder.h"
#include "base/os_path.h"
#include "base/path_names.h"
#include "base/process_info.h"
#include "base/share_retry.h"
#include "base/text_file.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zam {

namespace fs = std::filesystem;

namespace {
    constexpr std::string_view kTempMark = ".zamtmp-";

    // A temporary file is named "." + target + ".zamtmp-" + host + "-" + pid
    // + "-" + a counter and random letters. The host and process it names, or
    // false for any other name.
    bool ParseTempName(const std::string& name, std::string& host, long& pid)
    {
        std::size_t mark = name.rfind(kTempMark);
        if (name.empty() || name[0] != '.' || mark == std::string::npos)
            return false;
        std::string rest = name.substr(mark + kTempMark.size());
        std::size_t counterDash = rest.rfind('-');
        if (counterDash == std::string::npos || counterDash == 0)
            return false;
        std::size_t pidDash = rest.rfind('-', counterDash - 1);
        if (pidDash == std::string::npos || pidDash == 0)
            return false;
        std::string pidText = rest.substr(pidDash + 1, counterDash - pidDash - 1);
        if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos
            || pidText.size() > 9)
            return false;
        host = rest.substr(0, pidDash);
        pid = std::stol(pidText);
        return true;
    }

    // Temporary files of saves of this machine whose process has ended (it
    // was killed mid-save) are removed; only regular files, so that nothing
    // else placed under such a name is touched. A folder is looked through at
    // its first save in this run and again after a pause, so that saving many
    // times into a big folder does not list it every time.
    void RemoveDeadTempFiles(const std::string& directory)
    {
        using Clock = std::chrono::steady_clock;
        static std::mutex guard;
        static std::map<std::string, Clock::time_point> lastLook;
        {
            std::lock_guard<std::mutex> lock(guard);
            auto now = Clock::now();
            auto it = lastLook.find(directory);
            if (it != lastLook.end() && now - it->second < std::chrono::seconds(10))
                return;
            lastLook[directory] = now;
        }
        std::string host = HostName().substr(0, 32);
        long self = static_cast<long>(::getpid());
        std::error_code ec;
        fs::directory_iterator it(directory.empty() ? fs::path(".") : ToOsPath(directory), ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::string entry = FromOsPath(it->path().filename());
            std::string tempHost;
            long pid = 0;
            if (!ParseTempName(entry, tempHost, pid) || tempHost != host || pid == self || ProcessAlive(pid))
                continue;
            std::error_code statusError;
            if (fs::symlink_status(it->path(), statusError).type() == fs::file_type::regular) {
                std::error_code removeError;
                fs::remove(it->path(), removeError);
            }
        }
    }

    // Random letters make the name of the next temporary file unguessable, so
    // that nobody can place something under it beforehand. The kernel's
    // generator costs one call; the clock and the process only where it fails.
    std::string RandomLetters()
    {
        std::uint64_t bits = 0;
        if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
            static std::atomic<std::uint64_t> fallback { 0 };
            bits = (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                       ^ (static_cast<std::uint64_t>(::getpid()) << 32))
                + fallback.fetch_add(0x9E3779B97F4A7C15ULL);
        }
        std::string letters;
        for (int k = 0; k < 8; ++k, bits >>= 5)
            letters += "abcdefghijklmnopqrstuvwxyz012345"[bits & 31];
        return letters;
    }

    // Write-protected: no write permission bit, or none for this user.
    bool WriteProtected(const std::string& os, const struct stat& st)
    {
        return (st.st_mode & 0222) == 0 || ::access(os.c_str(), W_OK) != 0;
    }

    bool WriteAll(int fd, std::string_view bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool Fail(const std::string& target, std::string_view message)
    {
        SetDialogPosition(4);
        ShowError(target + ": " + std::string(message));
        return false;
    }

    // A file with other names (hard links) is rewritten where it stands; the
    // caller's backup covers a failure half-way.
    bool WriteInPlace(const std::string& target, const std::string& os, std::string_view bytes)
    {
        int fd = ::open(os.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return Fail(target, "Datei kann nicht geöffnet werden!");
        bool ok = WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0
            && SyncDescriptor(fd);
        ok = ::close(fd) == 0 && ok;
        return ok ? true : Fail(target, "Schreibfehler!");
    }
}

int CreateTempFile(std::string_view target, std::string& name)
{
    static std::atomic<int> counter { 0 };
    std::string dir = DirectoryPart(target);
    RemoveDeadTempFiles(dir);
    // the host cut short keeps the name within what a folder entry may hold
    std::string stem = "." + FileNamePart(target) + std::string(kTempMark) + HostName().substr(0, 32) + "-"
        + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tmp = stem + std::to_string(counter.fetch_add(1)) + RandomLetters();
        name = dir.empty() ? tmp : JoinPath(dir, tmp);
        // O_EXCL never opens what stands under the name, a link included
        int fd = ::open(ToOsName(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool SyncDescriptor(int fd)
{
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // a file system that cannot sync (EINVAL) has nothing more to do
    return rc == 0 || errno == EINVAL || errno == EROFS;
}

void SyncFolderOf(const std::string& name) { SyncFolder(DirectoryPart(name)); }

void SyncFolder(const std::string& dir)
{
    int fd = ::open(
        ToOsPath(dir.empty() ? std::string(".") : dir).string().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    SyncDescriptor(fd);
    ::close(fd);
}

std::string ResolvedFileName(const std::string& name)
{
    fs::path p = ToOsPath(name);
    // a chain of links ends somewhere; a loop is left as it is
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec)
            return FromOsPath(p);
        fs::path next = fs::read_symlink(p, ec);
        if (ec)
            return FromOsPath(p);
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return name;
}

bool ReadFileBytes(const std::string& name, std::string& bytes)
{
    bytes.clear();
    int fd = ::open(ToOsName(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    TFileSystemOfFile where = FileSystemOfFile(fd);
    struct stat st { };
    bool ok = (where.ownDisk ? ::fstat(fd, &st) == 0 : FreshStat(fd, st)) && S_ISREG(st.st_mode);
    if (ok)
        ReadPastClientCache(fd, where.system);
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

namespace {
    // Folders whose sync a save left to the next one (SaveFileBytesSyncLater).
    std::mutex g_unsyncedGuard;
    std::vector<std::string> g_unsyncedFolders;

    void LeaveFolderUnsynced(const std::string& name)
    {
        std::string folder = DirectoryPart(name);
        std::lock_guard<std::mutex> lock(g_unsyncedGuard);
        if (std::find(g_unsyncedFolders.begin(), g_unsyncedFolders.end(), folder) == g_unsyncedFolders.end())
            g_unsyncedFolders.push_back(folder);
    }

    // The folder of the file just renamed into place (none: empty), and
    // every folder an earlier save left unsynced, each once.
    void SyncFolders(const std::string& renamed)
    {
        std::vector<std::string> folders;
        {
            std::lock_guard<std::mutex> lock(g_unsyncedGuard);
            folders.swap(g_unsyncedFolders);
        }
        if (!renamed.empty()) {
            SyncFolderOf(renamed);
            std::erase(folders, DirectoryPart(renamed));
        }
        for (const std::string& folder : folders)
            SyncFolder(folder);
    }

    // SaveFileBytes up to the rename, the folder not yet synced; the name
    // renamed into place in `renamed` (empty when the file was written in
    // place or not at all).
    bool ReplaceFileBytes(
        const std::string& target, std::string_view bytes, TLinkMode links, std::string& renamed)
    {
        if (target.empty())
            return false;
        if (IsDirectory(target))
            return Fail(target, kDirectoryMessage);
        std::string real = links == TLinkMode::WriteThrough ? ResolvedFileName(target) : target;
        std::string os = ToOsName(real);
        struct stat st { };
        bool exists = ::lstat(os.c_str(), &st) == 0;
        bool regular = exists && S_ISREG(st.st_mode);
        if (exists && !regular && !S_ISLNK(st.st_mode))
            return Fail(target, "Datei kann nicht geöffnet werden!");
        if (regular && WriteProtected(os, st))
            return Fail(target, kWriteProtectedMessage);
        if (regular && st.st_nlink > 1 && links == TLinkMode::WriteThrough)
            return WriteInPlace(target, os, bytes);

        std::string temp;
        int fd = CreateTempFile(real, temp);
        if (fd < 0)
            return Fail(target, "Datei kann nicht geöffnet werden!");
        if (regular) {
            // the new file keeps the old one's group (where the user may give
            // it) and permission bits, not those a new file would get
            (void)!::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
            (void)!::fchmod(fd, st.st_mode & 07777);
        }
        bool written = WriteAll(fd, bytes) && SyncDescriptor(fd);
        written = ::close(fd) == 0 && written;
        if (!written || IsDirectory(real)) {
            UnlinkPatiently(ToOsName(temp));
            return Fail(target, IsDirectory(real) ? kDirectoryMessage : "Schreibfehler!");
        }
        if (int error = RenamePatiently(ToOsName(temp), os); error != 0) {
            // a share that cannot rename over a file (SMB without its extensions)
            // is not written in two steps, which would leave no file or half a
            // file to a failure between them: the old content stays
            bool noReplace
                = exists && (error == EEXIST || error == EPERM || error == EACCES || error == ENOTSUP);
            UnlinkPatiently(ToOsName(temp));
            return Fail(target, noReplace ? kNoReplaceMessage : "Schreibfehler!");
        }
        renamed = real;
        return true;
    }
}

bool SaveFileBytes(const std::string& target, std::string_view bytes, TLinkMode links)
{
    std::string renamed;
    bool saved = ReplaceFileBytes(target, bytes, links, renamed);
    SyncFolders(renamed);
    return saved;
}

bool SaveFileBytesSyncLater(const std::string& target, std::string_view bytes)
{
    std::string renamed;
    bool saved = ReplaceFileBytes(target, bytes, TLinkMode::Replace, renamed);
    if (!renamed.empty())
        LeaveFolderUnsynced(renamed);
    return saved;
}

}
