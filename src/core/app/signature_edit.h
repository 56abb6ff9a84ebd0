#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

inline constexpr int kSignLines = 5;
inline constexpr int kSignPageKinds = 16;
// The page kinds of the check list; entry i is character i of the page flags.
const std::array<const char*, kSignPageKinds>& SignPageKinds();

// The model of the signature editor: up to five lines, the alignment and
// the page kinds that get the signature lines.
class TSignEntry {
public:
    void Load(const TSectionFile& list);
    // What the memo keeps of typed text: at most five lines.
    static std::vector<std::string> LimitLines(std::vector<std::string> lines);
    // Writes [SIGNRECORD] and updates the signature record in memory; false
    // (nothing written) when nothing changed.
    bool Store(TSectionFile& list) const;

    std::vector<std::string> lines;
    bool rightAligned = false;
    std::array<bool, kSignPageKinds> pages {};

private:
    std::vector<std::string> StoredLines() const;
    std::vector<std::string> loadedLines_;
    bool loadedAligned_ = false;
    std::array<bool, kSignPageKinds> loadedPages_ {};
};

// The signature editor on the base data file; true when it was changed.
bool EditSignature(const std::function<bool(TSignEntry&)>& runDialog);

}
