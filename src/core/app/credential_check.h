#pragma once

#include <string>
#include <string_view>

namespace zam {

enum class TCredential {
    Accepted,
    Refused,
    // five failed attempts in a row: refused until a level-0 person releases
    Locked,
};

inline constexpr const char* kPersonLockedMessage
    = "Nach fünf Fehlversuchen gesperrt.\rDie Sperre hebt eine Person mit allen Rechten auf.";

// Checks the password of a person line (the hash of the base data file, or
// the password column of an earlier version) and counts the failed logins
// and signings in a row in the base data file at the path; without a base
// data file nothing is counted.
TCredential CheckCredentials(
    const std::string& baseDataPath, const std::string& personLine, std::string_view password);

// The person line of the built-in administrator, never locked.
inline constexpr std::string_view kBuiltInAdministratorLine = "0MVTR      Qualitätssicherungs-Beauftragter";

// True when the person is locked.
bool IsPersonLocked(const std::string& baseDataPath, std::string_view name);
// Releases a locked person (the caller has checked the rights: level 0).
bool ReleaseLockedPerson(const std::string& baseDataPath, std::string_view name);

}
