#include "stats/kendall.h"

#include "support/method_comparison_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace zam {

TEST(Kendall, SmallSetsByHand)
{
    // 1 3 2 5 4 against 1..5: two of ten pairs discordant, S = 6, tau 0.6;
    // S >= 6 means at most two inversions: 1 + 4 + 9 of the 120 orders.
    TKendall k = KendallTau(std::vector<double> { 1, 2, 3, 4, 5 }, std::vector<double> { 1, 3, 2, 5, 4 });
    ASSERT_TRUE(k.computable);
    EXPECT_TRUE(k.exact);
    EXPECT_DOUBLE_EQ(k.s, 6);
    EXPECT_DOUBLE_EQ(k.tau, 0.6);
    EXPECT_NEAR(k.pPositive, 14.0 / 120, 1E-15);
    // 4 5 2 3 1: two concordant, eight discordant, S = -6; S >= -6 fails only
    // for S = -8 and -10, by symmetry as often as S = 8 and 10: 4 + 1 orders
    TKendall r = KendallTau(std::vector<double> { 1, 2, 3, 4, 5 }, std::vector<double> { 4, 5, 2, 3, 1 });
    EXPECT_DOUBLE_EQ(r.s, -6);
    EXPECT_NEAR(r.pPositive, 1 - 5.0 / 120, 1E-15);
    // ties: x 1 2 2 3, y 1 2 3 3: four concordant pairs, two tied; tau-b =
    // 4 / sqrt((6 - 1) (6 - 1)) = 0.8; var S = (156 - 18 - 18) / 18 + 2 * 2 /
    // (2 * 4 * 3) = 6.8333, z = 1.530184, p = 0.0629856
    TKendall t = KendallTau(std::vector<double> { 1, 2, 2, 3 }, std::vector<double> { 1, 2, 3, 3 });
    EXPECT_FALSE(t.exact);
    EXPECT_DOUBLE_EQ(t.tau, 0.8);
    EXPECT_NEAR(t.pPositive, 0.06298558153861555, 1E-14);
    // no correlation to speak of: a constant series
    EXPECT_FALSE(KendallTau(std::vector<double> { 1, 2, 3 }, std::vector<double> { 2, 2, 2 }).computable);
    EXPECT_FALSE(KendallTau(std::vector<double> { 1 }, std::vector<double> { 2 }).computable);
}

TEST(Kendall, TheTestCaseCollection)
{
    // S counted pair by pair outside the program; 50 points without ties,
    // so the normal approximation with var S = 50 49 105 / 18.
    struct TCase {
        const char* name;
        double tau, p;
    };
    for (TCase c : { TCase { "td15", 0.8351020408163266, 5.779609660869279e-18 },
             { "td20", -0.018775510204081632, 0.576282314526118 },
             { "td75", -0.7975510204081633, 0.9999999999999999 } }) {
        test::TPairedData d = test::ReadPairedData(c.name);
        TKendall k = KendallTau(d.x, d.y);
        EXPECT_FALSE(k.exact) << c.name;
        EXPECT_NEAR(k.tau, c.tau, 1E-15) << c.name;
        EXPECT_NEAR(k.pPositive, c.p, c.p * 1E-12) << c.name;
    }
}

}
