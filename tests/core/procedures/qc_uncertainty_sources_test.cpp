/*
 * Checks that chart files become windows of values and that those windows feed the uncertainty
 * computation. WriteChart saves a chart built by test::BuildChart. LoadWindow, ReadWindow or
 * OfferedWindows then turn that chart into TQmuWindow objects. Their data goes into a TQmuSource
 * or the bias part of a TQmuInput, which ComputeQmu or CheckQmuInput evaluate. TScriptedDialogs
 * collects message boxes, so a test can require that loading stays silent or raises exactly one
 * message. The last tests cover stored file references and the one-character window codes.
 */
#include "app/file_reference.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "core/charts/chart_builder.h"
#include "platform/scripted_dialogs.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty/qc_uncertainty_sources.h"
#include "procedures/uncertainty/uncertainty_sources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zam {

using test::TTempDir;

namespace {
    // The tolerance is 1E-12 relative to the expected value but never below 1E-12 absolute. For
    // 800/423 ≈ 1.891 it is about 1.9E-12; for a share of 0.0795 it is 1E-12.
    void Near(double value, double expected, const std::string& what)
    {
        EXPECT_NEAR(value, expected, 1E-12 * std::max(1.0, std::fabs(expected))) << what;
    }

    // Date(3) gives "03.03.24  08:00" and Date(12) gives "12.03.24  08:00", with two spaces before
    // the time.
    std::string Date(int day) { return (day < 10 ? "0" : "") + std::to_string(day) + ".03.24  08:00"; }

    // Values with the dates 01.03.24, 02.03.24 ... (the charts of the hand case hold fewer than 32).
    std::vector<std::string> Dated(const std::vector<std::string>& values)
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < values.size(); ++i)
            lines.push_back(values[i] + "^" + Date(static_cast<int>(i) + 1) + "^Erika Muster^");
        return lines;
    }

    std::vector<std::string> Texts(const std::vector<double>& values)
    {
        std::vector<std::string> t;
        for (double v : values)
            t.push_back(FormatFixed(-6, v));
        return t;
    }

    void WriteChart(const std::string& file, test::TChartSpec spec)
    {
        TSectionFile list = test::BuildChart(spec);
        ASSERT_TRUE(list.SaveFile(file, kOpenShared));
    }

    std::vector<double> Series(int n)
    {
        // Deterministic values near 10: a sine wobble of ±0.3 plus 0.01 per value. So i = 0 gives
        // 10 and i = 1 about 10.31, and windows at different places differ.
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(10 + 0.3 * std::sin(1.7 * i) + 0.01 * i);
        return v;
    }
}

// Hand case 1 (tests/data/qc_uncertainty/hand_cases.py): lead in water,
// three charts as sources, the estimate at c = 5.0 µg/l.
//
// Mean chart, L = 15, 25 values; the window of running numbers 1..20: mean 501/100, s^2 = 229/9500, s =
// 0.15525869752736796949 µg/l, absolute, at c: 100 s / 5 = 3.1051739505473593897 %. Range chart of
// duplicates, all 18 values: mean R = 32/15 %, s_r = (32/15) / 1.128 = 800/423 %. u(Rw)^2 = 10000 (229/9500)
// / 25 + (800/423)^2, u(Rw) = 3.6357864353214010065 %. Recovery chart, running numbers 3..12: mean 99.44 %,
// RMS of (rate - 100) = 1.8601075237738274360 %, spiking 1.2 %: u(bias) = sqrt(1.86...^2 + 1.44)
// = 2.2135943621178655324 %. u_c = 4.2566351738511840738 %, U = 8.5132703477023681476 %, U_abs =
// 0.42566351738511840738 µg/l.
TEST(QcUncertaintySources, ChartsAsSourcesEveryNumber)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    const std::string mean = dir.File("Kontrollprobe.mwk");
    const std::string range = dir.File("Doppelbestimmung.spk");
    const std::string recovery = dir.File("Dotierung.wdk");
    // The first 20 values sum to 100.2, mean 5.01. The five values near 6 from day 21 on must stay
    // out of the fixed window.
    WriteChart(mean, test::Spec([](test::TChartSpec& s) {
        s.periodLength = "15";
        s.data = Dated({ "5.1", "4.9", "5.0", "5.2", "4.8", "5.1", "5.0", "4.9", "5.3", "4.7", "5.0", "5.2",
            "4.9", "5.1", "4.8", "5.0", "5.1", "4.9", "5.2", "5.0", "6.0", "6.1", "5.9", "6.2", "6.0" });
    }));
    // Two parallels make this a range chart. Its 18 values sum to 38.4, mean 32/15 ≈ 2.133.
    WriteChart(range, test::Spec([](test::TChartSpec& s) {
        s.periodLength = "15";
        s.parallel = "2";
        s.data = Dated({ "2.1", "3.4", "0.8", "1.9", "4.2", "2.6", "1.1", "3.0", "2.4", "0.5", "1.7", "2.9",
            "3.3", "1.2", "2.0", "2.8", "0.9", "1.6" });
    }));
    // Values 3 to 12 sum to 994.4, which gives the mean recovery 99.44 over the ten values.
    WriteChart(recovery, test::Spec([](test::TChartSpec& s) {
        s.data = Dated({ "98.5", "101.2", "97.8", "99.0", "102.3", "100.4", "96.9", "99.6", "101.8", "98.2",
            "100.9", "97.5" });
    }));

    TQmuWindow wMean, wRange, wRecovery;
    // The reference reads as kind, first and last running number. All passes zeros and still
    // reports 1 and 18.
    ASSERT_TRUE(LoadWindow(mean, { TQmuWindowKind::Fixed, 1, 20 }, wMean));
    ASSERT_TRUE(LoadWindow(range, { TQmuWindowKind::All, 0, 0 }, wRange));
    ASSERT_TRUE(LoadWindow(recovery, { TQmuWindowKind::Fixed, 3, 12 }, wRecovery));
    EXPECT_TRUE(dlg.messages.empty());

    // what the protocol page names
    struct TSeen {
        const TQmuWindow& w;
        const char* file;
        int kind;
        const char* label;
        int first, last;
    };
    const TSeen seen[] = {
        { wMean, "Kontrollprobe.mwk", kChartMean, "lfd. Nr. 1 bis 20", 1, 20 },
        { wRange, "Doppelbestimmung.spk", kChartRange, "alle 18 Werte", 1, 18 },
        { wRecovery, "Dotierung.wdk", kChartRecovery, "lfd. Nr. 3 bis 12", 3, 12 },
    };
    for (const TSeen& s : seen) {
        EXPECT_EQ(s.w.data.name, s.file);
        EXPECT_EQ(s.w.data.kind, s.kind) << s.file;
        EXPECT_EQ(s.w.data.label, s.label) << s.file;
        EXPECT_EQ(s.w.first, s.first) << s.file;
        EXPECT_EQ(s.w.last, s.last) << s.file;
        EXPECT_EQ(s.w.Count(), s.last - s.first + 1) << s.file;
        EXPECT_EQ(s.w.firstDate, Date(s.first)) << s.file;
        EXPECT_EQ(s.w.lastDate, Date(s.last)) << s.file;
        EXPECT_EQ(s.w.title, "Testkarte") << s.file;
    }
    EXPECT_EQ(wRange.data.parallel, 2);
    Near(wMean.figures.mean, 5.01, "mean of the mean chart window");
    Near(wMean.figures.sd, 0.15525869752736796949, "s of the mean chart window");
    // The relative s divides by the window's own mean: 100 × 0.155259 / 5.01 = 3.0990. The
    // result's working value below divides by the concentration 5.0 instead.
    Near(wMean.figures.relativeSd, 3.0989759985502588720, "relative s of the mean chart window");
    Near(wRange.figures.rangeSd, 800.0 / 423, "s_r of the range chart");
    Near(wRecovery.figures.mean, 99.44, "mean recovery");

    TQmuInput in;
    TQmuSource sMean;
    sMean.kind = TQmuSourceKind::MeanChart;
    // An absolute source is turned into percent of in.concentration: 100 × 0.155259 / 5.0 =
    // 3.10517. The combined result is relative.
    sMean.scale = TQmuScale::Absolute;
    sMean.chart = wMean.data;
    TQmuSource sRange;
    sRange.kind = TQmuSourceKind::RangeChart;
    sRange.chart = wRange.data;
    in.sources = { sMean, sRange };
    in.bias.source = TQmuBiasSource::RecoveryChart;
    in.bias.recovery = wRecovery.data;
    // The spiking value becomes u(Cref) unchanged and joins RMS_bias as sqrt(1.8601² + 1.2²) =
    // 2.2136.
    in.bias.spiking = 1.2;
    in.concentration = 5.0;

    TQmuResult r = ComputeQmu(in);
    ASSERT_TRUE(r.evaluated);
    EXPECT_EQ(r.scale, TQmuScale::Relative);
    EXPECT_EQ(r.sources[0].n, 20);
    EXPECT_EQ(r.sources[0].scale, TQmuScale::Absolute);
    Near(r.sources[0].value, 0.15525869752736796949, "s in µg/l");
    Near(r.sources[0].working, 3.1051739505473593897, "s in % of 5.0");
    EXPECT_EQ(r.sources[1].n, 18);
    Near(r.sources[1].mean, 32.0 / 15, "mean range");
    Near(r.sources[1].value, 800.0 / 423, "s_r");
    Near(r.uRw, 3.6357864353214010065, "u(Rw)");
    EXPECT_EQ(r.bias.n, 10);
    Near(r.bias.meanRecovery, 99.44, "mean recovery");
    Near(r.rmsBias, 1.8601075237738274360, "RMS_bias");
    Near(r.uCref, 1.2, "u(Cref)");
    Near(r.uBias, 2.2135943621178655324, "u(bias)");
    // u_c = sqrt(13.219 + 4.900) = 4.2566, from u(Rw)² and u(bias)². U is twice that, and U_abs is
    // 8.5133 % of 5.0 µg/l.
    Near(r.uc, 4.2566351738511840738, "u_c");
    Near(r.expanded, 8.5132703477023681476, "U");
    Near(r.expandedAbsolute, 0.42566351738511840738, "U_abs");
    // shares of u_c^2 (the script prints them)
    Near(r.sources[0].share, 0.5321560568637634, "share mean chart");
    Near(r.sources[1].share, 0.19740874174968437, "share range chart");
    Near(r.rmsShare, 0.1909603666933614, "share RMS");
    Near(r.crefShare, 0.07947483469319086, "share u(Cref)");
}

TEST(QcUncertaintySources, OfferedWindowsAreThoseOfTheMeanChartValueTaking)
{
    // The windows of the value taking of the existing procedure over every
    // kind of edge: no values, fewer than a period, exactly 60, one period
    // of 60, more than five periods.
    for (int n : { 0, 1, 9, 14, 15, 20, 45, 59, 60, 61, 100, 125, 333 })
        for (int l : { 15, 20, 33, 60 }) {
            std::vector<double> values = Series(n);
            TSectionFile list = test::BuildChart(test::Spec([&](test::TChartSpec& s) {
                s.periodLength = std::to_string(l);
                s.parallel = "3";
                s.data = Texts(values);
            }));
            // The reference is ChartWindows over the values as read back from the list, so
            // rounding of the texts affects both sides alike. Every file name must give the same
            // windows, with the kind taken from ChartKindOfFile.
            std::vector<double> stored = DataValues(list);
            std::vector<TChartWindow> expected = ChartWindows(stored, l);
            for (const char* name : { "k.mwk", "k.wdk", "k.spk", "k.swk" }) {
                std::vector<TQmuWindow> offered = OfferedWindows(list, name);
                std::string what = std::string(name) + " N=" + std::to_string(n) + " L=" + std::to_string(l);
                ASSERT_EQ(offered.size(), expected.size()) << what;
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_EQ(offered[i].data.label, expected[i].label) << what;
                    EXPECT_EQ(offered[i].first, expected[i].first) << what;
                    EXPECT_EQ(offered[i].last, expected[i].last) << what;
                    EXPECT_EQ(offered[i].data.kind, ChartKindOfFile(name)) << what;
                    EXPECT_NEAR(offered[i].figures.relativeSd, expected[i].value, 1E-12 * expected[i].value)
                        << what;
                }
            }
        }
    // The published example: N = 100, L = 20.
    TSectionFile list
        = test::BuildChart(test::Spec([](test::TChartSpec& s) { s.data = Texts(Series(100)); }));
    // With the default spec the 100 values give five windows: twice all 100, the last 60 from 41,
    // and the last period and last 20 values from 81. The i-th window must carry the kind whose
    // underlying value is i.
    std::vector<TQmuWindow> w = OfferedWindows(list, "k.mwk");
    ASSERT_EQ(w.size(), 5U);
    const int bounds[5][2] = { { 1, 100 }, { 1, 100 }, { 41, 100 }, { 81, 100 }, { 81, 100 } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(w[i].first, bounds[i][0]) << i;
        EXPECT_EQ(w[i].last, bounds[i][1]) << i;
        EXPECT_EQ(w[i].ref.kind, static_cast<TQmuWindowKind>(i)) << i;
    }
}

TEST(QcUncertaintySources, AStoredWindowFollowsItsChart)
{
    std::vector<std::string> values = Texts(Series(70));
    // values is captured by reference, so each call builds the chart from its current contents,
    // which every case refills first.
    auto chart = [&] { return test::BuildChart(test::Spec([&](test::TChartSpec& s) { s.data = values; })); };
    struct TCase {
        TQmuWindowRef ref;
        int count; // values in the chart
        const char* label;
        int first, last;
    };
    // Periods are 20 long here. The last 60 of 70 values are 11..70, the third complete period of
    // 75 values is 41..60, and fixed 5..80 is cut back to 5..75. Exactly 60 values give no last-60
    // window, and 39, 19 or 20 values give no period or last-20 window.
    const TCase cases[] = {
        { { TQmuWindowKind::Last60, 0, 0 }, 70, "letzte 60 Werte", 11, 70 },
        { { TQmuWindowKind::Last60, 0, 0 }, 75, "letzte 60 Werte", 16, 75 },
        { { TQmuWindowKind::LastPeriod, 0, 0 }, 75, "letzte abgeschl. Per. (Nr. 3)", 41, 60 },
        { { TQmuWindowKind::Fixed, 5, 80 }, 75, "lfd. Nr. 5 bis 80", 5, 75 },
        // windows the chart does not have (any more) keep their text and no values
        { { TQmuWindowKind::Fixed, 80, 90 }, 75, "lfd. Nr. 80 bis 90", 0, 0 },
        { { TQmuWindowKind::Last60, 0, 0 }, 60, "letzte 60 Werte", 0, 0 },
        { { TQmuWindowKind::LastPeriods, 0, 0 }, 39, "letzte abgeschl. Perioden", 0, 0 },
        { { TQmuWindowKind::LastPeriod, 0, 0 }, 19, "letzte abgeschl. Per.", 0, 0 },
        { { TQmuWindowKind::LastLength, 0, 0 }, 20, "letzte 20 Werte", 0, 0 },
    };
    for (const TCase& c : cases) {
        values = Texts(Series(c.count));
        TQmuWindow w = ReadWindow(chart(), "k.mwk", c.ref);
        std::string what = std::string(c.label) + " of " + std::to_string(c.count);
        EXPECT_EQ(w.data.label, c.label) << what;
        EXPECT_EQ(w.first, c.first) << what;
        EXPECT_EQ(w.last, c.last) << what;
        EXPECT_EQ(w.Count(), c.first > 0 ? c.last - c.first + 1 : 0) << what;
        // A filled window ends with the chart value at running number last, read back with
        // ChartNumber. An empty one has no first date.
        if (c.first > 0)
            EXPECT_EQ(w.data.values.back(), ChartNumber(values[static_cast<std::size_t>(c.last - 1)]))
                << what;
        else
            EXPECT_EQ(w.firstDate, "") << what;
    }
}

TEST(QcUncertaintySources, FilesThatAreNoChartsAndFilesThatMoved)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    // A calibration named as a mean chart: read without values, refused by the computation.
    test::WriteBytes(dir.File("Blei.klb"), "Blei\r\n[HEAD]\r\n03\r\n");
    // The file holds no chart, yet LoadWindow succeeds with kind 0 and no values. One absolute
    // material reference is given for the bias, so source 1 is the single check.
    TQmuWindow w;
    ASSERT_TRUE(LoadWindow(dir.File("Blei.klb"), { TQmuWindowKind::All, 0, 0 }, w));
    EXPECT_EQ(w.data.kind, 0);
    EXPECT_EQ(w.Count(), 0);
    TQmuSource s;
    s.kind = TQmuSourceKind::MeanChart;
    s.chart = w.data;
    TQmuInput in;
    in.sources = { s };
    in.bias.references = { { TQmuReferenceKind::Material, "", 10, 10, 0.1, 0, 0, TQmuScale::Absolute } };
    std::vector<TQmuCheck> checks = CheckQmuInput(in);
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(QmuCheckMessage(checks[0]), "Quelle 1: Datei Blei.klb ist keine Mittelwertkarte!");
    EXPECT_TRUE(dlg.messages.empty());

    // A chart that is not there.
    ASSERT_TRUE(LoadWindow(dir.File("fehlt.mwk"), { TQmuWindowKind::All, 0, 0 }, w));
    // A missing file loads without a dialog and only clears found. The check then names the
    // missing file rather than the wrong kind.
    EXPECT_FALSE(w.data.found);
    in.sources[0].chart = w.data;
    checks = CheckQmuInput(in);
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(QmuCheckMessage(checks[0]), "Quelle 1: Datei fehlt.mwk existiert nicht!");
    // A file that is no data file of the program: the chart core says so once.
    test::WriteBytes(dir.File("fremd.mwk"), "kein Abschnitt\r\n");
    // Here LoadWindow fails, and the chart core raises exactly one dialog.
    EXPECT_FALSE(LoadWindow(dir.File("fremd.mwk"), { TQmuWindowKind::All, 0, 0 }, w));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_NE(dlg.messages[0].text.find("ist keine ZAM-Datei!"), std::string::npos);

    // A chart named with a folder that no longer holds it is found beside the
    // file that names it.
    std::string own = dir.File("Blei.qmu");
    WriteChart(
        dir.File("Kontrolle.mwk"), test::Spec([](test::TChartSpec& c) { c.data = Texts(Series(12)); }));
    // The named folder is not there; the name is found beside own, the file that refers to it.
    TFileReference moved = ResolveFileReference("/anderer/Ordner/Kontrolle.mwk", own);
    EXPECT_EQ(moved.path, dir.File("Kontrolle.mwk"));
    EXPECT_FALSE(moved.outside);
    // a name that leads out of the data folder is refused, there or not
    EXPECT_TRUE(ResolveFileReference(dir.File("Kontrolle.mwk"), "/woanders/Blei.qmu").outside);
    EXPECT_TRUE(ResolveFileReference("/anderer/Ordner/Fehlt.mwk", own).outside);
}

TEST(QcUncertaintySources, WindowCodesOfTheFile)
{
    const std::pair<TQmuWindowKind, char> codes[] = { { TQmuWindowKind::All, qmu::window::kAll },
        { TQmuWindowKind::LastPeriods, qmu::window::kLastPeriods },
        { TQmuWindowKind::Last60, qmu::window::kLast60 },
        { TQmuWindowKind::LastPeriod, qmu::window::kLastPeriod },
        { TQmuWindowKind::LastLength, qmu::window::kLastLength },
        { TQmuWindowKind::Fixed, qmu::window::kFixed } };
    // Both directions must hold for every kind, so the two functions stay inverse. Unknown codes,
    // NUL included, give no kind.
    for (auto [kind, code] : codes) {
        EXPECT_EQ(WindowCode(kind), code);
        EXPECT_EQ(WindowKindOfCode(code), kind);
    }
    EXPECT_EQ(WindowKindOfCode('Z'), std::nullopt);
    EXPECT_EQ(WindowKindOfCode('\0'), std::nullopt);
}

}
