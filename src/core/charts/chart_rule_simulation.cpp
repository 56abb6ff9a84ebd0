/*
 * Estimates by simulation how often a rule set rejects runs of standard normal control values,
 * optionally shifted by a systematic error. TNormalSource draws seeded normal numbers, and
 * TRunSource feeds them run by run to a single-chart judge or a pair judge. SimulateRules first
 * measures run lengths over fresh sequences, each with a new TRunSource, then the rejection rate
 * on one long sequence with a further TRunSource. Both parts draw from the same normal source, so
 * the whole result follows from the spec and its seed.
 */
#include "charts/chart_rule_simulation.h"

#include "charts/chart_rule_judge.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zam {

TNormalSource::TNormalSource(std::uint64_t seed)
    : engine_(seed)
{
}

double TNormalSource::Uniform()
{
    // 53 random bits, so the conversion is exact and the same everywhere
    constexpr double kUnit = 1.0 / 9007199254740992.0; // 2^-53
    // The top 53 bits of the 64-bit output form an integer in [0, 2^53). Multiplying by 2^-53
    // gives [0, 1), which is then doubled and shifted into [-1, 1).
    return 2.0 * static_cast<double>(engine_() >> 11) * kUnit - 1.0;
}

double TNormalSource::Next()
{
    if (haveSpare_) {
        haveSpare_ = false;
        return spare_;
    }
    double u = 0;
    double v = 0;
    double s = 0;
    // Pairs outside the unit circle are redrawn, and so is the origin, where log(0) would fail. An
    // accepted pair gives two normal numbers; the second is kept for the next call.
    do {
        u = Uniform();
        v = Uniform();
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    double f = std::sqrt(-2 * std::log(s) / s);
    spare_ = v * f;
    haveSpare_ = true;
    return u * f;
}

namespace {
    // One control run after another, each judged as the program judges a chart.
    class TRunSource {
    public:
        TRunSource(const TRuleSimulationSpec& spec, TNormalSource& normal)
            : spec_(spec)
            , normal_(normal)
            , single_(spec.rules, spec.sides)
            , pair_(spec.rules)
        {
        }

        // True when the next run is rejected.
        bool NextRejected()
        {
            // Each value is judged against centre 0 and standard deviation 1 in segment 0 and is
            // never missing; the shift adds the systematic error.
            TRulePoint a { spec_.shift + normal_.Next(), 0, 1, 0, false };
            if (!spec_.pair)
                return single_.Next(a) != 0;
            TRulePoint b { spec_.shift + normal_.Next(), 0, 1, 0, false };
            auto hit = pair_.NextRun(&a, &b);
            // A pair run is rejected when either material breaks a rule.
            return (hit[0] | hit[1]) != 0;
        }

    private:
        const TRuleSimulationSpec& spec_;
        TNormalSource& normal_;
        TRuleJudge single_;
        TPairRuleJudge pair_;
    };
}

TRuleSimulationResult SimulateRules(const TRuleSimulationSpec& spec)
{
    TRuleSimulationResult r;
    TNormalSource normal(spec.seed);
    double sum = 0;
    double sumSquares = 0;
    // The budget is checked only before a sequence starts, so the last sequence may run past it;
    // sum holds the runs used so far.
    for (int k = 0; k < spec.sequences && (spec.runBudget <= 0 || sum < static_cast<double>(spec.runBudget));
         ++k) {
        TRunSource runs(spec, normal);
        int length = 0;
        bool rejected = false;
        while (!rejected && length < spec.maxRunLength) {
            ++length;
            rejected = runs.NextRejected();
        }
        // A sequence without rejection counts as censored and still adds maxRunLength to the sums.
        if (!rejected)
            ++r.censored;
        sum += length;
        sumSquares += static_cast<double>(length) * length;
        ++r.sequences;
    }
    if (r.sequences > 0) {
        double m = r.sequences;
        r.averageRunLength = sum / m;
        // The sample variance comes from the running sums, and a single sequence gives 0. The max
        // guards against rounding making the variance slightly negative.
        double variance = r.sequences > 1 ? (sumSquares - sum * sum / m) / (m - 1) : 0;
        r.runLengthError = std::sqrt(std::max(0.0, variance) / m);
    }
    // the standard error of the rate from the rates of consecutive batches, as
    // rejections come in clusters
    constexpr int kBatches = 50;
    TRunSource runs(spec, normal);
    long rejected = 0;
    std::vector<long> batch(kBatches, 0);
    for (int k = 0; k < spec.runs; ++k) {
        bool hit = runs.NextRejected();
        rejected += hit ? 1 : 0;
        // Run k goes to batch k * 50 / runs, which splits the sequence into 50 consecutive, nearly
        // equal batches; long long keeps k * 50 from overflowing. Example: with 1000 runs, runs
        // 0..19 go to batch 0.
        batch[static_cast<std::size_t>(static_cast<long long>(k) * kBatches / spec.runs)] += hit ? 1 : 0;
    }
    r.rejectionPerRun = spec.runs > 0 ? static_cast<double>(rejected) / spec.runs : 0;
    if (spec.runs >= kBatches) {
        double mean = static_cast<double>(rejected) / kBatches;
        double squares = 0;
        for (long b : batch)
            squares += (static_cast<double>(b) - mean) * (static_cast<double>(b) - mean);
        // The spread of the 50 batch counts over the square root of 50 gives the error of the mean
        // count per batch. Multiplying by 50 / runs turns that count into a rate per run. With
        // fewer than 50 runs the error stays 0.
        r.rejectionError = std::sqrt(squares / (kBatches - 1) / kBatches) * kBatches / spec.runs;
    }
    return r;
}

}
