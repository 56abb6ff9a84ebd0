/*
 * Lists the files and subfolders of a directory for the file chooser and sorts that list by
 * column. Listing filters names with a test from the caller and reads the first line of each file
 * whose name maps to a procedure kind. When that line holds no control characters, it is
 * unscrambled into a title. TDataFileSorter keeps one order per column and resets the others on
 * each sort, so only the column sorted last shows an order.
 */
#include "overview/data_file_list.h"

#include "app/file_choice.h"
#include "base/line_scramble.h"
#include "base/os_path.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/procedure_kind.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace zam {

namespace fs = std::filesystem;

namespace {
    // Reads at most 512 bytes, so a first line longer than that is cut; a file that cannot be read
    // gives an empty string.
    std::string FirstRawLine(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        char buf[512];
        in.read(buf, sizeof buf);
        std::string head(buf, static_cast<std::size_t>(in.gcount()));
        std::size_t end = head.find_first_of("\r\n");
        return head.substr(0, end);
    }

    // Case-insensitive, and std::sort is not stable, so names that differ only in case have no
    // fixed order between them.
    bool ByName(const TDataFileEntry& a, const TDataFileEntry& b)
    {
        return LowerCase(a.name) < LowerCase(b.name);
    }

    // The files of the directory that pass the test on their names; data
    // files with a known kind and a clean first line carry kind and title.
    template <typename Accept>
    std::vector<TDataFileEntry> Listing(const std::string& directory, bool dataOnly, Accept accept)
    {
        std::vector<TDataFileEntry> entries;
        std::error_code ec;
        for (fs::directory_iterator it(ToOsPath(directory), ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fe;
            if (!it->is_regular_file(fe))
                continue;
            std::string name = FromOsPath(it->path().filename());
            if (!accept(name))
                continue;
            TDataFileEntry e;
            e.name = name;
            if (int kind = ProcedureKindOfFile(name); kind != 0) {
                std::string first = FirstRawLine(it->path());
                // Any byte below 32, a tab included, rules the line out as a title, and such a
                // file then gets neither kind nor title.
                bool clean = std::none_of(
                    first.begin(), first.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
                if (clean) {
                    ScrambleLine(first, 0);
                    e.kind = KindName(kind);
                    // A first line starting with '[' is a section header, so the file has no title
                    // line and the title stays empty.
                    e.title = !first.empty() && first[0] == '[' ? std::string() : Trim(first);
                }
            }
            // With dataOnly, a file of unknown kind or with a control character in its first line
            // is dropped.
            if (dataOnly && e.kind.empty())
                continue;
            struct stat st { };
            // When stat fails the time is 0, which still formats as a date: the epoch in local
            // time.
            std::time_t t = ::stat(it->path().c_str(), &st) == 0 ? st.st_mtime : 0;
            e.sortTime = static_cast<long long>(t);
            e.date = FileDateText(t);
            entries.push_back(std::move(e));
        }
        // Sorted by name ascending, which matches the sorter's initial state of column 0
        // ascending.
        std::sort(entries.begin(), entries.end(), ByName);
        return entries;
    }
}

std::string FileDateText(std::time_t t)
{
    std::tm tm {};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
        tm.tm_hour, tm.tm_min);
    return buf;
}

std::vector<std::string> DataFileColumns() { return { "Datei ", "Typ", "Inhalt", "Datum" }; }

std::vector<TDataFileEntry> ListDataFiles(const std::string& directory, const std::string& pattern)
{
    return Listing(directory, true, [&](const std::string& name) { return MatchesPattern(name, pattern); });
}

std::vector<TDataFileEntry> ListFiles(const std::string& directory, const std::vector<std::string>& patterns)
{
    return Listing(
        directory, false, [&](const std::string& name) { return MatchesAnyPattern(name, patterns); });
}

std::vector<std::string> ListFolders(const std::string& directory)
{
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(ToOsPath(directory), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        std::string name = FromOsPath(it->path().filename());
        if (!name.empty() && name[0] != '.' && it->is_directory(fe))
            folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end(),
        [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); });
    return folders;
}

TSortOrder TDataFileSorter::Order(int column) const
{
    // Columns outside 0..3 have no order.
    return column >= 0 && column < 4 ? orders_[column] : TSortOrder::None;
}

bool TDataFileSorter::SortBy(int column, std::vector<TDataFileEntry>& entries)
{
    if (column != 0 && column != 2 && column != 3)
        return false;
    // None and descending become ascending, and ascending becomes descending; for example,
    // clicking the date column twice gives ascending, then descending.
    TSortOrder next
        = orders_[column] == TSortOrder::Ascending ? TSortOrder::Descending : TSortOrder::Ascending;
    if (orders_[column] == TSortOrder::None)
        next = TSortOrder::Ascending;
    for (auto& o : orders_)
        o = TSortOrder::None;
    orders_[column] = next;
    // Column 2 sorts by title, and a key is lower-cased anew on each comparison.
    auto key = [column](const TDataFileEntry& e) { return LowerCase(column == 0 ? e.name : e.title); };
    // Stable, so entries with equal keys keep the order of the previous sort.
    std::stable_sort(entries.begin(), entries.end(), [&](const TDataFileEntry& a, const TDataFileEntry& b) {
        bool less = column == 3 ? a.sortTime < b.sortTime : key(a) < key(b);
        bool greater = column == 3 ? b.sortTime < a.sortTime : key(b) < key(a);
        return next == TSortOrder::Ascending ? less : greater;
    });
    return true;
}

}
