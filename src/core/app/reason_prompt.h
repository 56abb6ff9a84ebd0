#pragma once

#include <optional>
#include <string>

namespace zam {

// The reason of a correction, deletion, exclusion or limit change: the one
// already given for the run (zam-cli --reason), else, where the laboratory
// requires one, asked for: the common reasons of the base data and "Andere
// Begründung ..." for a free text; an empty text is refused with a message
// and asked for again. "" when none is required; nullopt when the person
// cancels (the change is not saved).
// With always, the reason is asked for whatever the base data say (the
// exclusion of a value).
std::optional<std::string> AskChangeReason(const std::string& what, bool always = false);

}
