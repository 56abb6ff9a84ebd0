#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The views of the equivalence plot: one a type-2 test, numbered by its
// letter (A = 1 ... H = 8) and named by its label. The variant is what the
// evaluation leaves in its plot request: the labels joined by "^".
std::vector<std::pair<int, std::string>> EquivalenceViews(const std::string& variant, bool linearOnly);

// The caption of the choice between the tests; the page of a test on
// display (its plot number is the test's position) draws that test.
inline constexpr const char* kEquivalenceViewCaption = "Orthogonal-Regr./Differenzen-Methode";

// The value pairs of test number view (1 = A) as markers, its regression
// line and the ideal line y = x; false when the test has no pairs.
bool FillEquivalencePlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

// The view number of a test letter ("B" or "b" -> 2), 0 for anything else.
int EquivalenceViewOfLetter(const std::string& text);

}
