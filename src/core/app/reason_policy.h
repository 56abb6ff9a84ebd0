#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zam {

// The laboratory's rule for reasons, in the base data's own section: line 0
// "X" when every correction, deletion, exclusion and limit change needs a
// reason ("Begründung erforderlich", switched by rights level 0), the lines
// after it the common reasons offered for choice. Older versions ignore the
// section; without it no reason is required and the default list is offered.
inline constexpr const char* kReasonSection = "[BEGRUENDUNG]";

struct TReasonPolicy {
    bool required = false;
    std::vector<std::string> reasons;
};

TReasonPolicy ReadReasonPolicy(const std::vector<std::string>& lines);
std::vector<std::string> ReasonPolicyLines(const TReasonPolicy& policy);
// The policy of the base data in use.
TReasonPolicy LaboratoryReasonPolicy();

// The message of a change refused for want of a reason.
inline constexpr std::string_view kReasonRequiredMessage
    = "Begründung erforderlich: Die Basisdaten verlangen für diese Änderung eine Begründung.";
// The message of an empty reason in the dialog.
inline constexpr std::string_view kReasonEmptyMessage = "Bitte eine Begründung angeben.";

}
