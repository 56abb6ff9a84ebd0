#include "app/reason_policy.h"

#include "app/base_data.h"
#include "base/text_utils.h"

namespace zam {

namespace {
    std::vector<std::string> DefaultReasons()
    {
        return { "Tippfehler", "Übertragungsfehler", "Messfehler", "Falsche Probe", "Gerätestörung",
            "Ausreißer (begründet)", "Wiederholungsmessung" };
    }
}

TReasonPolicy ReadReasonPolicy(const std::vector<std::string>& lines)
{
    TReasonPolicy policy;
    if (lines.empty()) {
        policy.reasons = DefaultReasons();
        return policy;
    }
    policy.required = Trim(lines.front()) == "X";
    for (std::size_t k = 1; k < lines.size(); ++k) {
        std::string reason = Trim(lines[k]);
        if (!reason.empty())
            policy.reasons.push_back(reason);
    }
    return policy;
}

std::vector<std::string> ReasonPolicyLines(const TReasonPolicy& policy)
{
    std::vector<std::string> lines { policy.required ? "X" : "-" };
    lines.insert(lines.end(), policy.reasons.begin(), policy.reasons.end());
    return lines;
}

TReasonPolicy LaboratoryReasonPolicy() { return ReadReasonPolicy(BaseData().SectionLines(kReasonSection)); }

}
