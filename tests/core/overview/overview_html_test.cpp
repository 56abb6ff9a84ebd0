#include "output/html_text.h"
#include "output/svg_sparkline.h"
#include "overview/overview_html.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

namespace {
    std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size()))
            ++n;
        return n;
    }

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    TOverviewChart Chart(const std::string& path, TChartStatus status, int lastDay)
    {
        TOverviewChart c;
        c.path = path;
        c.title = "Karte " + path;
        c.status = status;
        c.lastDay = lastDay;
        c.lastDate = "01.03.24  08:00";
        c.plot = { { 10, TSparkMark::None, {} }, { 14, TSparkMark::OutOfControl, {} } };
        c.plotFirst = 29;
        return c;
    }
}

TEST(HtmlText, EscapesMarkupAndEncodesLinks)
{
    EXPECT_EQ(
        HtmlEscape("<b>Blei & \"Co\" 'x'</b>"), "&lt;b&gt;Blei &amp; &quot;Co&quot; &#39;x&#39;&lt;/b&gt;");
    EXPECT_EQ(UrlPathEscape("Unter Ordner/blei #1.mwk"), "Unter%20Ordner/blei%20%231.mwk");
    EXPECT_EQ(UrlPathEscape("a\\b\xC3\xA4.mwk"), "a/b%C3%A4.mwk");
}

// 100 x 50 with a margin of 6: x from 6 to 94; the values 0..10 widened by
// 5 % on each side (-0.5..10.5), so y(v) = 6 + 38 (10.5 - v) / 11:
// y(10) = 7.727, y(5) = 25, y(0) = 42.273.
TEST(SvgSparkline, PlacesValuesLimitsAndMarksByHand)
{
    TSparkLimits limits;
    limits.centre = 5;
    limits.upperControl = 10;
    std::vector<TSparkPoint> points = {
        { 0, TSparkMark::None, limits },
        { 5, TSparkMark::Warning, limits },
        { 10, TSparkMark::OutOfControl, limits },
    };
    std::string svg = SparklineSvg(points, "Verlauf <3>", { 100, 50 });
    EXPECT_TRUE(Has(svg, "points=\"6.0,42.3 50.0,25.0 94.0,7.7\"")) << svg;
    // a limit that holds for every point is one step from the left to the right edge
    EXPECT_TRUE(Has(svg, "<path class=\"ctr\" d=\"M0.0 25.0H100.0\"/>")) << svg;
    EXPECT_TRUE(Has(svg, "<path class=\"ctl\" d=\"M0.0 7.7H100.0\"/>")) << svg;
    EXPECT_EQ(Count(svg, "class=\"aks\""), 1U);
    EXPECT_EQ(Count(svg, "class=\"wpt\""), 1U);
    EXPECT_FALSE(Has(svg, "class=\"warn\"")); // not given, not drawn
    EXPECT_TRUE(Has(svg, "<title>Verlauf &lt;3&gt;</title>"));
    EXPECT_TRUE(Has(svg, "aria-label=\"Verlauf &lt;3&gt;\""));

    // a new limit set part way: two steps, the second from halfway between the points
    points[2].limits.upperControl = 9;
    svg = SparklineSvg(points, "x", { 100, 50 });
    EXPECT_TRUE(Has(svg, "<path class=\"ctl\" d=\"M0.0 7.7H72.0M72.0 11.2H100.0\"/>")) << svg;
}

TEST(OverviewHtml, SummaryStatusesAndEscapedTextsOnASelfContainedPage)
{
    TOverview o;
    o.folder = "/labor/qk";
    o.today = 1000;
    o.madeAt = "14.12.2026 06:00";
    o.version = "9.9";
    o.overdueDays = 30;
    o.charts
        = { Chart("a.mwk", TChartStatus::OutOfControl, 900), Chart("b.mwk", TChartStatus::InControl, 990),
              Chart("c.mwk", TChartStatus::InControl, 960), Chart("d.spk", TChartStatus::Warning, 0) };
    o.charts[1].title = "<script>alert(1)</script> Blei & Cadmium";
    o.charts[1].pdfPath = "b.pdf";
    o.files = { { "k.klb", 1, "Kalibrierung", "Kalibrierung \"Blei\"", "11.12.2026 09:30", "U < 5 %" } };
    o.unreadable = { { "kaputt.mwk", "Datei ist beschädigt" } };
    std::string page = Utf8ToCp1252(OverviewHtml(o, "../qk/"));

    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"de\">"));
    // counts per status, each with its word and symbol
    EXPECT_TRUE(Has(page, "&#10006;</span> außer Kontrolle: 1</li>"));
    EXPECT_TRUE(Has(page, "&#9888;</span> Warnung: 1</li>"));
    EXPECT_TRUE(Has(page, "&#10004;</span> unter Kontrolle: 2</li>"));
    EXPECT_TRUE(Has(page, "&#9675;</span> nicht beurteilt: 0</li>"));
    // overdue: more than 30 days, the oldest first; a chart without a date is not
    EXPECT_TRUE(Has(page, "Älteste: <strong>a.mwk</strong>, letzter Wert am 01.03.24  08:00 (100 Tage)"));
    EXPECT_EQ(Count(page, "<li>a.mwk: letzter Wert"), 1U);
    EXPECT_EQ(Count(page, "<li>c.mwk: letzter Wert"), 1U);
    EXPECT_EQ(Count(page, "<li>b.mwk: letzter Wert"), 0U);
    EXPECT_EQ(Count(page, "<li>d.spk: letzter Wert"), 0U);
    EXPECT_TRUE(Has(page, "<strong>kaputt.mwk</strong>: Datei ist beschädigt"));
    EXPECT_TRUE(Has(page, "Erstellt am 14.12.2026 06:00 mit ZAM 9.9"));
    // every text escaped
    EXPECT_FALSE(Has(page, "<script>alert"));
    EXPECT_TRUE(Has(page, "&lt;script&gt;alert(1)&lt;/script&gt; Blei &amp; Cadmium"));
    EXPECT_TRUE(Has(page, "Kalibrierung &quot;Blei&quot;"));
    EXPECT_TRUE(Has(page, "<td>U &lt; 5 %</td>"));
    // links relative to the page, the PDF beside its chart
    EXPECT_TRUE(Has(page, "<a href=\"../qk/b.mwk\">b.mwk</a> &middot; <a href=\"../qk/b.pdf\">PDF</a>"));
    EXPECT_TRUE(Has(page, "<a href=\"../qk/k.klb\">k.klb</a>"));
    EXPECT_TRUE(Has(page, "Außer Kontrolle in der Graphik: lfd. Nr. 30"));
    EXPECT_EQ(Count(page, "<svg "), 4U);
    EXPECT_EQ(Count(page, "<title>Verlauf der letzten 2 Werte (lfd. Nr. 29 bis 30)"), 4U);
    // nothing loaded from elsewhere; the filters stay hidden without the script
    for (const char* outside : { " src=", "<link", "@import", "url(", "http:", "https:" })
        EXPECT_FALSE(Has(page, outside)) << outside;
    EXPECT_TRUE(Has(page, "id=\"tools\" hidden"));
    EXPECT_TRUE(Has(page, "@page{size:A4 landscape"));
}

TEST(OverviewHtml, LinkBaseLeadsFromThePageToTheFolder)
{
    EXPECT_EQ(LinkBaseOf("/labor/qk", "/labor/qk/seite.html"), "");
    EXPECT_EQ(LinkBaseOf("/labor/qk", "/labor/seite.html"), "qk/");
    EXPECT_EQ(LinkBaseOf("/labor/qk daten", "/srv/www/seite.html"), "../../labor/qk%20daten/");
}

}
