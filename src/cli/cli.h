#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace zam {

enum TCliExit {
    kExitOk = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitFileMissing = 3,
    kExitNotDataFile = 4,
};

// zam-cli without a process around it: args without the program name, texts
// to out and err as UTF-8.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct TCliContext;

// plot and print paint with Qt, which zam-cli does not link, so that the
// text commands start without it: they run in the program zam-cli-paint
// (the same commands with the painting library), unless a program links
// the painting commands in and says so here (zam-cli-paint, the tests).
using TPaintCommand = int (*)(const std::string& command, TCliContext& c);
void SetPaintCommand(TPaintCommand run);

// The overview of commands and options (Windows-1252): the text of
// src/cli/usage.txt, from which the manual page zam-cli(1) is made too.
const char* CliUsage();

// Every command with the options it takes besides --home.
std::vector<std::pair<std::string, std::vector<std::string>>> CliCommands();

}
