#include "procedures/uncertainty/uncertainty_stored.h"

#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/uncertainty/uncertainty_compute.h"

#include <algorithm>
#include <map>

namespace zam {

std::vector<TComponentRow> StoredComponentRows(const TSectionFile& list)
{
    std::map<int, TComponentRow> rows;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = list.GetCell(data.index, j);
        if (c.row < 1 || c.col < 0)
            continue;
        TComponentRow& row = rows[c.row];
        if (c.col == mun::data::kText)
            row.text = Trim(c.text);
        else
            for (auto& v : SplitValueTexts(c.text))
                row.values.push_back(std::move(v));
    }
    std::vector<TComponentRow> ordered(rows.empty() ? 0 : static_cast<std::size_t>(rows.rbegin()->first));
    for (auto& [row, content] : rows)
        ordered[static_cast<std::size_t>(row - 1)] = std::move(content);
    return ordered;
}

int TMeUStored::TextWidth() const
{
    std::size_t width = 27;
    for (const auto& r : rows)
        width = std::max(width, r.text.size());
    return static_cast<int>(std::min<std::size_t>(width, 54));
}

TMeUStored ReadStoredUncertainty(const TSectionFile& list, const std::string& fileName)
{
    TMeUStored s;
    s.head = ReadStoredHead(list, fileName);
    std::vector<TComponentRow> data = StoredComponentRows(list);
    // [RESULTS] cells by row: text, value
    std::map<int, std::pair<std::string, std::string>> results;
    TSectionRef res = list.FindSection("[RESULTS]");
    for (int j = 0; j < res.count; ++j) {
        TCellLine c = list.GetCell(res.index, j);
        if (c.row < 1 || c.col < 0)
            continue;
        auto& cell = results[c.row];
        (c.col == mun::results::kText ? cell.first : cell.second) = Trim(c.text);
    }
    int last = std::max(static_cast<int>(data.size()), results.empty() ? 0 : results.rbegin()->first);
    const TComponentRow none;
    // the result row of a component's first row: a row without text continues the component above
    std::vector<std::size_t> firstRowOf(static_cast<std::size_t>(last) + 1, 0);
    std::size_t component = 0;
    bool started = false;
    for (int r = 1; r <= last; ++r) {
        const TComponentRow& in
            = r <= static_cast<int>(data.size()) ? data[static_cast<std::size_t>(r - 1)] : none;
        auto it = results.find(r);
        TMeUStored::TRow first;
        first.text = in.text;
        if (it != results.end() && first.text.empty())
            first.text = it->second.first;
        if (first.text == mun::text::kCombined && !s.rows.empty() && s.rows.back().text.empty()
            && s.rows.back().uncertainty.empty()
            && std::all_of(s.rows.back().values.begin(), s.rows.back().values.end(),
                [](const std::string& v) { return v.empty(); }))
            s.rows.back().rule = true;
        if (!first.text.empty() || !started)
            component = s.rows.size();
        started = true;
        firstRowOf[static_cast<std::size_t>(r)] = component;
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
    for (const auto& [r, cell] : results)
        if (!cell.second.empty())
            s.rows[firstRowOf[static_cast<std::size_t>(r)]].uncertainty = cell.second;
    return s;
}

}
