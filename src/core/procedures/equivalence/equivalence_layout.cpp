#include "procedures/equivalence/equivalence_layout.h"

#include "output/result_tables.h"

namespace zam {

namespace {
    char& CurrentTest()
    {
        static char letter = ' ';
        return letter;
    }
}

char CurrentEquivalenceTest() { return CurrentTest(); }

void SetCurrentEquivalenceTest(char letter) { CurrentTest() = letter; }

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
