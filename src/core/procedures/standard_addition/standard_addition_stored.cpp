/*
 * Reads an evaluated standard addition file into TStAddStored and derives the texts and tests that
 * the pages, export, JSON and plot share. ReadStoredStAdd joins the typed [DATA] cells with the
 * coded reals of [DATANUM], three per row. It also pads [RESNUM] to its full count, so indexed
 * reads stay in range.
 */
#include "procedures/standard_addition/standard_addition_stored.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"

#include <algorithm>
#include <map>

namespace zam {

std::string TStAddStored::V(int i) const { return ValueTextWithSplit(R(i)); }

// The stored y decimals are rounded and kept within 0..20, so a damaged value cannot call for a
// huge number of decimals.
int TStAddStored::Dy() const { return std::clamp(RoundClamped(Num(sad::resnum::kDy)), 0, 20); }

std::string TStAddStored::FText() const { return TestValueText(R(sad::results::kF)); }

bool TStAddStored::Deviates() const
{
    // The test value goes through TestValue, so the text " > 100000" counts as 1E10 against the
    // critical value.
    return TestValue(R(sad::results::kF)) > ParseReal(R(sad::results::kFcrit));
}

std::string TStAddStored::CriticalCaption() const
{
    // Degrees of freedom are points−3. With 6 points and pF "95" the caption is "Vergleichswert
    // F(1,3,95%)".
    return "Vergleichswert F(1," + std::to_string(static_cast<int>(points.size()) - 3) + "," + pFText + "%)";
}

TStAddStored ReadStoredStAdd(const TSectionFile& list, const std::string& fileName)
{
    TStAddStored r;
    r.head = ReadStoredHead(list, fileName);
    r.pFText = r.head.Line(sad::head::kPF);
    r.ptText = r.head.Line(sad::head::kPt);
    r.results = SectionLines(list, "[RESULTS]", sad::results::kCount);
    r.resnum = SectionReals(list, "[RESNUM]");
    // Missing reals are filled in with 0.0.
    r.resnum.resize(sad::resnum::kCount);
    std::vector<double> num = SectionReals(list, "[DATANUM]");

    // The map merges the x and y cell of each row and iterates rows in ascending order. Rows with
    // no cell in column 1 or 2 do not appear.
    std::map<int, TStAddStored::TPoint> rows;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = list.GetCell(data.index, j);
        if (c.row < 1 || c.row > sad::kMaxRows || (c.col != 1 && c.col != 2))
            continue;
        (c.col == 1 ? rows[c.row].xText : rows[c.row].yText) = c.text;
    }
    namespace dn = sad::datanum;
    for (auto& [row, pt] : rows) {
        // Row r keeps its reals at 3·(r−1). Row 4, for example, uses num[9] for x, num[10] for y
        // and num[11] for the residual.
        auto at = static_cast<std::size_t>(dn::kStride) * static_cast<std::size_t>(row - 1);
        // If [DATANUM] is too short for the row, the point keeps x, y and residual at 0.
        if (at + dn::kRes < num.size()) {
            pt.x = num[at + dn::kX];
            pt.y = num[at + dn::kY];
            pt.residual = num[at + dn::kRes];
        }
        r.points.push_back(pt);
    }
    return r;
}

}
