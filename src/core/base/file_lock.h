#pragma once

#include <string>

namespace zam {

// The multi-user lock of data files opened for editing. The lock file beside
// the data file (LockFileName) is created exclusively, with its content in one
// step, and names its holder: user, host, process id, time and how the lock
// file was made ("link" or "excl"; older versions read the first four fields).
// A lock whose process no longer runs on this host is stale and taken over; a
// process id says nothing about another host, so a lock of another host is
// stale only when it is older than kForeignLockHours by the file server's
// clock. A folder that cannot be written refuses at once; a folder where no
// lock file can be made refuses too, rather than leave two holders.

struct TLockHolder {
    std::string user;
    std::string host;
    long pid = 0;
    std::string time;
};

// After how many hours a lock left by another computer counts as abandoned.
inline constexpr long kForeignLockHours = 12;

// How TakeLock ended.
enum class TLockOutcome {
    Taken,
    // another live holder has the lock
    InUse,
    // the folder cannot be written (a read-only share or no write right):
    // nothing there can be changed
    ReadOnly,
    // no lock file can be made there (and no exclusive way to make one)
    NotLockable,
};

// The name written into lock files (the logged-in user; the login name before).
void SetLockUserName(const std::string& name);

// True when another live holder has the file's lock.
bool IsLockedByOther(const std::string& dataFile, TLockHolder* holder = nullptr);

// Takes the lock; InUse when another live holder has it after waiting for it
// as long as SetLockWait says. ReadOnly and NotLockable answer at once.
TLockOutcome TakeLock(const std::string& dataFile);

// How long TakeLock waits for another holder to let the lock go (ms); 0, the
// start value, refuses at once.
void SetLockWait(int milliseconds);

// Waits, as long as SetLockWait says, until no other live holder has the
// lock (without taking it); false when one still has it.
bool WaitUntilUnlocked(const std::string& dataFile);

// Whether the folder is there, waiting for it as long as SetLockWait says
// when it lies on a share: a client that lost the connection to the file
// server for a moment shows its mount point empty until it is back.
bool FolderReachable(const std::string& folder);

// The error box of a file that another user holds.
void ShowInUse(const std::string& dataFile);

// The error box of a refused TakeLock, saying why.
void ShowLockRefused(const std::string& dataFile, TLockOutcome outcome);

// Removes the lock when it is ours or stale; another holder's lock stays.
void ReleaseLock(const std::string& dataFile);

}
