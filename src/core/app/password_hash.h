#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// A password as a salted slow hash (Argon2id, libsodium's encoded form
// "$argon2id$v=19$m=...,t=...,p=...$salt$hash"); nullopt when the library
// cannot start or runs out of memory.
std::optional<std::string> HashPassword(std::string_view password);
// True when the password is the one of the hash.
bool VerifyPassword(std::string_view hash, std::string_view password);

}
