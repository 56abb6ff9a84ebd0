#include "cli/cli_context.h"

#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/network_folder.h"
#include "base/section_file.h"
#include "platform/cp1252.h"
#include "procedures/procedure_kind.h"
#include "procedures/stored_json.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace zam {

std::optional<std::string> TCliContext::Option(const std::string& option) const
{
    auto it = options.find(option);
    if (it == options.end())
        return std::nullopt;
    return it->second;
}

void Say(std::ostream& err, const std::string& text) { err << Cp1252ToUtf8(text) << '\n'; }

std::string CliHelp()
{
    constexpr std::string_view kMark = "@JSON_KINDS@\n";
    constexpr std::size_t kWidth = 76;
    std::string text = CliUsage();
    std::size_t at = text.find(kMark);
    if (at == std::string::npos)
        return text;
    std::string lines;
    std::string line = " ";
    std::vector<std::string> kinds = JsonKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::string word = " " + kinds[k] + (k + 1 < kinds.size() ? "," : "");
        if (line.size() + word.size() > kWidth) {
            lines += line + "\n";
            line = " ";
        }
        line += word;
    }
    lines += line + "\n";
    return text.replace(at, kMark.size(), lines);
}

int Usage(std::ostream& err, const std::string& problem)
{
    err << Cp1252ToUtf8(problem) << "\n\n" << Cp1252ToUtf8(CliHelp());
    return kExitUsage;
}

int CheckDataFileName(const std::string& name, std::ostream& err)
{
    if (IsDirectory(name)) {
        Say(err, "Datei " + name + " ist ein Verzeichnis, keine Datei.");
        return kExitFileMissing;
    }
    // a share whose client replaces a file by removing it and renaming the
    // new one into place leaves the name empty for a moment, under the lock
    // of the program saving it
    bool there = FileExists(name);
    if (!there && IsLockedByOther(name))
        there = WaitUntilUnlocked(name) && FileExists(name);
    if (!there) {
        Say(err, "Datei nicht gefunden: " + name);
        return kExitFileMissing;
    }
    // checked just now; only on a share can it be missing for a moment
    // (another computer replacing it) when it is read
    if (FolderSystemOf(name) == TFolderSystem::Local)
        TSectionFile::SetMissingFileRetry(0);
    return kExitOk;
}

int LoadDataFile(const std::string& name, TSectionFile& list, std::ostream& err)
{
    if (int rc = CheckDataFileName(name, err); rc != kExitOk)
        return rc;
    if (!list.LoadFile(name, kOpenShared))
        return kExitFileMissing;
    if (!IsZamDataFile(list, name))
        return kExitNotDataFile;
    return kExitOk;
}

bool StartHome(const TCliContext& c)
{
    std::string dir = c.Option("--home").value_or("");
    bool given = !dir.empty();
    if (!given) {
        const char* env = std::getenv("ZAM_HOME");
        dir = env != nullptr ? Utf8ToCp1252(env) : std::string();
    }
    // the desktop program's rule, but the user's data folder only when it
    // is there: zam-cli makes none
    if (dir.empty())
        dir = UserDataFolder();
    if (given && !FolderReachable(dir)) {
        Say(c.err, "Startverzeichnis nicht gefunden: " + dir);
        return false;
    }
    if (dir.empty() || !IsDirectory(dir)) {
        BaseData() = TBaseData();
        return true;
    }
    StartFolders().StartWork(dir);
    BaseData().BaseDataStart(StartFolders().startDir, false);
    return true;
}

}
