#pragma once

#include "app/password_check.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// A person of the base data as a signer or a login knows them.
struct TPersonEntry {
    std::string line; // the person line
    std::string userId; // the name of the line, trimmed
    std::string name; // the full name as pages show it
    int rights = 2; // with the read-only role
    bool builtInAdministrator = false;
};

// The person of that name (letter case and blanks around it aside), the
// built-in administrator among them when the base data has no level-0 person.
std::optional<TPersonEntry> FindPerson(std::string_view userId);

}
