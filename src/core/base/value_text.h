#pragma once

#include <string>

namespace zam {

// A value text of [RESULTS] split into number and unit ("[ ]" without one).
struct TValueParts {
    std::string number;
    std::string unit;
};
TValueParts SplitValueText(const std::string& text);

// Name and unit of a [HEAD] name line ("Blei [µg/l]" -> "Blei", "[µg/l]").
TValueParts SplitNameUnit(const std::string& text);

// A [RESULTS] value text with the page markers that split number and unit
// ("[]" shown as "[ ]").
std::string ValueTextWithSplit(std::string text);

}
