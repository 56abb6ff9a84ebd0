/*
 * Tests the control chart report. They build charts from specs and turn each chart into an entry
 * of four rows of eight cells plus a day count. They also collect a folder into one list per chart
 * kind, lay the lists out as result pages and export them as CSV. Last, they check the command
 * that asks for the folder. Every entry is judged against the same fixed day, so that day counts
 * stay reproducible.
 */
#include "base/dates.h"
#include "base/section_file.h"
#include "charts/chart_report.h"
#include "core/charts/chart_builder.h"
#include "output/page_text.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::BuildChart;
using test::Repeat;
using test::TChartSpec;
using test::TTempDir;

namespace {
    // Fixed evaluation day, packed as day, month, year: a situation on 15.06.24 lies 16 days
    // before it.
    const int kToday = PackDate(1, 7, 2024);

    // Builds the chart and evaluates it as a model of the given kind under the given file name
    // against kToday.
    TChartReportEntry Entry(const TChartSpec& s, const std::string& name, int kind)
    {
        return ChartReportEntry(test::ModelOf(BuildChart(s), kind, name), name, kToday);
    }

    // A failing ASSERT here leaves only this helper; the calling test keeps running.
    void Save(const TTempDir& dir, const std::string& name, const TChartSpec& s)
    {
        TSectionFile list = BuildChart(s);
        ASSERT_TRUE(list.SaveFile(dir.File(name), kOpenShared));
    }

    // Pages are numbered from 1; each is drawn 300 columns wide and headed by "=== " and its
    // caption, so tests can look for a page by title.
    std::string PagesText(const TResultPages& m)
    {
        std::string text;
        for (int i = 1; i <= m.VisiblePageCount(); ++i) {
            TPlainTextDisplay d(300);
            m.ShowTable(i, d);
            text += "=== " + ParsePageEntry(m.PageEntry(i)).caption + "\n";
            for (const auto& l : d.lines)
                text += l + "\n";
        }
        return text;
    }

    // Twenty pre-period and thirty data values, all 10, with one limit set from value 1 on; no
    // value leaves the limits.
    TChartSpec FixedChart()
    {
        TChartSpec s;
        s.pre = Repeat("10", 20);
        s.data = Repeat("10", 30);
        s.limits = { "   1 10^1^14^13^12^8^7^6^20" };
        return s;
    }
}

TEST(ChartReport, ABlockOfAFixedChart)
{
    TChartSpec s = FixedChart();
    // Becomes value 31, the only out-of-control situation; its date gives 16 days up to kToday.
    s.data.push_back("20^15.06.24  10:00^Erika Muster^"); // above the control limit
    TChartReportEntry e = Entry(s, "Blei.MWK", 1);
    using R = std::array<std::string, 8>;
    EXPECT_EQ(e.rows[0], (R { "", "Blei.MWK", "Methode A", "1", "[mg/l]", "10", "1", "20" }));
    EXPECT_EQ(e.rows[1], (R { "", "Testkarte", "Blei [mg/l]", "20", "", "8", "7", "6" }));
    EXPECT_EQ(e.rows[2], (R { "", "", "Extinktion [ ]", "20%", "31", "12", "13", "14" }));
    EXPECT_EQ(e.rows[3], (R { "", "Anz. AKS: 1", "15.06.24  10:00 / Nr. 31", "16", "", "", "", "" }));
    EXPECT_EQ(e.days, 16);
}

TEST(ChartReport, StatesVariantsAndTheLastSituation)
{
    // open pre-period: "Vorperiode" and the statistics of the pre-period
    TChartSpec open;
    open.limitState = "0";
    open.pre = { "10", "12", "14" };
    TChartReportEntry e0 = Entry(open, "a.mwk", 1);
    EXPECT_EQ(e0.rows[0][3], "Vorperiode");
    EXPECT_EQ(e0.rows[0][5], "12");
    EXPECT_EQ(e0.rows[0][6], "2");
    EXPECT_EQ(e0.rows[0][7], "3");
    EXPECT_EQ(e0.rows[1][5], ""); // no limits: empty cells
    EXPECT_EQ(e0.rows[3][1], "Keine Außer-Kontroll-Situationen");

    // the last situation in the pre-period: no date and no day count
    TChartSpec pre = FixedChart();
    // A value of 30 in the pre-period makes the last situation fall there, so it has no date to
    // count from.
    pre.pre[3] = "30";
    TChartReportEntry e1 = Entry(pre, "b.mwk", 1);
    EXPECT_EQ(e1.rows[3][2], "Vorperiode");
    EXPECT_EQ(e1.rows[3][3], "");
    EXPECT_EQ(e1.days, -1);

    // a date of the 1990s is one, not 2099; a date that does not parse gives no count
    TChartSpec old = FixedChart();
    old.data.push_back("20^30.06.99^Erika Muster^");
    // The two-digit year 99 is read as 1999 and counted up to kToday.
    EXPECT_EQ(Entry(old, "c.mwk", 1).days, DaysBetween(PackDate(30, 6, 1999), kToday));
    TChartSpec bad = FixedChart();
    bad.data.push_back("20^irgendwann^Erika Muster^");
    TChartReportEntry e2 = Entry(bad, "d.mwk", 1);
    EXPECT_EQ(e2.rows[3][2], "irgendwann / Nr. 31");
    EXPECT_EQ(e2.days, -1);

    // target chart and individual limits
    TChartSpec target = FixedChart();
    target.limitState = "2";
    target.limits = { "   1 10.5^^14^13^12^8^7^6^" };
    TChartReportEntry e3 = Entry(target, "e.mwk", 1);
    EXPECT_EQ(e3.rows[2][1], "(Zielkarte)");
    EXPECT_EQ(e3.rows[3][5], "10.5");
    // Column 5 keeps the mean of the values (10), while the target 10.5 appears in row 3.
    EXPECT_EQ(e3.rows[0][5], "10"); // the last 20 values
    TChartSpec individual = FixedChart();
    individual.autoRecalc = "0";
    individual.parallel = "4";
    // A second limit set from value 21 on; the caption names that start.
    individual.limits.push_back("  21 10^1^14^13^12^0^0^0^20");
    EXPECT_EQ(Entry(individual, "f.spk", 4).rows[2][1],
        "(Indiv. Ber. Kontrollgr., gültig ab Nr. 21) Anz.Messungen: 4");
}

TEST(ChartReport, AFolderWithRangeChartsUnreadableFilesAndOtherFiles)
{
    TTempDir dir;
    TChartSpec range = FixedChart();
    range.parallel = "3";
    Save(dir, "zink.spk", range);
    Save(dir, "Chrom.SWK", range);
    Save(dir, "alt.swk", range);
    // This file and the empty one below cannot be read; together they make the two skipped files.
    test::WriteBytes(dir.File("kaputt.spk"), "keine ZAM-Datei\r\n");
    test::WriteBytes(dir.File("leer.wdk"), "");
    // Files of other extensions are neither listed nor counted as skipped.
    for (int i = 0; i < 200; ++i)
        test::WriteBytes(dir.File("notiz" + std::to_string(i) + ".txt"), "x");
    TScriptedDialogs dlg;
    TChartReport report = CollectChartReport(dir.Path(), kToday);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(report.skipped, 2);
    EXPECT_TRUE(report.kinds[0].empty());
    ASSERT_EQ(report.kinds[4].size(), 2U);
    // Within a kind the entries are sorted by name regardless of case; column 0 of the first row
    // holds the running number.
    EXPECT_EQ(report.kinds[4][0].fileName, "alt.swk");
    EXPECT_EQ(report.kinds[4][1].fileName, "Chrom.SWK");
    EXPECT_EQ(report.kinds[4][1].rows[0][0], "2");

    TResultPages m;
    BuildChartReportPages(report, m);
    EXPECT_EQ(m.CommandCode, 1760);
    ASSERT_EQ(m.VisiblePageCount(), 2);
    std::string text = PagesText(m);
    EXPECT_NE(text.find("=== Spannweiten-Karten\n"), std::string::npos);
    EXPECT_NE(text.find("=== Erweiterte Spannweiten-Karten\n"), std::string::npos);
    EXPECT_NE(text.find("Nicht lesbar und übergangen: 2 Dateien"), std::string::npos);
    EXPECT_NE(text.find("Report Spannweiten-Karten"), std::string::npos);
    EXPECT_EQ(text.find("SW(Zielk.)"), std::string::npos);
    // the grid: file name in column 1 of the block's first row, the day count behind its mark
    const TSTab* t = m.Table(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Head.FixedRows, 4);
    EXPECT_EQ(t->Head.RowCount, 4 + 5);

    // A path to a single file finds no charts, so the pages hold only a hint.
    TChartReport none = CollectChartReport(dir.File("notiz1.txt"), kToday);
    TResultPages empty;
    BuildChartReportPages(none, empty);
    std::string hint = PagesText(empty);
    EXPECT_NE(hint.find("=== Hinweis\n"), std::string::npos) << hint;
    EXPECT_NE(hint.find("Keine Kontrollkarten im vorgegebenen Verzeichnis vorhanden"), std::string::npos)
        << hint;
}

TEST(ChartReport, CsvHasAHeadingAndOneLinePerChart)
{
    TChartReport report;
    report.directory = "/daten";
    TChartSpec s = FixedChart();
    report.kinds[0].push_back(Entry(s, "blei;neu.mwk", 1));
    // An entry leaves its running number empty, so it is set here as the collection would set it.
    report.kinds[0][0].rows[0][0] = "1";
    std::string csv = ChartReportCsv(report, ';');
    std::size_t eol = csv.find("\r\n");
    EXPECT_EQ(csv.substr(0, eol),
        "Kartenart;Nr.;Dateiname;Methode;Anz. Per.;[Einh.];MW;SD;N;Kartentitel;Parameter;Per.-Länge;WU;KU;AU;"
        "(Variante);Messwert;Ausschl.-Gr.;N(ges);WO;KO;AO;Außer-Kontroll-Situationen (AKS);letzte AKS am  / "
        "lfd. "
        "Nr.;Tage seit letzter AKS;SW(Zielk.)");
    // The file name holds the separator, so it is quoted; N(ges) counts the 30 data values.
    EXPECT_EQ(csv.substr(eol + 2),
        "Mittelwert-Karte;1;\"blei;neu.mwk\";Methode A;1;[mg/l];10;1;20;Testkarte;Blei [mg/l];20;8;7;6;;"
        "Extinktion [ ];20%;30;12;13;14;Keine Außer-Kontroll-Situationen;;;\r\n");
}

TEST(ChartReport, TheCommandAsksForTheFolder)
{
    TTempDir dir;
    Save(dir, "blei.mwk", FixedChart());
    TScriptedDialogs dlg;
    // The first folder dialog is cancelled, so the first Run returns false; the second gets the
    // folder and builds one page.
    dlg.files.push_back(std::nullopt);
    dlg.files.push_back(dir.Path());
    TChRprt report;
    TResultPages m;
    EXPECT_FALSE(report.Run(m, "/"));
    EXPECT_TRUE(report.Run(m, "/"));
    EXPECT_EQ(report.Directory(), dir.Path());
    ASSERT_EQ(dlg.requests.size(), 2U);
    EXPECT_EQ(dlg.requests[0].caption, "Verzeichnis wählen, für welches Report erstellt werden soll");
    EXPECT_EQ(m.VisiblePageCount(), 1);
}

}
