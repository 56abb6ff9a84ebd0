/*
 * Keeps a chart's excluded running numbers and their reasons in their own section. Each change
 * reads the section into an ordered map, edits the map and writes the whole section back, so lines
 * come out sorted by number and the section disappears once no value is excluded.
 */
#include "charts/chart_exclusions.h"

#include "base/section_file.h"

#include <charconv>

namespace zam {

namespace {
    void Write(TSectionFile& list, const std::map<int, std::string>& excluded)
    {
        TSectionRef ref = list.FindSection(kExclusions);
        if (excluded.empty()) {
            // Index 0 means the section is absent, so there is nothing to delete then.
            if (ref.index > 0)
                list.DeleteSection(ref.index);
            return;
        }
        std::vector<std::string> lines;
        for (const auto& [number, reason] : excluded)
            lines.push_back(std::to_string(number) + "^" + reason);
        list.AssignSection(list.AddSection(kExclusions).index, lines);
    }
}

std::map<int, std::string> ExcludedValues(const TSectionFile& list)
{
    std::map<int, std::string> out;
    TSectionRef ref = list.FindSection(kExclusions);
    if (ref.index == 0)
        return out;
    for (const std::string& line : list.Lines(ref.index)) {
        std::size_t caret = line.find('^');
        int number = 0;
        // Only the text before the first caret is parsed as the number; a line without caret gets
        // an empty reason, a line not starting with a positive number is skipped, and a repeated
        // number keeps the last reason.
        auto [end, ec] = std::from_chars(line.data(), line.data() + std::min(caret, line.size()), number);
        if (ec == std::errc() && number > 0)
            out[number] = caret == std::string::npos ? std::string() : line.substr(caret + 1);
    }
    return out;
}

bool IsExcluded(const TSectionFile& list, int number) { return ExcludedValues(list).count(number) != 0; }

bool ExcludeValue(TSectionFile& list, int number, const std::string& reason)
{
    std::map<int, std::string> excluded = ExcludedValues(list);
    auto [it, added] = excluded.emplace(number, reason);
    if (!added && it->second == reason)
        return false;
    it->second = reason;
    Write(list, excluded);
    return true;
}

bool IncludeValue(TSectionFile& list, int number)
{
    std::map<int, std::string> excluded = ExcludedValues(list);
    if (excluded.erase(number) == 0)
        return false;
    Write(list, excluded);
    return true;
}

void RenumberExclusions(TSectionFile& list, const std::vector<bool>& deleted)
{
    std::map<int, std::string> excluded = ExcludedValues(list);
    if (excluded.empty())
        return;
    std::map<int, std::string> kept;
    for (const auto& [number, reason] : excluded) {
        int before = 0;
        bool gone = false;
        // Only deletions before the number matter: with values 2 and 4 deleted, exclusion 3
        // becomes 2, exclusion 4 is dropped and exclusion 5 becomes 3.
        for (std::size_t k = 0; k < deleted.size() && static_cast<int>(k) < number; ++k) {
            if (!deleted[k])
                continue;
            if (static_cast<int>(k) + 1 == number)
                gone = true;
            else
                ++before;
        }
        if (!gone)
            kept[number - before] = reason;
    }
    Write(list, kept);
}

std::vector<double> WithoutExcluded(
    std::span<const double> data, long first, long count, const std::map<int, std::string>& excluded)
{
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(count));
    // Running numbers are 1-based and the loop stops at the end of data, so the output may hold
    // fewer than count values.
    for (long i = first; i < first + count && i <= static_cast<long>(data.size()); ++i) {
        if (excluded.count(static_cast<int>(i)) == 0)
            out.push_back(data[static_cast<std::size_t>(i - 1)]);
    }
    return out;
}

}
