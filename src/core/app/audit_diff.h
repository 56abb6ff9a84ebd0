#pragma once

#include <string>

namespace zam {

class TSectionFile;

// What a save changed, for an entry that names no object of its own: the
// changed sections with the first changed line ("[DATA] Zeile 12"), and the
// old and new text of the changed lines (a few, then how many more).
struct TAuditChange {
    bool changed = false;
    std::string object;
    std::string oldValue;
    std::string newValue;
};

// The change from before (nullptr: a new file) to after, the trail left out.
TAuditChange DescribeAuditChange(const TSectionFile* before, const TSectionFile& after);

}
