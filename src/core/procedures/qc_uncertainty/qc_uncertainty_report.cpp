/*
 * Fills the four result pages of a stored ".qmu" file, in order: the result table, the bias page,
 * the method text and the protocol, with page indexes 1 to 4. Every figure comes from what the
 * evaluation stored in the file, so no chart is read. TGridPage collects rows first and writes
 * them only in Emit, once all texts are known and each column width can follow its longest text.
 * The protocol page reuses the common protocol and then lists the chart windows used with what
 * became of their out-of-control values.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "charts/chart_kind.h"
#include "output/result_tables.h"
#include "procedures/derived_pages.h"
#include "procedures/procedure_head.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

#include <algorithm>

namespace zam {

namespace {
    namespace rn = qmu::resnum;

    // A grid page filled row by row; the column widths follow the longest text.
    class TGridPage {
    public:
        // the first leftColumns columns hold texts, the others numbers
        explicit TGridPage(std::vector<std::string> captions, std::size_t leftColumns = 1)
            : captions_(std::move(captions))
            , left_(leftColumns)
        {
        }
        // A row may be shorter than the captions; an empty vector gives a blank separator row.
        void Row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
        // The captions go to row 1 and data rows start at row 2; PutCell counts rows and columns
        // from 1.
        void Emit(TResultPages& m, int index, const TPageHead& d, const std::string& title) const
        {
            TTabHead h = PageTabHead(d, 'B', title);
            int cols = static_cast<int>(captions_.size());
            h.FixedRows = 1;
            h.ColCount = cols;
            h.RowCount = 1 + static_cast<int>(rows_.size());
            h.ColSizing = '1';
            for (int c = 0; c < cols; ++c) {
                // Width is the longest of the caption and the column's cells plus 2, capped at 255
                // because it is stored as a byte; caption "Wert" (4) with a longest cell of 6
                // characters gives 8. Sizes count bytes, so umlauts count twice.
                std::size_t w = captions_[static_cast<std::size_t>(c)].size();
                for (const auto& r : rows_)
                    if (static_cast<std::size_t>(c) < r.size())
                        w = std::max(w, r[static_cast<std::size_t>(c)].size());
                h.ColWidths[static_cast<std::size_t>(c)]
                    = static_cast<std::uint8_t>(std::min<std::size_t>(w + 2, 255));
            }
            m.StartTable(index, h);
            PageInformationLines(m, d);
            for (int c = 0; c < cols; ++c)
                m.PutCell(
                    1, c + 1, c == 0 ? captions_[0] : RightText(captions_[static_cast<std::size_t>(c)]));
            for (std::size_t r = 0; r < rows_.size(); ++r)
                for (std::size_t c = 0; c < rows_[r].size(); ++c)
                    if (!rows_[r][c].empty())
                        m.PutCell(static_cast<int>(r) + 2, static_cast<int>(c) + 1, Aligned(c, rows_[r][c]));
        }

    private:
        std::string Aligned(std::size_t col, const std::string& text) const
        {
            // The first left_ columns stay as texts; all later ones are right-aligned as numbers.
            return col < left_ ? text : RightText(text);
        }
        std::vector<std::string> captions_;
        std::size_t left_;
        std::vector<std::vector<std::string>> rows_;
    };

    std::string Unit(const TQmuStored& s) { return s.head.xUnit; }

    // The value in its own scale followed by "%" or by the parameter's unit.
    std::string Figure(const TQmuStored& s, double v, bool relative)
    {
        return QmuFigureText(v, relative ? TQmuScale::Relative : TQmuScale::Absolute) + " "
            + (relative ? "%" : Unit(s));
    }

    // A fraction becomes a percent with one decimal: 0.375 gives 37.5 followed by " %".
    std::string Percent(double share) { return FormatFixed(1, 100 * share) + " %"; }

    std::string SourceName(const TQmuStoredSource& src)
    {
        if (src.kind == qmu::source_kind::kTyped)
            return src.text;
        // A chart source is named by its kind text, chart file and window label.
        return QmuSourceKindText(src.kind) + " " + src.found.file + " (" + src.found.label + ")";
    }

    std::string Numbers(const std::vector<int>& numbers)
    {
        // {3, 17} gives "Nr. 3, 17"; an empty list gives an empty text.
        std::string text;
        for (int i : numbers)
            text += (text.empty() ? "Nr. " : ", ") + std::to_string(i);
        return text;
    }

    // The running numbers on lines of at most 80 characters, the most a cell
    // shows, each begun with the indent.
    std::vector<std::string> NumberLines(const std::vector<int>& numbers, const std::string& indent)
    {
        const std::size_t width = 80;
        std::vector<std::string> lines;
        std::string line = indent + "Nr. ";
        bool first = true;
        for (int i : numbers) {
            std::string item = std::to_string(i);
            // A line that would grow past 80 characters ends with "," and the next starts with the
            // indent plus four blanks, so its numbers line up under those after "Nr. ".
            if (!first && line.size() + item.size() + 3 > width) {
                lines.push_back(line + ",");
                line = indent + "    ";
            } else if (!first) {
                line += ", ";
            }
            line += item;
            first = false;
        }
        // The last line is always added; the only caller returns early for an empty list, so a
        // bare "Nr. " line does not occur.
        lines.push_back(line);
        return lines;
    }

    // The windows whose out-of-control values were taken, each with its name
    // and then its numbers (a cell shows at most 80 characters).
    std::vector<std::string> IncludedOutOfControl(const TQmuStored& s)
    {
        std::vector<std::string> notes;
        auto note = [&](const std::string& name, const TQmuStoredWindow& w) {
            // A window that left its out-of-control values out, or had none, gives no note; the
            // heading line is added once, before the first window that does.
            if (w.excluded || w.outOfControl.empty())
                return;
            if (notes.empty())
                notes.emplace_back("Hinweis: Außer-Kontroll-Werte nicht ausgeschlossen");
            notes.push_back("  " + name + ":");
            for (std::string& line : NumberLines(w.outOfControl, "    "))
                notes.push_back(std::move(line));
        };
        for (const TQmuStoredSource& src : s.sources)
            if (src.kind != qmu::source_kind::kTyped)
                note(SourceName(src), src.found);
        if (s.recoveryBias)
            note("Wiederfindungsratenkarte " + s.recovery.file, s.recovery);
        return notes;
    }

    void ResultPage(TResultPages& m, const TQmuStored& s, const TPageHead& d)
    {
        // rel is the working scale: the u column shows every source in it, while the "Wert" column
        // keeps each source's own scale.
        bool rel = s.Relative();
        TGridPage g({ "Komponente", "n", "Wert", "Angabe", rel ? "u [%]" : "u " + Unit(s), "Anteil an uc²" });
        g.Row({ "Laborinterne Vergleichpräzision u(Rw)" });
        for (const TQmuStoredSource& src : s.sources)
            g.Row({ "  " + SourceName(src), src.found.n > 0 ? std::to_string(src.found.n) : "",
                Figure(s, src.found.value, src.relative), src.relative ? "relativ" : "absolut",
                QmuFigureText(src.found.working, rel ? TQmuScale::Relative : TQmuScale::Absolute),
                Percent(s.Share(src.found.working)) });
        // Summary rows fill only the u column, with the stored display texts.
        g.Row({ "  u(Rw)", "", "", "", s.R(rn::kURw) });
        g.Row({});
        g.Row({ "Messabweichung u(bias)" });
        std::string biasCount
            = s.recoveryBias ? std::to_string(s.recovery.n) : std::to_string(s.references.size());
        g.Row({ "  RMS der Abweichungen RMS(bias)", biasCount, "", "", s.R(rn::kRmsBias),
            Percent(s.Share(s.Num(rn::kRmsBias))) });
        g.Row({ s.recoveryBias ? "  Unsicherheit der Dotierung u(Cref)"
                               : "  Mittl. Unsicherheit der Referenzwerte u(Cref)",
            "", "", "", s.R(rn::kUCref), Percent(s.Share(s.Num(rn::kUCref))) });
        g.Row({ "  u(bias) = Wurzel(RMS(bias)² + u(Cref)²)", "", "", "", s.R(rn::kUBias) });
        g.Row({});
        g.Row({ "Ergebnis" });
        g.Row({ "  Kombinierte Standardunsicherheit uc = Wurzel(u(Rw)² + u(bias)²)", "", "", "",
            s.R(rn::kUc) });
        g.Row({ "  Erweiterungsfaktor k", "", "", "", s.R(rn::kK) });
        g.Row({ "  Erweiterte Messunsicherheit U = k · uc", "", "", "", s.R(rn::kU) });
        if (s.HasConcentration())
            g.Row({ "  bei der Konzentration", "", "", "", s.R(rn::kConcentration) });
        // The absolute U is shown only when the working scale is relative and a concentration gave
        // one.
        if (s.HasAbsolute() && rel)
            g.Row({ "  Erweiterte Messunsicherheit U (absolut)", "", "", "", s.R(rn::kUAbs) });
        std::vector<std::string> notes = IncludedOutOfControl(s);
        // Notes follow after a blank row, each in the first column.
        if (!notes.empty())
            g.Row({});
        for (const std::string& n : notes)
            g.Row({ n });
        g.Emit(m, 1, d, "Ergebnis");
    }

    void BiasPage(TResultPages& m, const TQmuStored& s, const TPageHead& d)
    {
        // Recovery chart: a two-column text grid, and the early return keeps the reference table
        // from being written; both cases use page index 2.
        if (s.recoveryBias) {
            TGridPage g({ "Wiederfindung", "Wert" }, 2);
            g.Row({ "Wiederfindungsratenkarte", s.recovery.file });
            g.Row({ "Fenster", s.recovery.label });
            g.Row({ "Anzahl Werte n", std::to_string(s.recovery.n) });
            g.Row({ "Mittlere Wiederfindungsrate", FormatFixed(2, s.recovery.mean) + " %" });
            g.Row({ "RMS der Abweichungen von 100 %", FormatFixed(2, s.recovery.value) + " %" });
            g.Row({ "Unsicherheit der Dotierung u(Cref)", s.spikingText + " %" });
            g.Emit(m, 2, d, "Messabweichung");
            return;
        }
        // The reference table has its own scale, tableRelative, which need not match the working
        // scale of the result page.
        bool rel = s.tableRelative;
        std::string unit = rel ? "[%]" : Unit(s);
        TGridPage g({ "Nr.", "Art", "Bezeichnung", "Messwert", "Referenzwert", "u(Ref) / s", "Teiln.",
                        "Abweichung " + unit, "u(Cref) " + unit },
            3);
        for (std::size_t i = 0; i < s.references.size(); ++i) {
            const TQmuStoredReference& r = s.references[i];
            // A proficiency test shows the participants' standard deviation, a reference material
            // its u(ref); " %" is added when that uncertainty is relative.
            std::string u = r.proficiencyTest ? r.sd : r.uncertainty;
            if (r.uncertaintyRelative)
                u += " %";
            g.Row({ std::to_string(i + 1) + ".", r.proficiencyTest ? "Ringversuch" : "Referenzmaterial",
                r.text, r.measured, r.reference, u, r.proficiencyTest ? r.participants : "",
                QmuFigureText(r.bias, rel ? TQmuScale::Relative : TQmuScale::Absolute),
                QmuFigureText(r.uCref, rel ? TQmuScale::Relative : TQmuScale::Absolute) });
        }
        g.Emit(m, 2, d, "Messabweichung");
    }

    void MethodPage(TResultPages& m, const TQmuStored& s, const TPageHead& d)
    {
        // Fixed text with a 'C' page head, unlike the 'B' grid pages.
        m.StartTable(3, PageTabHead(d, 'C', "Verfahren"));
        PageInformationLines(m, d);
        const char* lines[] = {
            "Die Messunsicherheit wird aus den Daten der eigenen Qualitätssicherung geschätzt",
            "(Ansatz über die laborinterne Vergleichpräzision und die Messabweichung):",
            "",
            "  u(Rw): laborinterne Vergleichpräzision aus Kontrollkarten oder eingegebenen Werten.",
            "         Mittelwertkarte: Standardabweichung der Kontrollprobe im gewählten Fenster;",
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split to fit
            "         Spannweitenkarte: mittlere relative Spannweite / d2 (d2 = 1,128 bei "
            "Doppelbestimmungen).",
            "         Mehrere Quellen: Wurzel aus der Summe der Quadrate.",
            "  u(bias): Messabweichung aus Referenzmaterialien, Ringversuchen oder einer",
            "         Wiederfindungsratenkarte: u(bias) = Wurzel(RMS(bias)² + u(Cref)²),",
            "         RMS(bias) = Wurzel aus dem Mittel der quadrierten Abweichungen,",
            "         u(Cref) = mittlere Unsicherheit der Referenzwerte (Ringversuch: s / "
            "Wurzel(Teilnehmer)).",
            "  uc = Wurzel(u(Rw)² + u(bias)²),  U = k · uc.",
            "",
            "Annahmen:",
            "  - Die Kontrollproben und Doppelbestimmungen erfassen die wesentlichen Einflüsse",
            "    des Routinebetriebs (verschiedene Tage, Personen, Kalibrierungen).",
            "  - Die Unsicherheitskomponenten sind unabhängig und annähernd normalverteilt.",
            "  - Die Matrix und der Konzentrationsbereich der Kontroll- und Referenzproben",
            "    entsprechen denen der Routineproben.",
            "  - Eine erkannte Messabweichung wird nicht korrigiert, sondern geht in u(bias) ein.",
        };
        for (const char* l : lines)
            m.AddTableLine(l);
        // The extra assumption line appears only when the working scale is relative and a
        // concentration was given.
        if (s.Relative() && s.HasConcentration())
            m.AddTableLine(
                "  - Absolute Angaben sind auf die Konzentration " + s.R(rn::kConcentration) + " bezogen.");
    }

    std::string WindowLine(const TQmuStoredWindow& w)
    {
        std::string line = w.file + ", " + ChartKindName(w.chartKind) + ", " + w.label;
        // An empty or reversed window shows only file, chart kind and label, without numbers or
        // dates.
        if (w.last < w.first || w.n == 0)
            return line;
        // a window of its own running numbers names them already
        if (w.label.rfind("lfd. Nr.", 0) != 0)
            line += ", lfd. Nr. " + std::to_string(w.first) + " bis " + std::to_string(w.last);
        return line + ", " + w.firstDate + " bis " + w.lastDate + ", n = " + std::to_string(w.n);
    }

    // What became of a window's out-of-control values.
    std::string OutOfControlLine(const TQmuStoredWindow& w)
    {
        // With exclusion there is always a line, even "keine im Fenster"; without exclusion and
        // with no such values the empty text tells the caller to add nothing.
        if (w.excluded)
            return "    Außer-Kontroll-Werte ausgeschlossen: "
                + (w.outOfControl.empty() ? "keine im Fenster" : Numbers(w.outOfControl));
        if (!w.outOfControl.empty())
            return "    Außer-Kontroll-Werte nicht ausgeschlossen: " + Numbers(w.outOfControl);
        return {};
    }

    void QmuProtocolPage(TResultPages& m, const TQmuStored& s, const TPageHead& d, const TSectionFile& list)
    {
        // The common protocol goes to page 4 first; the chart list is then added to that page.
        ProtocolPage(m, d, 4, list);
        m.AddTableLine("");
        m.AddTableLine("Verwendete Kontrollkarten:");
        bool any = false;
        // Sources are numbered by their place among all sources, typed ones included, so a typed
        // source followed by a chart gives "Quelle 2" only.
        for (std::size_t i = 0; i < s.sources.size(); ++i)
            if (s.sources[i].kind != qmu::source_kind::kTyped) {
                m.AddTableLine("  Quelle " + std::to_string(i + 1) + ": " + WindowLine(s.sources[i].found));
                if (std::string l = OutOfControlLine(s.sources[i].found); !l.empty())
                    m.AddTableLine(l);
                any = true;
            }
        if (s.recoveryBias) {
            m.AddTableLine("  Wiederfindung: " + WindowLine(s.recovery));
            if (std::string l = OutOfControlLine(s.recovery); !l.empty())
                m.AddTableLine(l);
            any = true;
        }
        // "keine" when neither a chart source nor a recovery chart was used.
        if (!any)
            m.AddTableLine("  keine");
    }
}

// The page titles returned match the indexes 1 to 4 used by the page functions; the evaluation
// context is not used.
TPageList QcUncertaintyPages(TResultPages& pages, TBoundFile file, const TEvaluationContext&)
{
    TQmuStored s = ReadStoredQmu(file.list, file.fileName);
    // The kind text plus a blank is passed to PageHead as the prefix of the page heads.
    TPageHead d = PageHead(s.head, std::string(qmu::text::kKind) + " ");
    ResultPage(pages, s, d);
    BiasPage(pages, s, d);
    MethodPage(pages, s, d);
    QmuProtocolPage(pages, s, d, file.list);
    return { { "Ergebnis", "Messabweichung", "Verfahren", "Protokoll" }, PlotClassOfKind(qmu::kFile.kind),
        "" };
}

}
