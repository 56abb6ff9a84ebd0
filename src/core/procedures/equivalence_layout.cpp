/*
 * Keeps the letter of the current equivalence test in one function-local static, which starts as a
 * blank.
 */
#include "procedures/equivalence_layout.h"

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

}
