/*
 * Turns a stored sample analysis into JSON with three parts: head (title, method, x and y lines,
 * calibration name, p and k), results (equation, working range, one object a sample) and verdicts
 * (the legends). Each sample's numbers come from its caret fields and [DATA] cells. Its two flags
 * come from the marks in the same table that the pages print, so JSON and pages agree.
 * SampleAnalysisVerdictLine reads only the sample count back from that JSON.
 */
#include "procedures/sample_analysis/sample_analysis_stored.h"

#include "output/result_json.h"
#include "procedures/procedure_verdict.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    // The names of the caret fields of a sample's [RESULTS] line, in order.
    constexpr std::array<const char*, 9> kFieldNames = { "m", "y_mean", "x", "half_width",
        "relative_half_width", "lower", "upper", "x_undiluted", "half_width_undiluted" };

    // The column of the table whose caption is the mark.
    std::size_t MarkColumn(const TSampleTable& t, const char* caption)
    {
        // When the caption is absent, std::find gives end and the result equals captions.size(),
        // which Marked then treats as unmarked.
        return static_cast<std::size_t>(
            std::find(t.captions.begin(), t.captions.end(), caption) - t.captions.begin());
    }

    // A column past the row's end or an empty cell counts as not marked.
    bool Marked(const std::vector<std::string>& row, std::size_t column)
    {
        return column < row.size() && !row[column].empty();
    }
}

TJson SampleAnalysisJson(const TSectionFile& list, const std::string& fileName)
{
    TSampleAnalysisStored r = ReadStoredSampleAnalysis(list, fileName);
    TJson head = JsonHead(r.head.title, r.head.method, r.head.xLine, r.head.yLine);
    head["calibration"] = JsonText(r.page.calibrationName);
    head["p"] = JsonNumber(r.pText);
    head["k"] = JsonNumber(r.kText);

    TSampleTable table = r.Table();
    std::size_t outside = MarkColumn(table, "!");
    std::size_t below = MarkColumn(table, "#");
    TJson samples = TJson::array();
    for (int i = 0; i < r.rows; ++i) {
        auto at = static_cast<std::size_t>(i);
        const auto& cells = r.cells[at];
        const auto& fields = r.fields[at];
        TJson s;
        s["number"] = i + 1;
        s["id"] = JsonText(cells[1]);
        TJson ys = TJson::array();
        // Only non-empty replicate cells are kept, so a sample with three of six replicates gives
        // a three-element array.
        for (int k = 0; k < r.mMax; ++k) {
            const std::string& text
                = cells[static_cast<std::size_t>(pak::kFirstY) + static_cast<std::size_t>(k)];
            if (!text.empty())
                ys.push_back(JsonNumber(text));
        }
        s["y"] = ys;
        s["dilution"] = JsonNumber(cells[pak::kDilution]);
        // A blank-row sample is recognised by the text in field 3, where other samples hold the
        // half width.
        bool blank = fields.size() > 3 && fields[3] == "Leerwert ";
        s["blank"] = blank;
        for (std::size_t f = 0; f < kFieldNames.size(); ++f) {
            // Fields missing from the line become null; a blank sample keeps only m, y_mean and x
            // (fields 0..2) and has null for the rest.
            bool has = f < fields.size() && !(blank && f >= 3);
            s[kFieldNames[f]] = has ? JsonNumber(fields[f]) : TJson(nullptr);
        }
        // When the half width holds the no-interval marker, both half widths are nulled, though
        // the stored number stays in the file.
        if (HalfWidthUnknown(fields)) {
            s["half_width"] = nullptr;
            s["half_width_undiluted"] = nullptr;
        }
        const auto& row = table.rows[at];
        s["outside_working_range"] = Marked(row, outside);
        s["below_quantification_limit"] = Marked(row, below);
        samples.push_back(std::move(s));
    }

    TJson results;
    results["calibration_equation"] = JsonText(r.equation);
    results["working_range_min"] = JsonReal(r.xMin);
    results["working_range_max"] = JsonReal(r.xMax);
    results["samples"] = samples;

    TJson legends = TJson::array();
    for (const std::string& legend : r.Legends())
        legends.push_back(JsonText(legend));
    TJson verdicts;
    verdicts["legends"] = legends;
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string SampleAnalysisVerdictLine(const TJson& doc)
{
    const TJson* samples = At(doc, { "results", "samples" });
    if (samples == nullptr || !samples->is_array())
        return {};
    // One sample gives the singular text, any other count the plural; a missing or non-array
    // samples entry gives an empty line.
    return std::to_string(samples->size())
        + (samples->size() == 1 ? " Probe ausgewertet" : " Proben ausgewertet");
}

}
