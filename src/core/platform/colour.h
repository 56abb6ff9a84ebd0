#pragma once

#include <cstdint>

namespace zam {

// Colours are 0x00BBGGRR values.
using TColour = std::uint32_t;

}
