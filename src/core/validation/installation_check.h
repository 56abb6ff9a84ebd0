#pragma once

#include <string>
#include <vector>

namespace zam {

// One line of the installation qualification: what was checked, what was
// found, and whether it is as it must be. Texts in Windows-1252.
struct TInstallationItem {
    std::string item;
    std::string found;
    bool pass = true;
};

struct TInstallationCheck {
    std::vector<TInstallationItem> items;
    bool installed = false; // a list of installed files was found
    int files = 0; // files checked against the list
    int filesFailed = 0; // changed or missing
    bool Passed() const;
};

// The name of the list of installed files with their SHA-256, in the
// installation's data folder; its lines are "DIGEST  PATH" (PATH relative
// to the installation prefix), as sha256sum writes them.
inline constexpr const char* kInstalledFileList = "zam-files.sha256";
// The name of the package, under which the package manager keeps its record.
inline constexpr const char* kPackageName = "zam";

// Program, build, system, installed files (against the list shipped with the
// build; a program run from the build tree has none and says so; installed
// from the package, also against the record of the package manager), the
// data folder and its permissions, and the base data file (readable,
// lockable).
TInstallationCheck CheckInstallation(
    const std::string& programDirectory, const std::string& startDirectory, const std::string& baseDataFile);

}
