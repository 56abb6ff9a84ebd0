/*
 * Converts the signing rules between the base data's text lines and a TSignPolicy, and answers
 * whether a rights level may give a meaning. ReadSignPolicy starts from the struct's defaults and
 * overrides only what the lines name. SignPolicyLines writes every level back, so reading its
 * output yields the same policy again.
 */
#include "app/sign_policy.h"

#include "app/base_data.h"

namespace zam {

bool TSignPolicy::Allows(int rights, TSignMeaning meaning) const
{
    // Rights levels outside 0..3 are refused rather than used as an index.
    if (rights < 0 || rights >= static_cast<int>(allowed.size()))
        return false;
    return allowed[static_cast<std::size_t>(rights)][static_cast<std::size_t>(meaning)];
}

TSignPolicy ReadSignPolicy(const std::vector<std::string>& lines)
{
    TSignPolicy policy;
    for (const std::string& line : lines) {
        // Lines are compared exactly, so "mehrfach=x" or a trailing space makes the line count as
        // unknown.
        if (line == "MEHRFACH=X")
            policy.severalMeanings = true;
        else if (line == "ADMIN=X")
            policy.administratorSigns = true;
        else if (line.size() >= 2 && line[0] >= '0' && line[0] <= '3' && line[1] == '=') {
            // A level line replaces the whole row: letters missing after '=' clear that meaning.
            // For example, "1=GF" gives level 1 Geprüft and Freigegeben but no longer Erstellt.
            // Other characters are ignored, and a later line for the same level wins.
            auto& level = policy.allowed[static_cast<std::size_t>(line[0] - '0')];
            for (std::size_t m = 0; m < kSignMeaningLetters.size(); ++m)
                level[m] = line.find(kSignMeaningLetters[m], 2) != std::string::npos;
        }
    }
    return policy;
}

std::vector<std::string> SignPolicyLines(const TSignPolicy& policy)
{
    std::vector<std::string> lines;
    for (std::size_t level = 0; level < policy.allowed.size(); ++level) {
        // Every level gets a line, even an empty one such as "2=", so reading it back clears the
        // defaults the same way.
        std::string line = std::to_string(level) + "=";
        for (std::size_t m = 0; m < kSignMeaningLetters.size(); ++m) {
            if (policy.allowed[level][m])
                line += kSignMeaningLetters[m];
        }
        lines.push_back(line);
    }
    if (policy.severalMeanings)
        lines.emplace_back("MEHRFACH=X");
    if (policy.administratorSigns)
        lines.emplace_back("ADMIN=X");
    return lines;
}

// The defaults of TSignPolicy stand wherever the section gives no lines.
TSignPolicy LaboratorySignPolicy() { return ReadSignPolicy(BaseData().SectionLines(kSignPolicySection)); }

}
