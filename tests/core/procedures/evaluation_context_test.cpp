/*
 * Checks that calibration and control-chart output depend on the TEvaluationContext passed in, not
 * on program-wide presets or graphics settings. Calibration pages, export and plot views follow
 * linearOnly and the style block. Chart pages and plots follow the confidence levels and the
 * running-number flag. ProgramEvaluationContext alone is shown reading the login rights, presets
 * and graphics settings, including how it limits or replaces preset values that are out of range
 * or not numeric.
 */
#include "app/base_data.h"
#include "app/settings.h"
#include "base/section_file.h"
#include "charts/chart_opened.h"
#include "charts/chart_plot.h"
#include "core/charts/chart_builder.h"
#include "output/evaluation_context.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "platform/scripted_dialogs.h"
#include "procedures/calibration/calibration_calc.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/plot_dispatch.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace zam {

namespace {
    // Exact match on whole cells, unlike the substring checks elsewhere.
    bool HasCell(const TExchangeTable& table, const std::string& text)
    {
        for (const auto& row : table.Rows())
            for (const auto& cell : row)
                if (cell == text)
                    return true;
        return false;
    }

    // Joins every visible page, each line ended by a newline, so one find covers all pages.
    std::string PagesText(const TResultPages& m)
    {
        std::string text;
        for (int i = 1; i <= m.VisiblePageCount(); ++i) {
            TPlainTextDisplay d(200);
            m.ShowTable(i, d);
            for (const auto& l : d.lines)
                text += l + "\n";
        }
        return text;
    }

    TEvaluationContext LinearOnly(bool on)
    {
        TEvaluationContext c;
        c.linearOnly = on;
        return c;
    }
}

// One process, one file, two contexts: what is shown follows the argument,
// and the program-wide preset and settings (set against each context in
// turn) do not count.
TEST(EvaluationContext, LinearOnlyAndStyleReachPagesExportAndPlotThroughTheArgument)
{
    test::TBaseDataGuard guard;
    TScriptedDialogs dlg;
    test::TTempDir dir;
    std::string file = dir.File("k.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(file, test::LeadCalibration()));
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));

    // The expectations are identical for the preset "X" and "", which shows the global preset has
    // no effect.
    for (const char* global : { "X", "" }) {
        BaseData().Presets[kPresetLinearOnly] = global;
        TEvaluationOutput full = EvaluationOutput(kCalibrationEvaluation, { list, file }, LinearOnly(false));
        TEvaluationOutput linear = EvaluationOutput(kCalibrationEvaluation, { list, file }, LinearOnly(true));
        EXPECT_EQ(ParsePageEntry(full.pages.PageEntry(1)).caption, "Kalibrierfunktionen/Anpassungstest");
        EXPECT_EQ(ParsePageEntry(linear.pages.PageEntry(1)).caption, "Kalibrierfunktion");
        // the data page: x, y, estimate, residual, outlier test, and three
        // second-degree columns only in the full view
        EXPECT_EQ(full.pages.Table(2)->Head.ColCount, 9);
        EXPECT_EQ(linear.pages.Table(2)->Head.ColCount, 6);

        TExchangeTable fullTable;
        TExchangeTable linearTable;
        ExportEvaluation(kCalibrationEvaluation, fullTable, { list, file }, LinearOnly(false));
        ExportEvaluation(kCalibrationEvaluation, linearTable, { list, file }, LinearOnly(true));
        EXPECT_TRUE(HasCell(fullTable, "Prüfwert PW"));
        EXPECT_FALSE(HasCell(linearTable, "Prüfwert PW"));

        // a rising calibration with a usable second degree: twelve views,
        // six of them linear
        EXPECT_EQ(PlotViews(full.plot.plotClass, full.plot.variant, LinearOnly(false)).size(), 12U);
        EXPECT_EQ(PlotViews(full.plot.plotClass, full.plot.variant, LinearOnly(true)).size(), 6U);
    }

    // the picture starts from the style of the context, not of the settings
    TEvaluationContext styled;
    // Writes a colour into the context's own style block. The ASSERT_NE below ensures this block
    // differs from the settings, so the equality after FillPlot proves where the style came from.
    WriteColour(styled.style.data() + graphicsblock::kColours + 4, 0x123456); // colour of series 1
    ASSERT_NE(Settings().GetGraphicsBlock(), styled.style);
    TPic pic;
    ASSERT_TRUE(FillPlot(PlotClassOfKind(kal::kFile.kind), file, 1, styled, pic, 20));
    EXPECT_EQ(pic.style, styled.style);
    // An empty context gives the default block, not the settings.
    ASSERT_TRUE(FillPlot(PlotClassOfKind(kal::kFile.kind), file, 1, TEvaluationContext {}, pic, 20));
    EXPECT_EQ(pic.style, DefaultGraphicsBlock());
}

TEST(EvaluationContext, ChartPagesAndPlotTakeLevelsAndXAxisFromTheArgument)
{
    test::TBaseDataGuard guard;
    TScriptedDialogs dialogs;
    TOpenedChart prep;
    prep.Open(test::BuildChart(test::Spec([](test::TChartSpec& s) {
        s.periodLength = "2";
        s.data = { "10^05.03.24  08:00^Erika Muster^", "14^06.03.24  09:30^Max^", "11^07.03.24  10:00^Max^" };
        s.limits = { "   1 10^1^13^13^12^8^7^7^20", "   3 11^1^14^14^13^9^8^8^20" };
    })),
        "k.mwk");
    prep.SelectView(-1);
    // These presets would give 90% and running numbers. The checks below show neither reaches
    // output built from a context.
    BaseData().Presets[kPresetChartMeansP] = "90";
    BaseData().Presets[kPresetChartRunningNumber] = "X";

    TEvaluationContext usual;
    TEvaluationContext strict;
    strict.chartMeansLevel = 99;
    strict.chartVariancesLevel = 99.9;
    std::string usualText = PagesText(prep.BuildPages(usual).pages);
    std::string strictText = PagesText(prep.BuildPages(strict).pages);
    // the comparison of the two limit sets: t(df,P_t%) and F(df1,df2,P_F%)
    EXPECT_NE(usualText.find(",95%)="), std::string::npos) << usualText;
    EXPECT_NE(usualText.find(",99%)="), std::string::npos);
    EXPECT_EQ(usualText.find(",90%)="), std::string::npos);
    EXPECT_NE(strictText.find(",99.9%)="), std::string::npos) << strictText;
    EXPECT_EQ(strictText.find(",95%)="), std::string::npos);

    TEvaluationContext byNumber;
    byNumber.chartRunningNumber = true;
    TPic dates;
    TPic numbers;
    // PreparePlot runs before either picture is built from prep.Plot().
    prep.PreparePlot();
    PlotControlChart(prep, prep.Plot(), usual, dates);
    PlotControlChart(prep, prep.Plot(), byNumber, numbers);
    EXPECT_EQ(dates.xAxis.caption, "Datum Zeit");
    EXPECT_EQ(numbers.xAxis.caption, "Nr.");
}

TEST(EvaluationContext, TheProgramContextReadsLoginPresetsAndGraphicSettings)
{
    test::TBaseDataGuard guard;
    CurrentUser().rights = 2;
    BaseData().Presets[kPresetLinearOnly] = "X";
    BaseData().Presets[kPresetChartRunningNumber] = "";
    // 99.95 is expected to be limited to 99.9. The non-numeric "hoch" falls back to 90.
    BaseData().Presets[kPresetChartMeansP] = "99.95"; // above the highest level
    BaseData().Presets[kPresetChartVariancesP] = "hoch"; // not a number
    TEvaluationContext c = ProgramEvaluationContext();
    EXPECT_EQ(c.rights, 2);
    EXPECT_TRUE(c.linearOnly);
    EXPECT_FALSE(c.chartRunningNumber);
    EXPECT_DOUBLE_EQ(c.chartMeansLevel, 99.9);
    EXPECT_DOUBLE_EQ(c.chartVariancesLevel, 90);
    EXPECT_EQ(c.focusTest, ' ');
    EXPECT_EQ(c.style, Settings().GetGraphicsBlock());
}

}
