#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// One sample as entered: the determinations of method A (the reference,
// x) and of method B (y); an empty cell is missing. Several determinations
// of a method are replicates, and the pair is their mean.
struct TMvgSample {
    std::string id;
    std::vector<std::optional<double>> a, b;
};

enum class TMvgDifference { Absolute, Relative }; // B - A, or B - A in % of the pair's mean
enum class TMvgRegression { PassingBablok, Deming };
enum class TMvgLambdaSource { Typed, Replicates };
enum class TMvgAllowedUnit { Absolute, Percent }; // percent of the decision level

struct TMvgAllowed {
    double value = 0;
    TMvgAllowedUnit unit = TMvgAllowedUnit::Absolute;
};

struct TMvgInput {
    std::vector<TMvgSample> samples; // the grid rows in order: row = index + 1
    double level = 95; // confidence level in %
    TMvgLambdaSource lambdaSource = TMvgLambdaSource::Typed;
    double lambda = 1; // typed: variance of the errors of B / variance of the errors of A
    TMvgDifference difference = TMvgDifference::Absolute;
    TMvgRegression biasRegression = TMvgRegression::PassingBablok; // the line of the bias and the verdict
    std::array<std::optional<double>, 3> decisionLevels;
    std::optional<TMvgAllowed> allowed;
    // Rows of values outside 1..mvg::kMaxRows, which are not taken (the
    // first few; a damaged file may hold any number).
    std::vector<int> rowsBeyond;
};

inline constexpr double kMvgMinLevel = 90;
inline constexpr double kMvgMaxLevel = 99.9;
inline constexpr int kMvgMinPairs = 3; // fewer: no evaluation
inline constexpr int kMvgFewPairs = 10; // fewer: a warning

// A row that holds at least one value: its valid determinations (a cell
// that is no finite number counts as missing).
struct TMvgRow {
    int row = 0;
    std::string id;
    std::vector<double> a, b;
    bool Complete() const { return !a.empty() && !b.empty(); }
};

std::vector<TMvgRow> MvgRows(const TMvgInput& input);

// The error ratio of the Deming regression. From replicates it is the ratio
// of the error variances of the pair means: the pooled within-sample
// variance of each method times the mean of 1 / (its replicates per
// sample), over the complete rows; with equal replicate counts simply
// s_B^2 / s_A^2.
struct TMvgLambda {
    TMvgLambdaSource source = TMvgLambdaSource::Typed;
    bool determined = false; // from replicates: both methods have replicates with scatter
    double value = 1;
    double sdA = 0, sdB = 0; // pooled within-sample standard deviations
    int dfA = 0, dfB = 0;
};

TMvgLambda MvgLambda(const TMvgInput& input, const std::vector<TMvgRow>& rows);

enum class TMvgCheckKind {
    LevelOutOfRange,
    LambdaNotPositive,
    AllowedNotPositive,
    MissingValue, // rows with values of one method only
    RowBeyondLimit, // values in rows outside 1..mvg::kMaxRows
    TooFewPairs,
    FewPairs,
    NoVariationInA,
    NotPositiveForRelative, // rows with a value <= 0
    NoReplicateLambda, // lambda from replicates asked, but a method has no replicates with scatter
    NoPositiveCorrelation, // found by the evaluation: Kendall's tau not significantly positive
};

enum class TMvgSeverity { Warning, Refusal };

struct TMvgCheck {
    TMvgCheckKind kind = TMvgCheckKind::TooFewPairs;
    std::vector<int> rows; // the rows concerned, where the check names rows
};

TMvgSeverity MvgSeverity(TMvgCheckKind kind);

// Every check the input fails, refusals and warnings, in the order above.
std::vector<TMvgCheck> CheckMethodComparison(const TMvgInput& input);

bool MvgRefused(const std::vector<TMvgCheck>& checks);

// The message the entry dialog shows for a check.
std::string MvgCheckMessage(const TMvgCheck& check);

}
