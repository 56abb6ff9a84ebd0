/*
 * Parses pasted calibration text into x, y and optional weight columns. The text is split into
 * lines, and one separator is chosen for all of them. Each non-blank line is split and its cells
 * parsed; a first line that is not all numbers supplies the axis names. After the rows are read,
 * the point count, negative x and lack of variation are checked, and any failure returns false
 * with a German message.
 */
#include "procedures/calibration/calibration_csv.h"

#include "base/number_text.h"
#include "base/text_utils.h"
#include "procedures/calibration/calibration_layout.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    std::vector<std::string_view> Lines(std::string_view text)
    {
        std::vector<std::string_view> lines;
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            lines.push_back(line);
            // Blank lines are kept, so i+1 in the messages counts source lines; a final newline
            // adds no empty line.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        return lines;
    }

    char Separator(const std::vector<std::string_view>& lines)
    {
        auto any = [&](char c) {
            return std::ranges::any_of(lines, [c](std::string_view l) { return l.find(c) != l.npos; });
        };
        // One separator serves the whole text: a semicolon anywhere wins, then a tab, else a
        // comma.
        return any(';') ? ';' : any('\t') ? '\t' : ',';
    }

    // A cell as a number: with ';' or a tab between the cells a decimal
    // comma counts as a point.
    bool Cell(std::string_view raw, char separator, std::string& text, double& value)
    {
        text = Trim(std::string(raw));
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = Trim(text.substr(1, text.size() - 2));
        // Only with ";" or a tab is a comma a decimal sign: "1,5" becomes 1.5.
        if (separator != ',')
            std::ranges::replace(text, ',', '.');
        TParsedNumber p = ParseNumber(text);
        value = p.value;
        // An empty cell or a non-finite value fails.
        return p.Valid() && !text.empty() && std::isfinite(p.value);
    }
}

bool ParseCalibrationTable(std::string_view text, TCalibrationTable& table, std::string& error)
{
    table = TCalibrationTable();
    std::vector<std::string_view> lines = Lines(text);
    char separator = Separator(lines);
    int columns = 0;
    bool first = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Trim(std::string(lines[i])).empty())
            continue;
        std::vector<std::string> cells = SplitFields(lines[i], separator);
        std::string lineName = "Zeile " + std::to_string(i + 1);
        if (cells.size() < 2 || cells.size() > 3) {
            error = lineName + ": zwei oder drei Spalten erwartet (x;y oder x;y;Gewicht).";
            return false;
        }
        std::vector<std::string> texts(cells.size());
        std::vector<double> values(cells.size());
        bool numbers = true;
        for (std::size_t c = 0; c < cells.size(); ++c)
            numbers = Cell(cells[c], separator, texts[c], values[c]) && numbers;
        // Only the first non-blank line may be a header; an empty header cell keeps the default
        // name.
        if (!numbers && first) {
            table.xName = texts[0].empty() ? table.xName : texts[0];
            table.yName = texts[1].empty() ? table.yName : texts[1];
            first = false;
            continue;
        }
        first = false;
        if (!numbers) {
            error = lineName + ": Unzulässige Eingabe.";
            return false;
        }
        // All data rows must have the column count of the first data row; the header is not
        // counted.
        if (columns != 0 && static_cast<int>(cells.size()) != columns) {
            error = lineName + ": jede Zeile braucht gleich viele Spalten.";
            return false;
        }
        columns = static_cast<int>(cells.size());
        table.xText.push_back(texts[0]);
        table.yText.push_back(texts[1]);
        table.x.push_back(values[0]);
        table.y.push_back(values[1]);
        // w gets a value for every row only because all rows share three columns.
        if (columns == 3)
            table.w.push_back(values[2]);
    }
    if (table.x.size() < 3) {
        error = "Mindestens drei Kalibrierpunkte erforderlich.";
        return false;
    }
    if (table.x.size() > static_cast<std::size_t>(kal::kMaxRows)) {
        error = "Höchstens " + std::to_string(kal::kMaxRows) + " Kalibrierpunkte.";
        return false;
    }
    if (std::ranges::any_of(table.x, [](double v) { return v < 0; })) {
        error = "Gehalte (x) unter 0 sind nicht zulässig.";
        return false;
    }
    auto [xl, xh] = std::ranges::minmax(table.x);
    if (xh <= xl + 1E-10) {
        error = "Keine Variation in x-Werten";
        return false;
    }
    auto [yl, yh] = std::ranges::minmax(table.y);
    if (yh <= yl + 1E-10) {
        error = "Keine Variation in y-Werten";
        return false;
    }
    return true;
}

}
