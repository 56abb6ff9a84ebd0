/*
 * Drives the chart-creation, manual-limit, percent-limit and parameter-correction models without a
 * window. A test fills their string fields, calls Ok() or another step, and reads four things: the
 * result enum, the marked bad field, the messages and status lines the scripted dialogs record,
 * and the files written to a temporary directory. The fixture sets the current user and gives each
 * test a base-data guard, a temporary directory and the scripted dialogs. File names and answers
 * must be queued in the dialogs before Ok() runs, because the save and question dialogs it opens
 * take them from there.
 */
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_create.h"
#include "charts/chart_file.h"
#include "charts/chart_limit_entry.h"
#include "charts/chart_params_edit.h"
#include "core/charts/chart_builder.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

    // Each test gets a fresh fixture; the guard, temporary directory and dialogs are members, so
    // they are destroyed in reverse order after the test, dialogs first.
    class ChartCreate : public ::testing::Test {
    protected:
        // Sets the current user before any model is built, so models that record a user find one.
        ChartCreate() { CurrentUser() = { " Erika Muster", 0, true }; }
        test::TBaseDataGuard guard;
        test::TTempDir dir;
        TScriptedDialogs dialogs;
    };

    TEST_F(ChartCreate, ChecksInOrderAndFocusesTheField)
    {
        // One refused entry: the chart kind passed to the model, the three field texts, the single
        // message expected and the field that should get focus.
        struct TCase {
            int kind;
            std::string period, exclusion, parallel, message;
            TChartCreateModel::TField field;
        };
        // The first case has both a bad period length and a non-numeric exclusion, yet only the
        // period message is expected: the checks run period length, exclusion, multiple
        // measurements in that order and stop at the first fault.
        const TCase cases[] = {
            { 1, "14", "abc", "3", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
                TChartCreateModel::TField::PeriodLength },
            { 1, "61", "20", "3", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
                TChartCreateModel::TField::PeriodLength },
            { 1, "20", "501", "3", "Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)",
                TChartCreateModel::TField::Exclusion },
            { 4, "20", "20", "11", "Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)",
                TChartCreateModel::TField::Parallel },
            { 5, "20", "20", "1", "Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)",
                TChartCreateModel::TField::Parallel },
        };
        for (const auto& c : cases) {
            // A fresh model per case, so badField cannot carry over from the case before.
            TChartCreateModel m(c.kind);
            m.periodLength = c.period;
            m.exclusion = c.exclusion;
            m.parallel = c.parallel;
            // Cleared before Ok() so Texts() holds only this case's message.
            dialogs.Clear();
            EXPECT_EQ(m.Ok(), TChartCreateModel::TOkResult::StayOpen);
            EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { c.message });
            EXPECT_EQ(m.badField, c.field);
            // An empty request list shows the checks refuse before any save dialog opens.
            EXPECT_TRUE(dialogs.requests.empty()); // no file dialog, nothing written
        }
    }

    TEST_F(ChartCreate, NewChartFile)
    {
        TChartCreateModel m(4);
        m.title = "Doppelbestimmung";
        // Leading zeros are accepted and dropped on writing: "025" and "030" come back as "25" and
        // "30" in the params section.
        m.periodLength = "025";
        m.exclusion = "030";
        m.parallel = "2";
        m.autoRecalc = false;
        // The name is queued without an extension; for kind 4 the model adds ".spk", as savedFile
        // shows.
        dialogs.files.push_back(dir.File("Doppel"));
        ASSERT_EQ(m.Ok(), TChartCreateModel::TOkResult::Saved);
        EXPECT_EQ(dialogs.requests[0].caption, "Neue Karte speichern");
        EXPECT_EQ(m.savedFile, dir.File("Doppel.spk"));
        EXPECT_EQ(dialogs.statuses,
            (std::vector<std::string> { "Kontrollkarte angelegt: " + dir.File("Doppel.spk") }));
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(m.savedFile, kOpenShared));
        // Params index 2 holds the period length, 3 the exclusion and 4 the number of multiple
        // measurements, matching the fields set above.
        EXPECT_EQ(list.Lines(list.FindSection("[PARAMS]").index),
            (std::vector<std::string> { "0", "0", "25", "30", "2", "011" }));
        EXPECT_EQ(list.FindSection("[LIMITS]").index, 0);
    }

    TEST_F(ChartCreate, ContinuationUnderThePreviousName)
    {
        std::string old = dir.File("Blei.mwk");
        // Predecessor with two limit sets, the second starting at running number 21.
        test::BuildChart(test::Spec([&](test::TChartSpec& s) {
            s.limits = { "   1 10^1^13^13^12^8^7^7^20", "  21 11^1^14^14^13^9^8^8^20" };
        })).SaveFile(old, kOpenExclusive);
        // an older continuation already has the first number: it is never proposed
        test::BuildChart(test::TChartSpec()).SaveFile(dir.File("Blei-001.mwk"), kOpenExclusive);
        TChartCreateModel m(1);
        // Turning the model into a continuation locks the head fields and takes the predecessor's
        // last limit set, renumbered from 21 to start at 1.
        ASSERT_TRUE(m.MakeContinuationOf(old));
        EXPECT_TRUE(m.HeadLocked());
        EXPECT_EQ(m.limitLine, "   1 11^1^14^14^13^9^8^8^20");
        dialogs.answers.push_back(0); // "unter bisherigem Dateinamen anlegen"
        // Answers the save-as request for the predecessor; the model proposes "Blei-002.mwk"
        // because "Blei-001.mwk" already exists.
        dialogs.files.push_back(dir.File("Blei-002.mwk"));
        ASSERT_EQ(m.Ok(), TChartCreateModel::TOkResult::Saved);
        // The second recorded request is the save-as dialog for the predecessor.
        EXPECT_EQ(dialogs.requests[1].caption, "Vorläuferkarte speichern unter");
        EXPECT_EQ(dialogs.requests[1].items[1], "Blei-002.mwk");
        EXPECT_TRUE(dialogs.requests[1].fileModes.Has(TFileMode::Ask)); // asks before overwriting
        // The predecessor's content now sits under the new name, both limit sets included.
        TSectionFile moved;
        ASSERT_TRUE(moved.LoadFile(dir.File("Blei-002.mwk"), kOpenShared));
        EXPECT_EQ(ReadLimitSets(moved).size(), 2u);
        // The old name now holds the new chart: its head points to the predecessor file, its limit
        // state is 1, it carries only the taken-over set and its protocol closes the previous
        // period.
        TSectionFile chart;
        ASSERT_TRUE(chart.LoadFile(old, kOpenShared));
        EXPECT_EQ(chart.GetLine(chart.FindSection("[HEAD]").index, 6), "Blei-002.mwk");
        EXPECT_EQ(LimitStateOf(chart), 1);
        EXPECT_EQ(chart.Lines(chart.FindSection("[LIMITS]").index),
            std::vector<std::string> { "   1 11^1^14^14^13^9^8^8^20" });
        EXPECT_EQ(chart.Lines(chart.FindSection("[PROTOCOL]").index).back(), "Vorperiode abgeschlossen");
    }

    TEST_F(ChartCreate, PredecessorWithoutLimitsIsRefused)
    {
        std::string old = dir.File("Offen.mwk");
        test::BuildChart(test::Spec([&](test::TChartSpec& s) {
            // Limit state "0" gives a chart without limits, which cannot be continued.
            s.limitState = "0";
        })).SaveFile(old, kOpenExclusive);
        TChartCreateModel m(1);
        EXPECT_FALSE(m.MakeContinuationOf(old));
        EXPECT_EQ(
            dialogs.Texts(), std::vector<std::string> { "Datei ungeeignet, enthält noch keine Grenzen!" });
        // After the refusal the model stays a plain new chart.
        EXPECT_FALSE(m.continuation);
    }

    TEST_F(ChartCreate, ManualLimitsWithTarget)
    {
        TManualLimitsModel limits(1, "");
        limits.fields = { "12.5", "12", "11.5", "8.5", "abc", "7.5" };
        EXPECT_FALSE(limits.Ok());
        // badField counts the limit fields from zero, so 4 is the "abc" entry.
        EXPECT_EQ(limits.badField, 4);
        limits.fields[4] = "8";
        auto line = limits.Ok();
        ASSERT_TRUE(line);
        TChartCreateModel m(1);
        // Limits given by hand add the target page and drop the exclusion field.
        m.SetManualLimits(*line);
        EXPECT_TRUE(m.ShowTargetPage());
        EXPECT_FALSE(m.ShowExclusion());
        m.target = "12";
        // A target of 12 is refused against the warning limits, so Ok() stays open and marks the
        // target field.
        EXPECT_EQ(m.Ok(), TChartCreateModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts().back(), "Sollwert liegt nicht zwischen den Warngrenzen!");
        EXPECT_EQ(m.badField, TChartCreateModel::TField::Target);
        // The pairs 12.5/7.5, 12/8 and 11.5/8.5 all average 10, so the proposed target is 10.
        m.ProposeTarget();
        EXPECT_EQ(m.target, "10");
        TSectionFile list = m.BuildChart();
        // The limit line holds the target, an empty field, the six limits in the order entered and
        // an empty last field.
        EXPECT_EQ(list.GetLine(list.FindSection("[LIMITS]").index, 0), "   1 10^^12.5^12^11.5^8.5^8^7.5^");
        // With manual limits the first params line is "2" where the computed chart wrote "0", and
        // the exclusion line is left empty.
        EXPECT_EQ(list.GetLine(list.FindSection("[PARAMS]").index, 0), "2");
        EXPECT_EQ(list.GetLine(list.FindSection("[PARAMS]").index, 3), "");
    }

    TEST_F(ChartCreate, PercentLimitsFocusTheBadField)
    {
        TPercentLimitsModel p(1);
        p.mean = "10";
        // 10 then 5 falls, which the model reports as a sort fault of the limits.
        p.percents = { "10", "5", "" };
        EXPECT_FALSE(p.Ok());
        EXPECT_EQ(dialogs.Texts().back(), "Sortierfehler Kontrollgrenzen");
        p.percents = { "10", "100", "" };
        EXPECT_FALSE(p.Ok());
        EXPECT_EQ(p.badField, 2);
        // Three rising percentages give six limits around the mean: the widest, 30 %, turns mean
        // 10 into 13 for the first and 7 for the last.
        p.percents = { "10", "20", "30" };
        auto six = p.Ok();
        ASSERT_TRUE(six);
        EXPECT_EQ((*six)[0], "13");
        EXPECT_EQ((*six)[5], "7");
    }

    TEST_F(ChartCreate, ParameterCorrectionKeepsTheStatisticsOfAClosedChart)
    {
        std::string file = dir.File("Blei.mwk");
        test::BuildChart(test::Spec([&](test::TChartSpec& s) {
            // A chart with limits has its statistics locked.
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        })).SaveFile(file, kOpenExclusive);
        TChartParamsModel m;
        ASSERT_TRUE(m.Open(file));
        EXPECT_TRUE(m.StatisticsLocked());
        m.title = "Neuer Titel";
        m.periodLength = "99"; // locked: neither checked nor written
        ASSERT_EQ(m.Ok(), TChartParamsModel::TOkResult::Saved);
        TSectionFile list;
        list.LoadFile(file, kOpenShared);
        EXPECT_EQ(list.GetLine(list.FindSection("[HEAD]").index, 1), "Neuer Titel");
        // The period length stays as built, 20, not the ignored 99.
        EXPECT_EQ(list.GetLine(list.FindSection("[PARAMS]").index, 2), "20");
        auto protocol = list.Lines(list.FindSection("[PROTOCOL]").index);
        // The title change is logged with the old and the new title.
        EXPECT_EQ(protocol.back(), "   Titel: \"Testkarte\" --> \"Neuer Titel\"");

        std::string open = dir.File("Offen.mwk");
        test::BuildChart(test::Spec([&](test::TChartSpec& s) {
            // Limit state "0" with three pre-period values leaves the statistics open, so the
            // period length is checked and written.
            s.limitState = "0";
            s.pre = { "10", "11", "12" };
        })).SaveFile(open, kOpenExclusive);
        TChartParamsModel o;
        ASSERT_TRUE(o.Open(open));
        o.periodLength = "61";
        EXPECT_EQ(o.Ok(), TChartParamsModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts().back(), "Unzulässiger Eintrag Periodenlänge (15 - 60)");
        o.periodLength = "30";
        ASSERT_EQ(o.Ok(), TChartParamsModel::TOkResult::Saved);
        // Reloads into the same object to read the second chart.
        list.LoadFile(open, kOpenShared);
        EXPECT_EQ(list.GetLine(list.FindSection("[PARAMS]").index, 2), "30");
        // After the save the open chart holds one limit set.
        EXPECT_EQ(ReadLimitSets(list).size(), 1u);
    }

}
}
