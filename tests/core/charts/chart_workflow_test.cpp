#include "app/user_rights.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_create.h"
#include "charts/chart_entry.h"
#include "charts/chart_file.h"
#include "charts/chart_limit_check.h"
#include "charts/chart_proc.h"
#include "charts/chart_views.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zam {
namespace {

    std::string Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string DateOf(int i)
    {
        std::string day = std::to_string(1 + i / 24);
        std::string hour = std::to_string(i % 24);
        return (day.size() < 2 ? "0" : "") + day + ".02.24  " + (hour.size() < 2 ? "0" : "") + hour + ":00";
    }

    // The dialogs as a user would fill them, driven by the test.
    class ChartWorkflow : public ::testing::Test {
    protected:
        void SetUp() override
        {
            CurrentUser() = { " Erika Muster", 0, true };
            CurrentChart() = TCurrentChart();
            SetChartDialogs({ [this](int kind) { return Create(kind); },
                [this](const std::string& f) { return Enter(f); },
                [this](const std::string& f) { return Check(f); }, {} });
        }
        void TearDown() override { SetChartDialogs({}); }

        bool Create(int kind)
        {
            TChartCreateModel m(kind);
            m.title = "Kontrollprobe Blei";
            m.parameter = "Blei [mg/l]";
            m.autoRecalc = false;
            dialogs.files.push_back(file);
            return m.Ok() == TChartCreateModel::TOkResult::Saved;
        }

        std::optional<TEnteredValues> Enter(const std::string& f)
        {
            TChartEntryModel m;
            if (!m.Open(f, CurrentUser().rights))
                return std::nullopt;
            if (m.PrePeriodPage()) {
                for (std::size_t k = 0; k < preValues.size(); ++k)
                    m.pre[k][0] = preValues[k];
            } else {
                int at = m.FirstEmptyRow();
                for (std::size_t k = 0; k < newValues.size(); ++k) {
                    m.EnsureEmptyRows();
                    m.rows[static_cast<std::size_t>(at) + k].values[0] = newValues[k];
                    m.rows[static_cast<std::size_t>(at) + k].date = DateOf(at + static_cast<int>(k));
                }
            }
            if (m.Ok() != TChartEntryModel::TOkResult::Saved)
                return std::nullopt;
            return m.entered;
        }

        bool Check(const std::string& f)
        {
            TLimitCheckModel m;
            if (!m.Open(f))
                return false;
            m.Toggle(0);
            return m.Compute() && m.Accept();
        }

        test::TBaseDataGuard guard;
        test::TTempDir dir;
        TScriptedDialogs dialogs;
        std::string file = dir.File("Blei.mwk");
        std::vector<std::string> preValues { "10.2", "10.5", "9.8", "10.1", "10.4", "9.9", "10.0", "10.3" };
        std::vector<std::string> newValues;
    };

    TEST_F(ChartWorkflow, CreateEnterCloseEnterNavigateCheckAccept)
    {
        EXPECT_FALSE(TChartDispatcher::Run(1910)); // creation shows nothing
        ASSERT_TRUE(FileExists(file));
        dialogs.files.push_back(file);
        ASSERT_TRUE(TChartDispatcher::Run(1810));
        EXPECT_EQ(CurrentChart().view, 0);
        EXPECT_EQ(dialogs.requests.back().caption, "Auswählen Mittelwert-Karte");

        dialogs.answers.push_back(kResYes);
        ASSERT_TRUE(TChartDispatcher::Run(1600));
        EXPECT_EQ(dialogs.messages.back().text,
            "Vorperiode abschließen?\r\r(Nach Abschluss können die Daten der\rVorperiode nicht mehr geändert "
            "werden!)");
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        EXPECT_EQ(LimitStateOf(list), 1);
        EXPECT_EQ(list.Lines(list.FindSection("[PROTOCOL]").index).back(), "Vorperiode abgeschlossen");

        for (int i = 0; i < 45; ++i)
            newValues.push_back(i % 2 == 0 ? "10.1" : "10.3");
        ASSERT_TRUE(TChartDispatcher::Run(2110));
        EXPECT_EQ(CurrentChart().periods, 3);
        EXPECT_EQ(CurrentChart().view, 3);

        ASSERT_TRUE(TChartDispatcher::Run(2600));
        EXPECT_EQ(CurrentChart().view, kViewLastPeriod);
        ASSERT_TRUE(TChartDispatcher::Run(2600));
        EXPECT_EQ(CurrentChart().view, kViewLast60);
        EXPECT_FALSE(TChartDispatcher::Run(2600));
        ASSERT_TRUE(TChartDispatcher::Run(2500));
        ASSERT_TRUE(TChartDispatcher::Run(2500));
        EXPECT_EQ(CurrentChart().view, 3);

        dialogs.answers.push_back(1); // "Periode Nr. 1"
        ASSERT_TRUE(TChartDispatcher::Run(1500));
        EXPECT_EQ(CurrentChart().view, 1);
        dialogs.answers.push_back(1); // the current entry again: nothing
        EXPECT_FALSE(TChartDispatcher::Run(1500));

        ASSERT_TRUE(TChartDispatcher::Run(1400));
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        auto sets = ReadLimitSets(list);
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_EQ(sets.back().start, 46);
        EXPECT_EQ(sets.back().Count(), 44); // 45 candidates, one excluded
        EXPECT_FALSE(IsLockedByOther(file));
    }

    // Pre-period 10.2 10.5 9.8 10.1 10.4 9.9 10.0 10.3: mean 10.15, s = sqrt(0.42 / 7)
    // = 0.245, upper control limit 10.885. 12.0 lies above it, 10.2 inside.
    TEST_F(ChartWorkflow, AValueOutOfControlIsReportedAtOnceWithTheChoiceOfTheGraphic)
    {
        Create(1);
        dialogs.files.push_back(file);
        ASSERT_TRUE(TChartDispatcher::Run(1810));
        dialogs.answers.push_back(kResYes);
        ASSERT_TRUE(TChartDispatcher::Run(1600));
        dialogs.Clear();

        newValues = { "10.2", "12.0" };
        dialogs.answers.push_back(1); // "Graphik zeigen"
        ASSERT_TRUE(TChartDispatcher::Run(2110));
        ASSERT_EQ(dialogs.messages.size(), 1U);
        const TScriptedDialogs::TMessage& m = dialogs.messages[0];
        EXPECT_EQ(m.kind, kMsgWarning);
        EXPECT_EQ(m.text,
            "Außer-Kontroll-Situation bei neuen Werten:\r\n\r\nWert 2 (12,0): außerhalb der "
            "Kontrollgrenze\r\n\r\nLauf anhalten und die Ursache klären!");
        EXPECT_EQ(m.captions, (std::vector<std::string> { "&Graphik zeigen", "&Weiter" }));
        EXPECT_EQ(m.defaultResult, 1);
        EXPECT_TRUE(CurrentChart().graphicAsked);

        // a value inside the limits asks nothing; "Weiter" shows the pages only
        CurrentChart().graphicAsked = false;
        dialogs.Clear();
        newValues = { "10.1" };
        ASSERT_TRUE(TChartDispatcher::Run(2110));
        EXPECT_TRUE(dialogs.messages.empty());
        newValues = { "7.0" };
        dialogs.answers.push_back(2);
        ASSERT_TRUE(TChartDispatcher::Run(2110));
        ASSERT_EQ(dialogs.messages.size(), 1U);
        EXPECT_NE(
            dialogs.messages[0].text.find("Wert 4 (7,0): außerhalb der Kontrollgrenze"), std::string::npos);
        EXPECT_FALSE(CurrentChart().graphicAsked);
    }

    // The read-only role opens and shows a chart; every command that writes is
    // refused with the one message, the file untouched.
    TEST_F(ChartWorkflow, ReadOnlyShowsButWritesNothing)
    {
        Create(1);
        dialogs.files.push_back(file);
        ASSERT_TRUE(TChartDispatcher::Run(1810));
        std::string before = Bytes(file);
        CurrentUser().rights = kRightsReadOnly;
        dialogs.Clear();
        for (int code : { 1810, 1600, 1400, 2110, 1910, 2010 }) {
            EXPECT_FALSE(TChartDispatcher::Run(code)) << code;
            EXPECT_EQ(dialogs.Texts().back(), kReadOnlyRefusal) << code;
        }
        EXPECT_EQ(Bytes(file), before);
        dialogs.Clear();
        dialogs.files.push_back(file);
        EXPECT_TRUE(TChartDispatcher::Run(1710));
        EXPECT_TRUE(dialogs.messages.empty());
    }

    TEST_F(ChartWorkflow, LevelTwoCannotClosePrePeriodOrCheckLimits)
    {
        Create(1);
        dialogs.files.push_back(file);
        ASSERT_TRUE(TChartDispatcher::Run(1810));
        std::string before = Bytes(file);
        CurrentUser().rights = 2;
        dialogs.Clear();
        EXPECT_FALSE(TChartDispatcher::Run(1600));
        EXPECT_FALSE(TChartDispatcher::Run(1400));
        EXPECT_FALSE(TChartDispatcher::Run(1910));
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(Bytes(file), before);
    }

    TEST_F(ChartWorkflow, CancelledEntryLeavesTheFileAndItsLock)
    {
        Create(1);
        std::string before = Bytes(file);
        SetChartDialogs({ {},
            [](const std::string& f) {
                TChartEntryModel m;
                EXPECT_TRUE(m.Open(f, 0));
                m.pre[0][0] = "12";
                m.Cancel();
                return std::optional<TEnteredValues>();
            },
            {}, {} });
        dialogs.files.push_back(file);
        EXPECT_FALSE(TChartDispatcher::Run(1810));
        EXPECT_EQ(Bytes(file), before);
        EXPECT_FALSE(IsLockedByOther(file));
        EXPECT_FALSE(FileExists(LockFileName(file)));
    }

    TEST_F(ChartWorkflow, NoNavigationBeforeTheFirstView)
    {
        Create(1);
        dialogs.files.push_back(file);
        ASSERT_TRUE(TChartDispatcher::Run(1810));
        EXPECT_FALSE(TChartDispatcher::Run(2500));
        EXPECT_FALSE(TChartDispatcher::Run(2600)); // an open pre-period has only its own view
        EXPECT_EQ(CurrentChart().view, 0);
    }

}
}
