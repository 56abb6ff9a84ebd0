#include "app/install_layout.h"
#include "cli/cli.h"
#include "cli/paint/paint_commands.h"
#include "platform/cp1252.h"

#include <filesystem>
#include <iostream>

// zam-cli with the painting library: zam-cli runs it for plot, print and
// validate.
int main(int argc, char** argv)
{
    // the installed data (validation cases, help) are found from zam-cli's folder
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        zam::SetProgramDirectory(
            zam::ProgramDirectoryOfPaintProgram(zam::Utf8ToCp1252(exe.parent_path().string())));
    zam::SetPaintCommand(zam::RunPaintCommand);
    return zam::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
