#include "base/atomic_file.h"
#include "procedures/calibration/calibration_csv.h"
#include "procedures/variance_homogeneity/variance_homogeneity_compute.h"
#include "stats/weight_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zam {

// tests/data/weighted_calibration/heteroscedastic.csv: a standard deviation
// proportional to the content over three decades. The variance homogeneity
// test of the two end levels fails; the weight selection proposes a weighting
// of the square and judges the unweighted line worst.
TEST(HeteroscedasticCalibration, FailsVarianceHomogeneityAndTheWeightingIsProposed)
{
    std::string text;
    ASSERT_TRUE(
        ReadFileBytes(std::string(ZAM_TEST_DATA) + "/weighted_calibration/heteroscedastic.csv", text));
    TCalibrationTable table;
    std::string error;
    ASSERT_TRUE(ParseCalibrationTable(text, table, error)) << error;
    ASSERT_EQ(table.x.size(), 28U);
    EXPECT_EQ(table.xName, "Gehalt");

    TVarHomInput vho;
    for (std::size_t i = 0; i < table.x.size(); ++i) {
        if (table.x[i] == 0.1)
            vho.y1.push_back(table.y[i]);
        if (table.x[i] == 100)
            vho.y2.push_back(table.y[i]);
    }
    vho.d = 4;
    vho.p = 99;
    TVarHomResult h = ComputeVarianceHomogeneity(vho);
    ASSERT_EQ(h.n1, 10);
    ASSERT_EQ(h.n2, 10);
    EXPECT_GT(h.F, 1000 * h.Fcrit) << "F " << h.F << " F(9,9;99%) " << h.Fcrit;

    TWeightSelection s = SelectWeighting(table.x, table.y);
    ASSERT_GE(s.proposal, 0);
    TWeighting proposed = s.rows[static_cast<std::size_t>(s.proposal)].weighting;
    EXPECT_TRUE(proposed == TWeighting::InvX2 || proposed == TWeighting::InvY2) << WeightingCode(proposed);
    for (const TWeightSelectionRow& row : s.rows) {
        ASSERT_FALSE(row.refused);
        if (row.weighting != TWeighting::None) {
            EXPECT_LT(row.sumAbsRelativeError, s.rows[0].sumAbsRelativeError) << WeightingCode(row.weighting);
        }
    }
    // unweighted, the low standards come back far off: more than 100 % in sum
    EXPECT_GT(s.rows[0].sumAbsRelativeError, 1.0);
    EXPECT_LT(s.rows[static_cast<std::size_t>(s.proposal)].sumAbsRelativeError, 0.6);
}

}
