#pragma once

#include "app/file_choice.h"
#include "overview/data_file_list.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

// The model of the program's one file chooser: a folder with its subfolders
// and its files of the chosen filter, data files with kind, title and date.
// Folders are walked one at a time (up, or into a subfolder); there is no
// view of the whole file system.
class TFileChooser {
public:
    enum class TMode { Open, Save, Folder };
    // The start: the given folder when it exists, else the folder chosen
    // last in this program run, else the data folder. Restricted: only the
    // start folder and its subfolders.
    TFileChooser(const std::string& startDir, const std::string& filter, TMode mode, bool restricted = false);

    TMode Mode() const { return mode_; }
    const std::string& Folder() const { return folder_; }
    const std::string& StartFolder() const { return start_; }
    // ".." first, where there is a folder above that may be entered.
    const std::vector<std::string>& Folders() const { return folders_; }
    const std::vector<TDataFileEntry>& Files() const { return files_; }
    // Any data file in the list: the kind and title columns are worth showing.
    bool HasDataFiles() const;
    const std::vector<TFilterEntry>& Filters() const { return filters_; }
    // The extension of the chosen filter's first pattern ("csv" of "*.csv"),
    // "" when it names none.
    std::string FilterExtension() const;
    int FilterIndex() const { return filterIndex_; }
    void SetFilter(int index);

    // Into a folder (a name of Folders(), ".." up, or a path); false when it
    // is not a readable folder, or outside the start folder when restricted.
    bool Enter(const std::string& folder);
    bool CanGoUp() const;
    // Columns 0 name, 2 title, 3 date; the order flips on a second click.
    bool SortBy(int column);

    // A typed or chosen name: a folder is entered (nullopt, the chooser
    // stays); anything else becomes a path in the current folder.
    std::optional<std::string> Resolve(const std::string& typed);
    // After an accepted choice: the folder remembered for the next chooser.
    void Remember(const std::string& chosen) const;
    static void ForgetLastFolder();

private:
    void Fill();
    std::vector<std::string> Patterns() const;
    std::string Absolute(const std::string& path) const;
    bool Allowed(const std::string& folder) const;
    TMode mode_;
    bool restricted_;
    std::string start_;
    std::string folder_;
    std::vector<TFilterEntry> filters_;
    int filterIndex_ = 0;
    std::vector<std::string> folders_;
    std::vector<TDataFileEntry> files_;
    TDataFileSorter sorter_;
};

}
