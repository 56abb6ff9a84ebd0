#pragma once

#include "base/text_utils.h"
#include "procedures/entry_pattern.h"

namespace zam::test {

// Gives every empty name-and-unit field of a new entry's head a name with a
// unit, for tests that enter data and do not look at the head.
inline void NameEmptyHeadFields(TEntryModel& e)
{
    for (const TEntryField& f : e.HeadFields())
        if (!f.unitHint.empty() && Trim(e.headSlots[static_cast<std::size_t>(f.slot)]).empty())
            e.headSlots[static_cast<std::size_t>(f.slot)] = "Konzentration [mg/l]";
}

}
