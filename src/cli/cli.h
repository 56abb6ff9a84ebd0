#pragma once

#include "cli/cli_context.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace zam {

// zam-cli without a process around it: args without the program name, texts
// to out and err as UTF-8.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// plot and print paint with Qt, which zam-cli does not link, so that the
// text commands start without it: they run in the program zam-cli-paint
// (the same commands with the painting library), unless a program links
// the painting commands in and says so here (zam-cli-paint, the tests).
using TPaintCommand = int (*)(const std::string& command, TCliContext& c);
void SetPaintCommand(TPaintCommand run);

// Every command with the options it takes besides --home.
std::vector<std::pair<std::string, std::vector<std::string>>> CliCommands();

}
