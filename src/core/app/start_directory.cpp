/*
 * Decides where the program keeps its state and sets up the paths it works with.
 * ResolveStartDirectory picks the start directory. StartWork on the single TStartFolders then
 * derives file names from the start directory and base name, and reads the one-line work files for
 * the data, copy, import, export and base data paths. Last, it loads the settings and copies the
 * window colours, so it has to run before anything reads dataDir, the settings or the colours.
 */
#include "app/start_directory.h"

#include "app/first_start.h"
#include "app/install_layout.h"
#include "app/settings.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/text_utils.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace zam {

namespace {
    bool Writable(const std::string& dir)
    {
        // The write permission is tested with access(), which checks against the real user and
        // group IDs.
        return IsDirectory(dir) && ::access(ToOsPath(dir).c_str(), W_OK) == 0;
    }

    std::string EnsureDirectory(const std::string& dir)
    {
        std::error_code ec;
        // The error is swallowed. Success is judged by whether the directory exists afterwards,
        // and an empty string signals failure.
        std::filesystem::create_directories(ToOsPath(dir), ec);
        return IsDirectory(dir) ? NormalizeDirectory(dir) : std::string();
    }

    std::string Env(const char* name)
    {
        const char* v = std::getenv(name);
        // An unset variable gives an empty string, the same as one that is set but empty.
        return v != nullptr ? FromOsPath(v) : std::string();
    }

    std::string ExistingOr(const std::string& dir, const std::string& fallback)
    {
        // Falls back when the path is empty or not an existing directory.
        return !dir.empty() && IsDirectory(dir) ? dir : fallback;
    }
}

std::string UserDataFolder()
{
    std::string xdg = Env("XDG_DATA_HOME");
    if (xdg.empty()) {
        std::string home = Env("HOME");
        if (home.empty())
            return {};
        // Uses the XDG default when the variable is unset or empty.
        xdg = JoinPath(home, ".local/share");
    }
    return JoinPath(xdg, "zam");
}

TStartLocation ResolveStartDirectory(const std::string& homeOption, const std::string& programDirectory)
{
    // An explicit option wins and is created if needed. If that fails, the result is an empty
    // directory rather than the next choice; $ZAM_HOME below behaves the same.
    if (!homeOption.empty())
        return { EnsureDirectory(homeOption) };
    std::string env = Env("ZAM_HOME");
    if (!env.empty())
        return { EnsureDirectory(env) };
    // nothing is ever written into an installation, not even by root
    if (!programDirectory.empty() && Writable(programDirectory)
        && InstalledDataDirectory(programDirectory).empty())
        return { NormalizeDirectory(programDirectory) };
    // Reached when there is no program directory, it is not writable, or it belongs to an
    // installation.
    std::string user = UserDataFolder();
    if (user.empty())
        return {};
    // Tested before EnsureDirectory creates the folder, so firstStart reflects the folder's state
    // before this run.
    bool first = IsEmptyDirectory(user);
    return { EnsureDirectory(user), first };
}

std::string TStartFolders::WorkFileName(const std::string& extension) const
{
    return JoinPath(startDir, baseName + "." + extension);
}

void TStartFolders::StartWork(const std::string& startDirectory, const std::string& name)
{
    startDir = NormalizeDirectory(startDirectory);
    // Keeps the given text when normalizing yields nothing.
    if (startDir.empty())
        startDir = startDirectory;
    // A blank name keeps the previous base name, "zam" by default.
    if (!Trim(name).empty())
        baseName = Trim(name);
    baseTitle = UpperCase(baseName);
    helpFile = JoinPath(startDir, baseName + ".chm");
    settingsFile = JoinPath(startDir, baseName + ".sys");

    auto read = [&](const char* ext) { return Trim(ReadFirstLine(WorkFileName(ext))); };
    std::string pth = read("pth");
    // If the path file names a missing directory, or the default "data" folder is missing, the
    // start directory itself is used; copyDir below is handled the same way.
    dataDir = ExistingOr(pth.empty() ? JoinPath(startDir, "data") : NormalizeDirectory(pth), startDir);
    std::string cpy = read("cpy");
    copyDir = ExistingOr(cpy.empty() ? JoinPath(startDir, "copy") : NormalizeDirectory(cpy), startDir);
    importDir = read("imp");
    // Import and export paths are not checked for existence; empty ones follow dataDir.
    if (importDir.empty())
        importDir = dataDir;
    exportDir = read("exp");
    if (exportDir.empty())
        exportDir = dataDir;
    baseDataChoice = read("fil");
    // A remembered base data file that no longer exists is forgotten.
    if (!baseDataChoice.empty() && !FileExists(baseDataChoice))
        baseDataChoice.clear();
    copyFileBase = JoinPath(copyDir, baseName + "copy");

    // Runs after settingsFile is set, and CopyColours then passes the loaded window colours to
    // WindowColours.
    Settings().LoadSettings(settingsFile);
    Settings().CopyColours();
}

bool TStartFolders::WriteWorkFile(const std::string& extension, const std::string& value)
{
    return WriteSingleLine(WorkFileName(extension), value);
}

TStartFolders& StartFolders()
{
    static TStartFolders start;
    return start;
}

std::string ChooserStartDirectory(const std::string& given)
{
    if (!given.empty() && IsDirectory(given))
        return given;
    if (!StartFolders().dataDir.empty() && IsDirectory(StartFolders().dataDir))
        return StartFolders().dataDir;
    return StartFolders().startDir;
}

}
