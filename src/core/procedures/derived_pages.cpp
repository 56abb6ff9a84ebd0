#include "procedures/derived_pages.h"

#include "base/section_file.h"
#include "base/table_text.h"

namespace zam {

TTabHead DerivedTabHead(const TDerivedHead& d, char kind, const std::string& pageTitle)
{
    TTabHead h;
    h.Kind = kind;
    h.TitleCount = 2;
    h.LeftTitle = { d.title, pageTitle, "" };
    // a procedure of its own (no calibration behind it) names only its file
    std::string source = d.calibrationName.empty() ? " " : " [" + d.calibrationName + "]";
    h.RightTitle = { d.procedure, "Datei: " + d.shortName + source, "" };
    h.FixedLines = 3;
    return h;
}

void DerivedInformationLines(TTMng& m, const TDerivedHead& d)
{
    m.AddTableLine(Cell("Methode ¬: ÷", 18, 1, 0) + Cell(d.method, d.methodWidth, -1, 0));
    m.AddTableLine(Cell("Parameter (x) ¬: ÷", 18, 1, 0) + Cell(d.xLine, d.xWidth, -1, 0));
    m.AddTableLine(Cell("Messwert (y) ¬: ÷", 18, 1, 0) + Cell(d.yLine, d.yWidth, -1, 0));
}

void DerivedProtocolPage(TTMng& m, const TDerivedHead& d, int index, const TSList& list)
{
    m.StartTable(index, DerivedTabHead(d, 'C', "Protokoll"));
    DerivedInformationLines(m, d);
    TSectionRef pr = list.FindSection("[PROTOCOL]");
    for (int j = 0; j < pr.count; ++j)
        m.AddTableLine(CleanLine(list.GetLine(pr.index, j)));
}

std::string SplitValue(std::string text)
{
    std::size_t p = text.find(" [");
    std::size_t empty = text.find("[]");
    if (empty != std::string::npos)
        text.replace(empty, 2, "[ ]");
    if (p != std::string::npos)
        text.insert(p, "\xF7\xAC");
    return text;
}

}
