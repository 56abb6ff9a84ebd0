#include "procedures/uncertainty_stored.h"

#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/uncertainty_compute.h"

#include <algorithm>
#include <map>

namespace zam {

namespace {
    struct TStoredRow {
        std::string text;
        std::vector<std::string> values;
        std::string resultText, resultValue;
    };
}

int TMeUStored::TextWidth() const
{
    std::size_t width = 27;
    for (const auto& r : rows)
        width = std::max(width, r.text.size());
    return static_cast<int>(std::min<std::size_t>(width, 54));
}

TMeUStored ReadStoredUncertainty(const TSList& list, const std::string& fileName)
{
    TMeUStored s;
    s.head = ReadStoredHead(list, fileName);
    std::map<int, TStoredRow> rows;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = list.GetCell(data.index, j);
        if (c.row < 1 || c.col < 0)
            continue;
        TStoredRow& row = rows[c.row];
        if (c.col == mun::data::kText)
            row.text = Trim(c.text);
        else
            for (auto& v : SplitValueTexts(c.text))
                row.values.push_back(std::move(v));
    }
    TSectionRef res = list.FindSection("[RESULTS]");
    for (int j = 0; j < res.count; ++j) {
        TCellLine c = list.GetCell(res.index, j);
        if (c.row < 1 || c.col < 0)
            continue;
        (c.col == mun::results::kText ? rows[c.row].resultText : rows[c.row].resultValue) = Trim(c.text);
    }
    int last = rows.empty() ? 0 : rows.rbegin()->first;
    for (int r = 1; r <= last; ++r) {
        auto it = rows.find(r);
        TMeUStored::TRow first;
        if (it == rows.end()) {
            s.rows.push_back(first);
            continue;
        }
        const TStoredRow& in = it->second;
        first.text = in.text.empty() ? in.resultText : in.text;
        first.uncertainty = in.resultValue;
        s.rows.push_back(first);
        std::size_t k = 0;
        TMeUStored::TRow* row = &s.rows.back();
        for (const auto& v : in.values) {
            if (k == row->values.size()) {
                s.rows.emplace_back();
                row = &s.rows.back();
                k = 0;
            }
            row->values[k++] = v;
        }
    }
    return s;
}

}
