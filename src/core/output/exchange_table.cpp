/*
 * Holds a table of text cells for exchange with spreadsheets, addressed as "B3" or by column and
 * row counted from 1. It converts the table to and from CSV, DIF and tab-separated clipboard text.
 * Rows can differ in length; ColCount is the widest row, and the DIF and clipboard writers pad
 * shorter rows to it. The three Read methods clear the table first and then rebuild rows_. Cells
 * set beyond kMaxTableRows or kMaxTableCols are dropped and flagged, and ExportTableComplete turns
 * that flag into an error before an export.
 */
#include "output/exchange_table.h"

#include "base/clipboard_text.h"
#include "base/file_names.h"
#include "base/text_file.h"
#include "base/text_utils.h"
#include "output/csv_text.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/user_dialogs.h"

#include <algorithm>

namespace zam {

namespace {
    // Joins a row's cells for CsvLine, so no cell may hold it; every path that writes into rows_
    // turns it into '.'.
    constexpr char kRowCellSeparator = '\xA5';
    // Addresses beyond the rows of any spreadsheet of the day are not taken:
    // padding up to them would fill memory with empty rows.
    constexpr int kMaxAddressRow = 65536;

    // Returns the lines up to the first read error; a file that will not open gives none.
    std::vector<std::string> ReadLines(const std::string& fileName)
    {
        std::vector<std::string> lines;
        TTxtRFile f(fileName);
        if (!f.Open(kShareAll))
            return lines;
        while (!f.EndFlag()) {
            std::string line = f.ReadLine();
            if (f.ErrorFlag())
                break;
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // The lowercased text of FileNamePart is searched for "csv" or "dif" anywhere in it, not
    // compared as a whole extension.
    std::string ExtensionLower(const std::string& fileName) { return LowerCase(FileNamePart(fileName)); }
    bool IsCsvName(const std::string& f) { return ExtensionLower(f).find("csv") != std::string::npos; }
    bool IsDifName(const std::string& f) { return ExtensionLower(f).find("dif") != std::string::npos; }
}

TCellAddress ParseCellAddress(std::string_view address)
{
    // Blanks are dropped and letters uppercased first, so " b 3" and "B3" are the same address.
    std::string t;
    for (char c : address)
        if (c != ' ')
            t += c;
    t = UpperCase(t);
    std::size_t letters = 0;
    while (letters < t.size() && t[letters] >= 'A' && t[letters] <= 'Z')
        ++letters;
    // One or two letters followed by one to six characters, which must all be digits; six digits
    // still fit an int before the row check.
    if (letters < 1 || letters > 2 || letters == t.size() || t.size() - letters > 6)
        return {};
    int row = 0;
    for (std::size_t i = letters; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return {};
        row = row * 10 + (t[i] - '0');
    }
    if (row < 1 || row > kMaxAddressRow)
        return {};
    // Two letters count base 26 from A=1: "AB" is 1*26+2 = 28 and "ZZ" is 26*26+26 = 702.
    int col = letters == 1 ? t[0] - 'A' + 1 : (t[0] - 'A' + 1) * 26 + (t[1] - 'A' + 1);
    return { col, row };
}

std::string CellAddress(int col, int row)
{
    if (col < 1 || col > 702 || row < 1 || row > 9999)
        return {};
    std::string letters;
    if (col > 26) {
        // For col 28, first = 27/26 = 1 and second = 28-26 = 2, giving "AB"; col 52 gives 1 and
        // 26, which is "AZ".
        int first = (col - 1) / 26;
        int second = col - first * 26;
        letters += static_cast<char>('A' + first - 1);
        letters += static_cast<char>('A' + second - 1);
    } else {
        letters += static_cast<char>('A' + col - 1);
    }
    return letters + std::to_string(row);
}

int TExchangeTable::ColCount() const
{
    // Rows can differ in length; the widest one counts.
    std::size_t n = 0;
    for (const auto& r : rows_)
        n = std::max(n, r.size());
    return static_cast<int>(n);
}

std::string TExchangeTable::GetCellAt(int col, int row) const
{
    // Out-of-range positions, and positions past the end of a short row, read as empty text; cells
    // come back without trailing blanks.
    if (row < 1 || row > RowCount() || col < 1)
        return {};
    const auto& r = rows_[static_cast<std::size_t>(row - 1)];
    if (col > static_cast<int>(r.size()))
        return {};
    return TrimRight(r[static_cast<std::size_t>(col - 1)]);
}

std::string TExchangeTable::GetCell(std::string_view address) const
{
    TCellAddress a = ParseCellAddress(address);
    return a.Valid() ? GetCellAt(a.col, a.row) : std::string();
}

void TExchangeTable::SetCellRC(int col, int row, std::string_view text)
{
    // Non-positive positions are ignored without setting the flag.
    if (col < 1 || row < 1)
        return;
    // Cells beyond the sheet limits are not stored; only the flag records the loss.
    if (col > kMaxTableCols || row > kMaxTableRows) {
        beyondLimit_ = true;
        return;
    }
    // Missing rows and cells are filled with empty strings up to the target.
    if (RowCount() < row)
        rows_.resize(static_cast<std::size_t>(row));
    auto& r = rows_[static_cast<std::size_t>(row - 1)];
    if (static_cast<int>(r.size()) < col)
        r.resize(static_cast<std::size_t>(col));
    std::string t = TrimRight(text);
    std::replace(t.begin(), t.end(), kRowCellSeparator, '.');
    r[static_cast<std::size_t>(col - 1)] = std::move(t);
}

void TExchangeTable::SetCell(std::string_view address, std::string_view text)
{
    TCellAddress a = ParseCellAddress(address);
    if (a.Valid())
        SetCellRC(a.col, a.row, text);
}

void TExchangeTable::SetCellAt(std::string_view address, int colOffset, std::string_view text, int rowOffset)
{
    TCellAddress a = ParseCellAddress(address);
    if (!a.Valid())
        return;
    int col = a.col + colOffset;
    int row = a.row + rowOffset;
    // An offset that moves the cell to row or column 0 or below drops it silently, without setting
    // the flag.
    if (col > 0 && row > 0)
        SetCellRC(col, row, text);
}

std::vector<std::string> TExchangeTable::CsvLines(char separator) const
{
    std::vector<std::string> lines;
    for (const auto& r : rows_)
        lines.push_back(CsvLine(JoinFields(r, kRowCellSeparator), kRowCellSeparator, separator, false));
    return lines;
}

void TExchangeTable::ReadCsvLines(const std::vector<std::string>& input, char separator)
{
    Clear();
    // A quoted field may hold line breaks: lines with an odd count of quotes
    // are joined with the next one.
    std::vector<std::string> lines;
    std::string pending;
    bool open = false;
    // Example: `a,"x` then `y",b` each hold one quote, so the first opens and the second closes.
    // Together they give the row `a,"x y",b`, with the line break turned into a blank.
    for (const auto& l : input) {
        if (open) {
            pending += " " + l;
        } else {
            pending = l;
        }
        if (CountChar(l, '"') % 2 == 1)
            open = !open;
        if (!open) {
            lines.push_back(pending);
            pending.clear();
        }
    }
    // A quote still open at the end is closed, so the last line still parses.
    if (open)
        lines.push_back(pending + "\"");

    for (const auto& line : lines) {
        std::vector<std::string> cells;
        std::size_t i = 0;
        while (true) {
            std::string field;
            // A quoted field runs to the first unpaired quote, with "" read as one quote.
            if (i < line.size() && line[i] == '"') {
                ++i;
                while (i < line.size()) {
                    if (line[i] == '"') {
                        if (i + 1 < line.size() && line[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += line[i++];
                }
            }
            // Text after the closing quote, up to the next separator, is appended, so `"ab"c,d`
            // gives `abc` and `d`.
            std::size_t sep = line.find(separator, i);
            field += line.substr(i, sep == std::string::npos ? std::string::npos : sep - i);
            cells.push_back(Trim(field));
            // No separator after i ends the line. A trailing separator therefore yields a final
            // empty cell, and an empty line yields one empty cell.
            if (sep == std::string::npos)
                break;
            i = sep + 1;
        }
        for (auto& c : cells)
            std::replace(c.begin(), c.end(), kRowCellSeparator, '.');
        rows_.push_back(std::move(cells));
    }
}

bool TExchangeTable::LoadCsv(const std::string& fileName, char separator)
{
    Clear();
    // Fails only when FileAppears says no; a file that yields no lines still succeeds with an
    // empty table.
    if (!FileAppears(fileName))
        return false;
    ReadCsvLines(ReadLines(fileName), separator);
    return true;
}

bool TExchangeTable::SaveCsv(const std::string& fileName, char separator) const
{
    return WriteTextLines(fileName, CsvLines(separator));
}

std::vector<std::string> TExchangeTable::DifLines() const
{
    int r = RowCount();
    int c = ColCount();
    // In the header, VECTORS holds the column count c and TUPLES the row count r.
    std::vector<std::string> out { "TABLE", "0,1", "\"KEV-TABLE\"", "VECTORS", "0," + std::to_string(c),
        "\"\"", "TUPLES", "0," + std::to_string(r), "\"\"", "DATA", "0,0", "\"\"" };
    for (const auto& row : rows_) {
        // Each row opens with the -1,0 BOT pair and is padded to c cells.
        out.emplace_back("-1,0");
        out.emplace_back("BOT");
        for (int j = 0; j < c; ++j) {
            std::string cell
                = j < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(j)] : std::string();
            std::string t = Trim(cell);
            // A blank cell is written as a string with its blanks kept.
            if (t.empty()) {
                out.emplace_back("1,0");
                out.push_back("\"" + cell + "\"");
                continue;
            }
            // WAHR and FALSCH become DIF booleans, written as 0,1 TRUE and 0,0 FALSE.
            if (t == "WAHR") {
                out.emplace_back("0,1");
                out.emplace_back("TRUE");
                continue;
            }
            if (t == "FALSCH") {
                out.emplace_back("0,0");
                out.emplace_back("FALSE");
                continue;
            }
            // A trailing point is dropped before the number test, so "12." is tested and written
            // as 12.
            if (t.back() == '.')
                t.pop_back();
            if (IsRealSyntax(t)) {
                // the value in the type line with its decimal point: DIF
                // readers take the text after the first comma as the number
                out.push_back("0," + t);
                out.emplace_back("V");
            } else {
                // Anything else is written as a string value quoted by QuoteCsv.
                out.emplace_back("1,0");
                out.push_back(QuoteCsv(cell));
            }
        }
    }
    out.emplace_back("-1,0");
    out.emplace_back("EOD");
    return out;
}

bool TExchangeTable::SaveDif(const std::string& fileName, bool oem) const
{
    std::vector<std::string> lines = DifLines();
    // The OEM conversion is applied line by line after the whole DIF text is built.
    if (oem) {
        for (auto& l : lines)
            l = AnsiToOem(l);
    }
    return WriteTextLines(fileName, lines);
}

bool TExchangeTable::ReadDifLines(const std::vector<std::string>& lines)
{
    Clear();
    std::size_t i = 0;
    // Header lines are skipped up to DATA, then up to the first BOT. Without either, the table
    // stays empty and the result is false.
    while (i < lines.size() && Trim(lines[i]) != "DATA")
        ++i;
    if (i == lines.size())
        return false;
    while (i < lines.size() && Trim(lines[i]) != "BOT")
        ++i;
    if (i == lines.size())
        return false;
    ++i;
    std::vector<std::string> row;
    // The rest is read as pairs of type and value lines, both trimmed; a missing last value line
    // reads as empty.
    while (i < lines.size()) {
        std::string type = Trim(lines[i]);
        std::string value = i + 1 < lines.size() ? Trim(lines[i + 1]) : std::string();
        i += 2;
        if (type == "-1,0") {
            // BOT closes the row collected so far. The first BOT was skipped above, so no empty
            // first row is pushed.
            if (value == "BOT") {
                rows_.push_back(std::move(row));
                row.clear();
                continue;
            }
            if (value == "EOD")
                break;
        }
        std::string cell;
        // String values lose their outer quotes, and "" becomes one quote.
        if (type == "1,0") {
            std::string v = value;
            if (!v.empty() && v[0] == '"')
                v = v.size() >= 2 ? v.substr(1, v.size() - 2) : std::string();
            for (std::size_t k = 0; k < v.size(); ++k) {
                cell += v[k];
                if (v[k] == '"' && k + 1 < v.size() && v[k + 1] == '"')
                    ++k;
            }
        } else if (type.rfind("0,", 0) == 0) {
            // Numbers keep the text after "0,", so 0,12.5 with V reads back as 12.5. Any other
            // value in a 0, pair, and any other type, gives an empty cell.
            if (value == "V")
                cell = type.substr(2);
            else if (value == "TRUE")
                cell = "WAHR";
            else if (value == "FALSE")
                cell = "FALSCH";
        }
        std::replace(cell.begin(), cell.end(), kRowCellSeparator, '.');
        row.push_back(std::move(cell));
    }
    // The last row is pushed even without EOD.
    rows_.push_back(std::move(row));
    return true;
}

bool TExchangeTable::LoadDif(const std::string& fileName, bool oem)
{
    Clear();
    if (!FileAppears(fileName))
        return false;
    std::vector<std::string> lines = ReadLines(fileName);
    // Each line is converted from OEM before parsing.
    if (oem) {
        for (auto& l : lines)
            l = OemToAnsi(l);
    }
    return ReadDifLines(lines);
}

bool TExchangeTable::LoadFile(const std::string& fileName, char separator, bool oem)
{
    // A name that matches both is taken as CSV.
    if (IsCsvName(fileName))
        return LoadCsv(fileName, separator);
    if (IsDifName(fileName))
        return LoadDif(fileName, oem);
    Clear();
    return false;
}

bool TExchangeTable::SaveFile(const std::string& fileName, char separator, bool oem) const
{
    if (IsCsvName(fileName))
        return SaveCsv(fileName, separator);
    if (IsDifName(fileName))
        return SaveDif(fileName, oem);
    // Other names are still written, as one empty line, and the write's result is returned.
    return WriteTextLines(fileName, { "" });
}

std::string TExchangeTable::ClipboardText() const
{
    int c = ColCount();
    std::string out;
    for (const auto& row : rows_) {
        for (int j = 0; j < c; ++j) {
            std::string cell
                = j < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(j)] : std::string();
            // Numbers with a decimal point get a comma instead, so 3.5 becomes 3,5; other cells go
            // out as they are.
            if (cell.find('.') != std::string::npos && IsRealSyntax(cell))
                std::replace(cell.begin(), cell.end(), '.', ',');
            if (j > 0)
                out += '\t';
            out += cell;
        }
        // Cells are tab-separated, and every row, padded to c cells, ends in CR LF.
        out += "\r\n";
    }
    return out;
}

void TExchangeTable::CopyToClipboard() const { Clipboard().SetText(ClipboardText()); }

void TExchangeTable::ReadClipboardText(const std::string& text)
{
    Clear();
    for (auto& piece : ClipboardRows(text)) {
        // Remainder pieces that are empty or only a line break are skipped.
        if (piece.remainder && (piece.text.empty() || piece.text == "\n"))
            continue;
        std::vector<std::string> cells;
        // Cells are split at tabs, and each is passed through UnquoteCell.
        for (auto& c : SplitFields(piece.text, '\t'))
            cells.push_back(UnquoteCell(c));
        for (auto& c : cells)
            std::replace(c.begin(), c.end(), kRowCellSeparator, '.');
        rows_.push_back(std::move(cells));
    }
}

bool TExchangeTable::LoadClipboard()
{
    // Without clipboard text, the table is left unchanged.
    if (!Clipboard().HasText())
        return false;
    ReadClipboardText(Clipboard().GetText());
    return true;
}

bool ExportTableComplete(const TExchangeTable& table)
{
    // The message is shown only when cells were lost.
    if (!table.BeyondLimit())
        return true;
    ShowError("Der Export hat mehr als " + std::to_string(kMaxTableRows) + " Zeilen oder mehr als "
        + std::to_string(kMaxTableCols)
        + " Spalten, die Grenze eines Tabellenblatts.\rEs wurde nichts exportiert.");
    return false;
}

}
