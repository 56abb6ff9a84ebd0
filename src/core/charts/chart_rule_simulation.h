#pragma once

#include "charts/chart_rule_packs.h"

#include <cstdint>
#include <random>

namespace zam {

// Standard normal numbers that are the same on every platform for a seed: the
// 64-bit Mersenne twister (its sequence is fixed by the language) and the
// polar method.
class TNormalSource {
public:
    explicit TNormalSource(std::uint64_t seed);
    double Next();

private:
    double Uniform(); // in [-1, 1)

    std::mt19937_64 engine_;
    double spare_ = 0;
    bool haveSpare_ = false;
};

// False alarms and detection of a set of rules on normal data with known centre 0 and s 1.
struct TRuleSimulationSpec {
    TRuleMask rules = 0; // the rules whose violation rejects a run
    TRuleSides sides = TRuleSides::kBoth;
    bool pair = false; // two control materials, one value of each a run
    double shift = 0; // systematic error in standard deviations, present from the first run on
    int sequences = 10000; // sequences for the average run length
    int maxRunLength = 1000000; // a sequence without rejection ends here and counts with this length
    // No further sequence starts once the sequences have used this many runs in all (0: no limit),
    // so a rule that hardly ever signals cannot hold up a table.
    long long runBudget = 0;
    int runs = 1000000; // length of the sequence for the rejection rate
    std::uint64_t seed = 1;
};

struct TRuleSimulationResult {
    // Share of runs that are rejected on one long sequence, judged on without
    // a restart after a rejection; in control the probability of a false rejection.
    double rejectionPerRun = 0;
    double rejectionError = 0; // its standard error, from the rates of 50 consecutive batches of runs
    // Mean number of runs up to and including the first rejection, each sequence from a fresh start.
    double averageRunLength = 0;
    double runLengthError = 0; // standard error of the average run length
    int sequences = 0; // sequences simulated
    int censored = 0; // sequences that reached maxRunLength without a rejection
};

TRuleSimulationResult SimulateRules(const TRuleSimulationSpec& spec);

}
