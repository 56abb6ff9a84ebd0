/*
 * Checks NiceScale(maximum, minimum), which returns an axis as start, end, interval count, Step()
 * and decimals. Plot data trace it: 0.5 to 9.7 gives 0 to 10 in ten steps of 1, 10.2 to 10.9 gives
 * 10.1 to 11.0 in steps of 0.1, and equal bounds 4 and 4 widen to 3 to 5 in four steps of 0.5.
 * Further tests keep a zero bound at zero and require a finite, ordered axis for any input,
 * infinite, NaN or extreme.
 */
#include "output/nice_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace zam {

TEST(NiceScale, ExamplesOfThePlots)
{
    TNiceScale a = NiceScale(9.7, 0.5);
    EXPECT_DOUBLE_EQ(a.start, 0);
    EXPECT_NEAR(a.Step(), 1, 1e-12);
    EXPECT_EQ(a.count, 10);
    EXPECT_NEAR(a.end, 10, 1e-12);
    EXPECT_EQ(a.decimals, 0);

    TNiceScale b = NiceScale(10.9, 10.2);
    EXPECT_NEAR(b.Step(), 0.1, 1e-12);
    EXPECT_NEAR(b.start, 10.1, 1e-9);
    EXPECT_NEAR(b.end, 11.0, 1e-9);
    EXPECT_EQ(b.decimals, 1);

    TNiceScale c = NiceScale(5, -3);
    EXPECT_EQ(c.decimals, 1); // step 1 has no decimals; start and end differ in sign

    // Equal bounds still give an axis of positive length.
    TNiceScale d = NiceScale(4, 4);
    EXPECT_NEAR(d.start, 3, 1e-12);
    EXPECT_NEAR(d.end, 5, 1e-12);
    EXPECT_EQ(d.count, 4);
    EXPECT_NEAR(d.Step(), 0.5, 1e-12);
    EXPECT_EQ(d.decimals, 1);

    // A NaN maximum still yields a finite axis.
    TNiceScale n = NiceScale(std::nan(""), 0);
    EXPECT_TRUE(std::isfinite(n.end));
}

TEST(NiceScale, ABoundOfExactlyZeroStaysZero)
{
    // widening must not push a zero bound across to the other sign
    for (double top : { 10.0, 1.0, 0.05, 3.7E5, 2.0E-7 }) {
        SCOPED_TRACE(top);
        TNiceScale up = NiceScale(top, 0);
        EXPECT_EQ(up.start, 0.0);
        EXPECT_GE(up.end, top);
        TNiceScale down = NiceScale(0, -top);
        EXPECT_EQ(down.end, 0.0);
        EXPECT_LE(down.start, -top);
    }
    // From 0 to 10 becomes 0 to 12 in six steps of 2, with no decimals.
    TNiceScale ten = NiceScale(10, 0);
    EXPECT_NEAR(ten.end, 12, 1e-12);
    EXPECT_EQ(ten.count, 6);
    EXPECT_EQ(ten.decimals, 0);
}

TEST(NiceScale, AnyInputGivesADefinedAxis)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    // Infinities, NaN, the largest double, equal huge values, bounds differing far below their
    // precision, and subnormals.
    const std::pair<double, double> inputs[] = { { inf, 0 }, { 0, -inf }, { -inf, inf }, { std::nan(""), 1 },
        { 1E308, -1E308 }, { big, 0 }, { big, big }, { -big, -big }, { 1E20, 1E20 }, { 1E20 + 4E4, 1E20 },
        { 5E-324, 0 }, { 1E-300, -1E-300 } };
    for (auto [maximum, minimum] : inputs) {
        SCOPED_TRACE(testing::Message() << maximum << " .. " << minimum);
        TNiceScale s = NiceScale(maximum, minimum);
        ASSERT_TRUE(std::isfinite(s.start) && std::isfinite(s.end));
        EXPECT_LT(s.start, s.end);
        // Every axis has 1 to 20 intervals and 0 to 20 decimals.
        EXPECT_GE(s.count, 1);
        EXPECT_LE(s.count, 20);
        EXPECT_GE(s.decimals, 0);
        EXPECT_LE(s.decimals, 20);
        // the data lie on the axis (up to the steps' tolerance) where the
        // axis length itself is a number
        if (std::fabs(maximum) <= big / 4 && std::fabs(minimum) <= big / 4) {
            // The allowed overhang is 1 % of the axis length.
            double tolerance = 0.01 * (s.end - s.start);
            EXPECT_LE(s.start, minimum + tolerance);
            EXPECT_GE(s.end, maximum - tolerance);
        }
        EXPECT_TRUE(std::isfinite(s.end - s.start));
    }
}

}
