#include "validation/validation_report.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <map>

namespace zam {

namespace {
    constexpr const char* kTitle = "ZAM Programmprüfung";
    constexpr std::size_t kTextWidth = 34; // the quantity column of an area page

    std::string A(const std::string& utf8) { return Utf8ToCp1252(utf8); }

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
        return v.knownDeviation ? "bek. Abweichung" : v.pass ? "bestanden" : "NICHT bestanden";
    }

    // Long texts in pieces of at most `width` characters, cut at blanks.
    std::vector<std::string> Wrapped(const std::string& text, std::size_t width)
    {
        std::vector<std::string> lines;
        std::string line;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t blank = text.find(' ', pos);
            std::string word = text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
            pos = blank == std::string::npos ? text.size() : blank + 1;
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }

    void OverviewPage(const TValidationRun& run, const TInstallationCheck& inst,
        const TValidationReportHead& head, const std::vector<std::string>& areas, TTMng& m)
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
        for (const std::string& sign : head.signLines) {
            rows.push_back({ sign, "" });
            checked = checked || sign.rfind("Geprüft", 0) == 0;
            released = released || sign.rfind("Freigegeben", 0) == 0;
        }
        if (!checked)
            rows.push_back({ "Geprüft:", "Datum, Unterschrift ______________________________" });
        if (!released)
            rows.push_back({ "Freigegeben:", "Datum, Unterschrift ______________________________" });
        m.StartTable(1, Head("Übersicht", static_cast<int>(rows.size()) + 1, { 30, 60 }));
        m.PutCell(1, 1, "Prüfung");
        m.PutCell(1, 2, "Ergebnis");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            m.PutCell(static_cast<int>(i) + 2, 1, rows[i].first);
            m.PutCell(static_cast<int>(i) + 2, 2, rows[i].second);
        }
        m.SetPageEntry(1, MakePageEntry(0, 0, "Übersicht"));
    }

    void InstallationPage(const TInstallationCheck& inst, TTMng& m)
    {
        std::vector<std::array<std::string, 3>> rows;
        for (const TInstallationItem& item : inst.items) {
            std::vector<std::string> pieces = Wrapped(item.found, 70);
            for (std::size_t k = 0; k < std::max<std::size_t>(pieces.size(), 1); ++k)
                rows.push_back({ k == 0 ? item.item : "", k < pieces.size() ? pieces[k] : "",
                    k == 0 ? (item.pass ? "bestanden" : "NICHT bestanden") : "" });
        }
        m.StartTable(2, Head("Installationsprüfung", static_cast<int>(rows.size()) + 1, { 22, 70, 16 }));
        m.PutCell(1, 1, "Prüfpunkt");
        m.PutCell(1, 2, "Befund");
        m.PutCell(1, 3, "Ergebnis");
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 3; ++c)
                m.PutCell(static_cast<int>(i) + 2, c + 1, rows[i][static_cast<std::size_t>(c)]);
        m.SetPageEntry(2, MakePageEntry(0, 0, "Installation"));
    }

    void AreaPage(const TValidationRun& run, const std::string& area, int index, TTMng& m)
    {
        std::vector<std::array<std::string, 7>> rows;
        for (const TCaseOutcome& c : run.cases) {
            if (A(c.area) != area)
                continue;
            std::vector<std::string> title = Wrapped(A(c.title), kTextWidth);
            for (std::size_t k = 0; k < title.size(); ++k)
                rows.push_back({ k == 0 ? A(c.name) : "", title[k], "", "", "", "",
                    k > 0            ? ""
                        : c.Passed() ? "bestanden"
                                     : "NICHT bestanden" });
            for (const std::string& piece : Wrapped("Quelle: " + A(c.source), kTextWidth))
                rows.push_back({ "", piece, "", "", "", "", "" });
            if (!c.file.empty())
                rows.push_back({ "", "Datei: " + A(c.file), "", "", "", "", "" });
            if (!c.error.empty())
                rows.push_back({ "", A(c.error), "", "", "", "", "NICHT bestanden" });
            for (const TCheckedValue& v : c.values)
                rows.push_back({ "", A(v.quantity), A(v.expected),
                    v.problem.empty() ? A(v.obtained) : "(" + A(v.problem) + ")", DigitsText(v),
                    A(v.agreement), Verdict(v) });
            rows.push_back({ "", "", "", "", "", "", "" });
        }
        m.StartTable(
            index, Head("Bereich " + area, static_cast<int>(rows.size()) + 1, { 24, 36, 20, 20, 7, 12, 16 }));
        const char* captions[]
            = { "Fall", "Größe", "Erwartet", "Erhalten", "Stellen", "Verlangt", "Ergebnis" };
        for (int c = 0; c < 7; ++c)
            m.PutCell(1, c + 1, captions[c]);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 7; ++c)
                m.PutCell(static_cast<int>(i) + 2, c + 1, rows[i][static_cast<std::size_t>(c)]);
        m.SetPageEntry(index, MakePageEntry(0, 0, area));
    }

    void DeviationPage(const TValidationRun& run, int index, TTMng& m)
    {
        std::vector<std::array<std::string, 2>> rows;
        for (const TCaseOutcome& c : run.cases)
            for (const TCheckedValue& v : c.values) {
                if (!v.knownDeviation)
                    continue;
                rows.push_back({ A(c.name) + ": " + A(v.quantity),
                    "erwartet " + A(v.expected) + ", erhalten " + A(v.obtained) });
                for (const std::string& piece : Wrapped(A(v.knownWhy), 75))
                    rows.push_back({ "", piece });
                rows.push_back({ "", "" });
            }
        if (rows.empty())
            rows.push_back({ "keine", "" });
        m.StartTable(
            index, Head("Bekannte Abweichungen (bewertet)", static_cast<int>(rows.size()) + 1, { 34, 90 }));
        m.PutCell(1, 1, "Fall und Größe");
        m.PutCell(1, 2, "Befund und Bewertung");
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 2; ++c)
                m.PutCell(static_cast<int>(i) + 2, c + 1, rows[i][static_cast<std::size_t>(c)]);
        m.SetPageEntry(index, MakePageEntry(0, 0, "Abweichungen"));
    }
}

void BuildValidationPages(const TValidationRun& run, const TInstallationCheck& installation,
    const TValidationReportHead& head, TTMng& pages)
{
    pages.ClearPages();
    std::vector<std::string> areas;
    for (const TCaseOutcome& c : run.cases)
        if (std::find(areas.begin(), areas.end(), A(c.area)) == areas.end())
            areas.push_back(A(c.area));
    // two pages before the areas, one after them, 26 pages at most
    if (areas.size() > kMaxTables - 3)
        areas.resize(kMaxTables - 3);
    OverviewPage(run, installation, head, areas, pages);
    InstallationPage(installation, pages);
    int index = 3;
    for (const std::string& area : areas)
        AreaPage(run, area, index++, pages);
    DeviationPage(run, index, pages);
}

}
