#include "base/section_file.h"

#include "base/atomic_file.h"
#include "base/coded_real.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/line_scramble.h"
#include "base/string_grid.h"
#include "base/table_text.h"
#include "base/text_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace zam {

namespace {
    bool HeaderChar(char c) { return (c >= 'A' && c <= 'Z') || c == '_' || c == '-'; }

    // Appends a line as stored: cleaned, scrambled, CR LF. A text line never
    // starts with "[", so it cannot read back as a header.
    void PutStoredLine(std::string& bytes, std::string_view text, int lineNo, bool isHeader)
    {
        std::size_t start = bytes.size();
        AppendStoredLineText(bytes, text, isHeader);
        ScrambleText(bytes.data() + start, bytes.size() - start, lineNo);
        bytes += "\r\n";
    }

    bool PlainInteger(std::string_view text, int& out) { return ParsePlainInteger(text, out, true); }

    TSaveObserver* g_saveObserver = nullptr;
}

TSaveObserver* SetSaveObserver(TSaveObserver* observer)
{
    TSaveObserver* before = g_saveObserver;
    g_saveObserver = observer;
    return before;
}

std::string StoredLineText(std::string_view text, bool isHeader)
{
    std::string out;
    AppendStoredLineText(out, text, isHeader);
    return out;
}

void AppendStoredLineText(std::string& out, std::string_view text, bool isHeader)
{
    std::size_t start = out.size();
    AppendCleanLine(out, text);
    if (!isHeader && out.size() > start && out[start] == '[')
        out.insert(start, 1, ' ');
}

bool IsSectionHeader(std::string_view line)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    if (line == "[HEAD]" || line == "[DATA]")
        return true;
    if (line.size() < 8)
        return false;
    for (std::size_t k = 1; k + 1 < line.size(); ++k) {
        if (!HeaderChar(line[k]))
            return false;
    }
    return true;
}

std::string CellLine(int row, int col, std::string_view text)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d%3d ", row, col);
    return buf + std::string(text);
}

bool WriteScrambledLines(const std::string& fileName, std::vector<std::string> lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        ScrambleLine(lines[i], static_cast<int>(i));
    return WriteTextLines(fileName, lines);
}

void TSectionFile::SetMissingFileRetry(int milliseconds) { zam::SetMissingFileRetry(milliseconds); }

void TSectionFile::Clear()
{
    sections_.clear();
    title_.clear();
}

TSectionFile::TSection* TSectionFile::Section(int i)
{
    if (i < 1 || i > SectionCount())
        return nullptr;
    return &sections_[static_cast<std::size_t>(i - 1)];
}

const TSectionFile::TSection* TSectionFile::Section(int i) const
{
    if (i < 1 || i > SectionCount())
        return nullptr;
    return &sections_[static_cast<std::size_t>(i - 1)];
}

std::string TSectionFile::SectionName(int i) const
{
    const TSection* s = Section(i);
    return s != nullptr ? s->name : std::string();
}

int TSectionFile::LineCount(int i) const
{
    const TSection* s = Section(i);
    return s != nullptr ? static_cast<int>(s->lines.size()) : 0;
}

const std::vector<std::string>& TSectionFile::Lines(int i) const
{
    static const std::vector<std::string> none;
    const TSection* s = Section(i);
    return s != nullptr ? s->lines : none;
}

TSectionRef TSectionFile::FindSection(std::string_view name) const
{
    for (int i = 1; i <= SectionCount(); ++i) {
        if (EqualsNoCase(sections_[static_cast<std::size_t>(i - 1)].name, name))
            return { i, LineCount(i) };
    }
    return {};
}

TSectionRef TSectionFile::AddSection(std::string_view name)
{
    TSectionRef ref = FindSection(name);
    if (ref.index != 0 || SectionCount() >= kMaxSections)
        return ref;
    sections_.push_back({ std::string(name), {} });
    return { SectionCount(), 0 };
}

int TSectionFile::AppendSection(std::string_view name)
{
    if (SectionCount() >= kMaxSections)
        return 0;
    sections_.push_back({ std::string(name), {} });
    return SectionCount();
}

void TSectionFile::DeleteSection(int i)
{
    if (Section(i) != nullptr)
        sections_.erase(sections_.begin() + (i - 1));
}

void TSectionFile::ClearSection(int i)
{
    if (TSection* s = Section(i))
        s->lines.clear();
}

std::string TSectionFile::GetLine(int i, int j) const
{
    const TSection* s = Section(i);
    if (s == nullptr || j < 0 || j >= static_cast<int>(s->lines.size()))
        return {};
    return s->lines[static_cast<std::size_t>(j)];
}

void TSectionFile::SetLine(int i, int j, std::string text)
{
    TSection* s = Section(i);
    if (s == nullptr || j < 0)
        return;
    if (static_cast<int>(s->lines.size()) <= j)
        s->lines.resize(static_cast<std::size_t>(j) + 1);
    s->lines[static_cast<std::size_t>(j)] = std::move(text);
}

void TSectionFile::AddLine(int i, std::string text)
{
    if (TSection* s = Section(i))
        s->lines.push_back(std::move(text));
}

void TSectionFile::DeleteLine(int i, int j)
{
    TSection* s = Section(i);
    if (s != nullptr && j >= 0 && j < static_cast<int>(s->lines.size()))
        s->lines.erase(s->lines.begin() + j);
}

void TSectionFile::PadSection(int i, int n)
{
    TSection* s = Section(i);
    if (s != nullptr && n >= 0 && static_cast<int>(s->lines.size()) < n + 1)
        s->lines.resize(static_cast<std::size_t>(n) + 1);
}

void TSectionFile::CutSection(int i, int n)
{
    TSection* s = Section(i);
    if (s != nullptr && n >= 0 && static_cast<int>(s->lines.size()) > n)
        s->lines.resize(static_cast<std::size_t>(n));
}

TParsedNumber TSectionFile::GetNumber(int i, int j) const { return ParseNumber(GetLine(i, j)); }

int TSectionFile::GetInteger(int i, int j) const
{
    TParsedNumber n = GetNumber(i, j);
    return n.Valid() ? n.integer : 0;
}

std::vector<TParsedNumber> TSectionFile::GetNumberRow(int i, int j, double defaultValue, int minCount) const
{
    std::vector<std::string> fields = SplitFields(GetLine(i, j), kCaret, minCount);
    if (fields.size() > 32)
        fields.resize(32);
    std::vector<TParsedNumber> out;
    out.reserve(fields.size());
    for (const auto& f : fields) {
        TParsedNumber n = ParseNumber(f);
        if (!n.Valid()) {
            n.value = defaultValue;
            n.integer = 0;
        }
        out.push_back(n);
    }
    return out;
}

void TSectionFile::CopySectionTo(int i, std::vector<std::string>& list) const
{
    list.clear();
    if (const TSection* s = Section(i))
        list = s->lines;
}

void TSectionFile::AssignSection(int i, const std::vector<std::string>& list)
{
    if (TSection* s = Section(i))
        s->lines = list;
}

void TSectionFile::StoreOptionalSection(
    std::string_view name, bool inUse, const std::vector<std::string>& lines)
{
    if (!inUse) {
        if (TSectionRef s = FindSection(name); s.index != 0)
            DeleteSection(s.index);
        return;
    }
    AssignSection(AddSection(name).index, lines);
}

void TSectionFile::AddCodedReal(int i, double x) { AddLine(i, EncodeReal(x)); }

double TSectionFile::GetCodedReal(int i, int j) const { return DecodeReal(GetLine(i, j)); }

void TSectionFile::AddCell(int i, int row, std::string_view text, int col)
{
    AddLine(i, CellLine(row, col, text));
}

TCellLine TSectionFile::GetCell(int i, int j) const
{
    std::string line = GetLine(i, j);
    TCellLine c;
    // A row of four places and more does not fit the three of a cell line
    // ("%3d%3d" writes row 1000 as "1000  2 74.5"): it is read by its digits
    // (up to the largest int) and the column in the three places after them.
    std::size_t first = line.find_first_not_of(' ');
    std::size_t rowEnd = first < 3 ? line.find_first_not_of("0123456789", first) : 3;
    if (rowEnd == std::string::npos)
        rowEnd = line.size();
    if (rowEnd > 3) {
        constexpr long long kLargest = std::numeric_limits<int>::max();
        long long row = 0;
        for (std::size_t k = first; k < rowEnd; ++k)
            row = std::min(kLargest, row * 10 + (line[k] - '0'));
        c.row = static_cast<int>(row);
    } else {
        rowEnd = 3;
        if (!PlainInteger(line.substr(0, 3), c.row))
            c.row = -1;
    }
    if (!PlainInteger(line.size() > rowEnd ? line.substr(rowEnd, 3) : std::string(), c.col))
        c.col = -1;
    c.text = Trim(line.size() > rowEnd + 4 ? line.substr(rowEnd + 4) : std::string());
    return c;
}

TCellNumber TSectionFile::GetCellNumber(int i, int j) const
{
    TCellNumber c;
    c.cell = GetCell(i, j);
    c.number = ParseNumber(c.cell.text);
    return c;
}

void TSectionFile::SectionToGrid(TStringGrid& grid, std::string_view name) const
{
    grid.ClearNonFixed();
    TSectionRef ref = FindSection(name);
    for (int j = 0; j < ref.count; ++j) {
        TCellLine c = GetCell(ref.index, j);
        if (c.row >= grid.FixedRows() && c.row < grid.RowCount() && c.col >= grid.FixedCols()
            && c.col < grid.ColCount())
            grid.SetCell(c.col, c.row, c.text);
    }
}

void TSectionFile::GridToSection(const TStringGrid& grid, std::string_view name)
{
    TSectionRef ref = AddSection(name);
    if (ref.index == 0)
        return;
    ClearSection(ref.index);
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
            std::string t = Trim(grid.Cell(c, r));
            if (!t.empty())
                AddCell(ref.index, r, t, c);
        }
    }
}

void TSectionFile::SetTitle(std::string_view title) { title_ = Trim(title).substr(0, 255); }

bool TSectionFile::LoadFile(const std::string& fileName, int mode)
{
    Clear();
    mode_ = mode;
    loadFailure_ = TLoadFailure::Missing;
    if (fileName.empty())
        return false;
    if (!FileAppears(fileName))
        return false;
    bool locked = false;
    if (mode == kOpenEdit) {
        TLockOutcome lock = TakeLock(fileName);
        if (lock != TLockOutcome::Taken) {
            loadFailure_ = lock == TLockOutcome::InUse ? TLoadFailure::InUse : TLoadFailure::NotLockable;
            ShowLockRefused(fileName, lock);
            return false;
        }
        locked = true;
    }
    TTxtRFile in(fileName);
    if (!in.Open(mode == kOpenShared ? kShareAll : kShareNone)) {
        loadFailure_ = TLoadFailure::Unreadable;
        if (locked)
            ReleaseLock(fileName);
        return false;
    }
    int lineNo = 0;
    int headers = 0;
    TSection* current = nullptr;
    std::string_view view;
    while (in.NextLine(view)) {
        std::string line(view);
        ScrambleLine(line, lineNo++);
        if (IsSectionHeader(line)) {
            ++headers;
            if (headers > kMaxSections)
                break;
            sections_.push_back({ std::move(line), {} });
            current = &sections_.back();
        } else if (current == nullptr) {
            SetTitle(line);
        } else {
            current->lines.push_back(std::move(line));
        }
    }
    in.Close();
    if (in.LineCut() && mode == kOpenEdit) {
        // saved again, the file would lose what was cut
        ShowError("Datei " + fileName + " ist beschädigt und wird nicht geändert.");
        ReleaseLock(fileName);
        Clear();
        loadFailure_ = TLoadFailure::Damaged;
        return false;
    }
    loadFailure_ = TLoadFailure::None;
    return true;
}

bool TSectionFile::SaveFile(const std::string& fileName, int mode)
{
    mode_ = mode;
    if (fileName.empty())
        return false;
    if (g_saveObserver != nullptr)
        g_saveObserver->BeforeSave(*this, fileName);
    std::string bytes;
    std::size_t size = title_.size() + 2;
    for (const TSection& s : sections_) {
        size += s.name.size() + 3;
        for (const std::string& l : s.lines)
            size += l.size() + 3;
    }
    bytes.reserve(size);
    int lineNo = 0;
    std::string_view title = TrimView(title_);
    if (!title.empty())
        PutStoredLine(bytes, title, lineNo++, false);
    for (const TSection& s : sections_) {
        if (s.lines.empty())
            continue;
        PutStoredLine(bytes, s.name, lineNo++, true);
        for (const std::string& l : s.lines)
            PutStoredLine(bytes, l, lineNo++, false);
    }
    // a data file reached through a link is saved where the link points
    if (!SaveFileBytes(fileName, bytes, TLinkMode::WriteThrough))
        return false;
    if (g_saveObserver != nullptr)
        g_saveObserver->AfterSave(*this, fileName);
    if (mode == kOpenEdit)
        ReleaseLock(fileName);
    return true;
}

bool IsZamDataFile(const TSectionFile& list, const std::string& fileName)
{
    if (list.SectionCount() > 1)
        return true;
    ShowError("Datei " + fileName + " ist keine ZAM-Datei!");
    return false;
}

int FreshSection(TSectionFile& list, std::string_view name)
{
    int i = list.AddSection(name).index;
    list.ClearSection(i);
    return i;
}

}
