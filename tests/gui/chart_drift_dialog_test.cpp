#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/section_file.h"
#include "charts/chart_drift_choice.h"
#include "gui/charts/chart_params_dialog.h"
#include "gui/charts/chart_window.h"
#include "output/picture.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zam {

namespace {
    // A mean chart with fixed limits (10, s 1) and a few values; a blank value
    // chart alike (kind by the extension).
    std::string WriteChart(const std::string& file)
    {
        TSectionFile list;
        list.SetTitle("Kontrollprobe Blei");
        int head = list.AddSection("[HEAD]").index;
        for (const char* l :
            { "03", "Kontrollprobe Blei", "DIN EN ISO 11885", "Blei [mg/l]", "Intensität [cps]", "1" })
            list.AddLine(head, l);
        int params = list.AddSection("[PARAMS]").index;
        for (const char* l : { "1", "0", "20", "20", "", "111" })
            list.AddLine(params, l);
        int data = list.AddSection("[DATA]").index;
        for (const char* v : { "10.2", "9.8", "10.4" })
            list.AddLine(data, std::string(v) + "^01.03.24  08:00^Erika Muster^");
        list.AddLine(list.AddSection("[LIMITS]").index, "   1 10^1^13^13^12^8^7^7^20");
        EXPECT_TRUE(list.SaveFile(file, kOpenExclusive));
        return file;
    }

    class ChartDriftDialog : public ::testing::Test {
    protected:
        void SetUp() override
        {
            test::EnsureQtApp();
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            CurrentUser().name = "Erika Muster";
            CurrentUser().rights = 0;
        }
        test::TTempDir dir;
        test::TBaseDataGuard baseGuard;
        TScriptedDialogs dialogs;
    };
}

// The run lengths follow what is typed; the solve button sets L for the
// wanted ARL0; OK stores the choice in its own section and the protocol.
TEST_F(ChartDriftDialog, RunLengthsAsTypedSolveAndStore)
{
    std::string file = WriteChart(dir.File("blei.mwk"));
    TChartParamsDlg d;
    ASSERT_TRUE(d.Init(file));
    EXPECT_FALSE(d.EwmaOn()->isChecked());
    // the caption holds characters beyond Windows-1252: compared outside the macro's own text
    const QString solveCaption = QStringLiteral("L für ARL₀ = …");
    EXPECT_EQ(d.SolveL()->text(), solveCaption);
    EXPECT_EQ(d.ArlCell(0, 1), QStringLiteral("ARL0"));
    EXPECT_EQ(d.ArlCell(0, 3), QStringLiteral("1 s"));
    // CUSUM k = 0.5, h = 4: 168 in control, 8.38 at 1 s (Lucas and Crosier)
    d.CusumK()->setText(QStringLiteral("0,5"));
    d.CusumH()->setText(QStringLiteral("4"));
    emit d.CusumH()->textEdited(d.CusumH()->text());
    EXPECT_EQ(d.ArlCell(2, 1), QStringLiteral("167,7"));
    EXPECT_EQ(d.ArlCell(2, 3), QStringLiteral("8,383"));
    // lambda = 1 is the Shewhart chart: 370.4 in control
    d.Lambda()->setText(QStringLiteral("1"));
    d.EwmaL()->setText(QStringLiteral("3"));
    emit d.EwmaL()->textEdited(d.EwmaL()->text());
    EXPECT_EQ(d.ArlCell(1, 1), QStringLiteral("370,4"));
    d.Lambda()->setText(QStringLiteral("1,5"));
    emit d.Lambda()->textEdited(d.Lambda()->text());
    EXPECT_EQ(d.ArlCell(1, 1), ToQString("Lambda muss größer als 0 und höchstens 1 sein."));

    d.Lambda()->setText(QStringLiteral("0,5"));
    d.EwmaOn()->setChecked(true);
    dialogs.texts = { "370.4" };
    d.SolveL()->click();
    // the L of lambda = 0.5 with the exact limits for ARL0 370.4: between 2.9 and 3
    double L = d.EwmaL()->text().replace(',', '.').toDouble();
    EXPECT_GT(L, 2.9);
    EXPECT_LT(L, 3.0);
    d.OkClicked();
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    TDriftChoice c = ReadDriftChoice(list);
    EXPECT_TRUE(c.ewmaOn);
    EXPECT_FALSE(c.cusumOn);
    EXPECT_DOUBLE_EQ(c.ewma.lambda, 0.5);
    EXPECT_NEAR(c.ewma.L, L, 1E-9);
    const auto& protocol = list.Lines(list.FindSection("[PROTOCOL]").index);
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(protocol.back().rfind("   EWMA/CUSUM: \"keine\" --> \"EWMA Lambda = 0,5, L = ", 0), 0U)
        << protocol.back();
}

// A blank value chart offers the upper side only and says why.
TEST_F(ChartDriftDialog, BlankValueChartUpperOnly)
{
    std::string file = WriteChart(dir.File("blank.bwk"));
    TChartParamsDlg d;
    ASSERT_TRUE(d.Init(file));
    EXPECT_EQ(d.Model().drift.Sides(), TDriftSides::UpperOnly);
    EXPECT_NE(d.Model().drift.SidesNote().find("Nur nach oben"), std::string::npos);
    d.CusumK()->setText(QStringLiteral("0,5"));
    d.CusumH()->setText(QStringLiteral("4"));
    emit d.CusumH()->textEdited(d.CusumH()->text());
    // one-sided: twice the two-sided run in control
    EXPECT_EQ(d.ArlCell(2, 1), QStringLiteral("335,4"));
    d.reject();
}

// The display window's graphic: a chart with EWMA and CUSUM asks which plot
// view and keeps the choice while the user navigates; one without asks nothing.
TEST_F(ChartDriftDialog, DisplayWindowOffersThePlotViews)
{
    std::string plain = WriteChart(dir.File("ohne.mwk"));
    {
        TDlgShowChart w;
        ASSERT_TRUE(w.Open(plain));
        w.Action("Graphic")->trigger();
        EXPECT_TRUE(dialogs.requests.empty());
        EXPECT_EQ(w.Graphic().title2.find("EWMA"), std::string::npos);
    }
    std::string file = WriteChart(dir.File("mit.mwk"));
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    TDriftChoice c;
    c.ewmaOn = true;
    c.cusumOn = true;
    StoreDriftChoice(list, c);
    ASSERT_TRUE(list.SaveFile(file, kOpenShared));
    TDlgShowChart w;
    ASSERT_TRUE(w.Open(file));
    dialogs.answers = { 2 }; // CUSUM
    w.Action("Graphic")->trigger();
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].items, (std::vector<std::string> { "Kontrollkarte", "EWMA", "CUSUM" }));
    EXPECT_EQ(w.Graphic().title2.rfind("CUSUM k = 0,5, h = 5", 0), 0U) << w.Graphic().title2;
    w.Toggle();
    w.Toggle();
    EXPECT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(w.Graphic().title2.rfind("CUSUM", 0), 0U);
}

}
