/*
 * Evaluates a ".qmu" file. It reads the coverage, concentration, sources and bias input from the
 * file's sections, loads the chart windows they name, runs ComputeQmu and writes the figures back
 * as result sections. ComputeFile refuses when a chart fails to load or any check fails.
 * ReadSources fills TQmuFileInput::windows in step with input.sources, and WriteQmuSections pairs
 * result i with window i, so both must come from the same read.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"
#include "procedures/procedure_head.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zam {

namespace {
    // Text that ParseNumber rejects becomes NaN rather than 0, so the checks in ComputeQmu report
    // it as an invalid input.
    double Number(const std::string& text)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() ? p.value : std::numeric_limits<double>::quiet_NaN();
    }

    // Only a leading absolute code gives Absolute; an empty field or any other code reads as
    // Relative.
    TQmuScale ScaleOf(const std::string& code)
    {
        return !code.empty() && code[0] == qmu::scale::kAbsolute ? TQmuScale::Absolute : TQmuScale::Relative;
    }

    char Code(const std::string& field) { return field.empty() ? ' ' : field[0]; }

    // The shortest text that reads back as the same double, so that the pages
    // of a stored file show what the evaluation found.
    std::string Exact(double v)
    {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.0);
        return ec == std::errc() ? std::string(buf, end) : "0";
    }

    std::vector<std::string> Fields(const TSectionFile& list, const char* section, int j, int count)
    {
        TSectionRef s = list.FindSection(section);
        return SplitFields(list.GetLine(s.index, j), kCaret, count);
    }

    // Holds references into the split fields of one line, so it must be used while that vector
    // lives, as WindowRef does at once.
    struct TWindowFields {
        const std::string& code;
        const std::string& first;
        const std::string& last;
        const std::string& exclude;
    };

    TQmuWindowRef WindowRef(const TWindowFields& f)
    {
        TQmuWindowRef ref;
        ref.kind = WindowKindOfCode(Code(f.code)).value_or(TQmuWindowKind::All);
        ref.first = ParseInteger(f.first);
        ref.last = ParseInteger(f.last);
        ref.excludeOutOfControl = Code(Trim(f.exclude)) == qmu::kExcludeOutOfControl;
        return ref;
    }

    bool ReadSources(const TSectionFile& list, const std::string& fileName, TQmuFileInput& in)
    {
        namespace f = qmu::sources;
        TSectionRef s = list.FindSection(qmu::section::kSources);
        for (int j = 0; j < s.count && j < qmu::kMaxSources; ++j) {
            std::vector<std::string> v = Fields(list, qmu::section::kSources, j, f::kFields);
            TQmuSource src;
            src.scale = ScaleOf(v[f::kScale]);
            src.text = Trim(v[f::kText]);
            // A typed source keeps this default window, so windows gets one entry for every source
            // and stays index-aligned with input.sources.
            TQmuWindow w;
            char kind = Code(v[f::kKind]);
            if (kind == qmu::source_kind::kTyped) {
                src.kind = TQmuSourceKind::Typed;
                src.value = Number(v[f::kValue]);
            } else {
                // Any code other than typed and the range-chart code reads as a mean chart.
                src.kind = kind == qmu::source_kind::kRangeChart ? TQmuSourceKind::RangeChart
                                                                 : TQmuSourceKind::MeanChart;
                // The first chart that cannot be loaded stops the reading with false, leaving in
                // only partly filled.
                if (!LoadNamedWindow(src.text, fileName,
                        WindowRef({ v[f::kWindow], v[f::kFirst], v[f::kLast], v[f::kExclude] }), w))
                    return false;
                src.chart = w.data;
            }
            in.input.sources.push_back(std::move(src));
            in.windows.push_back(std::move(w));
        }
        return true;
    }

    void ReadReferences(const TSectionFile& list, TQmuBiasInput& bias)
    {
        namespace f = qmu::bias;
        TSectionRef s = list.FindSection(qmu::section::kBias);
        // At most kMaxReferences rows; any kind code other than the proficiency test reads as a
        // reference material.
        for (int j = 0; j < s.count && j < qmu::kMaxReferences; ++j) {
            std::vector<std::string> v = Fields(list, qmu::section::kBias, j, f::kFields);
            TQmuReference r;
            r.kind = Code(v[f::kKind]) == qmu::reference_kind::kProficiencyTest
                ? TQmuReferenceKind::ProficiencyTest
                : TQmuReferenceKind::Material;
            r.text = Trim(v[f::kText]);
            r.measured = Number(v[f::kMeasured]);
            r.reference = Number(v[f::kReference]);
            if (r.kind == TQmuReferenceKind::Material)
                r.uncertainty = Number(v[f::kUncertainty]);
            else {
                r.sd = Number(v[f::kSd]);
                double p = Number(v[f::kParticipants]);
                // A count that is not a number, below 1 or at least 1E6 becomes 0, which the
                // checks report as missing; e.g. 12.6 rounds to 13.
                r.participants = std::isfinite(p) && p >= 1 && p < 1E6 ? static_cast<int>(std::lround(p)) : 0;
            }
            r.uncertaintyScale = ScaleOf(v[f::kUncertaintyScale]);
            bias.references.push_back(std::move(r));
        }
    }

    bool ReadRecovery(const TSectionFile& list, const std::string& fileName, TQmuFileInput& in)
    {
        namespace f = qmu::recovery;
        std::vector<std::string> v = SectionLines(list, qmu::section::kRecovery, f::kLines);
        // A blank spiking field reads as 0 instead of NaN, so a recovery bias without it passes
        // the checks.
        in.input.bias.spiking = Number(Trim(v[f::kSpiking]).empty() ? "0" : v[f::kSpiking]);
        if (!LoadNamedWindow(Trim(v[f::kFile]), fileName,
                WindowRef({ v[f::kWindow], v[f::kFirst], v[f::kLast], v[f::kExclude] }), in.recovery))
            return false;
        // The window is loaded straight into in.recovery, which WriteQmuSections stores, and its
        // chart data is copied into the bias input the computation sees.
        in.input.bias.recovery = in.recovery.data;
        return true;
    }

    // The window fields of a [SOURCERES] line, also the recovery line of [BIASRES].
    std::vector<std::string> WindowFields(
        const TQmuWindow& w, int n, double mean, double value, double working)
    {
        namespace f = qmu::source_results;
        std::vector<std::string> v(f::kFields);
        v[f::kN] = std::to_string(n);
        v[f::kMean] = Exact(mean);
        v[f::kValue] = Exact(value);
        v[f::kWorking] = Exact(working);
        v[f::kFile] = w.data.name;
        v[f::kChartKind] = std::to_string(w.data.kind);
        v[f::kLabel] = w.data.label;
        v[f::kFirst] = std::to_string(w.first);
        v[f::kLast] = std::to_string(w.last);
        v[f::kFirstDate] = w.firstDate;
        v[f::kLastDate] = w.lastDate;
        std::string numbers;
        // The out-of-control value numbers separated by single spaces, e.g. 3, 7 and 12 give "3 7
        // 12".
        for (int i : w.outOfControl)
            numbers += (numbers.empty() ? "" : " ") + std::to_string(i);
        v[f::kOutOfControl] = numbers;
        v[f::kExcluded]
            = w.ref.excludeOutOfControl ? std::string(1, qmu::kExcludeOutOfControl) : std::string();
        // a window without out-of-control values and without the option is
        // stored as an earlier version stored it
        while (static_cast<int>(v.size()) > f::kOutOfControl && v.back().empty())
            v.pop_back();
        return v;
    }
}

std::string QmuFigureText(double value, TQmuScale scale)
{
    return scale == TQmuScale::Relative ? FormatFixed(2, value) : FormatAuto(value);
}

bool ReadQmuInput(const TSectionFile& list, const std::string& fileName, TQmuFileInput& in)
{
    in = TQmuFileInput {};
    std::vector<std::string> head = SectionLines(list, "[HEAD]", qmu::head::kLines);
    std::string k = Trim(head[qmu::head::kCoverage]);
    // An empty coverage field takes qmu::kDefaultCoverage; text that does not parse becomes NaN,
    // which the coverage check rejects.
    in.input.k = k.empty() ? qmu::kDefaultCoverage : Number(k);
    std::string c = Trim(head[qmu::head::kConcentration]);
    // An empty field leaves the concentration unset, which makes mixed absolute and relative parts
    // a refusal in the checks.
    if (!c.empty())
        in.input.concentration = Number(c);
    in.input.bias.scale = ScaleOf(Trim(head[qmu::head::kBiasScale]));
    if (!ReadSources(list, fileName, in))
        return false;
    // A recovery-chart bias reads [RECOVERY] and skips the reference rows; any other code reads
    // the reference rows without setting bias.source.
    if (Code(Trim(head[qmu::head::kBiasSource])) == qmu::bias_source::kRecoveryChart) {
        in.input.bias.source = TQmuBiasSource::RecoveryChart;
        return ReadRecovery(list, fileName, in);
    }
    ReadReferences(list, in.input.bias);
    return true;
}

void WriteQmuSections(TSectionFile& list, const TQmuFileInput& in, const TQmuResult& r)
{
    // Result i is written with in.windows[i], so in must be the input that produced r.
    int sr = FreshSection(list, qmu::section::kSourceResults);
    for (std::size_t i = 0; i < r.sources.size(); ++i) {
        const TQmuSourceResult& s = r.sources[i];
        const TQmuWindow& w = in.windows[i];
        list.AddLine(sr, JoinFields(WindowFields(w, s.n, s.mean, s.value, s.working)));
    }
    int br = FreshSection(list, qmu::section::kBiasResults);
    // The recovery line reuses the source-line layout: mean recovery, recovery RMS as value,
    // working-scale RMS bias as working figure.
    if (in.input.bias.source == TQmuBiasSource::RecoveryChart)
        list.AddLine(
            br, JoinFields(WindowFields(in.recovery, r.bias.n, r.bias.meanRecovery, r.bias.rms, r.rmsBias)));
    else
        for (const TQmuReferenceResult& row : r.bias.rows)
            list.AddLine(br, Exact(row.bias) + kCaret + Exact(row.uCref));

    bool relative = r.scale == TQmuScale::Relative;
    int rn = FreshSection(list, qmu::section::kResNum);
    // [RESNUM] starts with 1 for a relative or 0 for an absolute working scale, followed by the
    // figures in this fixed order.
    for (double v : { relative ? 1.0 : 0.0, r.uRw, r.rmsBias, r.uCref, r.uBias, r.uc, r.k, r.expanded,
             r.concentration, r.expandedAbsolute })
        list.AddCodedReal(rn, v);

    std::string unit = ReadStoredHead(list, "").xUnit;
    auto figure = [&](double v) { return QmuFigureText(v, r.scale) + " " + (relative ? "%" : unit); };
    int res = FreshSection(list, qmu::section::kResults);
    // The scale word, five uncertainties, k, U, the concentration and the absolute U; the last two
    // stay empty when unknown, so every line keeps its place.
    list.AddLine(res, relative ? "relativ" : "absolut");
    for (double v : { r.uRw, r.rmsBias, r.uCref, r.uBias, r.uc })
        list.AddLine(res, figure(v));
    list.AddLine(res, FormatFixed(-6, r.k));
    list.AddLine(res, figure(r.expanded));
    // An absolute U exists in the absolute scale, or in the relative one when a concentration
    // converts it, as ComputeQmu sets it.
    bool hasAbsolute = r.hasConcentration || !relative;
    list.AddLine(res, r.hasConcentration ? FormatAuto(r.concentration) + " " + unit : "");
    list.AddLine(res, hasAbsolute ? FormatAuto(r.expandedAbsolute) + " " + unit : "");
}

namespace {
    TComputed ComputeFile(TSectionFile& list, const std::string& fileName)
    {
        TQmuFileInput in;
        if (!ReadQmuInput(list, fileName, in))
            return TComputed::Refused;
        TQmuResult r = ComputeQmu(in.input);
        if (!r.evaluated) {
            std::string text;
            for (const TQmuCheck& c : r.checks)
                text += (text.empty() ? "" : "\r") + QmuCheckMessage(c);
            ShowError(text);
            return TComputed::Refused;
        }
        WriteQmuSections(list, in, r);
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kQcUncertaintyEvaluation { qmu::kFile.ioOutputLine, ComputeFile,
    QcUncertaintyPages, ExportQcUncertainty };

}
