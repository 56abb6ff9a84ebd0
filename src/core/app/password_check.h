#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zam {

// True when the password opens the person line (rights digit, password
// padded to ten, name): the hash of its token among the lines of the
// password section, else the password column as an earlier version reads it
// (ten characters, any letter case).
bool PasswordMatches(
    std::string_view personLine, std::string_view password, const std::vector<std::string>& passwordLines);

}
