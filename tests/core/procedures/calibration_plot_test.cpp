/*
 * Checks which calibration plot views are offered for each evaluation variant and what
 * FillCalibrationPlot puts into a TPic for the individual views of a computed lead calibration
 * file, then checks through the plot dispatch that a falling calibration withholds its views and
 * that a failed fill leaves an empty picture. The variant string comes from evaluation: "1" for
 * the full set, "0" without a usable second degree, and a trailing '-' for falling data.
 */
#include "output/plot_request.h"
#include "platform/scripted_dialogs.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_plot.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_dispatch.h"
#include "support/calibration_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zam {

TEST(CalibrationPlot, ViewsAndTheFunctionView)
{
    // The boolean argument alone halves the list from 12 to 6 views.
    EXPECT_EQ(CalibrationViews("1", false).size(), 12U);
    EXPECT_EQ(CalibrationViews("1", true).size(), 6U);
    EXPECT_EQ(CalibrationViews("0", false).size(), 9U); // no 10-12 without a usable second degree
    EXPECT_EQ(CalibrationViews("1-", false).size(), 6U); // falling: no 4-6 and no 10-12
    EXPECT_EQ(CalibrationViews("1", false)[1].second, "Kalibrierger. + Vertr.-Bereich");
    test::TTempDir dir;
    std::string file = dir.File("k.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(file, test::LeadCalibration()));
    TPic pic;
    ASSERT_TRUE(FillCalibrationPlot(1, file, ProgramEvaluationContext(), pic));
    EXPECT_EQ(pic.title1, "Kalibrierung Blei");
    ASSERT_EQ(pic.series.size(), 3U);
    EXPECT_EQ(pic.series[0].x.size(), 10U);
    EXPECT_DOUBLE_EQ(pic.xMin, 0);
    EXPECT_DOUBLE_EQ(pic.yMin, 0);
    EXPECT_EQ(pic.footers[0].first, "y = 0.00482 +0.11834 * x      N = 10");
    EXPECT_EQ(pic.footers[1].first, "Reststandardabw. (sy): 0.004157 [cps]");
    // The last argument sets the point count k of the band curves: 2 * 20 + 3 = 43, two curves of
    // 21 points with one gap point between them at index 21, whose y of -1e10 lies far outside the
    // plotted range.
    ASSERT_TRUE(FillCalibrationPlot(2, file, ProgramEvaluationContext(), pic, 20));
    ASSERT_EQ(pic.series.size(), 4U);
    EXPECT_EQ(pic.series[3].x.size(), 43U); // 2k + 3 points
    EXPECT_DOUBLE_EQ(pic.series[3].y[21], -1e10);
    ASSERT_TRUE(FillCalibrationPlot(3, file, ProgramEvaluationContext(), pic));
    // View 3 centres the y axis on zero.
    EXPECT_DOUBLE_EQ(pic.yMin, -pic.yMax);
    ASSERT_TRUE(FillCalibrationPlot(4, file, ProgramEvaluationContext(), pic));
    ASSERT_EQ(pic.series.size(), 4U);
    EXPECT_EQ(pic.series[3].x.size(), 7U);
    EXPECT_DOUBLE_EQ(pic.xMin, 0);
    EXPECT_EQ(pic.footers[1].first, "yk= 0.01379 [cps]      xNG= 0.076 [µg/l]      xEG= 0.152 [µg/l]      ");
    // View 6 labels its y axis in percent and view 5 in the x unit; series 1 of view 6 runs from x
    // 0 to the limit 0.285 named in its footer.
    ASSERT_TRUE(FillCalibrationPlot(6, file, ProgramEvaluationContext(), pic, 20));
    EXPECT_EQ(pic.seriesMode, 2);
    EXPECT_EQ(pic.series[1].x, (std::vector<double> { 0, 0.285, 0.285 }));
    EXPECT_EQ(pic.yAxis.caption, "VB [%]");
    EXPECT_EQ(pic.footers[1].first, "max. Fehler=33.33%, k=3     xBG = 0.285 [µg/l]");
    ASSERT_TRUE(FillCalibrationPlot(5, file, ProgramEvaluationContext(), pic, 20));
    EXPECT_EQ(pic.yAxis.caption, "VB [µg/l]");
    EXPECT_FALSE(FillCalibrationPlot(1, dir.File("none.klb"), ProgramEvaluationContext(), pic));
    // the detection limit view of the second degree follows the curve
    ASSERT_TRUE(FillCalibrationPlot(10, file, ProgramEvaluationContext(), pic, 20));
    ASSERT_GE(pic.series.size(), 3U);
    EXPECT_EQ(pic.series[1].x.size(), 21U);
    EXPECT_EQ(pic.series[2].x.size(), 43U); // both shifted curves and the gap between them
    const auto& curve = pic.series[1];
    double mid = curve.x[10];
    double chord = curve.y[0] + (curve.y[20] - curve.y[0]) * mid / curve.x[20];
    EXPECT_GT(std::fabs(curve.y[10] - chord), 1E-6); // not a straight chord
}

}

namespace zam {

TEST(PlotDispatch, FallingCalibrationWithholdsItsViewsAndFailuresClearThePicture)
{
    TScriptedDialogs dlg;
    test::TTempDir dir;
    std::string file = dir.File("fallend.klb");
    test::TCalibrationData d = test::LeadCalibration();
    std::reverse(d.y.begin(), d.y.end());
    ASSERT_TRUE(test::WriteComputedCalibration(file, d));
    // Evaluating the file fills the global PlotRequest; with the y values reversed the variant
    // ends in '-'.
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    ASSERT_EQ(PlotRequest().plotClass, PlotClassOfKind(kal::kFile.kind));
    ASSERT_FALSE(PlotRequest().variant.empty());
    EXPECT_EQ(PlotRequest().variant.back(), '-');
    auto views = PlotViews(PlotRequest().plotClass, PlotRequest().variant, ProgramEvaluationContext());
    // Six views remain and none of them is numbered 4 to 6.
    EXPECT_EQ(views.size(), 6U);
    for (const auto& [number, name] : views)
        EXPECT_TRUE(number < 4 || number > 6) << name;

    // a picture that cannot be drawn leaves no earlier graphic behind
    TPic pic;
    ASSERT_TRUE(FillPlot(PlotRequest().plotClass, file, 1, ProgramEvaluationContext(), pic, 20));
    EXPECT_FALSE(pic.series.empty());
    // The fill for a missing file fails and clears the series the earlier successful fill left.
    EXPECT_FALSE(
        FillPlot(PlotRequest().plotClass, dir.File("none.klb"), 1, ProgramEvaluationContext(), pic, 20));
    EXPECT_TRUE(pic.series.empty());
    EXPECT_TRUE(PlotViews(TPlotClass::None, "", ProgramEvaluationContext()).empty()); // no plot of that class
}

}
