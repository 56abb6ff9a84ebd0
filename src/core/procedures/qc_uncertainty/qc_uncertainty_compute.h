#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zam {

// The measurement uncertainty of a method from the laboratory's own
// quality control data: the within-laboratory reproducibility u(Rw) from
// control samples and duplicates, the bias u(bias) from reference materials,
// proficiency tests or recovery, u_c = sqrt(u(Rw)^2 + u(bias)^2), U = k u_c.

// Absolute: in the unit of the parameter; relative: in % of the value.
enum class TQmuScale { Absolute, Relative };

// The values of a chart window as the chart core read them.
struct TQmuChartData {
    int kind = 0; // chart kind of the file, 0 for a file that is no chart
    std::string name; // file name without folder, for the messages
    std::string label; // the window, "letzte 60 Werte"
    std::vector<double> values; // in running order
    int parallel = 2; // a range chart's parallel determinations n
    bool found = true; // false: the file is not there
};

// What a window's values say, each figure for the chart kind it belongs to.
struct TQmuWindowFigures {
    int n = 0;
    double mean = 0; // mean of the values (mean range, mean recovery rate)
    double sd = 0; // standard deviation of the values (divisor n - 1)
    bool meanZero = false; // the mean is zero at the values' own scale
    double relativeSd = 0; // 100 sd / |mean|, 0 when the mean is zero
    double rangeSd = 0; // range chart: mean range / d2(n), in %
    double rmsRecovery = 0; // recovery chart: sqrt(mean of (rate - 100)^2), in %
};

TQmuWindowFigures WindowFigures(const TQmuChartData& data);

// d2 of the range of n normal values (published three-decimal table,
// 1.128 for duplicates); n clamped to 2..10 as the range charts do.
double RangeD2(int parallel);

enum class TQmuSourceKind { MeanChart, RangeChart, Typed };

// One source of u(Rw).
struct TQmuSource {
    TQmuSourceKind kind = TQmuSourceKind::Typed;
    TQmuScale scale = TQmuScale::Relative; // a range chart is always relative
    std::string text; // typed: the source text
    double value = 0; // typed: the standard uncertainty in its scale
    TQmuChartData chart; // chart sources
};

enum class TQmuReferenceKind { Material, ProficiencyTest };

// One result on a reference material (measured, reference value and its
// standard uncertainty) or of a proficiency test (the assigned value with
// the participants' standard deviation and their number).
struct TQmuReference {
    TQmuReferenceKind kind = TQmuReferenceKind::Material;
    std::string text;
    double measured = 0;
    double reference = 0;
    double uncertainty = 0; // material: u(ref)
    double sd = 0; // proficiency test
    int participants = 0; // proficiency test
    TQmuScale uncertaintyScale = TQmuScale::Absolute; // of u(ref) and the standard deviation
};

enum class TQmuBiasSource { References, RecoveryChart };

struct TQmuBiasInput {
    TQmuBiasSource source = TQmuBiasSource::References;
    TQmuScale scale = TQmuScale::Relative; // of the biases from the table
    std::vector<TQmuReference> references;
    TQmuChartData recovery; // a window of a recovery rate chart
    double spiking = 0; // standard uncertainty of the spiked amount, in %
};

struct TQmuInput {
    std::vector<TQmuSource> sources;
    TQmuBiasInput bias;
    double k = 2;
    std::optional<double> concentration; // where absolute and relative meet
};

enum class TQmuCheckKind {
    NoSource,
    NoBiasData,
    InvalidNumber,
    CoverageNotPositive,
    ChartMissing,
    ConcentrationNotPositive,
    WrongChartKind,
    TooFewValues,
    MeanZero, // a relative standard deviation of a mean chart window whose mean is zero
    NegativeUncertainty,
    ParticipantsMissing,
    ReferenceZero, // a relative bias against a reference value of 0
    MixedScales, // absolute and relative parts without a concentration
};

// Where a check found its fault.
enum class TQmuPlace { None, Source, Reference, Recovery };

struct TQmuCheck {
    TQmuCheckKind kind = TQmuCheckKind::NoSource;
    TQmuPlace place = TQmuPlace::None;
    int index = 0; // 1-based source or table row
    std::string name; // the chart file, for the chart checks
    std::string label; // the window, for the chart checks
    int expectedKind = 0; // the chart kind the place asks for
};

// Every fault of the input, in the order of the sources, the table or the
// recovery window, then the whole; each one refuses the evaluation.
std::vector<TQmuCheck> CheckQmuInput(const TQmuInput& input);

// The message the entry dialog and the evaluation show for a check.
std::string QmuCheckMessage(const TQmuCheck& check);

struct TQmuSourceResult {
    TQmuScale scale = TQmuScale::Relative; // the source's own
    int n = 0; // values of the window, 0 for a typed value
    double mean = 0; // of the window's values
    double value = 0; // standard uncertainty in the source's own scale
    double working = 0; // the same in the working scale
    double share = 0; // working^2 / u_c^2
};

struct TQmuReferenceResult {
    double bias = 0; // measured - reference, relative: in % of the reference
    double uCref = 0; // u(ref), or sd / sqrt(participants), in the table's scale
};

struct TQmuBiasResult {
    TQmuScale scale = TQmuScale::Relative; // of the table, relative for a recovery chart
    int n = 0; // rows, or values of the recovery window
    std::vector<TQmuReferenceResult> rows;
    double meanRecovery = 0; // recovery chart
    double rms = 0; // in the bias's own scale
    double uCref = 0; // mean of the rows' u(Cref), or the spiking uncertainty
    double uBias = 0; // sqrt(rms^2 + uCref^2)
};

struct TQmuResult {
    std::vector<TQmuCheck> checks;
    bool evaluated = false; // no check failed
    // Relative when any part is relative or a concentration is given;
    // absolute parts are then taken in % of the concentration.
    TQmuScale scale = TQmuScale::Relative;
    std::vector<TQmuSourceResult> sources;
    TQmuBiasResult bias;
    // In the working scale (% when relative).
    double uRw = 0;
    double rmsBias = 0;
    double uCref = 0;
    double uBias = 0;
    double uc = 0;
    double k = 2;
    double expanded = 0; // U = k u_c
    double rmsShare = 0; // rmsBias^2 / u_c^2
    double crefShare = 0; // uCref^2 / u_c^2
    bool hasConcentration = false;
    double concentration = 0;
    // U in the unit of the parameter: at the concentration, or U itself
    // when the working scale is absolute; 0 when relative without one.
    double expandedAbsolute = 0;
};

// Never NaN or infinity, whatever the input; a refused input gives the
// checks only.
TQmuResult ComputeQmu(const TQmuInput& input);

}
