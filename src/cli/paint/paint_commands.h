#pragma once

#include <string>

namespace zam {

struct TCliContext;

// plot and print with the painting library: the commands that zam-cli runs
// in the program zam-cli-paint (cli.h, SetPaintCommand).
int RunPaintCommand(const std::string& command, TCliContext& c);

}
