#include "app/reason_prompt.h"

#include "app/audit_trail.h"
#include "app/reason_policy.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

namespace zam {

namespace {
    constexpr const char* kCaption = "Begründung erforderlich";
    constexpr const char* kOther = "Andere Begründung ...";
    constexpr int kMaxReason = 200;
}

std::optional<std::string> AskChangeReason(const std::string& what, bool always)
{
    std::string given = PendingAuditReason();
    if (!given.empty())
        return given;
    TReasonPolicy policy = LaboratoryReasonPolicy();
    if (!policy.required && !always)
        return std::string();
    TListChoice choice;
    choice.caption = kCaption;
    choice.label = what + " - Begründung :";
    choice.items = policy.reasons;
    choice.items.emplace_back(kOther);
    for (;;) {
        int k = ChooseFromList(choice);
        if (k < 0 || k >= static_cast<int>(choice.items.size()))
            return std::nullopt;
        if (k + 1 < static_cast<int>(choice.items.size()))
            return choice.items[static_cast<std::size_t>(k)];
        // an empty text is refused; the list comes again (its Cancel ends)
        std::string text;
        if (EditText(kCaption, "Begründung :", "", 0, kMaxReason, text) && !Trim(text).empty())
            return Trim(text);
        ShowError(std::string(kReasonEmptyMessage));
    }
}

}
