/*
 * Runs the qc-uncertainty procedure end to end in a temporary work folder. Fixtures write charts
 * and .qmu files; Evaluate runs the evaluation through the procedure dispatcher; Stored reads back
 * what it saved; Pages renders the output pages as text. The JSON export and the bar plot are
 * checked as well. TQcUncertaintyEntry is driven like a user: it is filled, saved with Ok,
 * evaluated and opened again. Dialogs are scripted through dlg: answers and file names are queued
 * in advance, while requests and messages record what was shown, so each refusal can be matched to
 * its single message.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "output/result_json.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty/qc_uncertainty_entry.h"
#include "procedures/qc_uncertainty/qc_uncertainty_plot.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"
#include "support/global_guards.h"
#include "support/named_head.h"
#include "support/procedure_pages.h"
#include "support/qc_uncertainty_fixture.h"
#include "support/temp_dir.h"
#include "support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

using test::TTempDir;

namespace {
    namespace rn = qmu::resnum;

    void Near(double value, double expected, const char* what)
    {
        // The same relative tolerance as in the compute tests: 1E-12 of the expected value, with a
        // floor of 1E-12.
        EXPECT_NEAR(value, expected, 1E-12 * std::max(1.0, std::fabs(expected))) << what;
    }

    // Gives false when the file cannot be loaded for exclusive use; otherwise it gives the
    // dispatcher's verdict, which refuses an invalid input.
    bool Evaluate(const std::string& file)
    {
        TSectionFile list;
        if (!list.LoadFile(file, kOpenExclusive))
            return false;
        return TProcedureDispatcher::ComputeFile(list, file);
    }

    // Loads for shared use and expects the load to succeed, then reads the figures the evaluation
    // stored in the file.
    TQmuStored Stored(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return ReadStoredQmu(list, file);
    }

    std::string Pages(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        // Renders the evaluation's output pages into one text so that tests can search it for
        // substrings.
        return test::PagesText(EvaluationOutput(kQcUncertaintyEvaluation, { list, file }, {}).pages, 160);
    }

    void Contains(const std::string& text, const std::vector<std::string>& parts)
    {
        for (const std::string& p : parts)
            EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
    }

    // The fixture supplies dir, the temporary folder, and dlg, the scripted dialogs.
    struct QcUncertaintyProcedure : test::TWorkFolderTest { };
}

// Hand case 1 (tests/data/qc_uncertainty/hand_cases.py) through the file:
// the evaluation reads the three charts, stores what it found, and the
// pages, the protocol of the windows and the JSON show it.
TEST_F(QcUncertaintyProcedure, ChartsAsSourcesThroughTheFile)
{
    test::WriteHandCase1Charts(dir.Path());
    std::string file = dir.File("blei.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, test::HandCase1Spec()));
    ASSERT_TRUE(Evaluate(file));
    // An empty message list means the evaluation showed no refusal and no notice.
    EXPECT_TRUE(dlg.messages.empty());

    TQmuStored s = Stored(file);
    ASSERT_TRUE(s.evaluated);
    EXPECT_TRUE(s.Relative());
    Near(s.Num(rn::kURw), 3.6357864353214010065, "u(Rw)");
    Near(s.Num(rn::kRmsBias), 1.8601075237738274360, "RMS(bias)");
    Near(s.Num(rn::kUCref), 1.2, "u(Cref)");
    Near(s.Num(rn::kUBias), 2.2135943621178655324, "u(bias)");
    Near(s.Num(rn::kUc), 4.2566351738511840738, "uc");
    Near(s.Num(rn::kU), 8.5132703477023681476, "U");
    // U_abs = 8.5132703477 % of the concentration 5 µg/l, which is 0.42566 µg/l.
    Near(s.Num(rn::kUAbs), 0.42566351738511840738, "U abs");
    ASSERT_EQ(s.sources.size(), 2U);
    Near(s.sources[0].found.value, 0.15525869752736796949, "s of the mean chart in µg/l");
    // The working value is the absolute s in % of the concentration: 0.155259 / 5 × 100 = 3.10517
    // %.
    Near(s.sources[0].found.working, 3.1051739505473593897, "the same in % of 5.0");
    Near(s.sources[1].found.value, 800.0 / 423, "s_r of the range chart");
    // The share is working^2 / uc^2: 3.10517^2 / 4.25664^2 = 9.6421 / 18.1190 = 0.53216.
    Near(s.Share(s.sources[0].found.working), 0.5321560568637634, "share of the mean chart");
    EXPECT_EQ(s.recovery.n, 10);
    // The stored results are the formatted display strings, in order: scale, u(Rw), RMS, u(Cref),
    // u(bias), uc, k, U, concentration, U_abs.
    EXPECT_EQ(s.results,
        (std::vector<std::string> { "relativ", "3.64 %", "1.86 %", "1.20 %", "2.21 %", "4.26 %", "2",
            "8.51 %", "5 [µg/l]", "0.42566 [µg/l]" }));

    Contains(Pages(file),
        { "=== Ergebnis", "Mittelwertkarte Kontrollprobe.mwk (lfd. Nr. 1 bis 20)", "0.15526 [µg/l]",
            "absolut", "Spannweitenkarte Doppelbestimmung.spk (alle 18 Werte)", "53.2 %", "u(Rw)", "3.64 %",
            "Erweiterte Messunsicherheit U = k · uc", "8.51 %", "0.42566 [µg/l]", "=== Messabweichung",
            "Dotierung.wdk", "99.44 %", "=== Verfahren", "Annahmen:", "=== Protokoll",
            "Quelle 1: Kontrollprobe.mwk, Mittelwert-Karte, lfd. Nr. 1 bis 20, 01.03.24  08:00 bis 20.03.24  "
            "08:00, n = 20",
            "Quelle 2: Doppelbestimmung.spk, Spannweiten-Karte, alle 18 Werte, lfd. Nr. 1 bis 18, 01.03.24  "
            "08:00 bis 18.03.24  08:00, n = 18",
            "Wiederfindung: Dotierung.wdk, Wiederfindungsraten-Karte, lfd. Nr. 3 bis 12" });

    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    TJson j = QcUncertaintyJson(list, file)["results"];
    const std::pair<const char*, double> named[] = { { "u_rw", 3.6357864353214010065 },
        { "u_bias", 2.2135943621178655324 }, { "rms_bias", 1.8601075237738274360 }, { "u_cref", 1.2 },
        { "uc", 4.2566351738511840738 }, { "k", 2 }, { "U", 8.5132703477023681476 },
        { "U_abs", 0.42566351738511840738 }, { "concentration", 5 } };
    for (const auto& [name, value] : named)
        EXPECT_NEAR(j[name]["value"].get<double>(), value, 1E-9) << name;
    EXPECT_EQ(j["U"]["unit"], "%");
    // The micro sign is the two UTF-8 bytes C2 B5, so the JSON holds "µg/l" as it is shown.
    EXPECT_EQ(j["U_abs"]["unit"], "[\xC2\xB5g/l]"); // UTF-8
    EXPECT_EQ(j["sources"][0]["chart"]["first_date"], "01.03.24  08:00");

    TPic pic;
    ASSERT_TRUE(FillQcUncertaintyPlot(1, file, ProgramEvaluationContext(), pic));
    // The bar heights are shares in %: bar 0 is 0.53216 × 100, and bar 3, u(Cref), is 1.2^2 /
    // 4.25664^2 × 100 = 7.947.
    ASSERT_EQ(pic.bars.size(), 4U); // two sources, RMS(bias), u(Cref)
    EXPECT_NEAR(pic.bars[0].top, 53.21560568637634, 1E-9);
    EXPECT_NEAR(pic.bars[3].top, 7.947483469319086, 1E-9);
}

// A changed chart gives new values at the next evaluation, and the protocol
// page names the window as it is now. All values of a mean chart, relative:
// {4, 6}: s = sqrt(2), mean 5, 28.2842712474619 %; with 5 added: s = 1,
// 20 %. A reference material without bias and uncertainty adds nothing.
TEST_F(QcUncertaintyProcedure, ReEvaluationTakesTheChangedChart)
{
    std::string chart = dir.File("k.mwk");
    ASSERT_TRUE(test::WriteChart(chart, { "4", "6" }));
    test::TQmuFileSpec spec;
    // The source and bias lines use the file's caret-separated field layout, as the fixture writes
    // it.
    spec.sources = { "X^R^" + chart + "^^A^^" };
    spec.bias = { "M^CRM^10^10^0^^^A" };
    std::string file = dir.File("k.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, spec));
    ASSERT_TRUE(Evaluate(file)) << (dlg.messages.empty() ? "" : dlg.messages[0].text);
    // U = 2 × 100 × sqrt(2) / 5, which is about 56.57 %.
    Near(Stored(file).Num(rn::kU), 2 * 100 * std::sqrt(2.0) / 5, "U before");

    ASSERT_TRUE(test::WriteChart(chart, { "4", "6", "5" }));
    // The chart is read again at evaluation time, not taken from the earlier stored result.
    ASSERT_TRUE(Evaluate(file));
    TQmuStored s = Stored(file);
    Near(s.Num(rn::kURw), 20, "u(Rw) after");
    Near(s.Num(rn::kU), 40, "U after");
    Contains(Pages(file), { "Quelle 1: k.mwk, Mittelwert-Karte, alle 3 Werte, lfd. Nr. 1 bis 3" });
}

// A mean chart with fixed limits (centre 10, s 1, control limits 7 and 13):
// 10 11 9 10 11 9 10 11 9 14. Only 14 (running number 10) is out of
// control. By hand: without it s = sqrt(6 / 8) = 0.8660254037844386, 8.660254037844387 %
// of the mean 10; with it s = sqrt(20.4 / 9) = 1.505545305418162, 14.476397167482327 %
// of 10.4. Left out, the protocol names it; taken, the result page says so.
TEST_F(QcUncertaintyProcedure, OutOfControlValuesOfAWindowAreLeftOutOrNamed)
{
    TSectionFile chart = test::BuildChart(test::Spec([](test::TChartSpec& c) {
        // Fixed limits: with them, 14 lies above the upper control limit, and it is the only value
        // that does.
        c.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        c.data = test::DatedValues({ "10", "11", "9", "10", "11", "9", "10", "11", "9", "14" });
    }));
    std::string chartFile = dir.File("aks.mwk");
    ASSERT_TRUE(chart.SaveFile(chartFile, kOpenShared));
    struct TCase {
        const char* exclude;
        double uRw;
        const char* protocol;
        bool notice;
    } cases[] = {
        { "1", 8.660254037844387, "    Außer-Kontroll-Werte ausgeschlossen: Nr. 10", false },
        { "", 14.476397167482327, "    Außer-Kontroll-Werte nicht ausgeschlossen: Nr. 10", true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.exclude);
        test::TQmuFileSpec spec;
        // The last field is the exclusion flag: "1" leaves the out-of-control values out, an empty
        // field keeps them.
        spec.sources = { "X^R^aks.mwk^^A^^^" + std::string(c.exclude) };
        spec.bias = { "M^CRM^10^10^0^^^A" };
        std::string file = dir.File("aks.qmu");
        ASSERT_TRUE(test::WriteQmuFile(file, spec));
        ASSERT_TRUE(Evaluate(file)) << (dlg.messages.empty() ? "" : dlg.messages[0].text);
        TQmuStored s = Stored(file);
        Near(s.Num(rn::kURw), c.uRw, "u(Rw)");
        ASSERT_EQ(s.sources.size(), 1U);
        // The out-of-control value is reported in both cases; only n shows whether it entered s.
        EXPECT_EQ(s.sources[0].found.outOfControl, std::vector<int> { 10 });
        EXPECT_EQ(s.sources[0].found.n, c.notice ? 10 : 9);
        std::string pages = Pages(file);
        Contains(pages, { c.protocol });
        for (const char* notice : { "Hinweis: Außer-Kontroll-Werte nicht ausgeschlossen",
                 "  Mittelwertkarte aks.mwk (alle 10 Werte):", "    Nr. 10" })
            EXPECT_EQ(pages.find(notice) != std::string::npos, c.notice) << notice;
    }
}

// Hand case 2 typed through the entry: two relative values, three
// proficiency tests and a reference material, k = 2, at 40.
TEST_F(QcUncertaintyProcedure, TypedValuesAndProficiencyTestsThroughTheEntry)
{
    TQcUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    e.headSlots[1] = "Blei im Wasser";
    e.headSlots[3] = "Blei [µg/l]";
    e.headSlots[qmu::head::kConcentration] = "40";
    ASSERT_TRUE(e.AddTypedSource("Validierung 2024", "2.4", TQmuScale::Relative));
    // The decimal comma in "1,8" is accepted. A caret in the text is stored as a space, as checked
    // below.
    ASSERT_TRUE(e.AddTypedSource("Zwischenpräzision^Serie", "1,8", TQmuScale::Relative));
    const std::vector<std::vector<std::string>> rows = {
        { "RV", "Ringversuch 1/24", "52.0", "50.0", "", "4.0", "16", "" },
        { "RV", "Ringversuch 2/24", "18.6", "20.0", "", "10", "25", "%" },
        { "RM", "CRM 612", "101.5", "100.0", "1.5", "", "", "" },
        { "RV", "Ringversuch 3/24", "7,8", "8.0", "", "0.96", "9", "" },
    };
    // Grid columns and rows both start at 1; the eight columns follow the order kind, text,
    // measured, reference, u(ref), SD, participants, u scale.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            e.grid.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    std::string file = dir.File("case2.qmu");
    // The queued file name answers the save dialog that Ok opens for a new file.
    dlg.files.push_back(file);
    // Fills the head fields left empty so that Ok can save.
    test::NameEmptyHeadFields(e);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved) << (dlg.messages.empty() ? "" : dlg.messages[0].text);
    ASSERT_TRUE(Evaluate(file)) << (dlg.messages.empty() ? "" : dlg.messages[0].text);

    TQmuStored s = Stored(file);
    Near(s.Num(rn::kURw), 3, "u(Rw)");
    Near(s.Num(rn::kRmsBias), 4.2866070498705616718, "RMS(bias)");
    Near(s.Num(rn::kUCref), 2.375, "u(Cref)");
    Near(s.Num(rn::kUBias), 4.9005739459781647090, "u(bias)");
    Near(s.Num(rn::kUc), 5.7459224672806019338, "uc");
    Near(s.Num(rn::kU), 11.491844934561203868, "U");
    Near(s.Num(rn::kUAbs), 4.5967379738244815470, "U abs");
    const double bias[] = { 4, -7, 1.5, -2.5 };
    const double uCref[] = { 2, 2, 1.5, 4 };
    ASSERT_EQ(s.references.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        Near(s.references[i].bias, bias[i], "row bias");
        Near(s.references[i].uCref, uCref[i], "row u(Cref)");
    }
    EXPECT_EQ(s.sources[1].text, "Zwischenpräzision Serie");
    Contains(Pages(file),
        { "Ringversuch 2/24", "10 %", "-7.00", "Validierung 2024", "11.49 %", "4.59674 [µg/l]" });

    // opened again, everything is there and nothing counts as changed
    TQcUncertaintyEntry again;
    ASSERT_TRUE(again.Open(file));
    ASSERT_EQ(again.sources.size(), 2U);
    // Reopened, the source line shows the stored value normalised to "1.8".
    EXPECT_EQ(again.SourceLine(1), "Zwischenpräzision Serie: 1.8 %");
    EXPECT_EQ(again.grid.Cell(TQcUncertaintyEntry::kColKind, 2), "RV");
    EXPECT_EQ(again.grid.Cell(TQcUncertaintyEntry::kColUScale, 2), "%");
    // "7,8" typed with a comma was stored as 7.8.
    EXPECT_EQ(again.grid.Cell(TQcUncertaintyEntry::kColMeasured, 4), "7.8");
    // A freshly opened file counts as unchanged, while any edit such as removing a source counts
    // as a change.
    EXPECT_FALSE(again.HasChanges());
    again.RemoveSource(0);
    EXPECT_TRUE(again.HasChanges());
    again.ReleaseLock();
}

// A chart source from the offered windows: the window and the scale are
// chosen through the dialogs, and the file names the window symbolically.
TEST_F(QcUncertaintyProcedure, ChartSourceFromTheOfferedWindows)
{
    test::WriteHandCase1Charts(dir.Path());
    TQcUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    // The answers are zero-based indexes into the offered items: the window dialog comes first,
    // then the scale dialog.
    dlg.answers = { 2, 1 }; // the third offered window, absolute
    ASSERT_TRUE(e.AddChartSourceFrom(TQmuSourceKind::MeanChart, dir.File("Kontrollprobe.mwk")));
    ASSERT_EQ(dlg.requests.size(), 2U);
    // 25 values in periods of 15: all, the last period, the last L values;
    // all 25 by hand: mean 652/125 = 5.216, s = 0.44504681401698, 8.5323 %
    ASSERT_EQ(dlg.requests[0].items.size(), 3U);
    EXPECT_EQ(dlg.requests[0].items[0], "alle 25 Werte:  n = 25,  Mittelwert = 5.216,  s = 0.44505 (8.53 %)");
    // Item 1 of the scale dialog is the absolute scale that answer 1 chose.
    EXPECT_EQ(dlg.requests[1].items[1], "absolut (in der Einheit des Parameters)");
    EXPECT_EQ(e.SourceLine(0), "Mittelwertkarte Kontrollprobe.mwk, letzte 15 Werte, absolut");
    // a new estimate leaves the out-of-control values out
    EXPECT_TRUE(e.sources[0].window.excludeOutOfControl);
}

// Every refusal with its message, in the entry and in the evaluation.
TEST_F(QcUncertaintyProcedure, ChecksWithTheirMessages)
{
    test::WriteHandCase1Charts(dir.Path());
    ASSERT_TRUE(test::WriteChart(dir.File("eins.mwk"), { "5.0" }));
    struct TCase {
        const char* what;
        std::vector<std::string> row; // a row of the reference table
        const char* concentration;
        bool absoluteSource;
        const char* message;
    };
    // A valid reference-material row, used where the row is not what is being tested.
    const std::vector<std::string> good = { "RM", "CRM", "10.5", "10", "0.1", "", "", "" };
    const TCase cases[] = {
        { "reference value 0", { "RM", "CRM", "0.1", "0", "0.1", "", "", "" }, "", false,
            "Zeile 1: Referenzwert 0: keine relative Abweichung!" },
        { "negative uncertainty", { "RM", "CRM", "10.5", "10", "-0.1", "", "", "" }, "", false,
            "Zeile 1: Negative Unsicherheit!" },
        { "no participants", { "RV", "PT", "10.5", "10", "", "0.8", "", "" }, "", false,
            "Zeile 1: Die Anzahl der Teilnehmer muss mindestens 1 sein!" },
        { "mixed scales", good, "", true,
            "Absolute und relative Unsicherheiten gemischt: bitte eine Konzentration angeben!" },
        { "no table", {}, "", false, "Keine Ergebnisse für die Messabweichung u(bias)!" },
    };
    // Each case uses a fresh entry with one typed source and at most one table row. Ok must stay
    // open and show exactly one message.
    for (const TCase& c : cases) {
        TQcUncertaintyEntry e;
        ASSERT_TRUE(e.Open(""));
        ASSERT_TRUE(e.AddTypedSource(
            "Validierung", "2", c.absoluteSource ? TQmuScale::Absolute : TQmuScale::Relative));
        for (std::size_t i = 0; i < c.row.size(); ++i)
            e.grid.SetCell(static_cast<int>(i) + 1, 1, c.row[i]);
        e.headSlots[qmu::head::kConcentration] = c.concentration;
        dlg.messages.clear();
        // Ok refuses before any save dialog, so no file name is queued.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.what;
        ASSERT_EQ(dlg.messages.size(), 1U) << c.what;
        EXPECT_EQ(dlg.messages[0].text, c.message) << c.what;
    }

    // the choices of the entry refuse at once
    TQcUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    struct TChoice {
        const char* what;
        std::function<bool()> act;
        const char* message;
    };
    const TChoice choices[] = {
        { "no source", [&] { return e.Ok() != TEntryModel::TOkResult::StayOpen; },
            "Keine Ergebnisse für die Messabweichung u(bias)!\rKeine Quelle für die laborinterne "
            "Vergleichpräzision u(Rw)!" },
        { "wrong chart",
            [&] { return e.AddChartSourceFrom(TQmuSourceKind::MeanChart, dir.File("Doppelbestimmung.spk")); },
            "Datei Doppelbestimmung.spk ist keine Mittelwertkarte!" },
        { "one value", [&] { return e.AddChartSourceFrom(TQmuSourceKind::MeanChart, dir.File("eins.mwk")); },
            "Weniger als 2 Werte (eins.mwk)!" },
        { "recovery from a mean chart",
            [&] { return e.ChooseRecoveryChartFrom(dir.File("Kontrollprobe.mwk")); },
            "Datei Kontrollprobe.mwk ist keine Wiederfindungsratenkarte!" },
        { "negative typed value",
            [&] { return e.AddTypedSource("Validierung", "-0.5", TQmuScale::Relative); },
            "Negative Unsicherheit!" },
    };
    // Choices refused at once show their message without a "Quelle" number, because the source was
    // never added.
    for (const TChoice& c : choices) {
        dlg.messages.clear();
        EXPECT_FALSE(c.act()) << c.what;
        ASSERT_EQ(dlg.messages.size(), 1U) << c.what;
        EXPECT_EQ(dlg.messages[0].text, c.message) << c.what;
    }

    // a stored window that shrank below two values refuses the evaluation
    test::TQmuFileSpec spec;
    // eins.mwk holds a single value, so the whole window has only one value.
    spec.sources = { "X^R^eins.mwk^^A^^" };
    spec.bias = { "M^CRM^10.5^10^0.1^^^A" };
    std::string file = dir.File("eins.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, spec));
    dlg.messages.clear();
    EXPECT_FALSE(Evaluate(file));
    ASSERT_EQ(dlg.messages.size(), 1U);
    // In the evaluation the same refusal carries the source number and the window label "alle 1
    // Werte".
    EXPECT_EQ(dlg.messages[0].text, "Quelle 1: Weniger als 2 Werte (eins.mwk, alle 1 Werte)!");
}

}
