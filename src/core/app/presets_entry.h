#pragma once

#include <array>
#include <string>
#include <vector>

namespace zam {

// The model of the presets dialog: a chosen subset of the presets as
// labelled edits ("0102040506": Presets[0], [1], [3], [4], [5]); an item 91
// or more adds the option panel.
class TPresetsEntry {
public:
    TPresetsEntry(const std::array<std::string, 18>& presets, const std::string& items);

    std::vector<int> indices; // the presets edited, in item order
    bool optionPanel = false;
    std::array<std::string, 18> values; // the edited copy
    std::string Label(int index) const;
    bool Percent(int index) const { return index != 4 && index != 5; }
    int HelpContext() const { return optionPanel ? 30400 : 30410; }

    // The option panel: check boxes 10..14, the CSV separator (0 ";", 1 ","),
    // the export target 0..2 and the interval length of the chart statistics.
    static constexpr int kFirstOption = 10;
    static constexpr int kLastOption = 14;
    static constexpr int kIntervalMin = 5;
    static constexpr int kIntervalMax = 120;
    bool Option(int index) const { return values[static_cast<std::size_t>(index)] == "X"; }
    void SetOption(int index, bool on) { values[static_cast<std::size_t>(index)] = on ? "X" : ""; }
    int SeparatorIndex() const { return values[15] == "," ? 1 : 0; }
    void SetSeparatorIndex(int i) { values[15] = i == 1 ? "," : ";"; }
    int ExportTarget() const;
    // An empty target means 0 and stays empty while 0 is kept.
    void SetExportTarget(int target);
    // 60 when not set, else clamped to its range.
    int IntervalLength() const;
    void SetIntervalLength(int length) { values[17] = std::to_string(length); }

    // Checks the shown edits; the first invalid one is returned in badIndex
    // with the error box. True when all are valid; changed tells whether
    // anything differs from the presets given.
    bool Accept(int& badIndex, bool& changed);

private:
    std::array<std::string, 18> original_;
};

}
