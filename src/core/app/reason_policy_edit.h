#pragma once

namespace zam {

// The base data's rule for reasons, edited (rights level 0): whether
// "Begründung erforderlich" holds, then the common reasons as one text
// separated by ";". True when the base data file changed.
bool EditReasonPolicy();

}
