/*
 * Computes a measurement uncertainty from within-laboratory precision sources and a bias estimate.
 * ComputeQmu first runs CheckQmuInput and, on any finding, returns only the checks and k with
 * evaluated false. Otherwise each source gives a standard uncertainty in its own scale, converted
 * into one working scale and combined in quadrature into u(Rw). The bias from reference rows or a
 * recovery chart gives an RMS bias and u(Cref), combined into u(bias); with u(Rw) these give uc, U
 * = k·uc and each part's share. WindowFigures supplies the chart statistics to both checks and
 * computation.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_compute.h"

#include "charts/chart_kind.h"
#include "stats/data_scale.h"
#include "stats/moments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace zam {

namespace {
    // Below this share of the values' own scale a mean or a reference value
    // counts as zero, whatever the unit.
    constexpr double kZero = 1E-19;

    // NaN and infinities become 0 so that one bad figure does not carry into every result.
    double Finite(double x) { return std::isfinite(x) ? x : 0.0; }

    // sqrt(sum of squares), scaled by the largest magnitude so that neither
    // huge nor tiny values overflow or vanish on squaring.
    double RootSumSquares(std::span<const double> values)
    {
        // e.g. 3 and 4: largest 4, sum 0.5625 + 1 = 1.5625, root 1.25, times 4 gives 5. An empty
        // span or an infinite value gives 0; a NaN is passed over by std::max but makes the sum
        // NaN, which Finite turns into 0.
        double largest = 0;
        for (double v : values)
            largest = std::max(largest, std::fabs(v));
        if (largest == 0 || !std::isfinite(largest))
            return 0;
        double sum = 0;
        for (double v : values)
            sum += (v / largest) * (v / largest);
        return Finite(largest * std::sqrt(sum));
    }

    double RootMeanSquare(std::span<const double> values)
    {
        // e.g. biases 3 and -4: root sum of squares 5 divided by sqrt(2) gives about 3.54.
        return values.empty() ? 0.0 : RootSumSquares(values) / std::sqrt(static_cast<double>(values.size()));
    }

    double Hypot(double a, double b) { return RootSumSquares(std::array { a, b }); }

    bool IsRangeKind(int kind) { return kind == kChartRange || kind == kChartExtendedRange; }

    TQmuScale SourceScale(const TQmuSource& s)
    {
        // A range chart's standard deviation is always taken as relative, whatever scale the
        // source line carries; the same holds for a recovery-chart bias below.
        return s.kind == TQmuSourceKind::RangeChart ? TQmuScale::Relative : s.scale;
    }

    TQmuScale BiasScale(const TQmuBiasInput& b)
    {
        return b.source == TQmuBiasSource::RecoveryChart ? TQmuScale::Relative : b.scale;
    }

    struct TPlace {
        TQmuPlace place = TQmuPlace::None;
        int index = 0;
    };

    // Collects the findings in the order they are checked; Window stops at the first failing
    // condition, so one chart adds at most one of its entries.
    class TChecks {
    public:
        std::vector<TQmuCheck> list;

        void Add(TQmuCheckKind kind, TPlace at = {})
        {
            list.push_back({ kind, at.place, at.index, {}, {}, 0 });
        }

        // The checks of a chart window: the file, the kind the place asks
        // for, then enough values.
        bool Window(const TQmuChartData& data, TPlace at, bool kindFits, int expected)
        {
            if (!data.found) {
                list.push_back(
                    { TQmuCheckKind::ChartMissing, at.place, at.index, data.name, data.label, expected });
                return false;
            }
            if (!kindFits) {
                list.push_back(
                    { TQmuCheckKind::WrongChartKind, at.place, at.index, data.name, data.label, expected });
                return false;
            }
            if (data.values.size() < 2) {
                list.push_back(
                    { TQmuCheckKind::TooFewValues, at.place, at.index, data.name, data.label, expected });
                return false;
            }
            return true;
        }

        void Uncertainty(double u, TPlace at)
        {
            // Zero passes; only a non-finite or negative value is reported.
            if (!std::isfinite(u))
                Add(TQmuCheckKind::InvalidNumber, at);
            else if (u < 0)
                Add(TQmuCheckKind::NegativeUncertainty, at);
        }
    };

    void CheckSource(TChecks& c, const TQmuSource& s, int index)
    {
        TPlace at { TQmuPlace::Source, index };
        switch (s.kind) {
        case TQmuSourceKind::Typed:
            c.Uncertainty(s.value, at);
            break;
        case TQmuSourceKind::MeanChart:
            // MeanZero is checked only for a relative mean chart that passed the window checks,
            // because only its relative standard deviation divides by the mean.
            if (c.Window(s.chart, at, s.chart.kind == kChartMean, kChartMean)
                && s.scale == TQmuScale::Relative && WindowFigures(s.chart).meanZero)
                c.list.push_back(
                    { TQmuCheckKind::MeanZero, at.place, index, s.chart.name, s.chart.label, 0 });
            break;
        case TQmuSourceKind::RangeChart:
            c.Window(s.chart, at, IsRangeKind(s.chart.kind), kChartRange);
            break;
        }
    }

    // Below kZero of the table's largest magnitude a reference value counts as zero.
    double TableScale(const std::vector<TQmuReference>& rows)
    {
        std::vector<double> v;
        v.reserve(rows.size() * 2);
        for (const TQmuReference& r : rows) {
            v.push_back(r.measured);
            v.push_back(r.reference);
        }
        return DataScale(v);
    }

    // An empty table gives a single NoBiasData. Rows are numbered from 1 for the messages, and a
    // row with a non-finite measured or reference value reports that once and skips its other
    // checks.
    void CheckReferences(TChecks& c, const TQmuBiasInput& b)
    {
        if (b.references.empty()) {
            c.Add(TQmuCheckKind::NoBiasData);
            return;
        }
        double scale = TableScale(b.references);
        for (std::size_t i = 0; i < b.references.size(); ++i) {
            const TQmuReference& r = b.references[i];
            TPlace at { TQmuPlace::Reference, static_cast<int>(i) + 1 };
            if (!std::isfinite(r.measured) || !std::isfinite(r.reference)) {
                c.Add(TQmuCheckKind::InvalidNumber, at);
                continue;
            }
            if (r.kind == TQmuReferenceKind::Material)
                c.Uncertainty(r.uncertainty, at);
            else {
                c.Uncertainty(r.sd, at);
                if (r.participants < 1)
                    c.Add(TQmuCheckKind::ParticipantsMissing, at);
            }
            // a relative bias, or an absolute one from an uncertainty in %,
            // needs a reference value
            bool relative = b.scale == TQmuScale::Relative || r.uncertaintyScale == TQmuScale::Relative;
            // e.g. if TableScale gives 100, a reference of magnitude 1E-17 or less counts as zero.
            if (relative && std::fabs(r.reference) <= kZero * scale)
                c.Add(TQmuCheckKind::ReferenceZero, at);
        }
    }

    void CheckBias(TChecks& c, const TQmuBiasInput& b)
    {
        if (b.source == TQmuBiasSource::References) {
            CheckReferences(c, b);
            return;
        }
        TPlace at { TQmuPlace::Recovery, 0 };
        // The window and the spiking uncertainty are both checked, so a failing window does not
        // hide a bad spiking value.
        c.Window(b.recovery, at, b.recovery.kind == kChartRecovery, kChartRecovery);
        c.Uncertainty(b.spiking, at);
    }

    bool MixesScales(const TQmuInput& in)
    {
        // Starts by marking the bias scale, then marks each source's; true only when both appear,
        // e.g. a range-chart source (relative) with absolute reference rows.
        bool absolute = BiasScale(in.bias) == TQmuScale::Absolute;
        bool relative = !absolute;
        for (const TQmuSource& s : in.sources)
            (SourceScale(s) == TQmuScale::Absolute ? absolute : relative) = true;
        return absolute && relative;
    }

    // What the place asks for in the wrong-kind message.
    std::string ChartNoun(int kind)
    {
        switch (kind) {
        case kChartRange:
            return "Spannweitenkarte";
        case kChartRecovery:
            return "Wiederfindungsratenkarte";
        default:
            return "Mittelwertkarte";
        }
    }

    std::string PlacePrefix(const TQmuCheck& c)
    {
        // Source and reference indexes are already 1-based; the recovery and unplaced checks carry
        // no number.
        switch (c.place) {
        case TQmuPlace::Source:
            return "Quelle " + std::to_string(c.index) + ": ";
        case TQmuPlace::Reference:
            return "Zeile " + std::to_string(c.index) + ": ";
        case TQmuPlace::Recovery:
            return "Wiederfindung: ";
        case TQmuPlace::None:
            break;
        }
        return {};
    }

    std::string WindowText(const TQmuCheck& c) { return c.label.empty() ? c.name : c.name + ", " + c.label; }

    // The standard uncertainty of a source in its own scale.
    double SourceValue(const TQmuSource& s, const TQmuWindowFigures& f)
    {
        switch (s.kind) {
        case TQmuSourceKind::MeanChart:
            return s.scale == TQmuScale::Relative ? f.relativeSd : f.sd;
        case TQmuSourceKind::RangeChart:
            return f.rangeSd;
        case TQmuSourceKind::Typed:
            break;
        }
        return s.value;
    }

    // A reference row's bias and u(Cref) in the table's scale.
    TQmuReferenceResult ReferenceRow(const TQmuReference& r, TQmuScale scale)
    {
        // A proficiency test gives sd/sqrt(participants), e.g. sd 0.9 with 9 participants gives
        // 0.3; the count is floored at 1 so zero never divides.
        double u = r.kind == TQmuReferenceKind::Material
            ? r.uncertainty
            : r.sd / std::sqrt(static_cast<double>(std::max(r.participants, 1)));
        double magnitude = std::fabs(r.reference);
        TQmuReferenceResult row;
        // e.g. measured 10.5, reference 10, uncertainty 2 in %: relative gives bias 5 and u(Cref)
        // 2; absolute gives bias 0.5 and u(Cref) 2·10/100 = 0.2. The bias divides by the signed
        // reference, the unit conversion by its magnitude.
        if (scale == TQmuScale::Relative) {
            row.bias = 100 * (r.measured - r.reference) / r.reference;
            row.uCref = r.uncertaintyScale == TQmuScale::Relative ? u : 100 * u / magnitude;
        } else {
            row.bias = r.measured - r.reference;
            row.uCref = r.uncertaintyScale == TQmuScale::Absolute ? u : u * magnitude / 100;
        }
        row.bias = Finite(row.bias);
        row.uCref = Finite(row.uCref);
        return row;
    }

    TQmuBiasResult BiasOf(const TQmuBiasInput& b)
    {
        TQmuBiasResult r;
        r.scale = BiasScale(b);
        // A recovery bias takes the RMS deviation of the recovery values from 100 and uses the
        // spiking uncertainty as u(Cref); references give the RMS of the row biases and the plain
        // mean of the row u(Cref).
        if (b.source == TQmuBiasSource::RecoveryChart) {
            TQmuWindowFigures f = WindowFigures(b.recovery);
            r.n = f.n;
            r.meanRecovery = f.mean;
            r.rms = f.rmsRecovery;
            r.uCref = b.spiking;
        } else {
            std::vector<double> biases;
            double sumU = 0;
            for (const TQmuReference& ref : b.references) {
                r.rows.push_back(ReferenceRow(ref, r.scale));
                biases.push_back(r.rows.back().bias);
                sumU += r.rows.back().uCref;
            }
            r.n = static_cast<int>(r.rows.size());
            r.rms = RootMeanSquare(biases);
            r.uCref = r.n > 0 ? Finite(sumU / r.n) : 0.0;
        }
        r.uBias = Hypot(r.rms, r.uCref);
        return r;
    }
}

double RangeD2(int parallel)
{
    static constexpr std::array<double, 9> kD2 { 1.128, 1.693, 2.059, 2.326, 2.534, 2.704, 2.847, 2.970,
        3.078 };
    // The parallel count is clamped to 2..10, so 1 or less reads the first entry and more than 10
    // the last.
    return kD2[static_cast<std::size_t>(std::clamp(parallel, 2, 10) - 2)];
}

TQmuWindowFigures WindowFigures(const TQmuChartData& data)
{
    TQmuWindowFigures f;
    f.n = static_cast<int>(data.values.size());
    // No values leave every figure at its default, with n 0.
    if (f.n == 0)
        return f;
    // moments of the values at their own scale, so that neither the level
    // nor the unit decides what counts as zero or overflows
    double scale = DataScale(data.values);
    std::vector<double> scaled;
    scaled.reserve(data.values.size());
    std::vector<double> deviations;
    deviations.reserve(data.values.size());
    for (double v : data.values) {
        scaled.push_back(v / scale);
        deviations.push_back(v - 100);
    }
    TMoments m = Moments(scaled);
    f.mean = Finite(m.mean * scale);
    f.sd = Finite(m.Sd() * scale);
    // The mean is compared at its own scale, so zero means small against the values' magnitude,
    // not against the unit.
    f.meanZero = std::fabs(m.mean) <= kZero;
    f.relativeSd = f.meanZero ? 0.0 : Finite(100 * m.Sd() / std::fabs(m.mean));
    f.rangeSd = Finite(f.mean / RangeD2(data.parallel));
    f.rmsRecovery = RootMeanSquare(deviations);
    return f;
}

std::vector<TQmuCheck> CheckQmuInput(const TQmuInput& input)
{
    TChecks c;
    for (std::size_t i = 0; i < input.sources.size(); ++i)
        CheckSource(c, input.sources[i], static_cast<int>(i) + 1);
    CheckBias(c, input.bias);
    if (input.sources.empty())
        c.Add(TQmuCheckKind::NoSource);
    if (!std::isfinite(input.k) || input.k <= 0)
        c.Add(TQmuCheckKind::CoverageNotPositive);
    // A valid concentration lets absolute parts convert to percent, so mixed scales are only
    // refused without one.
    if (input.concentration && (!std::isfinite(*input.concentration) || *input.concentration <= 0))
        c.Add(TQmuCheckKind::ConcentrationNotPositive);
    else if (!input.concentration && MixesScales(input))
        c.Add(TQmuCheckKind::MixedScales);
    return c.list;
}

std::string QmuCheckMessage(const TQmuCheck& c)
{
    std::string at = PlacePrefix(c);
    switch (c.kind) {
    case TQmuCheckKind::NoSource:
        return "Keine Quelle für die laborinterne Vergleichpräzision u(Rw)!";
    case TQmuCheckKind::NoBiasData:
        return "Keine Ergebnisse für die Messabweichung u(bias)!";
    case TQmuCheckKind::InvalidNumber:
        return at + "Unzulässige Eingabe";
    case TQmuCheckKind::CoverageNotPositive:
        return "Der Erweiterungsfaktor k muss größer als 0 sein!";
    case TQmuCheckKind::ConcentrationNotPositive:
        return "Die Konzentration muss größer als 0 sein!";
    case TQmuCheckKind::ChartMissing:
        return at + "Datei " + c.name + " existiert nicht!";
    case TQmuCheckKind::WrongChartKind:
        return at + "Datei " + c.name + " ist keine " + ChartNoun(c.expectedKind) + "!";
    case TQmuCheckKind::TooFewValues:
        return at + "Weniger als 2 Werte (" + WindowText(c) + ")!";
    case TQmuCheckKind::MeanZero:
        return at + "Mittelwert 0 (" + WindowText(c) + "): keine relative Standardabweichung!";
    case TQmuCheckKind::NegativeUncertainty:
        return at + "Negative Unsicherheit!";
    case TQmuCheckKind::ParticipantsMissing:
        return at + "Die Anzahl der Teilnehmer muss mindestens 1 sein!";
    case TQmuCheckKind::ReferenceZero:
        return at + "Referenzwert 0: keine relative Abweichung!";
    case TQmuCheckKind::MixedScales:
        return "Absolute und relative Unsicherheiten gemischt: bitte eine Konzentration angeben!";
    }
    return {};
}

TQmuResult ComputeQmu(const TQmuInput& input)
{
    TQmuResult r;
    r.checks = CheckQmuInput(input);
    // k is kept even when refused, a non-finite one shown as 0.
    r.k = std::isfinite(input.k) ? input.k : 0.0;
    if (!r.checks.empty())
        return r;
    r.evaluated = true;
    r.hasConcentration = input.concentration.has_value();
    r.concentration = input.concentration.value_or(0);
    bool anyRelative = BiasScale(input.bias) == TQmuScale::Relative
        || std::any_of(input.sources.begin(), input.sources.end(),
            [](const TQmuSource& s) { return SourceScale(s) == TQmuScale::Relative; });
    // e.g. only absolute parts and no concentration stay absolute; one relative part or a
    // concentration makes the working scale relative.
    r.scale = anyRelative || r.hasConcentration ? TQmuScale::Relative : TQmuScale::Absolute;
    // The only mismatch that reaches this is an absolute part in a relative working scale, which
    // needs a concentration that the checks ensure is above 0; e.g. 0.2 at concentration 10 gives
    // 2 %.
    auto working
        = [&](double v, TQmuScale own) { return own == r.scale ? v : Finite(100 * v / r.concentration); };

    std::vector<double> parts;
    for (const TQmuSource& s : input.sources) {
        TQmuWindowFigures f = WindowFigures(s.chart);
        TQmuSourceResult sr;
        sr.scale = SourceScale(s);
        if (s.kind != TQmuSourceKind::Typed) {
            sr.n = f.n;
            sr.mean = f.mean;
        }
        sr.value = SourceValue(s, f);
        sr.working = working(sr.value, sr.scale);
        parts.push_back(sr.working);
        r.sources.push_back(sr);
    }
    // The working-scale source values combined in quadrature, e.g. 3 and 4 give 5.
    r.uRw = RootSumSquares(parts);

    r.bias = BiasOf(input.bias);
    r.rmsBias = working(r.bias.rms, r.bias.scale);
    r.uCref = working(r.bias.uCref, r.bias.scale);
    // Rebuilt from the working-scale parts, since r.bias.uBias is in the bias's own scale.
    r.uBias = Hypot(r.rmsBias, r.uCref);
    r.uc = Hypot(r.uRw, r.uBias);
    r.expanded = Finite(r.k * r.uc);

    // Each part's squared share of uc, so the source shares, rmsShare and crefShare add up to 1;
    // e.g. parts 3 and 4 with no bias give 0.36 and 0.64. A zero uc gives all shares 0.
    auto share = [&](double u) { return r.uc > 0 ? Finite((u / r.uc) * (u / r.uc)) : 0.0; };
    for (TQmuSourceResult& sr : r.sources)
        sr.share = share(sr.working);
    r.rmsShare = share(r.rmsBias);
    r.crefShare = share(r.uCref);

    // e.g. U of 4 % at concentration 50 gives 2; a relative result without concentration leaves
    // expandedAbsolute untouched.
    if (r.scale == TQmuScale::Absolute)
        r.expandedAbsolute = r.expanded;
    else if (r.hasConcentration)
        r.expandedAbsolute = Finite(r.expanded * r.concentration / 100);
    return r;
}

}
