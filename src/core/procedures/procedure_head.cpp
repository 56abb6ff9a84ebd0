/*
 * Shared helpers by which the procedures read an evaluated data file, lay out its result pages,
 * fill the head of a total export and write computed sections back. Reading goes through a
 * TSectionFile by section name: ReadStoredHead and TStoredResults take [HEAD], [RESULTS] and
 * [RESNUM], and ReadXyData takes the x and y cells of [DATA]. PageHead copies a stored head into
 * the TPageHead from which PageTabHead, PageInformationLines and ProtocolPage build page heads and
 * lines.
 */
#include "procedures/procedure_head.h"

#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/export_anchor.h"

#include <algorithm>
#include <cmath>

namespace zam {

// An index outside lines, negative included, returns a function-local static empty string, so the
// reference stays valid after the call.
const std::string& TStoredHead::Line(int i) const
{
    static const std::string empty;
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : empty;
}

const std::string& TStoredResults::R(int i) const
{
    static const std::string empty;
    return i >= 0 && i < static_cast<int>(results.size()) ? results[static_cast<std::size_t>(i)] : empty;
}

double TStoredResults::Num(int i) const
{
    return i >= 0 && i < static_cast<int>(resnum.size()) ? resnum[static_cast<std::size_t>(i)] : 0.0;
}

// [RESULTS] is resized to exactly resultCount, so it is cut or padded with empty lines;
// resnumCount [RESNUM] values are appended to resnum as it stands.
void TStoredResults::ReadResults(const TSectionFile& list, int resultCount, int resnumCount)
{
    list.CopySectionTo(list.FindSection("[RESULTS]").index, results);
    results.resize(static_cast<std::size_t>(resultCount));
    int rs = list.FindSection("[RESNUM]").index;
    for (int i = 0; i < resnumCount; ++i)
        resnum.push_back(list.GetCodedReal(rs, i));
}

TStoredHead ReadStoredHead(const TSectionFile& list, const std::string& fileName, int shortWidth)
{
    TStoredHead h;
    h.fileName = fileName;
    h.shortName = ShortenPath(fileName, shortWidth);
    // A missing [HEAD] (index 0) leaves lines empty, so every named line below comes out empty.
    TSectionRef head = list.FindSection("[HEAD]");
    if (head.index != 0)
        list.CopySectionTo(head.index, h.lines);
    h.title = h.Line(head::kTitle);
    h.method = h.Line(head::kMethod);
    h.xLine = h.Line(head::kParameter);
    h.yLine = h.Line(head::kMeasured);
    TValueParts xs = SplitNameUnit(h.xLine);
    TValueParts ys = SplitNameUnit(h.yLine);
    h.xName = xs.number;
    h.xUnit = xs.unit;
    h.yName = ys.number;
    h.yUnit = ys.unit;
    return h;
}

std::vector<std::string> SectionLines(const TSectionFile& list, const char* section, int count)
{
    std::vector<std::string> lines;
    TSectionRef ref = list.FindSection(section);
    if (ref.index != 0)
        list.CopySectionTo(ref.index, lines);
    // Only pads, never cuts: count 5 with 3 stored lines gives 3 lines and 2 empty ones, while
    // with 7 stored lines all 7 are kept.
    if (static_cast<int>(lines.size()) < count)
        lines.resize(static_cast<std::size_t>(count));
    return lines;
}

std::vector<double> SectionReals(const TSectionFile& list, const char* section)
{
    std::vector<double> values;
    TSectionRef ref = list.FindSection(section);
    if (ref.index == 0)
        return values;
    for (int j = 0; j < list.LineCount(ref.index); ++j) {
        double v = list.GetCodedReal(ref.index, j);
        // Non-finite values become 0.0; a missing section gives an empty vector.
        values.push_back(std::isfinite(v) ? v : 0.0);
    }
    return values;
}

TPageHead PageHead(const TStoredHead& head, std::string procedure)
{
    TPageHead d;
    d.procedure = std::move(procedure);
    d.title = head.title;
    d.method = head.method;
    d.xLine = head.xLine;
    d.yLine = head.yLine;
    d.shortName = head.shortName;
    return d;
}

TTabHead PageTabHead(const TPageHead& d, char kind, const std::string& pageTitle)
{
    TTabHead h;
    h.Kind = kind;
    h.TitleCount = 2;
    h.LeftTitle = { d.title, pageTitle, "" };
    // a procedure of its own (no calibration behind it) names only its file
    std::string source = d.calibrationName.empty() ? " " : " [" + d.calibrationName + "]";
    // With calibrationName "KAL" the second right line reads "Datei: name [KAL]"; without one, a
    // single space follows the name.
    h.RightTitle = { d.procedure, "Datei: " + d.shortName + source, "" };
    h.FixedLines = 3;
    return h;
}

void PageInformationLines(TResultPages& m, const TPageHead& d)
{
    // Labels are right-aligned in 18 columns and texts left-aligned in TPageHead's widths, so the
    // three texts line up after their labels.
    m.AddTableLine(
        Cell("Methode ¬: ÷", 18, TAlign::Right, 0) + Cell(d.method, d.methodWidth, TAlign::Left, 0));
    m.AddTableLine(
        Cell("Parameter (x) ¬: ÷", 18, TAlign::Right, 0) + Cell(d.xLine, d.xWidth, TAlign::Left, 0));
    m.AddTableLine(
        Cell("Messwert (y) ¬: ÷", 18, TAlign::Right, 0) + Cell(d.yLine, d.yWidth, TAlign::Left, 0));
}

void AddProtocolLines(TResultPages& m, const TSectionFile& list, const char* section)
{
    TSectionRef pr = list.FindSection(section);
    for (int j = 0; j < pr.count; ++j)
        m.AddTableLine(CleanLine(list.GetLine(pr.index, j)));
}

void ProtocolPage(TResultPages& m, const TPageHead& d, int index, const TSectionFile& list)
{
    m.StartTable(index, PageTabHead(d, 'C', "Protokoll"));
    PageInformationLines(m, d);
    AddProtocolLines(m, list);
}

void SetProcedurePages(TResultPages& m, const std::vector<std::string>& captions, int rights, bool graph)
{
    int page = 1;
    for (const std::string& caption : captions)
        m.SetPageEntry(page++, { .plot = 1, .caption = caption });
    m.FirstPage = 0;
    TResultButtons buttons;
    if (graph)
        buttons = TResultButtons { TResultButton::Graph };
    // Correction is added only below rights 2: rights 1 gives Graph and Correction, rights 2 only
    // Graph, and graph false with rights 2 no button at all.
    m.SetButtons(buttons.With(TResultButton::Correction, rights < 2));
}

void ExportHead(
    TExportAnchor a, const TStoredHead& head, const std::string& kind, const TExportHeadLabels& labels)
{
    // Rows 0 to 4 each hold a label at position 0 and a value at 1; the x and y rows add the unit
    // at 2.
    a.Put(0, 0, head.title);
    a.Put(1, 0, kind);
    a.Put(0, 1, labels.file);
    a.Put(1, 1, head.fileName);
    a.Put(0, 2, labels.method);
    a.Put(1, 2, head.method);
    a.Put(0, 3, labels.x);
    a.Put(1, 3, head.xName);
    a.Put(2, 3, head.xUnit);
    a.Put(0, 4, labels.y);
    a.Put(1, 4, head.yName);
    a.Put(2, 4, head.yUnit);
}

TXyData ReadXyData(const TSectionFile& list, int maxRows)
{
    TXyData in;
    // Both columns are sized to maxRows first, so cells can be stored at their row in any order.
    in.x.assign(static_cast<std::size_t>(maxRows), 0.0);
    in.y.assign(static_cast<std::size_t>(maxRows), 0.0);
    int n = 0;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellNumber c = list.GetCellNumber(data.index, j);
        int row = c.cell.row;
        int col = c.cell.col;
        // Cells outside rows 1..maxRows or in columns other than 1 and 2 are skipped.
        if (row < 1 || row > maxRows || (col != 1 && col != 2))
            continue;
        // An invalid number stores 0, yet its status still counts toward dx or dy, the largest
        // status of its column.
        double v = c.number.Valid() ? c.number.value : 0.0;
        auto at = static_cast<std::size_t>(row - 1);
        if (col == 1) {
            in.x[at] = v;
            in.dx = std::max(in.dx, c.number.status);
        } else {
            in.y[at] = v;
            in.dy = std::max(in.dy, c.number.status);
        }
        n = std::max(n, row);
    }
    // Trimmed to the highest row seen: cells at rows 1 and 4 with maxRows 10 give four points,
    // with rows 2 and 3 being 0.
    in.x.resize(static_cast<std::size_t>(n));
    in.y.resize(static_cast<std::size_t>(n));
    return in;
}

double HeadNumber(const TSectionFile& list, int line)
{
    TParsedNumber num = list.GetNumber(list.FindSection("[HEAD]").index, line);
    return num.Valid() ? num.value : 0.0;
}

std::string TestValueText(const std::string& stored)
{
    std::string t = stored;
    // Every '=' is dropped wherever it stands, then the text is trimmed: "= 3.21" gives "3.21".
    t.erase(std::remove(t.begin(), t.end(), '='), t.end());
    return Trim(t);
}

double TestValue(const std::string& stored)
{
    std::string t = TestValueText(stored);
    // Any '>' means a value beyond the table and gives 1E10 without parsing: " > 100000" gives
    // 1E10, while "= 3.21" gives ParseReal("3.21").
    return t.find('>') != std::string::npos ? 1E10 : ParseReal(t);
}

void WriteRealSection(TSectionFile& list, const char* section, std::span<const double> values)
{
    int i = FreshSection(list, section);
    for (double v : values)
        list.AddCodedReal(i, v);
}

void WriteFiniteSection(TSectionFile& list, const char* section, std::span<const double> values)
{
    int i = FreshSection(list, section);
    for (double v : values)
        list.AddCodedReal(i, std::isfinite(v) ? v : 0.0);
}

void WriteLineSection(TSectionFile& list, const char* section, std::span<const std::string> lines)
{
    int i = FreshSection(list, section);
    for (const auto& line : lines)
        list.AddLine(i, line);
}

void WriteXyDataNum(TSectionFile& list, const std::vector<double>& x, const std::vector<double>& y, int n,
    std::initializer_list<std::span<const double>> residuals)
{
    int datanum = FreshSection(list, "[DATANUM]");
    // x and y need at least n values; a residual column shorter than n writes 0.0. With n 3 and
    // two residual columns, 12 values are written: x, y, r1, r2 per point.
    for (int i = 0; i < n; ++i) {
        auto at = static_cast<std::size_t>(i);
        list.AddCodedReal(datanum, x[at]);
        list.AddCodedReal(datanum, y[at]);
        for (std::span<const double> column : residuals)
            list.AddCodedReal(datanum, at < column.size() ? column[at] : 0.0);
    }
}

}
