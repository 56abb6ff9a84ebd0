/*
 * Reads an evaluated sample analysis back from its sections and shapes it for the pages, the
 * export, the JSON and the plot. ReadStoredSampleAnalysis gathers the head, the clamped p and k,
 * the working range from [RESNUM], one caret list a sample from [RESULTS] and the replicate and
 * dilution texts from [DATA]. Table then turns these into captions, header blocks and one text row
 * a sample, adding the out-of-range and quantification-limit marks. Legends explains those marks
 * with the same limits that Table checks.
 */
#include "procedures/sample_analysis/sample_analysis_stored.h"

#include "base/bounds.h"
#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "procedures/derived_pages.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "stats/regression_intervals.h"

#include <cmath>

namespace zam {

namespace {
    // The parsed value is written even when the text is not a valid number; callers go by the
    // return value.
    bool IsNumber(const std::string& text, double& value)
    {
        TParsedNumber n = ParseNumber(text);
        value = n.value;
        return n.Valid();
    }
}

// The # limit is 100 / k percent; with k = 4 that prints 25.00%.
std::vector<std::string> TSampleAnalysisStored::Legends() const
{
    return { "VB = Vertrauens-Bereich (" + pText + "%)",
        "! = außerhalb Arbeitsbereich (" + FormatFixed(-dx, xMin) + " , " + FormatFixed(-dx, xMax) + ")",
        "# = unterhalb Bestimmungsgrenze (" + FormatFixed(-2, 100 / k) + "%, k=" + kText + ") " };
}

TSampleTable TSampleAnalysisStored::Table() const
{
    TSampleTable t;
    // Appends a caption and returns its 1-based column number, which later blocks and put calls
    // refer to.
    auto column = [&](const std::string& caption) {
        t.captions.push_back(caption);
        return ++t.columns;
    };
    auto block = [&](int first, int last, const std::string& upper, const std::string& lower) {
        t.blocks.push_back({ first, last, upper, lower });
    };
    // The number column gets an empty block so that its header rows are also defined.
    block(1, 1, "", "");
    column("Nr.");
    column("Proben-Id.");
    int firstY = t.columns + 1;
    for (int i = 1; i <= mMax; ++i)
        column("y" + std::to_string(i) + " ");
    // The y block spans the replicate columns, so it only exists when at least one replicate is
    // shown.
    if (mMax > 0)
        block(firstY, t.columns, head.yName, head.yUnit);
    int maxDev = 0;
    // A maximum deviation needs two replicates; with fewer, maxDev stays 0 and the column is never
    // filled.
    if (mMax >= 2) {
        maxDev = column("dy [%]");
        block(maxDev, maxDev, "", "max. ");
    }
    int dilution = column("faktor    ");
    block(dilution, dilution, "", "Verdünnungs-");
    int m = column("m");
    int mean = column("y-mit");
    block(mean, mean, head.yName, head.yUnit);
    int x = column("x  ");
    block(x, x, head.xName, head.xUnit);
    int outside = column("!");
    int dxCol = column("dx  ");
    block(dxCol, dxCol, head.xName, head.xUnit);
    int rel = column("dx [%]");
    int below = column("#");
    int from = column("VB: von");
    column("bis");
    block(from, from + 1, head.xName, head.xUnit);

    for (int i = 0; i < rows; ++i) {
        std::vector<std::string> row(static_cast<std::size_t>(t.columns));
        auto put = [&](int col, const std::string& text) { row[static_cast<std::size_t>(col - 1)] = text; };
        const auto& c = cells[static_cast<std::size_t>(i)];
        put(1, std::to_string(i + 1) + ".");
        put(2, c[1]);
        std::vector<double> ys;
        for (int r = 1; r <= mMax; ++r) {
            // Replicate r sits in [DATA] column r + 1, since column 1 holds the identifier.
            const std::string& text = c[static_cast<std::size_t>(r) + 1];
            put(firstY + r - 1, text);
            double v = 0;
            if (IsNumber(text, v))
                ys.push_back(v);
        }
        if (maxDev > 0 && ys.size() > 1) {
            double d = MaxRelDeviation(ys);
            // Deviations above 100 % print as ">100" instead of a number.
            put(maxDev, d > 100 ? ">100" : FormatFixed(2, d));
        }
        put(dilution, c[static_cast<std::size_t>(pak::kDilution)]);
        const auto& f = fields[static_cast<std::size_t>(i)];
        auto F = [&](int at) {
            return static_cast<std::size_t>(at) < f.size() ? f[static_cast<std::size_t>(at)] : std::string();
        };
        put(m, F(0));
        std::string meanText = F(1);
        double meanValue = 0;
        // A mean text longer than 13 characters is reformatted to 13 characters, keeping its parse
        // status.
        if (meanText.size() > 13 && IsNumber(meanText, meanValue))
            meanText = Trim(FormatWidth(ParseNumber(meanText).status, 13, meanValue));
        put(mean, meanText);
        put(x, F(2));
        // A blank row shows only m, mean, x and the blank marker in the dx column; the marks and
        // interval stay empty.
        if (F(3) == "Leerwert ") {
            put(dxCol, "Leerwert ");
            t.rows.push_back(row);
            continue;
        }
        double xValue = 0;
        bool xNumber = IsNumber(F(2), xValue);
        // The working range is checked against the undiluted value (field 7) when present,
        // otherwise x itself.
        double undiluted = xValue;
        if (!F(7).empty())
            IsNumber(F(7), undiluted);
        // A small tolerance keeps boundary values inside: with xMin = 1, 0.9999 still passes; a
        // non-numeric x is always marked.
        if (!xNumber || undiluted < xMin * 0.9999 || undiluted > xMax * 1.0001)
            put(outside, "!");
        put(dxCol, HalfWidthUnknown(f) ? kNoIntervalText : F(3));
        put(rel, F(4));
        put(from, F(5));
        put(from + 1, F(6));
        double R = 0;
        // A relative half width above 100 / k percent, or one that is not a number, marks the
        // sample below the quantification limit; k = 4 flags more than about 25 %.
        if (!IsNumber(F(4), R) || R > (100 / k) * 1.00005)
            put(below, "#");
        t.rows.push_back(row);
    }
    return t;
}

bool HalfWidthUnknown(const std::vector<std::string>& fields)
{
    // the undiluted half width (field 8; field 3 when there is none) holds the marker
    std::size_t at = fields.size() > 8 && !Trim(fields[8]).empty() ? 8 : 3;
    if (at >= fields.size())
        return false;
    TParsedNumber d = ParseNumber(fields[at]);
    // Only a valid number exactly equal to kFlatSlopeWidth counts; a missing or non-numeric field
    // does not.
    return d.Valid() && d.value == kFlatSlopeWidth;
}

TSampleAnalysisStored ReadStoredSampleAnalysis(const TSectionFile& list, const std::string& fileName)
{
    namespace rn = pak::resnum;
    TSampleAnalysisStored r;
    r.head = ReadStoredHead(list, fileName, 30);
    r.page = DerivedPageHead(r.head, "Proben-Analyse", pak::head::kCalibration);
    r.page.xWidth = r.page.yWidth = 40;
    // p is limited to 90..99.9 and k to 2..500, and both texts are formatted from the limited
    // values.
    r.pText = FormatFixed(-4, ClampReal(99.9, 90, HeadNumber(list, pak::head::kP)));
    r.k = ClampReal(500, 2, HeadNumber(list, pak::head::kK));
    r.kText = FormatFixed(-4, r.k);
    int rs = list.FindSection("[RESNUM]").index;
    r.dx = StoredDecimals(list.GetCodedReal(rs, rn::kDx));
    r.xMin = list.GetCodedReal(rs, rn::kXMin);
    r.xMax = list.GetCodedReal(rs, rn::kXMax);

    int res = list.FindSection("[RESULTS]").index;
    r.equation = list.GetLine(res, pak::results::kEquation);
    // The row count is limited to 0..60 and the replicate count to 0..6, so later indexing stays
    // inside the cell rows.
    r.rows = ClampInt(ParseInteger(list.GetLine(res, pak::results::kRows)), 0, pak::kMaxRows);
    r.mMax = ClampInt(ParseInteger(list.GetLine(res, pak::results::kMaxReplicates)), 0, pak::kReplicates);
    for (int i = 0; i < r.rows; ++i)
        r.fields.push_back(SplitFields(list.GetLine(res, pak::results::kFirstRow + i)));
    // Each row gets nine cells so that [DATA] columns 1..8 index directly; cell 0 stays unused.
    r.cells.assign(static_cast<std::size_t>(r.rows), std::vector<std::string>(pak::kDilution + 1));
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = list.GetCell(data.index, j);
        // Cells outside the sample rows or past the dilution column are ignored.
        if (c.row >= 1 && c.row <= r.rows && c.col >= 1 && c.col <= pak::kDilution)
            r.cells[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.col)] = c.text;
    }
    return r;
}

}
