#include "app/install_layout.h"

#include "app/build_info.h"
#include "base/file_names.h"
#include "base/os_path.h"

#include <cstdlib>

namespace zam {

namespace {
    std::string g_programDirectory;

    std::string Env(const char* name)
    {
        const char* v = std::getenv(name);
        return v != nullptr ? FromOsPath(v) : std::string();
    }

    // Where one folder of the program's data is found.
    struct TDataFolderPlaces {
        const char* variable; // the environment variable that overrides
        const char* installed; // below the installed data folder
        const char* source; // in the source tree
    };

    // The override, else the installed folder, else the source tree's.
    std::string DataFolder(const TDataFolderPlaces& places)
    {
        std::string given = Env(places.variable);
        if (!given.empty())
            return NormalizeDirectory(given);
        std::string data = InstalledDataDirectory(g_programDirectory);
        if (!data.empty())
            return NormalizeDirectory(JoinPath(data, places.installed));
        return NormalizeDirectory(places.source);
    }
}

void SetProgramDirectory(const std::string& directory) { g_programDirectory = directory; }

const std::string& ProgramDirectory() { return g_programDirectory; }

std::string InstalledDataDirectory(const std::string& programDirectory)
{
    if (programDirectory.empty())
        return {};
    std::string data = FromOsPath(
        ToOsPath(JoinPath(programDirectory, ZAM_INSTALLED_DATA_FROM_PROGRAM)).lexically_normal());
    return NormalizeDirectory(data);
}

std::string PaintProgram(const std::string& programDirectory)
{
    if (programDirectory.empty())
        return {};
    for (const std::string& folder :
        { programDirectory, JoinPath(programDirectory, ZAM_INSTALLED_HELPERS_FROM_PROGRAM) }) {
        std::string program = FromOsPath(ToOsPath(JoinPath(folder, "zam-cli-paint")).lexically_normal());
        if (FileExists(program))
            return program;
    }
    return {};
}

std::string ProgramDirectoryOfPaintProgram(const std::string& paintDirectory)
{
    if (paintDirectory.empty() || FileExists(JoinPath(paintDirectory, "zam-cli")))
        return paintDirectory;
    return FromOsPath(
        ToOsPath(JoinPath(paintDirectory, ZAM_INSTALLED_PROGRAM_FROM_HELPERS)).lexically_normal());
}

std::string InstalledHelpDirectory()
{
    return DataFolder({ .variable = "ZAM_HELP_DIR", .installed = "help", .source = ZAM_SOURCE_HELP_DIR });
}

std::string DemoLaboratoryDirectory()
{
    return DataFolder(
        { .variable = "ZAM_EXAMPLES_DIR", .installed = "examples", .source = ZAM_SOURCE_EXAMPLES_DIR });
}

std::string ValidationCaseDirectory()
{
    return DataFolder(
        { .variable = "ZAM_VALIDATION_DIR", .installed = "validation", .source = ZAM_SOURCE_VALIDATION_DIR });
}

std::string CliProgram()
{
    std::string beside = JoinPath(g_programDirectory, "zam-cli");
    return !g_programDirectory.empty() && FileExists(beside) ? beside : std::string(ZAM_BUILD_CLI_PROGRAM);
}

}
