#pragma once

#include "stats/quantile_mode.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace zam {

// The presets editor on the base data file: the eight numbers, the option
// panel and the laboratory's quantile mode; runDialog edits the copies and
// says whether it changed them. On a change [PWERTE] and [QUANTILE] are
// written, saved, and the presets in memory (separator, export target) take
// effect at once. True when the file was changed.
inline constexpr const char* kPresetsItems = "010203040506070891";
inline constexpr const char* kPresetsCaption = "Parametereinstellungen editieren";
bool EditBaseDataPresets(const std::function<bool(std::array<std::string, 18>&, TQuantileMode&)>& runDialog);

// The directory preset dialog: the chosen folder without a trailing "/"
// (the root "/" stays as it is), or nothing when cancelled. Restricted, a
// folder outside the start directory is refused and the choice begins again.
std::optional<std::string> ChooseDirectory(
    const std::string& title, const std::string& startDir, bool restricted, int helpContext);

// "Startverzeichnisse auswählen", repeated until closed: each choice writes
// its work file at once. True when a directory changed (the caller then
// gives the print manager the new copy file base).
bool ChooseStartDirectories();

// The base data connection: a folder whose zambasis.dat becomes the base
// data file (created there after asking when it has none). True when the
// base data file changed.
bool ConnectBaseData();

}
