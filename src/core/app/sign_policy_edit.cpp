/*
 * Edits the signing rules inside an edit of the base data. The current rules are read from the
 * section, levels 0 to 2 are asked as letters, and then the two yes/no questions follow. The
 * section is rewritten only when the resulting lines differ. The callback's return value tells
 * EditBaseData whether anything changed.
 */
#include "app/sign_policy_edit.h"

#include "app/base_data.h"
#include "app/base_data_edit.h"
#include "app/sign_policy.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zam {

namespace {
    constexpr const char* kCaption = "Unterschriftsrechte";

    // Turns a row of meanings into their letters, e.g. {true, false, true} gives "EF"; ReadLetters
    // reads this form back.
    std::string LettersOf(const std::array<bool, kSignMeaningCount>& allowed)
    {
        std::string text;
        for (std::size_t m = 0; m < allowed.size(); ++m)
            if (allowed[m])
                text += kSignMeaningLetters[m];
        return text;
    }

    // The letters typed, in either case; false for any other character.
    bool ReadLetters(const std::string& text, std::array<bool, kSignMeaningCount>& allowed)
    {
        // Collected in a local copy, so a rejected answer leaves the level untouched. An empty
        // answer, blanks or "-" yield no meaning at all.
        std::array<bool, kSignMeaningCount> read {};
        for (char c : UpperCase(text)) {
            if (c == ' ' || c == '-')
                continue;
            std::size_t m = kSignMeaningLetters.find(c);
            if (m == std::string_view::npos)
                return false;
            read[m] = true;
        }
        allowed = read;
        return true;
    }
}

bool EditSignPolicy()
{
    // Only rights level 0 may edit; anyone else gets an error and the base data is not opened.
    if (CurrentUser().rights != 0) {
        ShowError("Nur mit Rechtestufe 0 änderbar.");
        return false;
    }
    return EditBaseData([](TSectionFile& list) {
        TSectionRef ref = list.FindSection(kSignPolicySection);
        // A missing section (index 0) reads as no lines, which gives the defaults.
        std::vector<std::string> before = ref.index > 0 ? list.Lines(ref.index) : std::vector<std::string> {};
        // Level 3 is never asked below, so it keeps the value read here.
        TSignPolicy policy = ReadSignPolicy(before);
        // the field starts empty (an answer left unchanged keeps the level as it is)
        for (std::size_t level = 0; level < 3; ++level) {
            std::string now = LettersOf(policy.allowed[level]);
            std::string prompt = "Rechtestufe " + std::to_string(level)
                + " unterschreibt mit (E = Erstellt, G = Geprüft, F = Freigegeben; - = keine; bisher: "
                + (now.empty() ? std::string("keine") : now) + ") :";
            while (true) {
                std::string text;
                // The loop ends when the dialog returns false or ReadLetters accepts the answer.
                // Otherwise the error is shown and the same question repeats.
                if (!EditText(kCaption, prompt, "", 0, 5, text) || ReadLetters(text, policy.allowed[level]))
                    break;
                ShowError("Nur die Buchstaben E, G und F, oder - für keine.");
            }
        }
        // Only kResYes turns the permission on; any other answer turns it off.
        policy.severalMeanings
            = AskYesNo("Darf eine Person derselben Fassung einer Datei zwei Bedeutungen geben?") == kResYes;
        policy.administratorSigns = AskYesNo("Darf der eingebaute Administrator unterschreiben?") == kResYes;
        std::vector<std::string> lines = SignPolicyLines(policy);
        // With an existing section, unchanged lines report no change. Without a section it is
        // always written, which makes the defaults explicit in the file.
        if (ref.index > 0 && lines == before)
            return false;
        list.AssignSection(FreshSection(list, kSignPolicySection), lines);
        return true;
    });
}

}
