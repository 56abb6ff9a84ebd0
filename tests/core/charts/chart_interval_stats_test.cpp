/*
 * Tests the interval statistics dialog on a chart saved to a temporary directory. Each test saves
 * a chart with SaveChart and opens it with TChStatDlg, while a TScriptedDialogs instance records
 * every message and hands out scripted answers in order. The tests then check the dialog state and
 * the message texts: Open refuses short charts, a start and an end must be chosen before
 * EvaluateInterval succeeds, and EvaluateLast fills Result() and the result page.
 */
#include "charts/chart_interval_stats.h"
#include "core/charts/chart_builder.h"
#include "output/page_text.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::BuildChart;
using test::Repeat;
using test::TChartSpec;
using test::TTempDir;

namespace {
    // Values 10 ... with one above the control limit (13) at running number 10
    // and one below the lower warning limit (8) at 11.
    std::string SaveChart(const TTempDir& dir, int count)
    {
        // The twenty "10" pre-period values come before the data; the data keeps running numbers 1
        // to count.
        TChartSpec s;
        s.pre = Repeat("10", 20);
        s.data = Repeat("10.0", count);
        // The guard keeps the two outliers out of charts with ten or fewer values, so a four-value
        // chart has no index 9 or 10 to write to.
        if (count >= 11) {
            // Index 9 is running number 10; 14.5 lies above the control limit 13, and 7.5 at
            // number 11 lies below the warning limit 8 but above 7.
            s.data[9] = "14.5";
            s.data[10] = "7.5";
        }
        s.limits = { "   1 10^1^15^13^12^8^7^5^20" };
        std::string file = dir.File("blei.mwk");
        BuildChart(s).SaveFile(file, kOpenShared);
        return file;
    }

    std::string ResultText(const TChStatDlg& dlg)
    {
        // Renders page table 1 as plain lines and joins them with newlines, so the tests can
        // search the page for substrings.
        TPlainTextDisplay d(200);
        dlg.Pages().ShowTable(1, d);
        std::string text;
        for (const auto& l : d.lines)
            text += l + "\n";
        return text;
    }
}

TEST(IntervalStatistics, FewerThanFiveValuesDoNotOpen)
{
    TTempDir dir;
    std::string file = SaveChart(dir, 4);
    TScriptedDialogs dlg;
    TChStatDlg stats;
    // Four values fail Open with exactly one message, so no further prompt follows the refusal.
    EXPECT_FALSE(stats.Open(file));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Weniger als 5 Beobachtungen\r  können nicht ausgewertet werden!");
}

TEST(IntervalStatistics, ChoosingTheInterval)
{
    TTempDir dir;
    std::string file = SaveChart(dir, 20);
    TScriptedDialogs dlg;
    TChStatDlg stats;
    ASSERT_TRUE(stats.Open(file));
    EXPECT_EQ(stats.Caption(), "Statistische Intervall-Auswertung - blei.mwk");
    // With nothing chosen yet, evaluation fails and records the first message.
    EXPECT_FALSE(stats.EvaluateInterval());
    EXPECT_EQ(stats.ChooseCaption(), "Start&zeitpunkt\rübernehmen");
    // The first Choose sets the start, and the button caption switches to the end.
    stats.Choose(12);
    EXPECT_EQ(stats.ChooseCaption(), "End&zeitpunkt\rübernehmen");
    EXPECT_FALSE(stats.EvaluateInterval());
    // Choosing 8 as the end puts the end before the start, which EvaluateInterval answers with a
    // swap prompt.
    stats.Choose(8);
    EXPECT_EQ(stats.StartLine(), "12.÷10.0÷01.03.24  08:00÷");
    // Answers are used in order: No leaves start 12 and refuses, then Yes swaps to 8..12, which
    // gives five values (8, 9, 10, 11, 12).
    dlg.answers = { kResNo, kResYes };
    EXPECT_FALSE(stats.EvaluateInterval());
    EXPECT_EQ(stats.Start(), 12);
    EXPECT_TRUE(stats.EvaluateInterval());
    EXPECT_EQ(stats.Start(), 8);
    EXPECT_EQ(stats.End(), 12);
    EXPECT_EQ(stats.Result().count, 5);
    std::vector<std::string> texts;
    for (const auto& m : dlg.messages)
        texts.push_back(m.text);
    // The swap prompt appears once for each of the two evaluations.
    EXPECT_EQ(texts,
        (std::vector<std::string> { "Kein Startzeitpunkt ausgewählt!", "Kein Endzeitpunkt ausgewählt",
            "Endzeitpunkt vor Startzeitpunkt!\r\r End- und Startzeitpunkt vertauschen?",
            "Endzeitpunkt vor Startzeitpunkt!\r\r End- und Startzeitpunkt vertauschen?" }));

    // start 10, end 13: four values
    stats.Choose(10);
    // Numbers 10 to 13 inclusive are four values, one short of the minimum of five.
    stats.Choose(13);
    EXPECT_FALSE(stats.EvaluateInterval());
    EXPECT_EQ(dlg.messages.back().text, "Weniger als 5 Beobachtungen\r  können nicht ausgewertet werden!");
    EXPECT_FALSE(stats.EvaluateLast(4));
    EXPECT_EQ(dlg.messages.back().text, "Fehler bei Anzahl Werte!");
    EXPECT_EQ(stats.DefaultLastCount(), 20);
}

// The last twelve of twenty values start at 20 - 12 + 1 = 9, so both outliers at 10 and 11 fall
// inside the interval.
TEST(IntervalStatistics, CountsAndTheResultPage)
{
    TTempDir dir;
    std::string file = SaveChart(dir, 20);
    TScriptedDialogs dlg;
    TChStatDlg stats;
    ASSERT_TRUE(stats.Open(file));
    ASSERT_TRUE(stats.EvaluateLast(12)); // 9..20
    const TIntervalResult& r = stats.Result();
    EXPECT_EQ(r.first, 9);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.aboveControl, 1);
    EXPECT_EQ(r.aboveWarning, 1); // the value above the control limit counts here too
    EXPECT_EQ(r.belowWarning, 1);
    EXPECT_EQ(r.belowControl, 0);
    EXPECT_EQ(r.minText, "7.5");
    EXPECT_EQ(r.maxText, "14.5");
    EXPECT_EQ(r.decimals, 4);
    std::string text = ResultText(stats);
    // The mean is (10 × 10 + 14.5 + 7.5) / 12 = 122 / 12 = 10.1667.
    for (const char* part : { "von Nr. 9", "bis Nr. 20", "Mittelwert", "10.1667", "Anz. Werte > KGO",
             "Anz. AKS", "Kontroll- / Warngrenze unten", "Außer-Kontroll-Situation" })
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_GE(r.aks, 1);
}

}
