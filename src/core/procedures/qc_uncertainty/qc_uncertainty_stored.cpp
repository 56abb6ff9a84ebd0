/*
 * Rebuilds an evaluated QC-uncertainty file from its stored sections alone. ReadStoredQmu first
 * reads the head lines. It pairs each sources row, by index, with the source-results row of the
 * same index. Depending on the head's bias source, it then reads either the recovery window and
 * spiking text, or the reference rows paired by index with the bias-results rows. Last come the
 * result texts and numbers, with resnum padded so that Num and Relative can index it.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // An empty code counts as relative; only a leading kAbsolute character means absolute.
    bool IsRelative(const std::string& code) { return code.empty() || code[0] != qmu::scale::kAbsolute; }

    // Returns one row of caret-separated fields for each line of the named section; a section
    // without lines gives no rows.
    std::vector<std::vector<std::string>> SectionFields(const TSectionFile& list, const char* name, int count)
    {
        std::vector<std::vector<std::string>> rows;
        TSectionRef s = list.FindSection(name);
        for (int j = 0; j < s.count; ++j)
            rows.push_back(SplitFields(list.GetLine(s.index, j), kCaret, count));
        return rows;
    }

    TQmuStoredWindow Window(const std::vector<std::string>& v)
    {
        namespace f = qmu::source_results;
        TQmuStoredWindow w;
        // A negative stored n is read as 0.
        w.n = std::max(0, ParseInteger(v[f::kN]));
        w.mean = ParseReal(v[f::kMean]);
        w.value = ParseReal(v[f::kValue]);
        w.working = ParseReal(v[f::kWorking]);
        w.file = v[f::kFile];
        w.chartKind = ParseInteger(v[f::kChartKind]);
        w.label = v[f::kLabel];
        w.first = ParseInteger(v[f::kFirst]);
        w.last = ParseInteger(v[f::kLast]);
        w.firstDate = v[f::kFirstDate];
        w.lastDate = v[f::kLastDate];
        // The out-of-control list is space-separated; entries that do not parse to a number above
        // 0 are dropped.
        for (const std::string& number : SplitFields(v[f::kOutOfControl], ' '))
            if (int i = ParseInteger(number); i > 0)
                w.outOfControl.push_back(i);
        // Excluded only when the field starts with the exclude marker.
        w.excluded = !v[f::kExcluded].empty() && v[f::kExcluded][0] == qmu::kExcludeOutOfControl;
        return w;
    }
}

double TQmuStored::Share(double u) const
{
    // Example: u = 0.3 and uc = 0.5 give 0.36. When uc is not above 0 the share is 0.
    double uc = Num(qmu::resnum::kUc);
    return uc > 0 ? (u / uc) * (u / uc) : 0.0;
}

std::string QmuSourceKindText(char kind)
{
    switch (kind) {
    case qmu::source_kind::kMeanChart:
        return "Mittelwertkarte";
    case qmu::source_kind::kRangeChart:
        return "Spannweitenkarte";
    // Typed sources and any unknown kind are shown as "Eingabe".
    default:
        break;
    }
    return "Eingabe";
}

TQmuStored ReadStoredQmu(const TSectionFile& list, const std::string& fileName)
{
    TQmuStored r;
    r.head = ReadStoredHead(list, fileName);
    r.kText = Trim(r.head.Line(qmu::head::kCoverage));
    r.concentrationText = Trim(r.head.Line(qmu::head::kConcentration));
    std::string biasSource = Trim(r.head.Line(qmu::head::kBiasSource));
    r.recoveryBias = !biasSource.empty() && biasSource[0] == qmu::bias_source::kRecoveryChart;
    r.tableRelative = IsRelative(Trim(r.head.Line(qmu::head::kBiasScale)));

    auto found = SectionFields(list, qmu::section::kSourceResults, qmu::source_results::kFields);
    auto sources = SectionFields(list, qmu::section::kSources, qmu::sources::kFields);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        namespace f = qmu::sources;
        TQmuStoredSource s;
        // An empty kind field is read as a typed source.
        s.kind = sources[i][f::kKind].empty() ? qmu::source_kind::kTyped : sources[i][f::kKind][0];
        // Range chart sources are always relative, whatever their scale field says.
        s.relative = s.kind == qmu::source_kind::kRangeChart || IsRelative(sources[i][f::kScale]);
        s.text = Trim(sources[i][f::kText]);
        // Without a matching result row, found keeps its defaults (n = 0).
        if (i < found.size())
            s.found = Window(found[i]);
        r.sources.push_back(std::move(s));
    }

    auto biasFound = SectionFields(list, qmu::section::kBiasResults, qmu::source_results::kFields);
    if (r.recoveryBias) {
        // With recovery bias only the first bias-results row is used, and the reference table is
        // not read.
        if (!biasFound.empty())
            r.recovery = Window(biasFound[0]);
        r.spikingText = Trim(
            SectionLines(list, qmu::section::kRecovery, qmu::recovery::kLines)[qmu::recovery::kSpiking]);
    } else {
        auto rows = SectionFields(list, qmu::section::kBias, qmu::bias::kFields);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            namespace f = qmu::bias;
            const std::vector<std::string>& v = rows[i];
            TQmuStoredReference ref;
            ref.proficiencyTest
                = !v[f::kKind].empty() && v[f::kKind][0] == qmu::reference_kind::kProficiencyTest;
            ref.text = Trim(v[f::kText]);
            ref.measured = Trim(v[f::kMeasured]);
            ref.reference = Trim(v[f::kReference]);
            ref.uncertainty = Trim(v[f::kUncertainty]);
            ref.sd = Trim(v[f::kSd]);
            ref.participants = Trim(v[f::kParticipants]);
            ref.uncertaintyRelative = IsRelative(Trim(v[f::kUncertaintyScale]));
            // Bias results pair with the references by index; a reference without a row keeps bias
            // and uCref at 0.
            if (i < biasFound.size()) {
                ref.bias = ParseReal(biasFound[i][qmu::bias_results::kBias]);
                ref.uCref = ParseReal(biasFound[i][qmu::bias_results::kUCref]);
            }
            r.references.push_back(std::move(ref));
        }
    }

    r.results = SectionLines(list, qmu::section::kResults, qmu::resnum::kLines);
    r.resnum = SectionReals(list, qmu::section::kResNum);
    // Evaluated means the section held at least kLines numbers. This must be checked before the
    // padding below, which would always make it true.
    r.evaluated = static_cast<int>(r.resnum.size()) >= qmu::resnum::kLines;
    // Padding with zeros lets Num and Relative index any line, even in a file that was never
    // evaluated.
    r.resnum.resize(std::max<std::size_t>(r.resnum.size(), qmu::resnum::kLines), 0.0);
    return r;
}

}
