#pragma once

#include <string>

namespace zam {

// How excluding or including a chart value again ended.
enum class TExclusionChange { Changed, Unchanged, NoSuchValue, NotSaved };

// Value `number` of the chart's data excluded from the limit calculation
// (or taken into it again) with the reason, under the chart's lock: the
// limits computed again, a protocol line, an entry of the audit trail,
// backup and save.
TExclusionChange ChangeExclusion(
    const std::string& file, int number, bool exclude, const std::string& reason);

// The program's way (rights level 0 or 1): which value (its running
// number), then the reason (always asked for), then ChangeExclusion with
// its messages.
void AskChangeExclusion(const std::string& file, bool exclude);

}
