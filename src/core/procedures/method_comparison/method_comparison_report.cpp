/*
 * Builds the result pages of a method comparison. The pairs table comes first. An evaluated file
 * then gets pages for Passing-Bablok, Deming, Bland-Altman, the bias and the verdict, and the
 * protocol always comes last. BuildMvgPages calls the page builders in order with a running page
 * index and registers each page with a plot number and a caption, so the protocol follows whatever
 * pages came before. The text pages share a head with the three method lines and build their lines
 * from fixed-width cells. MethodComparisonPages reads the stored file, builds the pages and sets
 * the buttons and the plot class from whether the file was evaluated.
 */
#include "procedures/method_comparison/method_comparison_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/result_tables.h"
#include "procedures/derived_pages.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "procedures/procedure_head.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    namespace text = mvg::text;

    // The procedure name carries a trailing space.
    TPageHead MvgPageHead(const TMvgStored& r)
    {
        TPageHead d;
        d.procedure = std::string(text::kKind) + " ";
        d.title = r.head.title;
        d.shortName = r.head.shortName;
        return d;
    }

    void InformationLines(TResultPages& m, const TMvgStored& r)
    {
        // Each label is right-aligned in 18 characters, with its value left-aligned in 40 after
        // it.
        m.AddTableLine(Cell("Methode ¬: ÷", 18, TAlign::Right, 0) + Cell(r.head.method, 40, TAlign::Left, 0));
        m.AddTableLine(
            Cell("Methode A (x) ¬: ÷", 18, TAlign::Right, 0) + Cell(r.methodA, 40, TAlign::Left, 0));
        m.AddTableLine(
            Cell("Methode B (y) ¬: ÷", 18, TAlign::Right, 0) + Cell(r.methodB, 40, TAlign::Left, 0));
    }

    // kind 'A' lays out the fields of its lines, 'C' (the protocol) is plain text
    void StartTextPage(
        TResultPages& m, int index, const TMvgStored& r, const std::string& title, char kind = 'A')
    {
        // The kind letter goes to PageTabHead together with the page title.
        m.StartTable(index, PageTabHead(MvgPageHead(r), kind, title));
        InformationLines(m, r);
    }

    // A result line: the label, the value, its unit and (optionally) the interval.
    void Line(TResultPages& m, const std::string& label, const std::string& value,
        const std::string& unit = "", const std::string& interval = "")
    {
        // The cells are the label (40), the value (16, right-aligned) and the unit (12), joined by
        // the "\xF7" byte. The interval cell is added only when one is given, so lines without it
        // end after the unit.
        std::string line = Cell(label + " ¬: ÷", 40, TAlign::Left, 0) + Cell(value, 16, TAlign::Right, 0)
            + "\xF7" + Cell(" " + unit, 12, TAlign::Left, 0);
        if (!interval.empty())
            line += "\xF7" + Cell(interval, 40, TAlign::Left, 0);
        m.AddTableLine(line);
    }

    // The captions above the estimates and their intervals.
    void Heading(TResultPages& m, const std::string& interval)
    {
        // It uses the same widths and joins as Line, so the captions stand over the values and
        // intervals below.
        m.AddTableLine(Cell("", 40, TAlign::Left, 0) + Cell("Schätzwert", 16, TAlign::Right, 0) + "\xF7"
            + Cell(" ", 12, TAlign::Left, 0) + "\xF7" + Cell(interval, 40, TAlign::Left, 0));
    }

    std::string CiLabel(const TMvgStored& r) { return "Vertrauensbereich " + r.LevelCaption(); }

    void PairsPage(TResultPages& m, const TMvgStored& r)
    {
        const TMvgResult& res = r.result;
        const TBlandAltman& ba = res.blandAltman;
        TTabHead h = PageTabHead(MvgPageHead(r), 'B', text::kPairsPage);
        // Rows 1 and 2 hold the column heads and the units, so the first pair goes to row 3.
        h.FixedRows = 2;
        h.FixedCols = 1;
        h.ColCount = 8;
        h.ColSizing = '1';
        h.FitWidth = '1';
        // the warnings and refusals stand above the pairs
        for (const std::string& line : r.checkLines)
            h.Notice += (h.Notice.empty() ? "" : " ") + line;
        constexpr int first = 3;
        // This gives two header rows plus n pairs, with at least three rows. n = 0 gives 3 and n =
        // 10 gives 12.
        h.RowCount = std::max(first - 1 + res.n, 3);
        const std::array<std::uint8_t, 8> widths { 5, 12, 12, 12, 4, 4, 12, 12 };
        std::copy(widths.begin(), widths.end(), h.ColWidths.begin());
        m.StartTable(1, h);
        InformationLines(m, r);
        const char* heads[]
            = { "Zl.", "Probe", "Methode A", "Methode B", "nA", "nB", "Mittelwert", "Differenz" };
        // Cell columns count from 1. Only the sample id head is left-aligned.
        for (int c = 0; c < 8; ++c)
            m.PutCell(1, c + 1, c == 1 ? heads[c] : RightText(heads[c]));
        // A unit is written only where one exists. Means are in B's unit and differences in the
        // difference unit.
        const std::string units[] = { "", "", r.aUnit, r.bUnit, "", "", r.bUnit, r.DifferenceUnit() };
        for (int c = 0; c < 8; ++c)
            if (!units[c].empty())
                m.PutCell(2, c + 1, RightText(units[c]));
        // Loops over res.n and expects pairs to hold at least that many entries.
        for (int i = 0; i < res.n; ++i) {
            const TMvgPair& p = res.pairs[static_cast<std::size_t>(i)];
            int row = first + i;
            m.PutCell(row, 1, RightText(std::to_string(p.row) + "."));
            m.PutCell(row, 2, p.id);
            m.PutCell(row, 3, RightText(r.Value(p.a)));
            m.PutCell(row, 4, RightText(r.Value(p.b)));
            m.PutCell(row, 5, RightText(std::to_string(p.countA)));
            m.PutCell(row, 6, RightText(std::to_string(p.countB)));
            auto at = static_cast<std::size_t>(i);
            // The Bland-Altman columns stay empty for pairs that have no mean or difference.
            if (at < ba.means.size()) {
                m.PutCell(row, 7, RightText(r.Value(ba.means[at])));
                m.PutCell(row, 8,
                    RightText(
                        ba.relative ? FormatFixed(2, ba.differences[at]) : r.Value(ba.differences[at])));
            }
        }
    }

    // Kendall's tau and its test of the positive relation the method assumes.
    void KendallLines(TResultPages& m, const TMvgStored& r)
    {
        const TMvgResult& res = r.result;
        // The page gets no Kendall lines when no Kendall result was read.
        if (!res.kendallKnown)
            return;
        Line(m, "Kendalls Tau (Rangkorrelation)", FormatFixed(4, res.kendall.tau));
        // The label tells whether p is exact or from the normal approximation.
        Line(m, res.kendall.exact ? "p für Tau > 0 (exakt)" : "p für Tau > 0 (Normalverteilung)",
            FormatFixedSignificant(4, res.kendall.pPositive, kResultDigits));
        if (!res.verdict.passingBablokApplicable)
            m.AddTableLine("  Passing-Bablok nicht anwendbar: keine positive Korrelation"
                           " (Bias und Bewertung aus der Deming-Regression)");
    }

    void PassingBablokPage(TResultPages& m, int index, const TMvgStored& r)
    {
        const TPassingBablok& pb = r.result.passingBablok;
        StartTextPage(m, index, r, text::kPassingBablok);
        m.AddTableLine("PASSING-BABLOK-REGRESSION  y = a + b x :");
        // The counts are shown even when the fit is not computable. The page then stops after the
        // not-computable line.
        Line(m, "Anzahl Wertepaare n", std::to_string(r.result.n));
        Line(m, "Anzahl gewertete Steigungen N", std::to_string(pb.slopes));
        Line(m, "Verschiebung K (Steigungen < -1)", std::to_string(pb.shift));
        KendallLines(m, r);
        m.AddTableLine("|");
        if (!pb.computable) {
            m.AddTableLine("Steigung " + std::string(text::kNotComputable));
            return;
        }
        Heading(m, CiLabel(r));
        // The slope is a ratio without a unit, while the intercept is in B's unit.
        Line(m, "Steigung b", MvgRatio(pb.slope.value), "", r.Interval(pb.slope.ci, true));
        Line(m, "Achsenabschnitt a", r.Value(pb.intercept.value), r.bUnit, r.Interval(pb.intercept.ci));
        m.AddTableLine("|");
        m.AddTableLine("CUSUM-TEST AUF LINEARITÄT :");
        Line(m, "Punkte oberhalb / unterhalb der Geraden",
            std::to_string(pb.above) + " / " + std::to_string(pb.below));
        Line(m, "Größte |Cusum|", FormatFixed(-4, pb.cusumMax));
        Line(m, "Prüfwert", FormatFixed(4, pb.cusumStatistic));
        Line(m, "Vergleichswert (Kolmogorov, " + r.LevelCaption() + ")", FormatFixed(4, pb.cusumCritical));
        // The linear flag chooses the sentence. For a non-linear fit it adds that Passing-Bablok
        // does not apply.
        m.AddTableLine(pb.linear
                ? "  Prüfwert <= Vergleichswert :  keine signifikante Abweichung von der Linearität"
                : "  Prüfwert > Vergleichswert :  signifikante Abweichung von der Linearität,"
                  " Passing-Bablok nicht anwendbar");
    }

    void DemingPage(TResultPages& m, int index, const TMvgStored& r)
    {
        const TDeming& dm = r.result.deming;
        const TMvgLambda& l = r.result.lambda;
        StartTextPage(m, index, r, text::kDeming);
        m.AddTableLine("DEMING-REGRESSION  y = a + b x :");
        Line(m, "Fehlerverhältnis Lambda = Var(B) / Var(A)", FormatFixed(-4, dm.lambda));
        // Replicates add the repeat standard deviations with their degrees of freedom. Otherwise
        // the lambda was typed.
        if (l.source == TMvgLambdaSource::Replicates) {
            m.AddTableLine("  Lambda aus Mehrfachbestimmungen:");
            Line(m, "  Wiederholstandardabw. Methode A", r.Value(l.sdA), r.aUnit,
                "f = " + std::to_string(l.dfA));
            Line(m, "  Wiederholstandardabw. Methode B", r.Value(l.sdB), r.bUnit,
                "f = " + std::to_string(l.dfB));
        } else {
            m.AddTableLine("  Lambda vorgegeben");
        }
        m.AddTableLine("|");
        if (!dm.computable) {
            m.AddTableLine("Regressionsgerade " + std::string(text::kNotComputable));
            return;
        }
        Heading(m, CiLabel(r) + " (Jackknife)");
        // Without a jackknife interval both interval cells show the not-computable text, and the
        // standard error and t lines are left out.
        std::string slopeCi = dm.ciComputable ? r.Interval(dm.slope.ci, true) : text::kNotComputable;
        std::string interceptCi = dm.ciComputable ? r.Interval(dm.intercept.ci) : text::kNotComputable;
        Line(m, "Steigung b", MvgRatio(dm.slope.value), "", slopeCi);
        Line(m, "Achsenabschnitt a", r.Value(dm.intercept.value), r.bUnit, interceptCi);
        if (dm.ciComputable) {
            Line(m, "Standardfehler Steigung (Jackknife)", FormatFixed(-6, dm.slopeSe));
            Line(m, "Standardfehler Achsenabschnitt (Jackknife)", FormatFixed(-6, dm.interceptSe), r.bUnit);
            Line(m, "t (f = n - 2)", FormatFixed(-4, dm.t));
        }
    }

    void BlandAltmanPage(TResultPages& m, int index, const TMvgStored& r)
    {
        const TBlandAltman& ba = r.result.blandAltman;
        StartTextPage(m, index, r, text::kBlandAltman);
        m.AddTableLine(ba.relative
                ? "DIFFERENZEN-ANALYSE (BLAND-ALTMAN), Differenzen B - A in % des Paar-Mittelwerts :"
                : "DIFFERENZEN-ANALYSE (BLAND-ALTMAN), Differenzen B - A :");
        // Relative values get two decimals and intervals in brackets. Absolute ones use the data
        // format and r.Interval.
        auto value = [&](double v) { return ba.relative ? FormatFixed(2, v) : r.Value(v); };
        auto interval = [&](const TInterval& ci) {
            return ba.relative ? "[" + FormatFixed(2, ci.lower) + "; " + FormatFixed(2, ci.upper) + "]"
                               : r.Interval(ci);
        };
        std::string unit = r.DifferenceUnit();
        Heading(m, CiLabel(r));
        Line(m, "Mittlere Differenz", value(ba.meanDifference.value), unit, interval(ba.meanDifference.ci));
        Line(m, "Standardabweichung der Differenzen", value(ba.sdDifference), unit);
        Line(m, "Untere Übereinstimmungsgrenze (MW - 1.96 s)", value(ba.loaLower.value), unit,
            interval(ba.loaLower.ci));
        Line(m, "Obere Übereinstimmungsgrenze (MW + 1.96 s)", value(ba.loaUpper.value), unit,
            interval(ba.loaUpper.ci));
        // Whether the interval of the mean difference contains 0 chooses between no constant
        // difference and a systematic one.
        m.AddTableLine(ba.meanDifference.ci.Contains(0)
                ? "  Vertrauensbereich der mittleren Differenz enthält 0 : kein konstanter Unterschied"
                : "  Vertrauensbereich der mittleren Differenz enthält 0 nicht : systematischer Unterschied");
        m.AddTableLine("|");
        m.AddTableLine("PROPORTIONALER BIAS (Regression der Differenzen auf die Mittelwerte) :");
        // The page ends here when the proportional regression could not be computed.
        if (!ba.proportionalComputable) {
            m.AddTableLine("  " + std::string(text::kNotComputable));
            return;
        }
        Line(m, "Steigung", MvgRatio(ba.proportionalSlope.value), "",
            r.Interval(ba.proportionalSlope.ci, true));
        Line(m, "Achsenabschnitt", value(ba.proportionalIntercept), unit);
        // The stored proportionalBias flag decides the sentence, not the interval shown above it.
        m.AddTableLine(ba.proportionalBias
                ? "  Vertrauensbereich der Steigung enthält 0 nicht : proportionaler Bias"
                : "  Vertrauensbereich der Steigung enthält 0 : kein proportionaler Bias");
    }

    std::string RegressionName(const TMvgStored& r)
    {
        return r.result.verdict.regression == TMvgRegression::Deming ? text::kDeming : text::kPassingBablok;
    }

    std::string AllowedText(const TMvgStored& r)
    {
        // No allowed difference gives a plain text. A percent value gets " %", any other value B's
        // unit.
        if (!r.allowed)
            return "keine vorgegeben";
        return FormatFixed(-6, r.allowed->value)
            + (r.allowed->unit == TMvgAllowedUnit::Percent ? " %" : " " + r.bUnit);
    }

    void BiasPage(TResultPages& m, int index, const TMvgStored& r)
    {
        StartTextPage(m, index, r, text::kBiasPage);
        m.AddTableLine("SYSTEMATISCHE DIFFERENZ (BIAS) B - A AN DEN ENTSCHEIDUNGSGRENZEN Xc :");
        Line(m, "aus der Regression nach", RegressionName(r));
        Line(m, "Zulässige Differenz", AllowedText(r));
        m.AddTableLine("|");
        // Without decision levels the page ends after a single line.
        if (r.result.biases.empty()) {
            m.AddTableLine("Keine Entscheidungsgrenzen vorgegeben");
            return;
        }
        for (const TMvgBias& b : r.result.biases) {
            m.AddTableLine("Entscheidungsgrenze Xc = " + r.Value(b.level) + " " + r.aUnit + " :");
            if (!b.computable) {
                m.AddTableLine("  Bias " + std::string(text::kNotComputable));
                continue;
            }
            Line(m, "  Bias", r.Value(b.bias.value), r.bUnit, CiLabel(r) + " " + r.Interval(b.bias.ci));
            // The relative bias appears only with hasPercent, and the comparison with the allowed
            // difference only when the level was judged.
            if (b.hasPercent)
                Line(m, "  Bias relativ", FormatFixed(2, b.percent), "%");
            if (b.judged) {
                Line(m, "  Zulässige Differenz", r.Value(b.allowed), r.bUnit);
                m.AddTableLine(std::string("  ")
                    + (b.within ? "|Bias| <= zulässige Differenz" : "|Bias| > zulässige Differenz")
                    + (b.ciWithin ? ", Vertrauensbereich ganz innerhalb"
                                  : ", Vertrauensbereich nicht ganz innerhalb"));
            }
        }
    }

    // A regression's verdict with the numbers it rests on.
    std::string LineVerdict(const TMvgStored& r, const char* name, const TMvgLineVerdict& v,
        const TEstimate& slope, const TEstimate& intercept)
    {
        // Puts the slope with its interval and its fit to 1, then the intercept with its interval
        // and its fit to 0, on one line.
        std::string s = std::string(name) + ": Steigung " + MvgRatio(slope.value) + " "
            + r.Interval(slope.ci, true) + " ";
        s += v.slopeContainsOne ? "mit 1 verträglich" : "signifikant verschieden von 1";
        s += ", Achsenabschnitt " + r.Value(intercept.value) + " " + r.Interval(intercept.ci) + " ";
        s += v.interceptContainsZero ? "mit 0 verträglich" : "signifikant verschieden von 0";
        return s;
    }

    // The bias at a decision level against the allowed difference.
    std::string BiasVerdict(const TMvgStored& r, const TMvgBias& b)
    {
        // A level that is not computable ends after the not-computable text. An unjudged one ends
        // after the interval.
        std::string s = "  Xc = " + r.Value(b.level) + " " + r.aUnit + ": Bias ";
        if (!b.computable)
            return s + text::kNotComputable;
        s += r.Value(b.bias.value) + " " + r.bUnit + " " + r.Interval(b.bias.ci);
        if (!b.judged)
            return s;
        s += (b.within ? " <= " : " > ") + std::string("zulässig ") + r.Value(b.allowed) + " " + r.bUnit;
        return s
            + (b.ciWithin ? ", Vertrauensbereich ganz innerhalb"
                          : ", Vertrauensbereich nicht ganz innerhalb");
    }

    void VerdictPage(TResultPages& m, int index, const TMvgStored& r)
    {
        const TMvgResult& res = r.result;
        const TMvgVerdict& v = res.verdict;
        StartTextPage(m, index, r, text::kVerdictPage);
        m.AddTableLine("BEWERTUNG (Vertrauensniveau " + r.LevelCaption() + ") :");
        m.AddTableLine("|");
        // The Passing-Bablok line needs an applicable and computable fit. The cusum note appears
        // only when Passing-Bablok is applicable but not linear.
        if (!v.passingBablokApplicable)
            m.AddTableLine("Passing-Bablok nicht anwendbar: keine positive Korrelation");
        else if (res.passingBablok.computable)
            m.AddTableLine(LineVerdict(r, text::kPassingBablok, v.passingBablok, res.passingBablok.slope,
                res.passingBablok.intercept));
        if (v.passingBablokApplicable && !res.passingBablok.linear)
            m.AddTableLine("  Cusum-Test: keine lineare Beziehung, Passing-Bablok nicht anwendbar");
        // The Deming line is shown only with its jackknife interval.
        if (res.deming.computable && res.deming.ciComputable)
            m.AddTableLine(LineVerdict(r, text::kDeming, v.deming, res.deming.slope, res.deming.intercept));
        // The overall sentence comes from the regression chosen for the bias. The methods count as
        // in agreement only when the slope fits 1 and the intercept fits 0.
        const TMvgLineVerdict& chosen = v.regression == TMvgRegression::Deming ? v.deming : v.passingBablok;
        m.AddTableLine("|");
        bool agree = chosen.slopeContainsOne && chosen.interceptContainsZero;
        m.AddTableLine(agree
                ? "Kein systematischer Unterschied der Methoden nachweisbar (" + RegressionName(r) + ")."
                : "Die Methoden unterscheiden sich systematisch (" + RegressionName(r) + ").");
        // Without a bias judgement the page ends after this note.
        if (!v.biasJudged) {
            m.AddTableLine("Bias an Entscheidungsgrenzen nicht bewertet (keine zulässige Differenz oder "
                           "Entscheidungsgrenze).");
            return;
        }
        m.AddTableLine(v.biasWithin
                ? "Der Bias liegt an allen Entscheidungsgrenzen innerhalb der zulässigen Differenz:"
                  " Methode B ist für den Zweck gleichwertig."
                : "Der Bias überschreitet an mindestens einer Entscheidungsgrenze die zulässige"
                  " Differenz: Methode B ist nicht gleichwertig.");
        for (const TMvgBias& b : res.biases)
            m.AddTableLine(BiasVerdict(r, b));
    }

    void ProtocolPage(TResultPages& m, int index, const TMvgStored& r, const TSectionFile& list)
    {
        StartTextPage(m, index, r, text::kProtocolPage, 'C');
        // Each [PROTOCOL] line is copied after CleanLine. A missing or empty section gives no
        // lines.
        TSectionRef pr = list.FindSection("[PROTOCOL]");
        for (int j = 0; j < pr.count; ++j)
            m.AddTableLine(CleanLine(list.GetLine(pr.index, j)));
    }
}

void BuildMvgPages(TResultPages& m, const TMvgStored& r, const TSectionFile& list)
{
    // The pairs page is always page 1, even for a refused file.
    PairsPage(m, r);
    int index = 1;
    m.SetPageEntry(index, { .plot = 1, .caption = text::kPairsPage });
    // For an evaluated file the five pages take indices 2 to 6 and the protocol 7. Otherwise the
    // protocol is page 2.
    if (r.result.evaluated) {
        PassingBablokPage(m, ++index, r);
        m.SetPageEntry(index, { .plot = 1, .caption = text::kPassingBablok });
        DemingPage(m, ++index, r);
        m.SetPageEntry(index, { .plot = 1, .caption = text::kDeming });
        BlandAltmanPage(m, ++index, r);
        m.SetPageEntry(index, { .plot = 2, .caption = text::kBlandAltman });
        BiasPage(m, ++index, r);
        m.SetPageEntry(index, { .plot = 1, .caption = "Bias" });
        VerdictPage(m, ++index, r);
        m.SetPageEntry(index, { .plot = 1, .caption = text::kVerdictPage });
    }
    ProtocolPage(m, ++index, r, list);
    m.SetPageEntry(index, { .plot = 1, .caption = text::kProtocolPage });
}

TPageList MethodComparisonPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context)
{
    TMvgStored r = ReadStoredMvg(file.list, file.fileName);
    BuildMvgPages(pages, r, file.list);
    pages.FirstPage = 0;
    // the graph button even for a refused file, whose pairs page has no graphic
    pages.SetButtons(
        TResultButtons { TResultButton::Graph }.With(TResultButton::Correction, context.rights < 2));
    // The plot class is given only for an evaluated file, since FillMethodComparisonPlot draws
    // nothing otherwise.
    return { {}, r.result.evaluated ? PlotClassOfKind(mvg::kFile.kind) : TPlotClass::None, "" };
}

}
