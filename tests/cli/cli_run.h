#pragma once

#include "cli/cli.h"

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

inline TRun Cli(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    int code = RunCli(args, out, err);
    return { code, out.str(), err.str() };
}

}
