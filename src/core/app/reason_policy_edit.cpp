#include "app/reason_policy_edit.h"

#include "app/base_data.h"
#include "app/base_data_edit.h"
#include "app/reason_policy.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

namespace zam {

namespace {
    constexpr const char* kCaption = "Begründung erforderlich";

    std::string Joined(const std::vector<std::string>& reasons)
    {
        std::string text;
        for (const std::string& r : reasons)
            text += (text.empty() ? "" : "; ") + r;
        return text;
    }

    std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (;;) {
            std::size_t semi = text.find(';', start);
            std::string r = Trim(text.substr(start, semi == std::string::npos ? semi : semi - start));
            if (!r.empty())
                out.push_back(r);
            if (semi == std::string::npos)
                return out;
            start = semi + 1;
        }
    }
}

bool EditReasonPolicy()
{
    if (CurrentUser().rights != 0) {
        ShowError("Nur mit Rechtestufe 0 änderbar.");
        return false;
    }
    return EditBaseData([](TSectionFile& list) {
        TSectionRef ref = list.FindSection(kReasonSection);
        TReasonPolicy policy
            = ReadReasonPolicy(ref.index > 0 ? list.Lines(ref.index) : std::vector<std::string> {});
        int answer = AskYesNo(std::string(kCaption)
            + "?\rJede Korrektur, Löschung, jeder Ausschluss und jede Grenzwertänderung verlangt dann eine "
              "Begründung.");
        bool required = answer == kResYes;
        std::string text = Joined(policy.reasons);
        if (EditText(kCaption, "Gängige Begründungen (durch ; getrennt) :", "", 0, 1000, text))
            policy.reasons = Split(text);
        if (required == policy.required && ref.index > 0
            && ReasonPolicyLines(policy) == list.Lines(ref.index))
            return false;
        policy.required = required;
        list.AssignSection(FreshSection(list, kReasonSection), ReasonPolicyLines(policy));
        return true;
    });
}

}
