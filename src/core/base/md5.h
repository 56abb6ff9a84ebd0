#pragma once

#include <string>
#include <string_view>

namespace zam {

// The MD5 digest (RFC 1321) of the bytes, as 32 lower-case hex digits: the
// digest the package manager records for every file of a package. Not for
// anything that must resist a forger.
std::string Md5Hex(std::string_view bytes);

}
