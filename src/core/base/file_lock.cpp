#include "base/file_lock.h"

#include "base/atomic_file.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/fresh_stat.h"
#include "base/os_path.h"
#include "base/path_names.h"
#include "base/process_info.h"
#include "base/share_retry.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zam {

namespace {
    std::string g_user;

    // A lock file nobody can read as a holder (killed while it was being
    // made) is stale after this many seconds; a claim to take a stale lock
    // over, held for the moment of one takeover, after a minute.
    constexpr long kUnreadableStaleSeconds = 10;
    constexpr long kClaimStaleSeconds = 60;

    // How the lock file was made: linked from a complete temporary file, or
    // (where the file system has no hard links) created exclusively.
    constexpr const char* kByLink = "link";
    constexpr const char* kByExclusive = "excl";

    std::string UserName()
    {
        if (!g_user.empty())
            return g_user;
        const char* u = std::getenv("USER");
        return u != nullptr ? std::string(u) : std::string("?");
    }

    std::string HolderLine(const char* method)
    {
        return UserName() + "|" + HostName() + "|" + std::to_string(::getpid()) + "|" + NowText() + "|"
            + method + "\n";
    }

    enum class TLockState { Free, Ours, Other, Stale };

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

    // The file server's clock: the time stamp a new file in the folder gets.
    // Ages of lock files are measured with it, as the clocks of the
    // workstations and of the server need not agree.
    std::time_t ServerNow(const std::string& lock)
    {
        std::string temp;
        int fd = CreateTempFile(lock, temp);
        if (fd < 0)
            return ::time(nullptr);
        struct stat st { };
        bool stamped = ::fstat(fd, &st) == 0;
        ::close(fd);
        UnlinkPatiently(ToOsPath(temp).string());
        return stamped ? st.st_mtime : ::time(nullptr);
    }

    long AgeSeconds(const std::string& lock, const struct stat& st)
    {
        return static_cast<long>(ServerNow(lock) - st.st_mtime);
    }

    // A lock file as read: its content and its status.
    struct TLockFile {
        std::string content;
        struct stat st { };
    };

    // -1 missing, 0 there but not ours to read, 1 read.
    int ReadLockFile(const std::string& os, TLockFile& file)
    {
        int fd = ::open(os.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT || errno == ENOTDIR ? -1 : 0;
        bool stated = FreshStat(fd, file.st);
        ReadPastClientCache(fd);
        file.content = ReadAll(fd);
        ::close(fd);
        if (!stated)
            file.st.st_mtime = ::time(nullptr);
        return 1;
    }

    // A lock of this host is judged by its process; one of another host, or
    // one that names no holder, by its age on the server.
    TLockState StateOf(const std::string& lock, const TLockFile& file, TLockHolder* holder)
    {
        std::string line = file.content.substr(0, file.content.find('\n'));
        auto fields = SplitFields(line, '|', 4);
        TLockHolder h { fields[0], fields[1], std::atol(fields[2].c_str()), fields[3] };
        if (holder != nullptr)
            *holder = h;
        if (h.pid <= 0 || h.host.empty())
            return AgeSeconds(lock, file.st) > kUnreadableStaleSeconds ? TLockState::Stale
                                                                       : TLockState::Other;
        if (h.host == HostName()) {
            if (h.pid == static_cast<long>(::getpid()))
                return TLockState::Ours;
            return ProcessAlive(h.pid) ? TLockState::Other : TLockState::Stale;
        }
        return AgeSeconds(lock, file.st) > kForeignLockHours * 3600 ? TLockState::Stale : TLockState::Other;
    }

    TLockState LockState(const std::string& lock, TLockHolder* holder, TLockFile* seen = nullptr)
    {
        TLockFile file;
        switch (ReadLockFile(ToOsPath(lock).string(), file)) {
        case -1:
            return TLockState::Free;
        case 0:
            // a lock we may not read is another's, whatever its age
            return TLockState::Other;
        default:
            break;
        }
        if (seen != nullptr)
            *seen = file;
        return StateOf(lock, file, holder);
    }

    // The folders whose lock files are made without hard links, said once
    // in the status line of a run.
    void SayExclusiveCreation(const std::string& lock)
    {
        static std::mutex guard;
        static std::set<std::string> said;
        std::string dir = DirectoryPart(lock);
        {
            std::lock_guard<std::mutex> hold(guard);
            if (!said.insert(dir).second)
                return;
        }
        ShowStatus("Sperrdateien in " + (dir.empty() ? std::string(".") : dir)
            + " werden exklusiv angelegt (das Dateisystem kennt keine harten Links).");
    }

    enum class TPlaced { Placed, NameTaken, ReadOnly, Failed };

    // The claim to change a lock file that is not made by a link: taking over
    // a stale lock, and making one where the file system has no hard links.
    // It is a folder, as making a folder is exclusive on every file server,
    // while O_EXCL is not: a user-space SMB client (smbnetfs) creates a file
    // that another computer has just created, and both would hold the lock.
    // Of several contenders, on several computers, only one acts at a time;
    // an earlier version's claim, a file of the same name, excludes as well.
    // A claim left by a process killed while it held it is removed after
    // kClaimStaleSeconds.
    std::string ClaimName(const std::string& lock)
    {
        std::string dir = DirectoryPart(lock);
        std::string name = "." + FileNamePart(lock) + ".zamclaim";
        return ToOsPath(dir.empty() ? name : JoinPath(dir, name)).string();
    }

    thread_local bool t_underClaim = false;

    // -1 another holds the claim, 1 done, 0 act said no.
    template <class F> int UnderClaim(const std::string& lock, F act)
    {
        std::string claim = ClaimName(lock);
        if (::mkdir(claim.c_str(), 0777) != 0) {
            struct stat st { };
            if (errno == EEXIST && ::lstat(claim.c_str(), &st) == 0
                && AgeSeconds(lock, st) > kClaimStaleSeconds) {
                if (S_ISDIR(st.st_mode))
                    (void)::rmdir(claim.c_str());
                else
                    UnlinkPatiently(claim);
            }
            return -1;
        }
        t_underClaim = true;
        bool done = act();
        t_underClaim = false;
        (void)::rmdir(claim.c_str());
        return done ? 1 : 0;
    }

    // A file system without hard links: under the claim, so that no two
    // computers make it at once, the lock file is created (exclusively, where
    // the file system keeps to that) and written at once; a kill in between
    // leaves it empty, stale after kUnreadableStaleSeconds.
    TPlaced CreateWithLine(const std::string& lock, const std::string& os)
    {
        int fd = ::open(os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno == EEXIST ? TPlaced::NameTaken : TPlaced::Failed;
        std::string line = HolderLine(kByExclusive);
        bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            UnlinkPatiently(os);
            return TPlaced::Failed;
        }
        SayExclusiveCreation(lock);
        return TPlaced::Placed;
    }

    TPlaced CreateUnderClaim(const std::string& lock, const std::string& os)
    {
        if (t_underClaim)
            return CreateWithLine(lock, os);
        TPlaced placed = TPlaced::NameTaken;
        // another contender's claim: the lock is being made or taken over
        UnderClaim(lock, [&] {
            placed = CreateWithLine(lock, os);
            return true;
        });
        return placed;
    }

    bool NoHardLinks(int error) { return error == EPERM || error == ENOTSUP || error == ENOSYS; }

    // The error of the last failed placing, for the message.
    thread_local int t_lockError = 0;

    // A new lock file with our line under the name `os`: the line is written
    // to a temporary file first and the file then linked to the lock's name,
    // so that a lock file always names its holder, even when the process is
    // killed on the way. A link reported as failed that was made all the same
    // (a retried request over the network) shows in the temporary file's
    // link count.
    TPlaced PlaceLockFile(const std::string& lock, const std::string& os)
    {
        std::string temp;
        int fd = CreateTempFile(lock, temp);
        if (fd < 0) {
            t_lockError = errno;
            return errno == EROFS || errno == EACCES || errno == EPERM ? TPlaced::ReadOnly : TPlaced::Failed;
        }
        std::string line = HolderLine(kByLink);
        bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ok = ::close(fd) == 0 && ok;
        std::string tempOs = ToOsPath(temp).string();
        TPlaced result = TPlaced::Failed;
        t_lockError = ok ? 0 : EIO;
        if (ok) {
            int error = ::link(tempOs.c_str(), os.c_str()) == 0 ? 0 : errno;
            struct stat st { };
            if (error == 0 || (::lstat(tempOs.c_str(), &st) == 0 && st.st_nlink == 2))
                result = TPlaced::Placed;
            else if (error == EEXIST)
                result = TPlaced::NameTaken;
            else if (NoHardLinks(error))
                result = CreateUnderClaim(lock, os);
            if (result == TPlaced::Failed)
                t_lockError = error != 0 && !NoHardLinks(error) ? error : errno;
        }
        UnlinkPatiently(tempOs);
        return result;
    }

    // Whether the lock file is still the one judged stale: the same content
    // read afresh (a new lock has a new time, process or host).
    bool StillTheSame(const std::string& os, const TLockFile& judged)
    {
        TLockFile now;
        return ReadLockFile(os, now) == 1 && now.content == judged.content;
    }

    // Takes over a stale lock: under the claim the lock is read again, removed
    // when it is still the stale one, and ours made in its place, exclusively
    // as always, so that a contender who makes his between the two holds it
    // instead. False when it is not ours; the caller looks again.
    bool TakeOverStale(const std::string& lock, const std::string& os, const TLockFile& judged)
    {
        return UnderClaim(lock, [&] {
            if (!StillTheSame(os, judged))
                return false;
            UnlinkPatiently(os);
            return PlaceLockFile(lock, os) == TPlaced::Placed;
        }) == 1;
    }

    // Removes a stale lock under the same claim, so that a lock just taken
    // over is not removed as the stale one it was.
    void RemoveStale(const std::string& lock, const std::string& os, const TLockFile& judged)
    {
        UnderClaim(lock, [&] {
            if (StillTheSame(os, judged))
                UnlinkPatiently(os);
            return true;
        });
    }

    // A data file reached through a symbolic link is locked beside the file
    // it names, as it is saved there.
    std::string LockOf(const std::string& dataFile) { return LockFileName(ResolvedFileName(dataFile)); }

    int g_waitMs = 0;

    // One look at the lock: Taken, InUse (another live holder has it, or it
    // changed too often under us), or a refusal that waiting does not cure.
    TLockOutcome TryLock(const std::string& lock, const std::string& os)
    {
        // Each round either decides or saw the lock change under it; a handful
        // of rounds covers any real interleaving of the few users of a file.
        for (int attempt = 0; attempt < 20; ++attempt) {
            switch (PlaceLockFile(lock, os)) {
            case TPlaced::Placed:
                return TLockOutcome::Taken;
            case TPlaced::ReadOnly:
                return TLockOutcome::ReadOnly;
            case TPlaced::Failed:
                return TLockOutcome::NotLockable;
            case TPlaced::NameTaken:
                break;
            }
            TLockFile seen;
            switch (LockState(lock, nullptr, &seen)) {
            case TLockState::Ours:
                return TLockOutcome::Taken;
            case TLockState::Other:
                return TLockOutcome::InUse;
            case TLockState::Stale:
                if (TakeOverStale(lock, os, seen))
                    return TLockOutcome::Taken;
                break;
            case TLockState::Free:
                break;
            }
        }
        return TLockOutcome::InUse;
    }

    // Asks until the answer is yes or the wait is over.
    template <class F> bool WithinWait(F ask)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_waitMs);
        auto pause = std::chrono::milliseconds(5);
        while (true) {
            if (ask())
                return true;
            auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            // a holder keeps a file for the moment of one save; look again
            // soon, a little less often the longer it takes
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(100));
        }
    }

    std::string CauseText(int error)
    {
        switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "der Datenträger ist voll";
        case ENAMETOOLONG:
            return "der Name ist zu lang";
        case EIO:
            return "Ein-/Ausgabefehler";
        default:
            return "Fehler " + std::to_string(error) + " des Dateisystems";
        }
    }
}

void SetLockUserName(const std::string& name) { g_user = name; }

bool IsLockedByOther(const std::string& dataFile, TLockHolder* holder)
{
    return LockState(LockOf(dataFile), holder) == TLockState::Other;
}

void SetLockWait(int milliseconds) { g_waitMs = milliseconds < 0 ? 0 : milliseconds; }

TLockOutcome TakeLock(const std::string& dataFile)
{
    std::string lock = LockOf(dataFile);
    std::string os = ToOsPath(lock).string();
    TLockOutcome outcome = TLockOutcome::InUse;
    WithinWait([&] {
        outcome = TryLock(lock, os);
        return outcome != TLockOutcome::InUse;
    });
    return outcome;
}

bool WaitUntilUnlocked(const std::string& dataFile)
{
    return WithinWait([&] { return !IsLockedByOther(dataFile); });
}

void ShowInUse(const std::string& dataFile)
{
    ShowError("Datei " + dataFile + "\rwird gerade von einem anderen Anwender verwendet."
        + "\rDer Zugriff ist momentan nicht möglich!");
}

void ShowLockRefused(const std::string& dataFile, TLockOutcome outcome)
{
    switch (outcome) {
    case TLockOutcome::Taken:
        return;
    case TLockOutcome::InUse:
        ShowInUse(dataFile);
        return;
    case TLockOutcome::ReadOnly:
        ShowError("Datei " + dataFile + "\rliegt in einem schreibgeschützten Ordner."
            + "\rSie kann angesehen, gedruckt und exportiert, aber nicht geändert werden.");
        return;
    case TLockOutcome::NotLockable:
        ShowError("Datei " + dataFile + "\rkann nicht gesperrt werden: die Sperrdatei " + LockOf(dataFile)
            + " lässt sich nicht anlegen (" + CauseText(t_lockError) + ").\rDie Datei wird nicht geändert.");
        return;
    }
}

void ReleaseLock(const std::string& dataFile)
{
    std::string lock = LockOf(dataFile);
    TLockFile seen;
    TLockState state = LockState(lock, nullptr, &seen);
    if (state == TLockState::Ours)
        UnlinkPatiently(ToOsPath(lock).string());
    else if (state == TLockState::Stale)
        RemoveStale(lock, ToOsPath(lock).string(), seen);
}

}
