/*
 * Checks a person's password against the base data file and keeps a count of that person's
 * consecutive failures there. A counted check opens the file for editing, which takes the lock.
 * Each later branch then either releases the lock or writes the count through Count, which saves
 * and releases. With an empty path, the built-in administrator, or a file that cannot be opened
 * for editing, the password is checked from a shared read and nothing is counted.
 */
#include "app/credential_check.h"

#include "app/password_check.h"
#include "app/password_store.h"
#include "app/user_rights.h"
#include "base/file_lock.h"
#include "base/section_file.h"

namespace zam {

namespace {
    // A section that is not found (index 0 or below) reads as no lines.
    std::vector<std::string> Lines(const TSectionFile& list, const char* section)
    {
        TSectionRef ref = list.FindSection(section);
        return ref.index > 0 ? list.Lines(ref.index) : std::vector<std::string> {};
    }

    // Writes the count (under the lock taken when loading).
    void Count(TSectionFile& list, const std::string& path, std::string_view name, int count)
    {
        SetFailureCount(list, name, count);
        list.SaveFile(path, kOpenEdit);
        ReleaseLock(path);
    }
}

TCredential CheckCredentials(
    const std::string& path, const std::string& personLine, std::string_view password)
{
    TSectionFile list;
    // the built-in administrator stands in while the base data name no
    // level-0 person: locked, nobody could release it
    bool counted = personLine != kBuiltInAdministratorLine;
    if (path.empty() || !counted || !list.LoadFile(path, kOpenEdit)) {
        if (!path.empty())
            list.LoadFile(path, kOpenShared);
        return PasswordMatches(personLine, password, Lines(list, kPasswordSection)) ? TCredential::Accepted
                                                                                    : TCredential::Refused;
    }
    std::string name = PersonLineName(personLine);
    int failures = FailureCount(Lines(list, kFailureSection), name);
    // A person already at the limit is refused before the password is compared, so even the right
    // password does not get through.
    if (failures >= kLockoutFailures) {
        ReleaseLock(path);
        return TCredential::Locked;
    }
    if (PasswordMatches(personLine, password, Lines(list, kPasswordSection))) {
        // The count is only rewritten when it is nonzero, which avoids a save when nothing would
        // change.
        if (failures > 0)
            Count(list, path, name, 0);
        else
            ReleaseLock(path);
        return TCredential::Accepted;
    }
    Count(list, path, name, failures + 1);
    // The attempt that brings the count up to kLockoutFailures already returns Locked rather than
    // Refused.
    return failures + 1 >= kLockoutFailures ? TCredential::Locked : TCredential::Refused;
}

bool IsPersonLocked(const std::string& path, std::string_view name)
{
    TSectionFile list;
    return !path.empty() && list.LoadFile(path, kOpenShared)
        && FailureCount(Lines(list, kFailureSection), name) >= kLockoutFailures;
}

bool ReleaseLockedPerson(const std::string& path, std::string_view name)
{
    TSectionFile list;
    if (path.empty() || !list.LoadFile(path, kOpenEdit))
        return false;
    // Releasing means writing a zero count under the edit lock and saving.
    Count(list, path, name, 0);
    return true;
}

}
