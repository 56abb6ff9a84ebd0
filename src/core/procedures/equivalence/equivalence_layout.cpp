/*
 * Keeps the focused test letter in the shared dispatch state and reads a test letter back from a
 * result page's directory entry.
 */
#include "procedures/equivalence/equivalence_layout.h"

#include "output/result_tables.h"
#include "procedures/procedure_dispatch.h"

namespace zam {

char CurrentEquivalenceTest() { return DispatchState().focus; }

void SetCurrentEquivalenceTest(char letter) { DispatchState().focus = letter; }

// Only a caption whose first character is a letter A..H and whose second is a colon gives that
// letter. Anything else gives a blank.
char EquivalenceTestOfPage(std::string_view pageEntry)
{
    const TPageEntry entry = ParsePageEntry(pageEntry);
    std::string_view caption = entry.caption;
    if (caption.size() < 2 || caption.substr(1, 1) != ":")
        return ' ';
    char letter = caption.front();
    return letter >= glw::Letter(0) && letter < glw::Letter(glw::kMaxTests) ? letter : ' ';
}

}
