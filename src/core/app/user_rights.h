#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zam {

// The rights levels of a person. 0 to 2 are stored as the person line's
// digit; the read-only level is stored as level 2 with the name in its own
// section, so that an earlier version reads such a person as level 2.
enum TRightsLevel : int {
    kRightsAll = 0, // everything, also the base data administration
    kRightsCorrect = 1, // may correct stored values, also historic chart values
    kRightsAppend = 2, // may append chart values and create evaluations
    kRightsReadOnly = 3, // opens, shows, prints and exports; changes nothing
};
inline constexpr int kRightsLevelCount = 4;

// The section of the base data with the names of the read-only persons.
inline constexpr const char* kReadOnlySection = "[NURLESEN]";

// The name of a person line (characters 12 to 51), trimmed.
std::string PersonLineName(std::string_view personLine);
// True when the person line's name is among the names of the read-only
// section (compared without regard to blanks around it and letter case).
bool IsReadOnlyPerson(const std::vector<std::string>& readOnlyNames, std::string_view personLine);

// True when the level may write data files (every level but read-only).
bool MayChangeData(int rights);

// The message when a read-only person reaches a command that writes.
inline constexpr const char* kReadOnlyRefusal
    = "Nur Lesen (Prüfer/Auditor):\rMit dieser Rolle werden keine Daten geändert.";

// What a level may do, in one German line (the person editor shows it).
std::string RightsDescription(int rights);

}
