/*
 * Reads and writes a chart's EWMA/CUSUM choice as the fixed list of lines of its section, and
 * checks the parameter ranges. DriftChoiceFromLines reads each line by its TDriftLine index. A
 * line that is missing or unreadable keeps the default, and so does a statistic whose parameters
 * fail the check. DriftChoiceLines writes the lines back in the same order, so the two must follow
 * the enum together. ReadDriftChoice gives the defaults when the section is absent, and
 * StoreDriftChoice passes the lines on with whether either statistic is on.
 */
#include "charts/chart_drift_choice.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <charconv>
#include <cmath>

namespace zam {

namespace {
    const std::string& Line(const std::vector<std::string>& lines, int k)
    {
        // A short or missing section reads every absent line as this empty string, which On takes
        // as off and Number as unreadable; a negative k becomes a huge index and lands here too.
        static const std::string empty;
        auto i = static_cast<std::size_t>(k);
        return i < lines.size() ? lines[i] : empty;
    }

    // Only the first non-blank character counts: "1" and "10" are on; "", "0" and "yes" are off.
    bool On(const std::string& line) { return Trim(line).starts_with('1'); }
    const char* Flag(bool on) { return on ? "1" : "0"; }

    std::optional<double> Number(const std::string& line)
    {
        TParsedNumber p = ParseNumber(line);
        if (!p.Valid() || !std::isfinite(p.value))
            return std::nullopt;
        return p.value;
    }

    // The shortest text that reads back as the same double.
    std::string Text(double x)
    {
        // to_chars without a precision writes the shortest round-trip form, which stays well under
        // 40 characters for any double.
        char buf[40];
        auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
        return std::string(buf, end);
    }
    // An absent target or sigma is written as an empty line, which Number reads back as absent.
    std::string Text(const std::optional<double>& x) { return x ? Text(*x) : std::string(); }
}

std::string EwmaParamsProblem(const TEwmaParams& p)
{
    // The negated form also refuses NaN, since every comparison with NaN is false.
    if (!(p.lambda > 0 && p.lambda <= 1))
        return "Lambda muss größer als 0 und höchstens 1 sein.";
    if (!(p.L > 0 && p.L <= 10))
        return "L muss größer als 0 und höchstens 10 sein.";
    return {};
}

std::string CusumParamsProblem(const TCusumParams& p)
{
    if (!(p.k >= 0 && p.k <= 5))
        return "k muss zwischen 0 und 5 liegen.";
    if (!(p.h > 0 && p.h <= 30))
        return "h muss größer als 0 und höchstens 30 sein.";
    return {};
}

TDriftChoice DriftChoiceFromLines(const std::vector<std::string>& lines)
{
    TDriftChoice c;
    c.ewmaOn = On(Line(lines, kDriftEwmaOn));
    TEwmaParams e;
    e.lambda = Number(Line(lines, kDriftLambda)).value_or(e.lambda);
    e.L = Number(Line(lines, kDriftL)).value_or(e.L);
    e.asymptotic = On(Line(lines, kDriftAsymptotic));
    e.fastStart = On(Line(lines, kDriftEwmaFir));
    // The parameters are checked as a set: with lambda 0.2 but L = 12, both lambda and L keep
    // their defaults.
    if (EwmaParamsProblem(e).empty())
        c.ewma = e;
    c.cusumOn = On(Line(lines, kDriftCusumOn));
    TCusumParams u;
    u.k = Number(Line(lines, kDriftK)).value_or(u.k);
    u.h = Number(Line(lines, kDriftH)).value_or(u.h);
    u.headStart = On(Line(lines, kDriftHeadStart));
    if (CusumParamsProblem(u).empty())
        c.cusum = u;
    c.after = On(Line(lines, kDriftRestart)) ? TAfterAlarm::Restart : TAfterAlarm::Continue;
    c.target = Number(Line(lines, kDriftTarget));
    c.sigma = Number(Line(lines, kDriftSigma));
    // A sigma of 0 or below is dropped so the limits give s; the target is kept on its own.
    if (c.sigma && !(*c.sigma > 0))
        c.sigma.reset();
    return c;
}

std::vector<std::string> DriftChoiceLines(const TDriftChoice& c)
{
    return { Flag(c.ewmaOn), Text(c.ewma.lambda), Text(c.ewma.L), Flag(c.ewma.asymptotic),
        Flag(c.ewma.fastStart), Flag(c.cusumOn), Text(c.cusum.k), Text(c.cusum.h), Flag(c.cusum.headStart),
        Flag(c.after == TAfterAlarm::Restart), Text(c.target), Text(c.sigma) };
}

TDriftChoice ReadDriftChoice(const TSectionFile& list)
{
    TSectionRef s = list.FindSection(kDriftSection);
    // An index of 0 is treated as no section, giving a choice with both statistics off.
    if (s.index == 0)
        return {};
    return DriftChoiceFromLines(list.Lines(s.index));
}

void StoreDriftChoice(TSectionFile& list, const TDriftChoice& choice)
{
    list.StoreOptionalSection(kDriftSection, choice.Any(), DriftChoiceLines(choice));
}

}
