/*
 * Resolves the quantity names of validation cases to values read from an evaluated data file, and
 * evaluates the calls of statistics and audit functions that cases name. LoadEvaluatedCase reads
 * the file and, for a chart, computes its judgement once. ObtainQuantity then tries the name forms
 * in a fixed order: judgement summaries, rule violations, drift quantities, judgement codes, limit
 * fields, table cells, plain lines, and last the named lines resolved through the layout names of
 * the file's extension. Texts taken from the file are converted from Windows-1252 to UTF-8, and
 * their numbers come from LeadingNumber or DecodeReal. ObtainFunctionValue splits "Name(args)" and
 * hands the call to a text function or to the numeric table.
 */
#include "validation/validation_quantity.h"

#include "app/audit_chain.h"
#include "base/coded_real.h"
#include "base/sha256.h"
#include "charts/chart_arl.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_limits.h"
#include "charts/chart_rule_results.h"
#include "platform/cp1252.h"
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "validation/validation_drift.h"
#include "validation/validation_layout_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>

namespace zam {

namespace {
    TObtained Text(const std::string& stored, std::optional<double> value)
    {
        TObtained o;
        o.found = true;
        o.text = Cp1252ToUtf8(stored);
        o.value = value;
        return o;
    }

    TObtained Number(double value)
    {
        TObtained o;
        o.found = true;
        o.value = value;
        o.text = std::to_string(value);
        return o;
    }

    // Trims only blanks, not tabs; a text of blanks alone gives an empty string.
    std::string Trimmed(std::string_view s)
    {
        std::size_t a = s.find_first_not_of(' ');
        std::size_t b = s.find_last_not_of(' ');
        return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
    }

    // Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative
    // values.
    std::string Lower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }

    // An empty term is not all digits, so ResolveLine looks it up as a name and then fails.
    bool AllDigits(std::string_view s)
    {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    // A number of a case (an index, a line, a row): far beyond the lines of
    // any file, and small enough that no sum or product of two overflows.
    constexpr long long kMaxCaseNumber = 1'000'000'000;

    // The digits as a number; none beyond kMaxCaseNumber.
    std::optional<long long> CaseNumber(std::string_view digits)
    {
        // from_chars must use every character, so "12x" is rejected. A value beyond long long
        // gives an error code, and values above kMaxCaseNumber are refused as well.
        long long v = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec != std::errc() || end != digits.data() + digits.size() || v < 0 || v > kMaxCaseNumber)
            return std::nullopt;
        return v;
    }

    // A line expression "kLinear+block::kF" or "kFirstRow+1" of a section;
    // none when a name is unknown.
    std::optional<long long> ResolveLine(
        const TLayoutNames& layout, const std::string& sub, const std::string& expr)
    {
        // Terms are split at '+' and their values summed: with kFirstRow = 4, "kFirstRow+1" gives
        // 5.
        long long line = 0;
        std::size_t start = 0;
        // start becomes size + 1 after the last term, which ends the loop. A trailing '+' leaves
        // start equal to size, so an empty last term is still read and fails the lookup.
        while (start <= expr.size()) {
            std::size_t plus = expr.find('+', start);
            std::string term
                = expr.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            start = plus == std::string::npos ? expr.size() + 1 : plus + 1;
            if (AllDigits(term)) {
                std::optional<long long> n = CaseNumber(term);
                if (!n)
                    return std::nullopt;
                line += *n;
                continue;
            }
            std::string prefix = layout.ns.empty() ? "" : layout.ns + "::";
            bool found = false;
            // The most specific name is tried first. With namespace "kal" and section "resnum",
            // term "kLinXNG" tries "kal::resnum::kLinXNG", then "kal::kLinXNG", then "kLinXNG".
            // With an empty namespace the first try is "resnum::kLinXNG".
            for (const std::string& name : { prefix + sub + "::" + term, prefix + term, term }) {
                auto it = layout.lines.find(name);
                if (it != layout.lines.end()) {
                    line += it->second;
                    found = true;
                    break;
                }
            }
            if (!found)
                return std::nullopt;
        }
        return line;
    }

    const std::vector<std::string>* SectionLines(const TSectionFile& list, const std::string& name)
    {
        // Sections are looked up with their brackets, as "[DATA]"; a reference with index 0 means
        // the section is absent.
        TSectionRef ref = list.FindSection("[" + name + "]");
        return ref.index == 0 ? nullptr : &list.Lines(ref.index);
    }

    // one selects the groups of the single-value form (P or D, the number, the kind) instead of
    // the series form (P or D, the kind).
    TObtained Judged(const TEvaluatedCase& f, const std::smatch& m, bool one)
    {
        if (!f.chart)
            return TObtained::Missing("keine Kontrollkarte");
        const TJudgement& j = f.judgement;
        bool pre = m[1].str() == "P";
        bool zone = m[one ? 3 : 2].str() == "zone";
        const std::vector<std::string>* values = SectionLines(f.list, pre ? "PREPERIOD" : "DATA");
        std::size_t count = values == nullptr ? 0 : values->size();
        // The pre-period is cut to chart::kMaxPrePeriod values, however many lines the section
        // holds.
        if (pre)
            count = std::min<std::size_t>(count, chart::kMaxPrePeriod);
        const auto& codes = pre ? (zone ? j.preZone : j.preAks) : (zone ? j.dataZone : j.dataAks);
        // Values beyond the stored codes read as code 0.
        auto code = [&](std::size_t k) { return k < codes.size() ? static_cast<int>(codes[k]) : 0; };
        if (one) {
            std::size_t k = std::strtoul(m[2].str().c_str(), nullptr, 10);
            if (k < 1 || k > count)
                return TObtained::Missing("kein solcher Wert");
            // The code is given both as text and as value.
            return Text(std::to_string(code(k - 1)), code(k - 1));
        }
        std::string digits;
        for (std::size_t k = 0; k < count; ++k)
            digits += static_cast<char>('0' + code(k));
        return Text(digits, std::nullopt);
    }
}

namespace {
    // The violations of the chart's stored rule pack as zam-cli judge --rules
    // prints them ("R;12;2-2s"), pre-period first, by value and rule, joined
    // by blanks; or their count.
    TObtained RuleViolations(const TEvaluatedCase& f, bool count)
    {
        if (!f.chart)
            return TObtained::Missing("keine Kontrollkarte");
        // The chart model is reread on every call; the judgement stored at load time is not used
        // here.
        TChartRuleResult r = JudgeStoredRules(ReadChartModel(f.list, f.path, f.chartKind));
        if (!r.HasPack())
            return TObtained::Missing("kein Regelwerk gewählt");
        std::vector<TRuleViolation> v = r.violations;
        // Sorts pre-period violations first, because !prePeriod is false for them, then by value
        // number, then by rule.
        std::sort(v.begin(), v.end(), [](const TRuleViolation& a, const TRuleViolation& b) {
            return std::tuple(!a.value.prePeriod, a.value.number, a.rule)
                < std::tuple(!b.value.prePeriod, b.value.number, b.rule);
        });
        if (count)
            return Number(static_cast<double>(v.size()));
        std::string text;
        for (const TRuleViolation& one : v)
            text += (text.empty() ? "" : " ") + RuleViolationLine(one);
        return Text(text, std::nullopt);
    }
}

std::optional<double> LeadingNumber(std::string_view text)
{
    // Allows leading blanks, an optional "=", a sign, digits, and a decimal point or comma with
    // optional digits and exponent. Text starting with ".5" or a word does not match.
    static const std::regex number(R"(^\s*=?\s*([-+]?\d+(?:[.,]\d*)?(?:[eE][-+]?\d+)?))");
    std::string s(text);
    std::smatch m;
    if (!std::regex_search(s, m, number))
        return std::nullopt;
    std::string digits = m[1].str();
    std::replace(digits.begin(), digits.end(), ',', '.');
    // A leading '+' is dropped because from_chars does not accept it for floating point. The comma
    // has already become '.', so "0,0170" becomes "0.0170".
    if (digits.front() == '+')
        digits.erase(0, 1);
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // An out-of-range exponent makes from_chars fail, and then no number is given.
    if (ec != std::errc())
        return std::nullopt;
    return v;
}

TObtained ObtainQuantity(const TEvaluatedCase& f, std::string_view quantity)
{
    // Examples: judgeAll "JUDGE.count"; judgeSeries "JUDGE.P.aks"; judgeOne "JUDGE.D12.zone";
    // limit "LIMITS[2].start"; cell "TABLE@3,4"; line "DATA[5]"; named "RESNUM.kLinXNG",
    // "DATA[3].kF^2".
    static const std::regex judgeAll(R"(JUDGE\.(count|last))");
    static const std::regex judgeSeries(R"(JUDGE\.([PD])\.(aks|zone))");
    static const std::regex judgeOne(R"(JUDGE\.([PD])(\d+)\.(aks|zone))");
    static const std::regex limit(R"(LIMITS\[(\d+)\]\.(\w+))");
    static const std::regex cell(R"(([A-Z_\-]+)@(\d+),(\d+))");
    static const std::regex line(R"(([A-Z_\-]+)\[(\d+)\])");
    static const std::regex named(R"(([A-Z_\-]+)(?:\[(\d+)\])?\.([\w:+]+)(?:\^(\d+))?)");
    const std::string q(quantity);
    const TLayoutNames& layout = LayoutNamesOf(f.extension);
    std::smatch m;
    // The order of the tests matters. named would also match "LIMITS[1].start" and "EWMA.alarms",
    // so the limit and drift forms must be tried before it.
    if (std::regex_match(q, m, judgeAll)) {
        if (!f.chart)
            return TObtained::Missing("keine Kontrollkarte");
        // JUDGE.count gives the judgement's count; JUDGE.last gives LastAksCode of the judgement.
        return Number(m[1].str() == "count" ? f.judgement.count : LastAksCode(f.judgement));
    }
    if (q == "RULES" || q == "RULES.count")
        return RuleViolations(f, q == "RULES.count");
    // DriftQuantity returns nullopt for names outside its forms, and the search then goes on.
    if (std::optional<TObtained> drift = DriftQuantity(f, q))
        return *drift;
    if (std::regex_match(q, m, judgeSeries))
        return Judged(f, m, false);
    if (std::regex_match(q, m, judgeOne))
        return Judged(f, m, true);
    if (std::regex_match(q, m, limit)) {
        const auto* lines = SectionLines(f.list, "LIMITS");
        std::size_t k = std::strtoul(m[1].str().c_str(), nullptr, 10);
        if (lines == nullptr || k < 1 || k > lines->size())
            return TObtained::Missing("keine solche Grenzzeile");
        const std::string& l = (*lines)[k - 1];
        std::string t;
        // "start" is the first four characters of the limit line, trimmed. Any other field name
        // must be a layout line name whose number gives the 1-based '^'-separated field, counted
        // from the sixth character onward.
        if (m[2].str() == "start") {
            t = Trimmed(std::string_view(l).substr(0, std::min<std::size_t>(4, l.size())));
        } else {
            auto pos = layout.lines.find(m[2].str());
            if (pos == layout.lines.end() || pos->second < 1)
                return TObtained::Missing("unbekannte Position");
            std::string rest = l.size() > 5 ? l.substr(5) : std::string();
            std::size_t field = 1;
            std::size_t from = 0;
            // Skips one caret per field: in the rest "a^b^c", position 3 passes two carets and
            // leaves from at 4, giving "c". A position beyond the fields makes from npos.
            while (field < static_cast<std::size_t>(pos->second) && from != std::string::npos) {
                from = rest.find('^', from);
                if (from != std::string::npos)
                    ++from;
                ++field;
            }
            if (from == std::string::npos)
                return TObtained::Missing("kein solches Feld");
            // For the last field no caret follows. npos minus from is then still larger than what
            // is left, so substr takes the rest of the line.
            t = Trimmed(rest.substr(from, rest.find('^', from) - from));
        }
        return Text(t, LeadingNumber(t));
    }
    if (std::regex_match(q, m, cell)) {
        const auto* lines = SectionLines(f.list, m[1].str());
        std::optional<long long> row = CaseNumber(m[2].str());
        std::optional<long long> col = CaseNumber(m[3].str());
        if (lines != nullptr && row && col)
            for (const std::string& l : *lines)
                if (l.size() >= 6 && std::atoi(l.substr(0, 3).c_str()) == *row
                    && std::atoi(l.substr(3, 3).c_str()) == *col) {
                    std::string t = Trimmed(l.size() > 7 ? l.substr(7) : std::string());
                    return Text(t, LeadingNumber(t));
                }
        return TObtained::Missing("keine solche Zelle");
    }
    if (std::regex_match(q, m, line)) {
        const auto* lines = SectionLines(f.list, m[1].str());
        std::size_t k = std::strtoul(m[2].str().c_str(), nullptr, 10);
        if (lines == nullptr || k < 1 || k > lines->size())
            return TObtained::Missing("keine solche Zeile");
        return Text((*lines)[k - 1], LeadingNumber((*lines)[k - 1]));
    }
    if (!std::regex_match(q, m, named))
        return TObtained::Missing("unbekannte Form");
    const std::string section = m[1].str();
    // Sections starting "TEST-" share the layout's "test" names; every other section uses its
    // lower-cased name, so "RESNUM" looks in "resnum".
    const std::string sub = section.rfind("TEST-", 0) == 0 ? "test" : Lower(section);
    std::optional<long long> index = ResolveLine(layout, sub, m[3].str());
    if (!index)
        return TObtained::Missing("unbekannter Name");
    if (m[2].matched) {
        std::optional<long long> stride = ResolveLine(layout, sub, "kStride");
        if (!stride)
            return TObtained::Missing("kein kStride");
        std::optional<long long> point = CaseNumber(m[2].str());
        if (!point || *stride > kMaxCaseNumber)
            return TObtained::Missing("keine solche Zeile");
        *index += (*point - 1) * *stride;
    }
    const auto* lines = SectionLines(f.list, section);
    // Named line numbers count from 0 within the section, unlike the 1-based [k] forms above.
    if (lines == nullptr || *index < 0 || *index >= static_cast<long long>(lines->size()))
        return TObtained::Missing("keine solche Zeile");
    std::string t = (*lines)[static_cast<std::size_t>(*index)];
    // "^k" takes the k-th '^'-separated field of the line. "^0", or a field beyond the line's end,
    // gives an empty text.
    if (m[4].matched) {
        std::size_t k = std::strtoul(m[4].str().c_str(), nullptr, 10);
        std::size_t from = 0;
        for (std::size_t field = 1; field < k && from != std::string::npos; ++field) {
            from = t.find('^', from);
            if (from != std::string::npos)
                ++from;
        }
        t = from == std::string::npos || k < 1 ? std::string() : t.substr(from, t.find('^', from) - from);
    }
    // RESNUM and DATANUM hold coded reals, so their value comes from DecodeReal of the trimmed
    // text instead of LeadingNumber.
    if (section == "RESNUM" || section == "DATANUM")
        return Text(t, DecodeReal(Trimmed(t)));
    return Text(t, LeadingNumber(t));
}

// The judgement is computed here once, so JUDGE quantities read it without rereading the file. The
// extension keeps its case and leading dot (".klb"); LayoutNamesOf lower-cases it.
bool LoadEvaluatedCase(const std::string& path, TEvaluatedCase& out)
{
    if (!out.list.LoadFile(path, kOpenShared))
        return false;
    out.path = path;
    out.extension = std::filesystem::path(path).extension().string();
    out.chart = IsChartFile(path);
    if (out.chart) {
        out.chartKind = ChartKindOfFile(path);
        out.judgement = JudgeChart(out.list, out.chartKind);
    }
    return true;
}

namespace {
    using TCall = double (*)(const std::vector<double>&);
    // Truncates toward zero. ObtainFunctionValue first limits every argument to 1e9 in magnitude,
    // and that fits in int.
    int I(double v) { return static_cast<int>(v); }
    const std::map<std::string, std::pair<std::size_t, TCall>, std::less<>>& Functions()
    {
        // Maps each function name to its argument count and a caller. All arguments arrive as
        // doubles, and counts and degrees of freedom are converted with I.
        static const std::map<std::string, std::pair<std::size_t, TCall>, std::less<>> f = {
            { "TQuantile", { 2, [](const std::vector<double>& a) { return TQuantile(I(a[0]), a[1]); } } },
            { "FQuantile",
                { 3, [](const std::vector<double>& a) { return FQuantile(I(a[0]), I(a[1]), a[2]); } } },
            { "NormalTail", { 2, [](const std::vector<double>& a) { return NormalTail(I(a[0]), a[1]); } } },
            { "GrubbsCritical",
                { 2, [](const std::vector<double>& a) { return GrubbsCritical(I(a[0]), a[1]); } } },
            { "ControlFactor", { 1, [](const std::vector<double>& a) { return ControlFactor(I(a[0])); } } },
            { "WarningFactor", { 1, [](const std::vector<double>& a) { return WarningFactor(I(a[0])); } } },
            // lambda, L, shift, asymptotic limits (0/1); k, h, shift, head start (0/1)
            { "EwmaArl",
                { 4,
                    [](const std::vector<double>& a) {
                        return EwmaRunLength(
                            { .lambda = a[0], .L = a[1], .asymptotic = a[3] != 0 }, TDriftSides::Both, a[2]);
                    } } },
            { "CusumArl",
                { 4,
                    [](const std::vector<double>& a) {
                        return CusumRunLength(
                            { .k = a[0], .h = a[1], .headStart = a[3] != 0 }, TDriftSides::Both, a[2]);
                    } } },
        };
        return f;
    }
}

namespace {
    // The texts of a call of the audit trail's functions, split at "|".
    std::vector<std::string> TextArguments(const std::string& text)
    {
        // "a||b" gives "a", "" and "b", and an empty text gives one empty argument, so the result
        // always has at least one element.
        std::vector<std::string> args;
        std::size_t start = 0;
        for (;;) {
            std::size_t bar = text.find('|', start);
            args.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
            if (bar == std::string::npos)
                return args;
            start = bar + 1;
        }
    }

    // Sha256(TEXT): the digest of the text's bytes; AuditVerify(CONTENT|LINE|LINE...):
    // the findings of a trail of those stored lines for a file of that
    // content hash ("intakt" when none).
    std::optional<std::string> TextFunction(const std::string& name, const std::string& arguments)
    {
        // Sha256 hashes the whole argument text unsplit, so "Sha256(a|b)" hashes "a|b".
        if (name == "Sha256")
            return Sha256Hex(arguments);
        if (name != "AuditVerify")
            return std::nullopt;
        std::vector<std::string> args = TextArguments(arguments);
        // The first argument is the content hash and the rest are the trail's lines. Without a '|'
        // the trail is empty.
        std::vector<std::string> lines(args.begin() + 1, args.end());
        TAuditTrail trail = CheckAuditLines(lines, args.front());
        std::string found;
        for (const TAuditFinding& f : trail.findings)
            found += (found.empty() ? "" : "; ") + AuditFindingText(f);
        return found.empty() ? "intakt" : found;
    }
}

TObtained ObtainFunctionValue(std::string_view call)
{
    // The argument list cannot contain ')', so no argument text can hold one.
    static const std::regex form(R"((\w+)\(([^)]*)\))");
    const std::string q(call);
    std::smatch m;
    if (!std::regex_match(q, m, form))
        return TObtained::Missing("kein Funktionsaufruf");
    // Text functions are tried first; their result has a UTF-8 text and no value.
    if (std::optional<std::string> text = TextFunction(m[1].str(), m[2].str())) {
        TObtained o;
        o.found = true;
        o.text = Cp1252ToUtf8(*text);
        return o;
    }
    auto it = Functions().find(m[1].str());
    if (it == Functions().end())
        return TObtained::Missing("unbekannte Funktion");
    std::vector<double> args;
    std::istringstream in(m[2].str());
    // Arguments are split at commas, so decimals must use '.': "TQuantile(10,0.025)" gives 10 and
    // 0.025. An argument without a leading number becomes NaN.
    for (std::string a; std::getline(in, a, ',');)
        args.push_back(LeadingNumber(a).value_or(NAN));
    // the degrees of freedom and counts are converted to int
    if (args.size() != it->second.first || std::any_of(args.begin(), args.end(), [](double a) {
            // Written as a negated comparison, so NaN, which compares false, is rejected along
            // with values above 1e9 in magnitude.
            return !(std::fabs(a) <= static_cast<double>(kMaxCaseNumber));
        }))
        return TObtained::Missing("falsche Argumente");
    return Number(it->second.second(args));
}

}
