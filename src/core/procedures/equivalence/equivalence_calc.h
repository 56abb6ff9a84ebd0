#pragma once

#include "procedures/evaluation.h"

#include <string>

namespace zam {

class TSectionFile;

// The evaluation of an equivalence file ".glw": computes every real-sample
// test A..H and saves; builds the pages of the variance comparison, of every
// test and of the protocol, and the total export, from what is stored.
extern const TEvaluationFunctions kEquivalenceEvaluation;

// Recomputes the tests of a loaded file in place: a test section without
// its data section is emptied, and so is a data section without its test;
// every other test gets its entry lines and fresh results. True when a
// section changed.
bool ComputeEquivalenceTests(TSectionFile& list);

// The labels of the type-2 tests joined by "^": the plot variant of a file.
std::string EquivalencePlotVariant(const TSectionFile& list);

}
