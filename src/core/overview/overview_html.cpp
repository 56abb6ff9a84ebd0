#include "overview/overview_html.h"

#include "base/os_path.h"
#include "base/text_utils.h"
#include "output/html_text.h"
#include "output/svg_sparkline.h"
#include "overview/overview_assets.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace zam {

namespace fs = std::filesystem;

namespace {
    constexpr std::array<TChartStatus, kChartStatusCount> kStatuses = { TChartStatus::OutOfControl,
        TChartStatus::Warning, TChartStatus::InControl, TChartStatus::NotJudged };

    std::string E(std::string_view text) { return HtmlEscape(text); }

    // A link to a file of the overview folder; the address is made of the
    // name's UTF-8 bytes, as browsers read it.
    std::string Href(const std::string& linkBase, const std::string& path)
    {
        return E(linkBase + UrlPathEscape(Cp1252ToUtf8(path)));
    }

    std::string Badge(TChartStatus status)
    {
        TStatusLook l = StatusLook(status);
        return std::string("<span class=\"badge ") + l.cls + "\"><span aria-hidden=\"true\">" + l.symbol
            + "</span> " + l.word + "</span>";
    }

    std::string StatusKey(TChartStatus status)
    {
        std::string cls = StatusLook(status).cls;
        return cls.substr(3); // "st-aks" -> "aks"
    }

    void Item(std::string& h, const std::string& term, const std::string& value)
    {
        h += "<dt>" + E(term) + "</dt><dd>"
            + (value.empty() ? "<span class=\"none\">&#8211;</span>" : E(value)) + "</dd>";
    }

    std::string PlotLabel(const TOverviewChart& c)
    {
        int aks = 0, warned = 0;
        for (const TSparkPoint& p : c.plot) {
            aks += p.mark == TSparkMark::OutOfControl ? 1 : 0;
            warned += p.mark == TSparkMark::Warning ? 1 : 0;
        }
        int last = c.plotFirst + static_cast<int>(c.plot.size()) - 1;
        std::string of = c.plotPrePeriod ? "Vorperiode, Wert " : "lfd. Nr. ";
        return "Verlauf der letzten " + std::to_string(c.plot.size()) + " Werte (" + of
            + std::to_string(c.plotFirst) + " bis " + std::to_string(last) + ") von " + c.path + ": "
            + std::to_string(aks) + " außer Kontrolle, " + std::to_string(warned)
            + " außerhalb der Warngrenzen";
    }

    // The running numbers of the out-of-control values plotted: "lfd. Nr. 29, 49".
    std::string MarkedValues(const TOverviewChart& c)
    {
        std::string numbers;
        for (std::size_t i = 0; i < c.plot.size(); ++i)
            if (c.plot[i].mark == TSparkMark::OutOfControl)
                numbers += (numbers.empty() ? "" : ", ") + std::to_string(c.plotFirst + static_cast<int>(i));
        if (numbers.empty())
            return {};
        return (c.plotPrePeriod ? "Vorperiode Wert " : "lfd. Nr. ") + numbers;
    }

    void Summary(std::string& h, const TOverview& o)
    {
        std::array<int, kChartStatusCount> counts {};
        for (const TOverviewChart& c : o.charts)
            ++counts[static_cast<std::size_t>(c.status)];
        h += "<section id=\"zusammenfassung\" aria-labelledby=\"h-sum\"><h2 "
             "id=\"h-sum\">Zusammenfassung</h2>";
        h += "<ul class=\"counts\" id=\"counts\">";
        for (TChartStatus s : kStatuses) {
            TStatusLook l = StatusLook(s);
            h += std::string("<li class=\"") + l.cls + "\" data-status=\"" + StatusKey(s)
                + "\"><span aria-hidden=\"true\">" + l.symbol + "</span> " + l.word + ": "
                + std::to_string(counts[static_cast<std::size_t>(s)]) + "</li>";
        }
        h += "</ul><p>" + std::to_string(o.charts.size()) + " Kontrollkarten, "
            + std::to_string(o.files.size()) + " Auswertungsdateien, " + std::to_string(o.unreadable.size())
            + " nicht lesbar.</p>";

        std::vector<const TOverviewChart*> overdue;
        for (const TOverviewChart& c : o.charts)
            if (IsOverdue(c, o))
                overdue.push_back(&c);
        std::stable_sort(overdue.begin(), overdue.end(),
            [](const TOverviewChart* a, const TOverviewChart* b) { return a->lastDay < b->lastDay; });
        h += "<h3 id=\"ueberfaellig\">Überfällig: länger als " + std::to_string(o.overdueDays)
            + " Tage ohne neuen Wert</h3>";
        if (overdue.empty()) {
            h += "<p class=\"none\">Keine überfällige Kontrollkarte.</p>";
        } else {
            const TOverviewChart& oldest = *overdue.front();
            h += "<p>Älteste: <strong>" + E(oldest.path) + "</strong>, letzter Wert am " + E(oldest.lastDate)
                + " (" + std::to_string(DaysSinceLastValue(oldest, o.today))
                + " Tage).</p><ul id=\"overdue\">";
            for (const TOverviewChart* c : overdue)
                h += "<li>" + E(c->path) + ": letzter Wert am " + E(c->lastDate) + " ("
                    + std::to_string(DaysSinceLastValue(*c, o.today)) + " Tage)</li>";
            h += "</ul>";
        }
        h += "<h3 id=\"nicht-lesbar\">Nicht lesbare Dateien</h3>";
        if (o.unreadable.empty()) {
            h += "<p class=\"none\">Alle Dateien waren lesbar.</p>";
        } else {
            h += "<ul id=\"unreadable\">";
            for (const TUnreadableFile& u : o.unreadable)
                h += "<li data-file=\"" + E(u.path) + "\"><strong>" + E(u.path) + "</strong>: " + E(u.reason)
                    + "</li>";
            h += "</ul>";
        }
        h += "</section>";
    }

    void Tools(std::string& h)
    {
        h += "<div class=\"tools\" id=\"tools\" hidden>"
             "<label>Status <select id=\"f-status\"><option value=\"\">alle</option>";
        for (TChartStatus s : kStatuses)
            h += "<option value=\"" + StatusKey(s) + "\">" + StatusLook(s).word + "</option>";
        h += "</select></label>"
             "<label>Methode, Parameter, Titel oder Datei enthält <input id=\"f-text\" "
             "type=\"search\"></label>"
             "<label>Sortieren nach <select id=\"f-sort\"><option value=\"name\">Dateiname</option>"
             "<option value=\"status\">Status</option><option value=\"method\">Methode</option>"
             "<option value=\"parameter\">Parameter</option><option value=\"days\">Tage seit letztem "
             "Wert</option>"
             "</select></label></div>";
    }

    void Chart(std::string& h, const TOverviewChart& c, std::size_t order, const TOverview& o,
        const std::string& linkBase)
    {
        TStatusLook l = StatusLook(c.status);
        int days = DaysSinceLastValue(c, o.today);
        std::string search = LowerCase(c.title + " " + c.method + " " + c.parameter + " " + c.path);
        h += std::string("<article class=\"chart ") + l.cls + "\" data-file=\"" + E(c.path)
            + "\" data-status=\"" + StatusKey(c.status) + "\" data-order=\"" + std::to_string(order)
            + "\" data-days=\"" + std::to_string(days) + "\" data-method=\"" + E(c.method)
            + "\" data-parameter=\"" + E(c.parameter) + "\" data-search=\"" + E(search) + "\">";
        h += "<h3>" + Badge(c.status) + " " + E(c.title.empty() ? c.path : c.title) + "</h3>";
        h += "<p><a href=\"" + Href(linkBase, c.path) + "\">" + E(c.path) + "</a>";
        if (!c.pdfPath.empty())
            h += " &middot; <a href=\"" + Href(linkBase, c.pdfPath) + "\">PDF</a>";
        h += "</p><dl>";
        Item(h, "Kartenart", c.kindName);
        Item(h, "Methode", c.method);
        Item(h, "Parameter", c.parameter);
        Item(h, "Einheit", c.unit);
        Item(h, "Letzter Wert am",
            c.lastDate.empty() ? std::string()
                               : c.lastDate + (days >= 0 ? " (vor " + std::to_string(days) + " Tagen)" : ""));
        Item(h, c.prePeriod ? "Werte in der Vorperiode" : "Werte der laufenden Periode",
            std::to_string(c.periodValues));
        Item(h, "Außer-Kontroll-Situationen", c.aksSummary);
        if (!c.rulePack.empty())
            Item(h, "Regelwerk", c.rulePack);
        h += "</dl>";
        if (!c.plot.empty()) {
            h += SparklineSvg(c.plot, PlotLabel(c));
            std::string marked = MarkedValues(c);
            if (!marked.empty())
                h += "<p class=\"legend\">Außer Kontrolle in der Graphik: " + marked + "</p>";
        }
        if (c.alerts.empty()) {
            h += "<p class=\"none\">Keine Meldungen in der "
                + std::string(c.prePeriod ? "Vorperiode" : "laufenden Periode") + ".</p>";
        } else {
            h += "<p>Meldungen der " + std::string(c.prePeriod ? "Vorperiode" : "laufenden Periode")
                + ":</p><ul class=\"alerts\">";
            for (const std::string& a : c.alerts)
                h += "<li>" + E(a) + "</li>";
            h += "</ul>";
        }
        h += "</article>";
    }

    void Charts(std::string& h, const TOverview& o, const std::string& linkBase)
    {
        h += "<section id=\"kontrollkarten\" aria-labelledby=\"h-charts\"><h2 id=\"h-charts\">Kontrollkarten "
             "("
            + std::to_string(o.charts.size()) + ")</h2>";
        if (o.charts.empty()) {
            h += "<p class=\"none\">Keine Kontrollkarten im Verzeichnis.</p></section>";
            return;
        }
        h += "<p class=\"legend\">Status aus den Werten der laufenden Periode (der Vorperiode, solange sie "
             "offen "
             "ist). Graphik: Linie die Werte, durchgezogen rot die Kontrollgrenzen, gestrichelt die "
             "Warngrenzen, "
             "grün die Mittellinie; gefülltes Quadrat: außer Kontrolle, offenes Dreieck: außerhalb der "
             "Warngrenzen.</p>";
        Tools(h);
        h += "<div class=\"cards\" id=\"cards\">";
        for (std::size_t i = 0; i < o.charts.size(); ++i)
            Chart(h, o.charts[i], i, o, linkBase);
        h += "</div></section>";
    }

    void Files(std::string& h, const TOverview& o, const std::string& linkBase)
    {
        h += "<section id=\"auswertungen\" aria-labelledby=\"h-files\"><h2 id=\"h-files\">Auswertungen ("
            + std::to_string(o.files.size()) + ")</h2>";
        if (o.files.empty()) {
            h += "<p class=\"none\">Keine Auswertungsdateien im Verzeichnis.</p></section>";
            return;
        }
        // Once signatures exist, a column of who signed with which meaning
        // and whether the signature is valid follows the result.
        h += "<table id=\"files\"><thead><tr><th scope=\"col\">Datei</th><th scope=\"col\">Art</th>"
             "<th scope=\"col\">Titel</th><th scope=\"col\">Ausgewertet am</th><th "
             "scope=\"col\">Ergebnis</th>"
             "</tr></thead><tbody>";
        for (const TOverviewFile& f : o.files) {
            h += "<tr data-file=\"" + E(f.path) + "\"><td><a href=\"" + Href(linkBase, f.path) + "\">"
                + E(f.path) + "</a></td><td>" + E(f.kindName) + "</td><td>" + E(f.title) + "</td><td>"
                + E(f.date) + "</td><td>"
                + (f.verdict.empty() ? "<span class=\"none\">keine gespeicherten Ergebnisse</span>"
                                     : E(f.verdict))
                + "</td></tr>";
        }
        h += "</tbody></table></section>";
    }
}

TStatusLook StatusLook(TChartStatus status)
{
    switch (status) {
    case TChartStatus::InControl:
        return { "unter Kontrolle", "&#10004;", "st-ok" };
    case TChartStatus::Warning:
        return { "Warnung", "&#9888;", "st-warn" };
    case TChartStatus::OutOfControl:
        return { "außer Kontrolle", "&#10006;", "st-aks" };
    case TChartStatus::NotJudged:
        break;
    }
    return { "nicht beurteilt", "&#9675;", "st-nj" };
}

std::string OverviewHtml(const TOverview& o, const std::string& linkBase)
{
    std::string h;
    h.reserve(4096 + o.charts.size() * 6000 + o.files.size() * 400);
    h += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"ZAM "
        + E(o.version) + "\">\n<title>QK-Übersicht " + E(o.folder) + "</title>\n<style>" + kOverviewStyle
        + "</style>\n</head>\n<body>\n<header><h1>Qualitätskontrolle: Übersicht</h1>";
    h += "<p class=\"meta\">Verzeichnis: " + E(o.folder) + (o.recursive ? " (mit Unterverzeichnissen)" : "")
        + "</p><p class=\"meta\" id=\"made\">Erstellt am " + E(o.madeAt) + " mit ZAM " + E(o.version)
        + "</p></header>\n<main>\n";
    Summary(h, o);
    h += "\n";
    Charts(h, o, linkBase);
    h += "\n";
    Files(h, o, linkBase);
    h += "\n</main>\n<script>" + std::string(kOverviewScript) + "</script>\n</body>\n</html>\n";
    return Cp1252ToUtf8(h);
}

std::string LinkBaseOf(const std::string& folder, const std::string& page)
{
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::absolute(ToOsPath(folder.empty() ? "." : folder), ec), ec);
    fs::path pageDir = fs::weakly_canonical(fs::absolute(ToOsPath(page), ec), ec).parent_path();
    fs::path rel = dir.lexically_relative(pageDir);
    std::string base;
    if (!rel.empty() && rel != ".")
        base = UrlPathEscape(rel.generic_string()) + "/";
    else if (rel.empty())
        base = "file://" + UrlPathEscape(dir.generic_string()) + "/";
    return base;
}

}
