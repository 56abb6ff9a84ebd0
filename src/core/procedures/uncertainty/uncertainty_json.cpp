/*
 * Turns a stored uncertainty file into the JSON fields of its kind: the head, the components with
 * their values and u, and the combined and expanded uncertainties together with the coverage
 * factor. The verdict line is derived from the finished document.
 */
#include "procedures/uncertainty/uncertainty_stored.h"

#include "output/result_json.h"
#include "procedures/procedure_verdict.h"

namespace zam {

namespace {
    // A relative standard uncertainty as the table shows it, in %.
    TJson Percent(const std::string& text)
    {
        return { { "value", JsonNumber(text) }, { "unit", "%" }, { "text", JsonText(text) } };
    }
}

TJson UncertaintyJson(const TSectionFile& list, const std::string& fileName)
{
    TMeUStored s = ReadStoredUncertainty(list, fileName);
    const TStoredHead& h = s.head;
    TJson head = JsonHead(h.title, h.method, h.xLine, h.yLine);

    TJson components = TJson::array();
    // combined and expanded stay JSON null when no row carries their label.
    TJson combined = nullptr;
    TJson expanded = nullptr;
    for (const TMeUStored::TRow& row : s.rows) {
        // Rows are told apart by their text: the combined and expanded labels fill the summary
        // fields, rule rows are skipped, and all other rows build components.
        if (row.text == mun::text::kCombined) {
            combined = Percent(row.uncertainty);
            continue;
        }
        if (row.text == mun::text::kExpanded) {
            expanded = Percent(row.uncertainty);
            continue;
        }
        if (row.rule)
            continue;
        // a row without text continues the component above with more values
        if (!row.text.empty() || components.empty())
            components.push_back({ { "name", JsonText(row.text) }, { "values", TJson::array() },
                { "u", Percent(row.uncertainty) } });
        for (const std::string& value : row.values)
            if (!value.empty())
                components.back()["values"].push_back(JsonNumber(value));
    }

    TJson results;
    results["components"] = components;
    results["uc"] = combined;
    results["k"] = mun::kCoverage;
    results["U"] = expanded;
    // verdicts is an empty object for this kind.
    return { { "head", head }, { "results", results }, { "verdicts", TJson::object() } };
}

std::string UncertaintyVerdictLine(const TJson& doc) { return ExpandedUncertaintyLine(doc); }

}
