#pragma once

#include <string>
#include <string_view>

namespace zam {

// The SHA-256 digest (FIPS 180-4) of the bytes, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

// Whether the processor's SHA instructions compute it where it has them
// (the default); false: the portable code, as on any other processor.
void UseSha256Instructions(bool use);

}
