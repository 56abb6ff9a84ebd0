#pragma once

#include <string>

namespace zam {

struct TCliContext;

// plot, print and validate (its PDF report) with the painting library: the
// commands that zam-cli runs in the program zam-cli-paint (cli.h,
// SetPaintCommand).
int RunPaintCommand(const std::string& command, TCliContext& c);

}
