#include "cli/cli.h"
#include "cli/paint/paint_commands.h"

#include <iostream>

// zam-cli with the painting library: zam-cli runs it for plot and print.
int main(int argc, char** argv)
{
    zam::SetPaintCommand(zam::RunPaintCommand);
    return zam::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
