#pragma once

#include "app/e_signature.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// The base data section with the laboratory's rules for signing. Line
// "0=EGF" names the meanings (E Erstellt, G Geprüft, F Freigegeben) a rights
// level may give, "MEHRFACH=X" lets a person give two meanings to the same
// version, "ADMIN=X" lets the built-in administrator sign.
inline constexpr const char* kSignPolicySection = "[UNTERSCHRIFTSRECHTE]";
// The letters of the meanings in the order of TSignMeaning.
inline constexpr std::string_view kSignMeaningLetters = "EGF";

struct TSignPolicy {
    // [rights level][meaning]: level 1 "Erstellt", level 0 all three,
    // level 2 and the read-only role none
    std::array<std::array<bool, kSignMeaningCount>, 4> allowed { {
        { true, true, true },
        { true, false, false },
        { false, false, false },
        { false, false, false },
    } };
    bool severalMeanings = false;
    bool administratorSigns = false;

    bool Allows(int rights, TSignMeaning meaning) const;
};

TSignPolicy ReadSignPolicy(const std::vector<std::string>& lines);
std::vector<std::string> SignPolicyLines(const TSignPolicy& policy);
// The rules of the base data (the defaults without the section).
TSignPolicy LaboratorySignPolicy();

}
