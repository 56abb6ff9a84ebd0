#pragma once

#include <string>

namespace zam {

// Opens one dialog with sample content, for looking at it. Returns false for
// an unknown name.
bool ShowDialogSample(const std::string& name);
// The names, separated by blanks.
std::string DialogSampleNames();

}
