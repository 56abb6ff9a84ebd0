/*
 * Lays out the validation report as tables in a TResultPages. Page 1 is an overview with totals,
 * per-area results and signature lines; page 2 is the installation check; then comes one page per
 * area in order of first appearance, and last the known deviations. BuildValidationPages clears
 * the pages, collects the area names and calls the page builders in that order with table indexes
 * 1, 2, 3 and so on. Each builder wraps its cells to fixed column widths with AddWrapped, starts
 * the table with a head sized to the wrapped rows, writes captions in row 1 and data from row 2,
 * and sets a page entry. A converts case texts from UTF-8 to Windows-1252, and areas are compared
 * after that conversion.
 */
#include "validation/validation_report.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <map>

namespace zam {

namespace {
    constexpr const char* kTitle = "ZAM Programmprüfung";

    std::string A(const std::string& utf8) { return Utf8ToCp1252(utf8); }

    // rows includes the caption row, and RowCount is at least 2. Only as many widths as ColWidths
    // holds are copied, each narrowed to one byte.
    TTabHead Head(const std::string& caption, int rows, const std::vector<int>& widths)
    {
        TTabHead h;
        h.Kind = 'B';
        h.TitleCount = 2;
        h.LeftTitle = { kTitle, caption, "" };
        h.RightTitle = { "", "", "" };
        h.FixedRows = 1;
        h.RowCount = std::max(rows, 2);
        h.ColCount = static_cast<int>(widths.size());
        h.FitWidth = '1';
        for (std::size_t i = 0; i < widths.size() && i < h.ColWidths.size(); ++i)
            h.ColWidths[i] = static_cast<std::uint8_t>(widths[i]);
        return h;
    }

    std::string Verdict(const TCheckedValue& v)
    {
        // A known deviation is shown as such whether or not the value passed.
        return v.knownDeviation ? "bek. Abweichung" : v.pass ? "bestanden" : "NICHT bestanden";
    }

    // Long texts in pieces of at most `width` characters, cut at blanks; a
    // word longer than that (a number of many digits, a file name) is split,
    // so that nothing is clipped at a column border.
    std::vector<std::string> Wrapped(const std::string& text, std::size_t width)
    {
        // A width of at least 1 makes the splitting loop remove characters on every pass.
        width = std::max<std::size_t>(width, 1);
        std::vector<std::string> lines;
        std::string line;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t blank = text.find(' ', pos);
            std::string word = text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
            pos = blank == std::string::npos ? text.size() : blank + 1;
            // With width 10, "ab cdefghijklmn" gives "ab" and then "cdefghijkl" and "mn". The long
            // word first pushes out "ab" here, and is then cut below.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                lines.push_back(line);
                line.clear();
            }
            while (line.empty() && word.size() > width) {
                lines.push_back(word.substr(0, width));
                word.erase(0, width);
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }

    // A row of cells as rows of pieces, each cell wrapped to its column.
    template <std::size_t N>
    void AddWrapped(std::vector<std::array<std::string, N>>& rows, const std::array<std::string, N>& cells,
        const std::array<std::size_t, N>& widths)
    {
        std::array<std::vector<std::string>, N> pieces;
        // count starts at 1, so an all-empty row of cells, for which Wrapped gives nothing, still
        // adds one empty row.
        std::size_t count = 1;
        for (std::size_t c = 0; c < N; ++c) {
            pieces[c] = Wrapped(cells[c], widths[c]);
            count = std::max(count, pieces[c].size());
        }
        for (std::size_t k = 0; k < count; ++k) {
            std::array<std::string, N> row;
            for (std::size_t c = 0; c < N; ++c)
                row[c] = k < pieces[c].size() ? pieces[c][k] : std::string();
            rows.push_back(row);
        }
    }

    // The columns of an area page, in characters: together no wider than a
    // portrait page's line at the printer font, so that no column is
    // squeezed; every text is wrapped to its column.
    constexpr std::array<std::size_t, 7> kAreaWidths { 13, 20, 13, 13, 7, 9, 10 };

    void OverviewPage(const TValidationRun& run, const TInstallationCheck& inst,
        const TValidationReportHead& head, const std::vector<std::string>& areas, TResultPages& m)
    {
        std::vector<std::pair<std::string, std::string>> rows = {
            { "Labor", head.laboratory.empty() ? "(in den Basisdaten nicht angegeben)" : head.laboratory },
            { "Datum", head.date },
            { "Durchgeführt von", head.person.empty() ? "(nicht angegeben)" : head.person },
            { "Prüffälle", std::to_string(run.cases.size()) },
            { "davon bestanden", std::to_string(run.Passed()) },
            { "nicht bestanden", std::to_string(static_cast<int>(run.cases.size()) - run.Passed()) },
            { "Geprüfte Werte", std::to_string(run.CheckedValues()) },
            { "davon bekannte Abweichungen",
                std::to_string(run.KnownDeviations()) + " (bewertet, siehe letzte Seite)" },
            { "Installationsprüfung", inst.Passed() ? "bestanden" : "NICHT bestanden" },
            { "Ergebnis",
                run.AllPassed() && inst.Passed() ? "Programmprüfung bestanden"
                                                 : "Programmprüfung NICHT bestanden" },
            { "", "" },
        };
        for (const std::string& area : areas) {
            int n = 0;
            int passed = 0;
            for (const TCaseOutcome& c : run.cases)
                if (A(c.area) == area) {
                    ++n;
                    passed += c.Passed() ? 1 : 0;
                }
            rows.push_back({ "Bereich " + area,
                std::to_string(passed) + " von " + std::to_string(n) + " Fällen bestanden" });
        }
        rows.push_back({ "", "" });
        // the signature record's lines, and a line for each of the two
        // signatures it does not have
        bool checked = false;
        bool released = false;
        // A stored line starting "Geprüft" or "Freigegeben" replaces the blank signature line for
        // that role.
        for (const std::string& sign : head.signLines) {
            rows.push_back({ sign, "" });
            checked = checked || sign.rfind("Geprüft", 0) == 0;
            released = released || sign.rfind("Freigegeben", 0) == 0;
        }
        if (!checked)
            rows.push_back({ "Geprüft:", "Datum, Unterschrift ______________________________" });
        if (!released)
            rows.push_back({ "Freigegeben:", "Datum, Unterschrift ______________________________" });
        constexpr std::array<std::size_t, 2> kWidths { 29, 59 };
        std::vector<std::array<std::string, 2>> wrapped;
        for (const auto& [first, second] : rows)
            AddWrapped<2>(wrapped, { first, second }, kWidths);
        // Each column is one character wider than its wrap width, and one row is added for the
        // caption row.
        m.StartTable(1,
            Head("Übersicht", static_cast<int>(wrapped.size()) + 1,
                { static_cast<int>(kWidths[0]) + 1, static_cast<int>(kWidths[1]) + 1 }));
        m.PutCell(1, 1, "Prüfung");
        m.PutCell(1, 2, "Ergebnis");
        for (std::size_t i = 0; i < wrapped.size(); ++i) {
            m.PutCell(static_cast<int>(i) + 2, 1, wrapped[i][0]);
            m.PutCell(static_cast<int>(i) + 2, 2, wrapped[i][1]);
        }
        m.SetPageEntry(1, MakePageEntry(0, 0, "Übersicht"));
    }

    void InstallationPage(const TInstallationCheck& inst, TResultPages& m)
    {
        constexpr std::array<std::size_t, 3> kWidths { 20, 52, 15 };
        std::vector<std::array<std::string, 3>> rows;
        for (const TInstallationItem& item : inst.items)
            AddWrapped<3>(
                rows, { item.item, item.found, item.pass ? "bestanden" : "NICHT bestanden" }, kWidths);
        m.StartTable(2,
            Head("Installationsprüfung", static_cast<int>(rows.size()) + 1,
                { static_cast<int>(kWidths[0]) + 1, static_cast<int>(kWidths[1]) + 1,
                    static_cast<int>(kWidths[2]) + 1 }));
        m.PutCell(1, 1, "Prüfpunkt");
        m.PutCell(1, 2, "Befund");
        m.PutCell(1, 3, "Ergebnis");
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 3; ++c)
                m.PutCell(static_cast<int>(i) + 2, c + 1, rows[i][static_cast<std::size_t>(c)]);
        m.SetPageEntry(2, MakePageEntry(0, 0, "Installation"));
    }

    void AreaPage(const TValidationRun& run, const std::string& area, int index, TResultPages& m)
    {
        using TRow = std::array<std::string, 7>;
        std::vector<TRow> rows;
        for (const TCaseOutcome& c : run.cases) {
            if (A(c.area) != area)
                continue;
            // Per case: a title row with the case verdict, a source row, optional file and error
            // rows, one row per checked value, then an empty separating row.
            AddWrapped<7>(rows,
                { A(c.name), A(c.title), "", "", "", "", c.Passed() ? "bestanden" : "NICHT bestanden" },
                kAreaWidths);
            AddWrapped<7>(rows, { "", "Quelle: " + A(c.source), "", "", "", "", "" }, kAreaWidths);
            if (!c.file.empty())
                AddWrapped<7>(rows, { "", "Datei: " + A(c.file), "", "", "", "", "" }, kAreaWidths);
            if (!c.error.empty())
                AddWrapped<7>(rows, { "", A(c.error), "", "", "", "", "NICHT bestanden" }, kAreaWidths);
            for (const TCheckedValue& v : c.values)
                AddWrapped<7>(rows,
                    { "", A(v.quantity), A(v.expected),
                        v.problem.empty() ? A(v.obtained) : "(" + A(v.problem) + ")", DigitsText(v),
                        A(v.agreement), Verdict(v) },
                    kAreaWidths);
            rows.push_back(TRow {});
        }
        std::vector<int> widths;
        for (std::size_t w : kAreaWidths)
            widths.push_back(static_cast<int>(w) + 1);
        m.StartTable(index, Head("Bereich " + area, static_cast<int>(rows.size()) + 1, widths));
        const char* captions[]
            = { "Fall", "Größe", "Erwartet", "Erhalten", "Stellen", "Verlangt", "Ergebnis" };
        for (int c = 0; c < 7; ++c)
            m.PutCell(1, c + 1, captions[c]);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 7; ++c)
                m.PutCell(static_cast<int>(i) + 2, c + 1, rows[i][static_cast<std::size_t>(c)]);
        m.SetPageEntry(index, MakePageEntry(0, 0, area));
    }

    void DeviationPage(const TValidationRun& run, int index, TResultPages& m)
    {
        constexpr std::array<std::size_t, 2> kWidths { 30, 57 };
        std::vector<std::array<std::string, 2>> rows;
        for (const TCaseOutcome& c : run.cases)
            for (const TCheckedValue& v : c.values) {
                if (!v.knownDeviation)
                    continue;
                AddWrapped<2>(rows,
                    { A(c.name) + ": " + A(v.quantity),
                        "erwartet " + A(v.expected) + ", erhalten " + A(v.obtained) },
                    kWidths);
                AddWrapped<2>(rows, { "", A(v.knownWhy) }, kWidths);
                rows.push_back({ "", "" });
            }
        // With no known deviation the page still gets a "keine" row.
        if (rows.empty())
            rows.push_back({ "keine", "" });
        m.StartTable(index,
            Head("Bekannte Abweichungen (bewertet)", static_cast<int>(rows.size()) + 1,
                { static_cast<int>(kWidths[0]) + 1, static_cast<int>(kWidths[1]) + 1 }));
        m.PutCell(1, 1, "Fall und Größe");
        m.PutCell(1, 2, "Befund und Bewertung");
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 2; ++c)
                m.PutCell(static_cast<int>(i) + 2, c + 1, rows[i][static_cast<std::size_t>(c)]);
        m.SetPageEntry(index, MakePageEntry(0, 0, "Abweichungen"));
    }
}

void BuildValidationPages(const TValidationRun& run, const TInstallationCheck& installation,
    const TValidationReportHead& head, TResultPages& pages)
{
    pages.ClearPages();
    std::vector<std::string> areas;
    // Areas are listed once each, in the order in which cases first name them.
    for (const TCaseOutcome& c : run.cases)
        if (std::find(areas.begin(), areas.end(), A(c.area)) == areas.end())
            areas.push_back(A(c.area));
    // two pages before the areas, one after them, 26 pages at most
    if (areas.size() > kMaxTables - 3)
        areas.resize(kMaxTables - 3);
    // OverviewPage gets the shortened area list, so areas beyond the limit have neither an
    // overview row nor a page, while the overview totals still count all cases.
    OverviewPage(run, installation, head, areas, pages);
    InstallationPage(installation, pages);
    // Area pages start at table 3 and the deviation page follows the last one: 4 areas use tables
    // 3 to 6, and the deviations use table 7.
    int index = 3;
    for (const std::string& area : areas)
        AreaPage(run, area, index++, pages);
    DeviationPage(run, index, pages);
}

}
