#include "app/install_layout.h"
#include "cli/cli.h"
#include "platform/cp1252.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    // the installed data (validation cases, help) lie beside the program
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        zam::SetProgramDirectory(zam::Utf8ToCp1252(exe.parent_path().string()));
    return zam::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
