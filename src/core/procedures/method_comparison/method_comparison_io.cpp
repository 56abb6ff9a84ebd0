/*
 * Reads a stored method comparison once and writes it into three export blocks: a labelled head, a
 * results list and a table of the pairs. ExportMethodComparison passes the same TMvgStored to
 * ExportHead, ExportResults and ExportPairs, which write to blocks 1, 2 and 3. In the results
 * block, TResultRows keeps a running row counter, so each call lands below the one before. Field
 * tables pick the quantities and whether each is written as an estimate with bounds or as one
 * formatted value.
 */
#include "base/number_text.h"
#include "output/export_anchor.h"
#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_fields.h"
#include "procedures/method_comparison/method_comparison_stored.h"

namespace zam {

namespace {
    // Rows 0 to 4 hold labels in column 0 and values in column 1. The two method rows also put the
    // unit in column 2.
    void ExportHead(TExportAnchor a, const TMvgStored& r)
    {
        a.Put(0, 0, r.head.title);
        a.Put(1, 0, mvg::text::kKind);
        a.Put(0, 1, "Datei:");
        a.Put(1, 1, r.head.fileName);
        a.Put(0, 2, "Methode ");
        a.Put(1, 2, r.head.method);
        a.Put(0, 3, "Methode A (x) ");
        a.Put(1, 3, r.aName);
        a.Put(2, 3, r.aUnit);
        a.Put(0, 4, "Methode B (y) ");
        a.Put(1, 4, r.bName);
        a.Put(2, 4, r.bUnit);
    }

    // One row a quantity: name, value, lower and upper bound, unit.
    class TResultRows {
    public:
        // Keeps references to the anchor and the stored file, so both must outlive the object.
        // Rows are counted from 0.
        TResultRows(TExportAnchor& a, const TMvgStored& r)
            : a_(a)
            , r_(r)
        {
        }
        void Text(const std::string& text) { a_.Put(0, row_++, text); }
        void Value(const std::string& name, const std::string& value, const std::string& unit = "")
        {
            a_.Put(0, row_, name);
            a_.Put(1, row_, value);
            a_.Put(4, row_++, unit);
        }
        // ratio formats with MvgRatio (slopes and other ratios); otherwise the value is formatted
        // with the stored file's own formatting. An open bound is written as kOpen instead of a
        // number. The columns are 0 name, 1 value, 2 lower, 3 upper, 4 unit.
        void Estimate(const std::string& name, const TEstimate& e, bool ratio, const std::string& unit = "")
        {
            auto format = [&](double v) { return ratio ? MvgRatio(v) : r_.Value(v); };
            a_.Put(0, row_, name);
            a_.Put(1, row_, format(e.value));
            a_.Put(2, row_, e.ci.lowerOpen ? mvg::text::kOpen : format(e.ci.lower));
            a_.Put(3, row_, e.ci.upperOpen ? mvg::text::kOpen : format(e.ci.upper));
            a_.Put(4, row_++, unit);
        }
        // The rows of the table's fields that have an export text, in its order.
        template <class Part, class Table> void Fields(const Part& part, const Table& table)
        {
            for (const TResultField<Part>& f : table) {
                // A field without export text is skipped and does not use up a row.
                if (f.text.empty())
                    continue;
                std::string name(f.text);
                std::string unit = r_.UnitOf(f.unit);
                // A slot that holds a TEstimate pointer becomes a row with bounds. Any other slot
                // is turned into one text by the field's format.
                TFieldSlot slot = FieldSlot(part, f);
                if (const auto* e = std::get_if<TEstimate*>(&slot))
                    Estimate(name, **e, r_.RatioOf(f.format), unit);
                else
                    Value(name, r_.Text(f.format, SlotValue(slot)), unit);
            }
        }

    private:
        TExportAnchor& a_;
        const TMvgStored& r_;
        int row_ = 0;
    };

    void ExportResults(TExportAnchor a, const TMvgStored& r)
    {
        const TMvgResult& res = r.result;
        TResultRows rows(a, r);
        // The checks come first and are written even for a file that was not evaluated, so a
        // refused file still exports its warnings.
        for (const std::string& line : r.checkLines)
            rows.Text(line);
        if (!res.evaluated)
            return;
        rows.Value("Anzahl Wertepaare n", std::to_string(res.n));
        // The level is stored as a fraction and shown in percent, for example 0.95 becomes 95.
        rows.Value("Vertrauensniveau", FormatFixed(-4, 100 * res.level), "%");
        rows.Text("Passing-Bablok");
        // The heading is always written, but the fields only when Passing-Bablok was computable.
        if (res.passingBablok.computable)
            rows.Fields(res.passingBablok, mvg::fields::kPassingBablok);
        rows.Text("Deming");
        // The basic Deming fields are always written. The line fields are written only for a
        // computable fit.
        rows.Fields(res.deming, mvg::fields::kDeming);
        if (res.deming.computable)
            rows.Fields(res.deming, mvg::fields::kDemingLine);
        rows.Text("Bland-Altman");
        rows.Fields(res.blandAltman, mvg::fields::kBlandAltman);
        // The heading appears only if there are decision levels. Levels whose bias is not
        // computable get no row.
        if (!res.biases.empty())
            rows.Text("Bias an Entscheidungsgrenzen");
        for (const TMvgBias& b : res.biases)
            if (b.computable)
                rows.Estimate("Bias bei Xc = " + r.Value(b.level), b.bias, false, r.bUnit);
    }

    void ExportPairs(TExportAnchor a, const TMvgStored& r)
    {
        // Row 0 holds the column heads, so pair i goes to row i + 1.
        const char* heads[] = { "Zl.", "Probe", "Methode A", "Methode B", "Mittelwert", "Differenz" };
        for (int c = 0; c < 6; ++c)
            a.Put(c, 0, heads[c]);
        const TBlandAltman& ba = r.result.blandAltman;
        for (std::size_t i = 0; i < r.result.pairs.size(); ++i) {
            const TMvgPair& p = r.result.pairs[i];
            int row = 1 + static_cast<int>(i);
            a.Put(0, row, std::to_string(p.row));
            a.Put(1, row, p.id);
            a.Put(2, row, r.Value(p.a));
            a.Put(3, row, r.Value(p.b));
            // The means and differences may be fewer than the pairs. Relative differences get four
            // decimals, absolute ones the data format.
            if (i < ba.means.size()) {
                a.Put(4, row, r.Value(ba.means[i]));
                a.Put(5, row, ba.relative ? FormatFixed(4, ba.differences[i]) : r.Value(ba.differences[i]));
            }
        }
    }
}

// The evaluation context is not used.
void ExportMethodComparison(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext&)
{
    TMvgStored r = ReadStoredMvg(file.list, file.fileName);
    ExportHead(blocks.At(1), r);
    ExportResults(blocks.At(2), r);
    ExportPairs(blocks.At(3), r);
}

}
