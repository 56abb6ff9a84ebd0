/*
 * Backs the EWMA/CUSUM part of the chart parameter dialog. Load copies a stored choice into text
 * fields and flags. The row and solve methods read those fields back through Ewma and Cusum, and
 * Take builds the choice to store. Fields hold decimal-comma text as Field writes it, and Number
 * parses it back; a field that fails to parse or is out of range reaches the user as a message.
 * Load must run first, because sides_, byHand_ and stored_ decide the sides of the run lengths,
 * whether target and s are taken, and which stored values Take falls back on.
 */
#include "charts/chart_drift_edit.h"

#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_drift.h"
#include "charts/chart_drift_page.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // A parameter as the field shows it: up to six decimals, a decimal comma.
    std::string Field(double x)
    {
        std::string text = FormatFixed(-6, x);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }

    std::optional<double> Number(const std::string& text)
    {
        TParsedNumber p = ParseNumber(text);
        if (!p.Valid() || !std::isfinite(p.value))
            return std::nullopt;
        return p.value;
    }

    // Upper bound for AskWantedArl; its error message states the same 1000000.
    constexpr double kMaxWantedArl = 1E6;
}

void TDriftChoiceModel::Load(const TDriftChoice& stored, int kind, bool byHand)
{
    stored_ = stored;
    // The chart kind fixes the sides, so run lengths and solved limits of range and blank value
    // charts are for the upper side only.
    sides_ = DriftSidesOf(kind);
    byHand_ = byHand;
    ewmaOn = stored.ewmaOn;
    lambda = Field(stored.ewma.lambda);
    L = Field(stored.ewma.L);
    asymptotic = stored.ewma.asymptotic;
    ewmaFastStart = stored.ewma.fastStart;
    cusumOn = stored.cusumOn;
    k = Field(stored.cusum.k);
    h = Field(stored.cusum.h);
    headStart = stored.cusum.headStart;
    restartAfterAlarm = stored.after == TAfterAlarm::Restart;
    target = stored.target ? Field(*stored.target) : std::string();
    sigma = stored.sigma ? Field(*stored.sigma) : std::string();
}

std::string TDriftChoiceModel::SidesNote() const
{
    if (sides_ == TDriftSides::Both)
        return {};
    return "Nur nach oben (einseitig): eine Spannweite kann nicht unter 0 fallen und eine kleinere Streuung "
           "ist kein Fehler; ein niedrigerer Blindwert ist keine Verunreinigung.";
}

std::optional<TEwmaParams> TDriftChoiceModel::Ewma(std::string* problem) const
{
    auto l = Number(lambda);
    auto width = Number(L);
    if (!l || !width) {
        *problem = "Lambda und L müssen Zahlen sein.";
        return std::nullopt;
    }
    TEwmaParams p { .lambda = *l, .L = *width, .asymptotic = asymptotic, .fastStart = ewmaFastStart };
    *problem = EwmaParamsProblem(p);
    return problem->empty() ? std::optional(p) : std::nullopt;
}

std::optional<TCusumParams> TDriftChoiceModel::Cusum(std::string* problem) const
{
    auto kk = Number(k);
    auto hh = Number(h);
    if (!kk || !hh) {
        *problem = "k und h müssen Zahlen sein.";
        return std::nullopt;
    }
    TCusumParams p { .k = *kk, .h = *hh, .headStart = headStart };
    *problem = CusumParamsProblem(p);
    return problem->empty() ? std::optional(p) : std::nullopt;
}

std::array<std::string, kArlShifts.size()> TDriftChoiceModel::ShiftHeads()
{
    std::array<std::string, kArlShifts.size()> heads;
    // The first column is headed ARL0 whatever kArlShifts[0] holds; the others show the shift in
    // Field's decimal-comma form followed by " s".
    for (std::size_t i = 0; i < heads.size(); ++i)
        heads[i] = i == 0 ? std::string("ARL0") : Field(kArlShifts[i]) + " s";
    return heads;
}

TDriftChoiceModel::TArlRow TDriftChoiceModel::EwmaRow() const
{
    TArlRow row { "EWMA", {}, {} };
    // With a field that is not allowed, the figures stay empty and problem holds the message, so
    // the dialog shows the reason instead of numbers.
    if (auto p = Ewma(&row.problem)) {
        auto figures = EwmaRunLengths(*p, sides_);
        for (std::size_t i = 0; i < figures.size(); ++i)
            row.figures[i] = ArlShortText(figures[i]);
    }
    return row;
}

TDriftChoiceModel::TArlRow TDriftChoiceModel::CusumRow() const
{
    TArlRow row { "CUSUM", {}, {} };
    if (auto p = Cusum(&row.problem)) {
        auto figures = CusumRunLengths(*p, sides_);
        for (std::size_t i = 0; i < figures.size(); ++i)
            row.figures[i] = ArlShortText(figures[i]);
    }
    return row;
}

// Gives nothing both on cancel and after the message for a value not above 1 or above
// kMaxWantedArl: 370 passes, while 1 and 2E6 are refused.
std::optional<double> TDriftChoiceModel::AskWantedArl() const
{
    // an empty field: the prompt answers only a text that was typed
    std::string text;
    if (!EditText(
            "Mittlere Lauflänge", "Gewünschte ARL unter Kontrolle (ARL0):", "Werte", kDriftHelp, 10, text))
        return std::nullopt;
    auto wanted = Number(text);
    if (!wanted || *wanted <= 1 || *wanted > kMaxWantedArl) {
        ShowError("Die gewünschte ARL0 muss größer als 1 und höchstens 1000000 sein.");
        return std::nullopt;
    }
    return wanted;
}

bool TDriftChoiceModel::SolveEwmaL()
{
    std::string problem;
    // L = 3 lies inside the allowed range, so the check can only fail on lambda; an unreadable
    // lambda becomes 0 and gets the lambda message.
    TEwmaParams p {
        .lambda = Number(lambda).value_or(0), .L = 3, .asymptotic = asymptotic, .fastStart = ewmaFastStart
    };
    problem = EwmaParamsProblem(p);
    if (!problem.empty()) {
        ShowError(problem);
        return false;
    }
    auto wanted = AskWantedArl();
    if (!wanted)
        return false;
    auto solved = EwmaLimitFor(*wanted, p, sides_);
    if (!solved) {
        ShowError("Kein L bis 10 erreicht diese ARL0.");
        return false;
    }
    // The solved L is shown with up to four decimals and a decimal comma, e.g. 2.70123 becomes
    // "2,7012".
    L = FormatFixed(-4, *solved);
    std::replace(L.begin(), L.end(), '.', ',');
    return true;
}

bool TDriftChoiceModel::SolveCusumH()
{
    // An unreadable k becomes -1 so the check reports the k message; h = 5 lies inside its range
    // and cannot fail.
    TCusumParams p { .k = Number(k).value_or(-1), .h = 5, .headStart = headStart };
    if (std::string problem = CusumParamsProblem(p); !problem.empty()) {
        ShowError(problem);
        return false;
    }
    auto wanted = AskWantedArl();
    if (!wanted)
        return false;
    auto solved = CusumLimitFor(*wanted, p, sides_);
    if (!solved) {
        ShowError("Kein h bis 30 erreicht diese ARL0.");
        return false;
    }
    h = FormatFixed(-4, *solved);
    std::replace(h.begin(), h.end(), '.', ',');
    return true;
}

std::optional<TDriftChoice> TDriftChoiceModel::Take() const
{
    // Starting from stored_ means a statistic switched off with fields that are not allowed keeps
    // its stored parameters instead of being refused.
    TDriftChoice c = stored_;
    c.ewmaOn = ewmaOn;
    c.cusumOn = cusumOn;
    std::string problem;
    if (auto p = Ewma(&problem))
        c.ewma = *p;
    else if (ewmaOn) {
        ShowError(problem);
        return std::nullopt;
    }
    // The same problem string is reused; Cusum overwrites whatever Ewma left in it.
    if (auto p = Cusum(&problem))
        c.cusum = *p;
    else if (cusumOn) {
        ShowError(problem);
        return std::nullopt;
    }
    c.after = restartAfterAlarm ? TAfterAlarm::Restart : TAfterAlarm::Continue;
    // Cleared first, so a chart that is not by hand never keeps a target or s, and empty fields by
    // hand mean "from the limits".
    c.target.reset();
    c.sigma.reset();
    // Target and s go together: both filled (s above 0) or both empty; one alone is refused.
    if (byHand_ && (!Trim(target).empty() || !Trim(sigma).empty())) {
        auto t = Number(target);
        auto s = Number(sigma);
        if (!t || !s || !(*s > 0)) {
            ShowError("Sollwert und s: beide als Zahlen angeben (s größer als 0) oder beide leer lassen.");
            return std::nullopt;
        }
        c.target = t;
        c.sigma = s;
    }
    return c;
}

std::string DriftChoiceProtocolText(const TDriftChoice& c)
{
    std::string text;
    if (c.ewmaOn)
        text = EwmaChoiceText(c.ewma);
    if (c.cusumOn)
        text += (text.empty() ? "" : "; ") + CusumChoiceText(c.cusum);
    // Both statistics off gives "keine" rather than an empty text.
    return text.empty() ? std::string("keine") : text;
}

}
