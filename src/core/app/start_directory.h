#pragma once

#include <string>

namespace zam {

// The user's data folder: $XDG_DATA_HOME/zam, else ~/.local/share/zam
// (whether it exists or not); empty without a home folder.
std::string UserDataFolder();

struct TStartLocation {
    std::string directory; // empty when none can be used
    bool firstStart = false; // the user's data folder, new or empty
};

// Where the installation state lives: --home DIR, else $ZAM_HOME, else the
// program's own directory when it is writable and not an installation (a
// program run from the build tree or copied to a folder of its own), else
// the user's data folder; created when missing.
TStartLocation ResolveStartDirectory(const std::string& homeOption, const std::string& programDirectory);

// The program's installation state: start directory, base name, the work
// files with the directories they hold, the help and settings file names.
class TStartFolders {
public:
    std::string startDir;
    std::string baseName = "zam";
    std::string baseTitle = "ZAM";
    std::string helpFile;
    std::string settingsFile;
    std::string dataDir;
    std::string copyDir;
    std::string importDir;
    std::string exportDir;
    std::string baseDataChoice; // the file chosen with the base data connection
    std::string copyFileBase;

    // Reads the work files with their defaults and checks, loads the settings.
    void StartWork(const std::string& startDirectory, const std::string& name = {});
    // The one-line work file of the extension ("pth", "cpy", "imp", "exp", "fil").
    std::string WorkFileName(const std::string& extension) const;
    bool WriteWorkFile(const std::string& extension, const std::string& value);
};

// Where a file chooser opens: the given directory when it exists, else the
// data folder, else the start directory.
std::string ChooserStartDirectory(const std::string& given);

// The single instance of the program run.
TStartFolders& StartFolders();

}
