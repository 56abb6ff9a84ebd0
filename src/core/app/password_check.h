#pragma once

#include <string_view>

namespace zam {

// True when the password opens the person line (rights digit, password
// padded to ten, name).
bool PasswordMatches(std::string_view personLine, std::string_view password);

}
