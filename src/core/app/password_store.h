#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TSectionFile;

// The base data sections of the password hashes ("token^hash") and of the
// failed attempts in a row ("name^count"). A person whose password was set
// under this scheme holds in the password column of [PERSONEN] a token of
// ten lower-case letters: no password, and one that an earlier version,
// which compares the entered password in capitals, never matches.
inline constexpr const char* kPasswordSection = "[PASSWOERTER]";
inline constexpr const char* kFailureSection = "[FEHLVERSUCHE]";
// Failed logins and signings in a row after which a person is locked.
inline constexpr int kLockoutFailures = 5;

bool IsPasswordToken(std::string_view column);
// The hash stored for a token (empty: none).
std::string PasswordHashOf(const std::vector<std::string>& passwordLines, std::string_view token);
// Hashes the password into the base data list under a new token; the token
// for the person's column, nullopt when the hash cannot be made.
std::optional<std::string> StorePasswordHash(TSectionFile& baseData, std::string_view password);
// Removes the hashes of tokens no person column holds any more.
void DropUnusedPasswordHashes(TSectionFile& baseData, const std::vector<std::string>& personLines);

// The failed attempts in a row of a person (by name).
int FailureCount(const std::vector<std::string>& failureLines, std::string_view name);
// The base data list with the person's count (0 removes the line, and the
// section when it is the last).
void SetFailureCount(TSectionFile& baseData, std::string_view name, int count);

}
