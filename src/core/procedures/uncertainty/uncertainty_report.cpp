#include "procedures/uncertainty/uncertainty_calc.h"

#include "base/table_text.h"
#include "output/result_tables.h"
#include "procedures/derived_pages.h"
#include "procedures/uncertainty/uncertainty_stored.h"

#include <algorithm>

namespace zam {

namespace {
    void ResultPage(TResultPages& m, const TMeUStored& s, const TPageHead& d)
    {
        constexpr int kCols = 2 + mun::kValueColumns;
        TTabHead h = PageTabHead(d, 'B', "Ergebnisse");
        h.FixedRows = 1;
        h.FixedCols = 0;
        h.ColCount = kCols;
        h.RowCount = 1 + static_cast<int>(s.rows.size());
        h.ColWidths[0] = static_cast<std::uint8_t>(s.TextWidth());
        for (int c = 1; c <= mun::kValueColumns; ++c)
            h.ColWidths[static_cast<std::size_t>(c)] = 9;
        h.ColWidths[kCols - 1] = 21;
        m.StartTable(1, h);
        PageInformationLines(m, d);
        m.PutCell(1, 1, mun::text::kComponents);
        for (int c = 2; c <= 1 + mun::kValueColumns; ++c)
            m.PutCell(1, c, RightText(mun::text::kValueHeader));
        m.PutCell(1, kCols, RightText(mun::text::kUncertaintyHeader));
        int row = 1;
        for (const auto& r : s.rows) {
            ++row;
            if (r.rule)
                for (int c = 1; c <= kCols; ++c)
                    m.PutCell(row, c, "|");
            if (!r.text.empty())
                m.PutCell(row, 1, r.text);
            for (int c = 0; c < mun::kValueColumns; ++c)
                if (!r.values[static_cast<std::size_t>(c)].empty())
                    m.PutCell(row, c + 2, RightText(r.values[static_cast<std::size_t>(c)]));
            if (!r.uncertainty.empty())
                m.PutCell(row, kCols, RightText(r.uncertainty));
        }
    }
}

TPageList UncertaintyPages(TResultPages& pages, TBoundFile file, const TEvaluationContext&)
{
    TMeUStored s = ReadStoredUncertainty(file.list, file.fileName);
    TPageHead d = PageHead(s.head, std::string(mun::text::kKind) + " ");
    ResultPage(pages, s, d);
    ProtocolPage(pages, d, 2, file.list);
    return { { "Ergebnisse", "Protokoll" }, TPlotClass::None, "" };
}

}
