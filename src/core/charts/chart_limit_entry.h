#pragma once

#include "charts/chart_manual_limits.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// The dialog "Grenzen manuell": six limit fields (upper exclusion down to
// lower exclusion); range charts have no lower panel and keep "0" there.
class TManualLimitsModel {
public:
    // Starts with positions 3 to 8 of the current limit line.
    TManualLimitsModel(int kind, const std::string& currentLine);
    int kind = 1;
    TSixLimits fields;
    bool ShowLower() const;
    static std::vector<std::string> Captions();

    // A clipboard button: the first clipboard cell into one field.
    bool PasteField(int field);
    // "Alle &oberen / &unteren Grenzen aus ZWA": the first three clipboard cells.
    bool PasteUpper();
    bool PasteLower();
    // The result of the percentage dialog.
    void TakePercentLimits(const TSixLimits& limits);

    // The checked limit line, or nothing after the message (badField then
    // names the field to focus).
    std::optional<std::string> Ok();
    int badField = -1;
};

// The dialog "Grenzen: Mittelwert +/- %-Abw.".
class TPercentLimitsModel {
public:
    explicit TPercentLimitsModel(int kind);
    int kind = 1;
    std::string mean;
    std::array<std::string, 3> percents; // warning, control, exclusion
    static std::vector<std::string> Captions();
    // "Mittelwert und &alle Grenzen aus Zwischenablage": the first four cells.
    bool PasteAll();
    std::optional<TSixLimits> Ok();
    int badField = -1; // 0 the mean, 1..3 the percentages
};

// The non-empty clipboard cells row by row; empty (after the clipboard
// message) when there is nothing.
std::vector<std::string> ClipboardCells();

}
