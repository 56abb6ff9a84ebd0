/*
 * Builds an uncertainty file in memory and saves it shared: a fixed five-line head, then one
 * [DATA] row per pair with the component in cell 0 and the values in cell 1, then one protocol
 * line.
 */
#include "support/uncertainty_fixture.h"

#include "base/section_file.h"

namespace zam::test {

void WriteUncertaintyFile(const std::string& file, const TMunRows& rows, const std::string& title)
{
    TSectionFile s;
    s.SetTitle(title);
    int head = s.AddSection("[HEAD]").index;
    for (const std::string& l : { std::string("03"), title, std::string("DIN EN ISO 17294-2"),
             std::string("Blei [µg/l]"), std::string("Intensität [cps]") })
        s.AddLine(head, l);
    int data = s.AddSection("[DATA]").index;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        // An empty string adds no cell, so that cell of the row stays absent.
        if (!rows[i].first.empty())
            s.AddCell(data, row, rows[i].first, 0);
        if (!rows[i].second.empty())
            s.AddCell(data, row, rows[i].second, 1);
    }
    s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Erika Muster");
    s.SaveFile(file, kOpenShared);
}

}
