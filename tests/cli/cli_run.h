#pragma once

#include "cli/cli.h"
#include "cli/paint/paint_commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace zam::test {

// One zam-cli run in-process: exit code and both streams.
struct TRun {
    int code;
    std::string out;
    std::string err;
};

// plot and print run in-process: the tests link the painting commands.
inline TRun Cli(const std::vector<std::string>& args)
{
    SetPaintCommand(RunPaintCommand);
    std::ostringstream out;
    std::ostringstream err;
    int code = RunCli(args, out, err);
    return { code, out.str(), err.str() };
}

}
