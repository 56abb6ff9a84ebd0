/*
 * Checks limits entered by hand, completes them and builds the limit line from them.
 * ValidateManualLimits parses six texts from upper exclusion down to lower exclusion, fills gaps
 * from neighbours on each side, checks that the values fall in order and asks about negative ones.
 * PercentLimits derives the six texts from a mean and up to three percentages. ApplyTarget writes
 * a target value into a line built by ValidateManualLimits, and TargetProposal suggests a target
 * from the warning limits. Each failure shows its message through the platform dialogs and returns
 * nothing.
 */
#include "charts/chart_manual_limits.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "platform/user_dialogs.h"

#include <cmath>

namespace zam {

namespace {
    // One limit as entered: its cleaned text, its parsed value and whether anything was entered. A
    // filled limit copies the text too, so the text is written out unchanged.
    struct TGiven {
        std::string text;
        double value = 0;
        bool given = false;
    };

    // a <- b: a missing limit takes its neighbour's value and text.
    void Fill(TGiven& a, const TGiven& b)
    {
        if (!a.given && b.given)
            a = b;
    }

    // The filling order on one side: control <- exclusion, warning <- control,
    // control <- warning, exclusion <- control.
    void FillSide(TGiven& excl, TGiven& ctrl, TGiven& warn)
    {
        // Each step reads what the step before filled. Only the exclusion given as 5 gives control
        // 5 and then warning 5. Only the warning given as 3 gives control 3 and then exclusion 3.
        Fill(ctrl, excl);
        Fill(warn, ctrl);
        Fill(ctrl, warn);
        Fill(excl, ctrl);
    }

    const char kInvalid[] = "Unzulässige Eingabe";
    const char kOrder[] = "Sortierfehler Kontrollgrenzen";

    bool Finite(const TParsedNumber& p) { return p.Valid() && std::isfinite(p.value); }
}

std::optional<std::string> ValidateManualLimits(const TSixLimits& texts, int kind)
{
    std::array<TGiven, 6> v;
    for (std::size_t k = 0; k < 6; ++k) {
        // A range chart's lower three limits are always 0. Every other text is trimmed, gets a
        // decimal point and is cut to 12 characters.
        std::string t = IsRangeChart(kind) && k >= 3 ? std::string("0") : Trim(CommaToPoint(texts[k]));
        t = t.substr(0, std::min<std::size_t>(t.size(), 12));
        if (t.empty())
            continue;
        TParsedNumber p = ParseNumber(t);
        // Negative values pass only for the blank chart kind and only above -1E8; they are
        // confirmed further down.
        if (!Finite(p) || (p.value < 0 && (kind != kChartBlank || p.value <= -1E8))) {
            ShowError(kInvalid);
            return std::nullopt;
        }
        v[k] = { t, p.value, true };
    }
    FillSide(v[0], v[1], v[2]);
    FillSide(v[5], v[4], v[3]);
    const TGiven* previous = nullptr;
    for (const auto& g : v) {
        if (!g.given)
            continue;
        // The given limits, after filling, must not rise from upper exclusion to lower exclusion.
        // Equal neighbours pass here, but the two warning limits must differ, as the next check
        // requires.
        if (previous != nullptr && g.value > previous->value) {
            ShowError(kOrder);
            return std::nullopt;
        }
        previous = &g;
    }
    if (v[3].given && v[2].given && !(v[3].value < v[2].value)) {
        ShowError(kOrder);
        return std::nullopt;
    }
    // After filling, a missing lower warning limit means the whole lower side was left empty.
    if (!v[3].given) {
        ShowError("Kontrollgrenzen unvollständig!");
        return std::nullopt;
    }
    bool negative = false;
    for (const auto& g : v)
        negative = negative || (g.given && g.value < 0);
    if (negative && AskYesNo("Negative Kontrollgrenzen! Richtig?") != kResYes)
        return std::nullopt;
    // Missing limits leave empty fields between the carets.
    std::string line = "   1 ^^";
    for (const auto& g : v)
        line += g.text + "^";
    return line;
}

std::optional<TSixLimits> PercentLimits(
    const std::string& mean, const std::array<std::string, 3>& percents, int kind)
{
    TParsedNumber m = ParseNumber(CommaToPoint(mean));
    if (!Finite(m)) {
        ShowError(kInvalid);
        return std::nullopt;
    }
    // warning, control, exclusion
    std::array<TGiven, 3> p;
    for (std::size_t k = 0; k < 3; ++k) {
        std::string t = Trim(CommaToPoint(percents[k]));
        if (t.empty())
            continue;
        TParsedNumber n = ParseNumber(t);
        // Each percentage must lie in [0.01, 99.9).
        if (!Finite(n) || n.value < 0.01 || n.value >= 99.9) {
            ShowError(kInvalid);
            return std::nullopt;
        }
        p[k] = { t, n.value, true };
    }
    // Filled as exclusion, control, warning: with only warning 10 and control 20 given, the
    // exclusion becomes 20.
    FillSide(p[2], p[1], p[0]);
    if ((p[0].given && p[1].given && p[0].value > p[1].value)
        || (p[1].given && p[2].given && p[1].value > p[2].value)) {
        ShowError(kOrder);
        return std::nullopt;
    }
    // With mean 100 and those percentages, the six texts are 120, 120, 110, 90, 80, 80, upper
    // exclusion first. A percentage still missing after filling yields an empty text.
    auto limit = [&](const TGiven& g, double sign) {
        return g.given ? FormatAuto(m.value + sign * m.value * g.value / 100) : std::string();
    };
    TSixLimits out = { limit(p[2], 1), limit(p[1], 1), limit(p[0], 1), limit(p[0], -1), limit(p[1], -1),
        limit(p[2], -1) };
    if (IsRangeChart(kind))
        out[3] = out[4] = out[5] = "0";
    return out;
}

std::optional<std::string> ApplyTarget(const std::string& line, const std::string& target)
{
    std::string t = Trim(CommaToPoint(target));
    if (t.empty())
        return line;
    TParsedNumber p = ParseNumber(t);
    if (!Finite(p)) {
        ShowError("Unzulässiger Eintrag Sollwert!");
        return std::nullopt;
    }
    TLimitSet set = ParseLimitLine(line);
    // The target must lie strictly between the warning limits read back from the line.
    if (!(p.value > set.Value(chart::kLimLowerWarn) && p.value < set.Value(chart::kLimUpperWarn))) {
        ShowError("Sollwert liegt nicht zwischen den Warngrenzen!");
        return std::nullopt;
    }
    std::size_t caret = line.find('^');
    std::string rest = caret == std::string::npos ? std::string() : line.substr(caret);
    // Keeps the first five characters ("   1 " in a line from ValidateManualLimits), puts the
    // target after them and drops whatever stood before the first caret.
    return line.substr(0, std::min<std::size_t>(line.size(), 5)) + t + rest;
}

std::string TargetProposal(const std::string& upperWarning, const std::string& lowerWarning)
{
    TParsedNumber u = ParseNumber(upperWarning);
    TParsedNumber l = ParseNumber(lowerWarning);
    // A parse status below 0 counts as 0, and one more than the larger status is the decimal
    // count, passed negated to FormatFixed. An unparsable limit counts as 0 when taking the
    // middle.
    int decimals = MaxInt(MaxInt(u.status, 0), MaxInt(l.status, 0)) + 1;
    double middle = ((u.Valid() ? u.value : 0) + (l.Valid() ? l.value : 0)) / 2;
    return FormatFixed(-decimals, middle);
}

}
