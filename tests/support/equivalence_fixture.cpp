#include "support/equivalence_fixture.h"

#include "base/section_file.h"
#include "procedures/equivalence/equivalence_layout.h"

namespace zam::test {

void WriteGlwFile(const std::string& file, const TGlwFileData& d)
{
    TSectionFile s;
    s.SetTitle(d.title);
    int head = s.AddSection("[HEAD]").index;
    for (const auto& l : { std::string("03"), d.title, d.parameter, std::string("Ionenchromatographie"),
             std::string("Nitrat [mg/l]"), std::string("Referenz"), std::string("Photometrie"),
             std::string("Nitrat [mg/l]"), std::string("Küvettentest"), d.pF, d.pG, d.pT, d.pChi, d.stage })
        s.AddLine(head, l);
    if (d.stage.size() > 2 && d.stage[2] == '1') {
        int data = s.AddSection(glw::section::kVarTestData).index;
        for (std::size_t r = 0; r < d.pairs.size(); ++r)
            for (std::size_t c = 0; c < d.pairs[r].size(); ++c)
                s.AddCell(data, static_cast<int>(r) + 1, d.pairs[r][c], static_cast<int>(c) + 1);
    }
    int vt = s.AddSection(glw::section::kVarTest).index;
    for (const auto& l : d.vartest)
        s.AddLine(vt, l);
    for (const auto& t : d.tests) {
        int ts = s.AddSection(glw::TestSection(t.letter)).index;
        s.AddLine(ts, std::to_string(t.type));
        s.AddLine(ts, t.shortName);
        s.AddLine(ts, t.title);
        if (t.type == 2)
            s.AddLine(ts, std::to_string(t.m));
        s.AddLine(ts, std::to_string(t.rows.size()));
        int ds = s.AddSection(glw::TestDataSection(t.letter)).index;
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            for (std::size_t c = 0; c < t.rows[r].size(); ++c)
                s.AddCell(ds, static_cast<int>(r) + 1, t.rows[r][c], static_cast<int>(c) + 1);
    }
    int pr = s.AddSection(glw::section::kProtocol).index;
    s.AddLine(pr, "11.12.2026 09:30 : Erika Muster");
    s.AddLine(pr, "Dateneingabe Streuungsvergleich");
    s.SaveFile(file, kOpenShared);
}

std::vector<std::vector<std::string>> Pairs(
    const std::vector<std::string>& ref, const std::vector<std::string>& cmp)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < ref.size() && i < cmp.size(); ++i)
        rows.push_back({ ref[i], cmp[i] });
    return rows;
}

}
