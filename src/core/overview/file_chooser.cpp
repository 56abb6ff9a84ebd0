/*
 * Holds the state of the file chooser: the start folder, the current folder, the chosen filter,
 * and the folder and file lists filled from them. Each change of folder or filter refills both
 * lists and resets the sort. A restricted chooser admits only the start folder and the folders
 * below it. The folder of the last accepted choice lives in a function-local static that every
 * chooser of the run shares.
 */
#include "overview/file_chooser.h"

#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/text_utils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zam {

namespace {
    std::string& LastFolder()
    {
        static std::string folder;
        return folder;
    }

    // Absolute, without "." and ".." steps and trailing separators; links stay.
    std::string Normal(const std::string& path)
    {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::absolute(ToOsPath(path), ec);
        // When absolute fails, the given path is normalised as it stands; lexically_normal can
        // leave a trailing separator ("/a/b/.." gives "/a/"), which the loop strips while keeping
        // "/" whole.
        std::string s = FromOsPath((ec ? ToOsPath(path) : p).lexically_normal());
        while (s.size() > 1 && s.back() == '/')
            s.pop_back();
        return s;
    }
}

TFileChooser::TFileChooser(
    const std::string& startDir, const std::string& filter, TMode mode, bool restricted)
    : mode_(mode)
    , restricted_(restricted)
    , filters_(ParseFilter(filter))
{
    std::string start = startDir;
    // A restricted chooser never falls back to the remembered folder.
    if (start.empty() || !IsDirectory(start))
        start = !LastFolder().empty() && IsDirectory(LastFolder()) && !restricted
            ? LastFolder()
            : ChooserStartDirectory(startDir);
    // An empty start falls back to the working directory.
    start_ = Normal(start.empty() ? std::string(".") : start);
    folder_ = start_;
    Fill();
}

void TFileChooser::ForgetLastFolder() { LastFolder().clear(); }

std::vector<std::string> TFileChooser::Patterns() const
{
    if (filters_.empty())
        return { "*.*" };
    // The index is clamped, so a stale index still picks an existing filter.
    return filters_[static_cast<std::size_t>(
                        std::clamp(filterIndex_, 0, static_cast<int>(filters_.size()) - 1))]
        .patterns;
}

void TFileChooser::SetFilter(int index)
{
    filterIndex_ = std::clamp(index, 0, std::max(static_cast<int>(filters_.size()) - 1, 0));
    Fill();
}

void TFileChooser::Fill()
{
    folders_ = ListFolders(folder_);
    if (CanGoUp())
        folders_.insert(folders_.begin(), "..");
    std::vector<std::string> patterns = Patterns();
    // "*" takes every file, as "*.*" does
    for (std::string& p : patterns)
        if (p == "*")
            p = "*.*";
    files_ = ListFiles(folder_, patterns);
    // A fresh sorter matches ListFiles' name order, column 0 ascending.
    sorter_ = TDataFileSorter();
}

std::string TFileChooser::FilterExtension() const
{
    std::vector<std::string> patterns = Patterns();
    const std::string& first = patterns.front();
    // Only a plain "*.ext" counts; "*.c?v" and "*.*" give an empty extension.
    if (!first.starts_with("*.") || first.find_first_of("*?", 2) != std::string::npos)
        return {};
    return first.substr(2);
}

bool TFileChooser::HasDataFiles() const
{
    return std::any_of(files_.begin(), files_.end(), [](const TDataFileEntry& e) { return !e.kind.empty(); });
}

bool TFileChooser::Allowed(const std::string& folder) const
{
    if (!restricted_ || start_ == "/")
        return true;
    // The separator check keeps a sibling such as "/data2" out when the start is "/data".
    return folder == start_
        || (folder.size() > start_.size() && folder.compare(0, start_.size(), start_) == 0
            && folder[start_.size()] == '/');
}

bool TFileChooser::CanGoUp() const { return folder_ != "/" && Allowed(DirectoryPart(folder_)); }

std::string TFileChooser::Absolute(const std::string& path) const
{
    if (!path.empty() && path[0] == '/')
        return Normal(path);
    if (!path.empty() && path[0] == '~') {
        const char* home = std::getenv("HOME");
        return Normal(std::string(home != nullptr ? home : "") + path.substr(1));
    }
    return Normal(JoinPath(folder_, path));
}

bool TFileChooser::Enter(const std::string& folder)
{
    std::string target = folder == ".." ? DirectoryPart(folder_) : Absolute(folder);
    // An empty parent is taken as the root.
    if (target.empty())
        target = "/";
    if (!IsDirectory(target) || !Allowed(target))
        return false;
    folder_ = target;
    Fill();
    return true;
}

bool TFileChooser::SortBy(int column) { return sorter_.SortBy(column, files_); }

std::optional<std::string> TFileChooser::Resolve(const std::string& typed)
{
    std::string name = Trim(typed);
    if (name.empty())
        return std::nullopt;
    // A folder name is entered, and nullopt comes back even when Enter refuses the folder, so the
    // chooser stays where it is.
    if (IsDirectory(Absolute(name))) {
        Enter(name);
        return std::nullopt;
    }
    return Absolute(name);
}

void TFileChooser::Remember(const std::string& chosen) const
{
    // In folder mode the choice itself is remembered; otherwise the folder holding the chosen file
    // is.
    LastFolder() = mode_ == TMode::Folder ? chosen : DirectoryPart(chosen);
}

}
