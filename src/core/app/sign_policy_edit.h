#pragma once

namespace zam {

// The base data's rules for signing, edited (rights level 0): for rights
// levels 0 to 2 the meanings each may give (letters E, G, F), whether a
// person may give two meanings to the same version, and whether the
// built-in administrator may sign. True when the base data file changed.
bool EditSignPolicy();

}
