// Prints the false-alarm and detection figures of the rule packs on normal
// data, exact from a Markov chain where the rules depend on zones only, else
// simulated and given with their standard errors: for each pack, the pack as a whole, each of its rules alone
// and the pack as blank value and range charts use it; for Westgard also two control materials. With --html
// the rows are table rows for the help pages (help/html/chrulewg.htm, chrulenel.htm, chrulewe.htm).
//
//   zam-rule-figures [--html] [--pack westgard|nelson|we] [--sequences N] [--runs N] [--seed S]

#include "charts/chart_rule_chain.h"
#include "charts/chart_rule_packs.h"
#include "charts/chart_rule_simulation.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zam;

struct TOptions {
    bool html = false;
    std::vector<TRulePack> packs { TRulePack::kWestgard, TRulePack::kNelson, TRulePack::kWesternElectric };
    int sequences = 1000000;
    int runs = 10000000;
    std::uint64_t seed = 1;
};

struct TRow {
    std::string label;
    TRuleMask rules;
    TRuleSides sides;
    bool pair;
};

constexpr double kShifts[] = { 0, 1, 2, 3 };

// Runs a table cell may spend on its average run length: enough for every rule
// whose in-control run length is in the thousands, a bound for the rules that
// a shift makes nearly blind (R-4s, N7).
constexpr long long kRunBudget = 1000000000;

// A number with a decimal comma.
std::string Number(const char* format, double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, x);
    std::string s = buffer;
    for (char& c : s) {
        if (c == '.')
            c = ',';
    }
    return s;
}

std::string Fixed(double x, int decimals)
{
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    return Number(format, x);
}

// A simulated figure with its standard error, both to the error's first digit.
std::string WithError(double x, double error, const char* plusMinus)
{
    int decimals = error > 0 ? std::clamp(static_cast<int>(-std::floor(std::log10(error))), 0, 6) : 0;
    return Fixed(x, decimals) + " " + plusMinus + " " + Fixed(error, decimals);
}

std::vector<TRow> Rows(TRulePack pack)
{
    std::vector<TRow> rows;
    TRuleMask own = RejectionRules(PackMask(pack, false));
    rows.push_back({ "Paket", own, TRuleSides::kBoth, false });
    if (pack == TRulePack::kWestgard) {
        rows.push_back({ "Paket mit allen Zusatzregeln", RejectionRules(PackMask(pack, true)),
            TRuleSides::kBoth, false });
        rows.push_back({ "Paket, zwei Kontrollproben je Lauf", own, TRuleSides::kBoth, true });
    }
    rows.push_back(
        { "Paket einseitig (Blindwert, Spannweite)", ApplicableRules(own, 3), TRuleSides::kUpper, false });
    for (TChartRule r : PackRules(pack, true))
        rows.push_back(
            { std::string(RuleInfo(r).shortName) + " allein", RuleBit(r), TRuleSides::kBoth, false });
    return rows;
}

void PrintHead(const TOptions& o)
{
    if (o.html) {
        std::printf("<tr><th rowspan=\"2\">Regeln</th>");
        for (double s : kShifts)
            std::printf("<th colspan=\"2\">%s</th>",
                s == 0 ? "unter Kontrolle" : Number("Verschiebung %.0f s", s).c_str());
        std::printf("</tr>\n<tr>");
        for (std::size_t k = 0; k < std::size(kShifts); ++k)
            std::printf("<th>P je Lauf</th><th>ARL</th>");
        std::printf("</tr>\n");
        return;
    }
    std::printf("%-42s", "Regeln");
    for (double s : kShifts)
        std::printf(" | %-17s", Number("Verschiebung %.0f s", s).c_str());
    std::printf("\n%-42s", "");
    for (std::size_t k = 0; k < std::size(kShifts); ++k)
        std::printf(" | %9s %7s", "P je Lauf", "ARL");
    std::printf("\n");
}

// A figure far from 1 to four significant digits with a power of ten.
std::string Scientific(bool html, double x)
{
    int exponent = static_cast<int>(std::floor(std::log10(x)));
    std::string mantissa = Fixed(x / std::pow(10.0, exponent), 3);
    if (mantissa == "10,000") {
        ++exponent;
        mantissa = "1,000";
    }
    if (html)
        return mantissa + " &middot; 10<sup>"
            + (exponent < 0 ? "&minus;" + std::to_string(-exponent) : std::to_string(exponent)) + "</sup>";
    return mantissa + "e" + std::to_string(exponent);
}

// Beyond these the fixed forms would show no digit of the figure or a long row of them.
constexpr double kSmallestFixedPercent = 1E-6;
constexpr double kLargestFixedRunLength = 1E7;

std::vector<std::string> ExactCells(const TOptions& o, const TRow& row)
{
    std::vector<std::string> cells;
    for (double shift : kShifts) {
        TRuleChainResult r = ChainRules({ row.rules, row.sides, shift });
        // four decimals, and four significant digits for a rate below 0.1 %
        double percent = 100 * r.rejectionPerRun;
        int decimals
            = percent > 0 ? std::clamp(3 - static_cast<int>(std::floor(std::log10(percent))), 4, 12) : 4;
        cells.push_back((percent > 0 && percent < kSmallestFixedPercent ? Scientific(o.html, percent)
                                                                        : Fixed(percent, decimals))
            + " %");
        cells.push_back(r.averageRunLength >= kLargestFixedRunLength ? Scientific(o.html, r.averageRunLength)
                                                                     : Fixed(r.averageRunLength, 2));
    }
    return cells;
}

std::vector<std::string> SimulatedCells(const TOptions& o, const TRow& row)
{
    const char* plusMinus = o.html ? "&plusmn;" : "+-";
    std::vector<std::string> cells;
    for (double shift : kShifts) {
        TRuleSimulationSpec spec;
        spec.rules = row.rules;
        spec.sides = row.sides;
        spec.pair = row.pair;
        spec.shift = shift;
        spec.sequences = o.sequences;
        spec.runs = o.runs;
        spec.seed = o.seed;
        spec.runBudget = kRunBudget;
        TRuleSimulationResult r = SimulateRules(spec);
        cells.push_back(WithError(100 * r.rejectionPerRun, 100 * r.rejectionError, plusMinus) + " %");
        // with sequences cut off the mean is only a lower bound
        std::string atLeast = r.censored == 0 ? "" : (o.html ? "&ge; " : ">= ");
        std::string fewer = r.sequences < o.sequences ? " (" + std::to_string(r.sequences) + " Folgen)" : "";
        cells.push_back(atLeast + WithError(r.averageRunLength, r.runLengthError, plusMinus) + fewer);
    }
    return cells;
}

void PrintRow(const TOptions& o, const TRow& row)
{
    bool exact = !row.pair && RuleChainCovers(row.rules);
    std::vector<std::string> cells = exact ? ExactCells(o, row) : SimulatedCells(o, row);
    std::string label = Cp1252ToUtf8(row.label) + (exact ? "" : " (simuliert)");
    if (o.html) {
        std::printf("<tr><td>%s</td>", label.c_str());
        for (const auto& c : cells)
            std::printf("<td>%s</td>", c.c_str());
        std::printf("</tr>\n");
    } else {
        std::printf("%-42s", label.c_str());
        for (std::size_t k = 0; k < cells.size(); k += 2)
            std::printf(" | %9s %7s", cells[k].c_str(), cells[k + 1].c_str());
        std::printf("\n");
    }
    std::fflush(stdout);
}

bool Parse(int argc, char** argv, TOptions& o)
{
    for (int k = 1; k < argc; ++k) {
        std::string_view a = argv[k];
        bool hasValue = k + 1 < argc;
        if (a == "--html") {
            o.html = true;
        } else if (a == "--pack" && hasValue) {
            auto pack = PackFromKeyword(argv[++k]);
            if (!pack)
                return false;
            o.packs = { *pack };
        } else if (a == "--sequences" && hasValue) {
            o.sequences = std::atoi(argv[++k]);
        } else if (a == "--runs" && hasValue) {
            o.runs = std::atoi(argv[++k]);
        } else if (a == "--seed" && hasValue) {
            o.seed = std::strtoull(argv[++k], nullptr, 10);
        } else {
            return false;
        }
    }
    return o.sequences > 0 && o.runs > 0;
}

}

int main(int argc, char** argv)
{
    TOptions o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
            "Aufruf: zam-rule-figures [--html] [--pack westgard|nelson|we] [--sequences N] [--runs N] "
            "[--seed S]\n");
        return 2;
    }
    for (TRulePack pack : o.packs) {
        std::printf(o.html ? "<!-- %s -->\n" : "%s\n", Cp1252ToUtf8(PackName(pack)).c_str());
        PrintHead(o);
        for (const TRow& row : Rows(pack))
            PrintRow(o, row);
        std::printf("\n");
    }
    std::string note
        = "P je Lauf: Anteil verworfener Läufe; ARL: mittlere Zahl der Läufe bis zur ersten Verwerfung;"
          " exakt aus der Markov-Kette, wo die Regeln nur auf Zonen schauen, sonst simuliert (Folgen: "
        + std::to_string(o.sequences) + ", Läufe: " + std::to_string(o.runs) + ", Startwert "
        + std::to_string(o.seed) + ")";
    std::printf("%s\n", Cp1252ToUtf8(note).c_str());
    return 0;
}
