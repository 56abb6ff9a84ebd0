/*
 * Builds the result pages of an equivalence file: a variance-comparison page, then for each stored
 * test an optional page of single determinations and a page of its values beside its results, and
 * last the protocol. Every table page goes through GridPage, which sets blocks of TGlwTable side
 * by side under one caption row and sizes the columns from their texts. Each page is registered
 * with SetPageEntry right after it is filled, numbered from 1. Pages of type-2 tests carry the
 * plot view of their letter, so the graph can follow the page on display.
 */
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/result_tables.h"
#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "procedures/procedure_head.h"

#include <algorithm>

namespace zam {

namespace {
    // Two left titles when third is empty, else three; the right side shows the procedure kind and
    // the short file name.
    TTabHead CommonHead(const TGlwHead& g, char kind, const std::string& pageTitle, const std::string& third)
    {
        TTabHead h;
        h.Kind = kind;
        h.TitleCount = third.empty() ? 2 : 3;
        h.LeftTitle = { g.title, pageTitle, third };
        h.RightTitle = { std::string(glw::text::kKind) + " ", "Datei: " + g.shortName + " ", "" };
        h.FixedLines = 3;
        return h;
    }

    // Written right after StartTable, so every table page opens with the parameter and both
    // methods with their quantities.
    void InformationLines(TResultPages& m, const TGlwHead& g)
    {
        m.AddTableLine(
            Cell("Parameter (x) ¬: ÷", 22, TAlign::Right, 0) + Cell(g.parameter, 45, TAlign::Left, 0));
        m.AddTableLine(Cell("Referenzverfahren ¬: ÷", 22, TAlign::Right, 0)
            + Cell("Methode ¬: ÷", 10, TAlign::Right, 0) + Cell(g.refMethod, 35, TAlign::Left, 0) + "\xF7"
            + Cell("Messwert ¬: ÷", 11, TAlign::Right, 0) + Cell(g.refQuantity, 35, TAlign::Left, 0));
        m.AddTableLine(Cell("Vergleichsverfahren ¬: ÷", 22, TAlign::Right, 0)
            + Cell("Methode ¬: ÷", 10, TAlign::Right, 0) + Cell(g.cmpMethod, 35, TAlign::Left, 0) + "\xF7"
            + Cell("Messwert ¬: ÷", 11, TAlign::Right, 0) + Cell(g.cmpQuantity, 35, TAlign::Left, 0));
    }

    // A lone "x" Grubbs mark is centred, anything ParseNumber accepts is right-aligned, and other
    // text is returned unchanged.
    std::string Aligned(const std::string& text)
    {
        if (text == "x")
            return CentreText(text);
        // "<= 1.00" stands for an F value and keeps to the numbers' side
        return ParseNumber(text).Valid() || text.rfind("<= ", 0) == 0 ? RightText(text) : text;
    }

    // The blocks side by side in one grid below a row of captions.
    void GridPage(TResultPages& m, int index, TTabHead h, const TGlwHead& g,
        const std::vector<const TGlwTable*>& blocks)
    {
        // Columns are the sum of all blocks' captions, cut to kMaxGridCols; rows are the longest
        // block plus the caption row. Pairs and variance results with 5 captions each give 10
        // columns.
        int cols = 0;
        std::size_t rows = 0;
        for (const TGlwTable* b : blocks) {
            cols += static_cast<int>(b->heads.size());
            rows = std::max(rows, b->rows.size());
        }
        cols = std::min(cols, kMaxGridCols);
        h.FixedRows = 1;
        h.ColCount = std::max(cols, 1);
        h.RowCount = static_cast<int>(rows) + 1;
        h.ColSizing = '1';
        h.FitWidth = '1';
        m.StartTable(index, h);
        InformationLines(m, g);
        // Grid columns are 1-based and each block starts after the previous one's captions;
        // columns past the cap are dropped, but first still advances.
        int first = 1;
        for (const TGlwTable* b : blocks) {
            for (std::size_t c = 0; c < b->heads.size(); ++c) {
                int col = first + static_cast<int>(c);
                if (col > kMaxGridCols)
                    break;
                // The widest of caption, cells and 3, plus one, capped at 255 to fit a byte;
                // caption "xi(Ref.)" (8) with cells up to "12.345" (6) gives 9.
                std::size_t width = std::max<std::size_t>(b->heads[c].size(), 3);
                m.PutCell(1, col, Aligned(b->heads[c]));
                for (std::size_t r = 0; r < b->rows.size(); ++r) {
                    const std::string& text = c < b->rows[r].size() ? b->rows[r][c] : std::string();
                    if (!text.empty())
                        m.PutCell(static_cast<int>(r) + 2, col, Aligned(text));
                    width = std::max(width, text.size());
                }
                h.ColWidths[static_cast<std::size_t>(col - 1)]
                    = static_cast<std::uint8_t>(std::min<std::size_t>(width + 1, 255));
            }
            first += static_cast<int>(b->heads.size());
        }
        // The widths were filled into h after StartTable, so the head is set again to apply them.
        m.SetTableHead(h);
    }

    void ProtocolPage(TResultPages& m, int index, const TGlwHead& g, const TSectionFile& list)
    {
        TTabHead h = CommonHead(g, 'C', "Protokoll", "");
        m.StartTable(index, h);
        InformationLines(m, g);
        AddProtocolLines(m, list, glw::section::kProtocol);
    }
}

TPageList EquivalencePages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context)
{
    TGlwHead g = ReadGlwHead(file.list, file.fileName);
    int page = 1;
    TGlwTable pairs = GlwVarianceData(file.list, g);
    TGlwTable variance = GlwVarianceResults(file.list, g);
    GridPage(pages, page, CommonHead(g, 'B', glw::text::kVariance, ""), g, { &pairs, &variance });
    pages.SetPageEntry(page++, { .caption = glw::text::kVariance });

    // Zero-based index of the page shown first; stays 0, the variance page, when no test matches
    // context.focusTest.
    int first = 0;
    bool type2 = false;
    for (const auto& test : ReadGlwTests(file.list)) {
        std::string third = "Test " + test.Label() + "  " + test.title;
        // the graphic of a type-2 test is the view of its letter
        int plot = test.type == 2 ? 1 + (test.letter - 'A') : 0;
        type2 = type2 || test.type == 2;
        // Tests with more than one determination per value get a page listing them before their
        // data page; both pages share the test's plot view.
        if (test.type == 2 && test.m > 1) {
            TGlwTable det = GlwDeterminations(test);
            GridPage(
                pages, page, CommonHead(g, 'B', std::string(glw::text::kType2) + " ", third), g, { &det });
            pages.SetPageEntry(page++, { .plot = plot, .caption = test.Label() + glw::text::kDataSuffix });
        }
        TGlwTable data = GlwTestData(test);
        TGlwTable results = GlwTestResults(test, g);
        GridPage(pages, page, CommonHead(g, 'B', GlwTestKindTitle(test), third), g, { &data, &results });
        // page is still the number of the page just built, so page - 1 is its zero-based index.
        if (test.letter == context.focusTest)
            first = page - 1;
        pages.SetPageEntry(page++, { .plot = plot, .caption = test.Label() });
    }
    ProtocolPage(pages, page, g, file.list);
    pages.SetPageEntry(page, { .caption = "Protokoll" });
    pages.FirstPage = first;
    // The graph button appears only when a type-2 test exists, since only those tests have plot
    // views.
    pages.SetButtons(TResultButtons { TResultButton::Correction }.With(TResultButton::Graph, type2));
    return { {}, PlotClassOfKind(glw::kFile.kind), EquivalencePlotVariant(file.list) };
}
}
