#pragma once

#include <string>
#include <string_view>

namespace zam {

// An output file (a picture, a PDF, a report table) replaced by the bytes,
// written completely before the old file goes; false with the error box
// naming the file when that fails, or when a folder has its name.
bool SaveBytes(const std::string& fileName, std::string_view bytes);

}
