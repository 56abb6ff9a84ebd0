#include "stats/exact_quantiles.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace zam {

namespace {
    nlohmann::json ReadTable(const char* name)
    {
        std::ifstream in(std::string(ZAM_TEST_DATA) + "/quantiles/" + name);
        return nlohmann::json::parse(in, nullptr, false);
    }

    void ExpectRelative(double value, double expected, double tolerance, const std::string& what)
    {
        EXPECT_NEAR(value, expected, std::fabs(expected) * tolerance) << what;
    }
}

// The exact values (mpmath, 40 digits: tests/data/quantiles/make_exact.py)
// for the levels and degrees of freedom of the published tables.
TEST(ExactQuantiles, StudentTAndNormalAgreeWithTheExactTablesTo1E12)
{
    nlohmann::json exact = ReadTable("exact_quantiles.json");
    ASSERT_FALSE(exact.is_discarded());
    int count = 0;
    for (const auto& [f, row] : exact["t"].items()) {
        for (const auto& [p, value] : row.items()) {
            double df = std::stod(f);
            double q = ExactTQuantile(df, std::stod(p));
            ExpectRelative(q, value.get<double>(), 1E-12, "t(" + f + ", " + p + ")");
            ExpectRelative(ExactTTail(df, q), std::stod(p), 1E-12, "tail t(" + f + ", " + p + ")");
            EXPECT_NEAR(ExactTQuantile(df, 1 - std::stod(p)), -q, 1E-12 * q);
            ++count;
        }
    }
    EXPECT_EQ(count, 33 * 5);
    for (const auto& [p, value] : exact["z"].items())
        ExpectRelative(ExactNormalQuantile(std::stod(p)), value.get<double>(), 1E-13, "z(" + p + ")");
    // the tail probabilities of the published t table
    nlohmann::json t = ReadTable("t_quantiles.json");
    ASSERT_FALSE(t.is_discarded());
    for (const auto& row : t["upper_tail_probabilities"])
        ExpectRelative(ExactTTail(row["f"].get<double>(), row["t"].get<double>()),
            row["upper_tail_P(T>t)"].get<double>(), 1E-12, "P(T > " + row["t"].dump() + ")");
    EXPECT_EQ(ExactTQuantile(0, 0.05), 0);
    EXPECT_EQ(ExactTQuantile(5, 0), 0);
    EXPECT_EQ(ExactNormalQuantile(1), 0);
    // t(1) is the Cauchy distribution: tan(pi (1/2 - p))
    EXPECT_NEAR(ExactTQuantile(1, 0.025), 12.706204736174707, 1E-13);
    // far out in the tail and with many degrees of freedom
    EXPECT_NEAR(ExactTTail(3, ExactTQuantile(3, 1E-10)), 1E-10, 1E-22);
    EXPECT_NEAR(ExactTQuantile(1E6, 0.025), ExactNormalQuantile(0.025), 1E-5);
}

TEST(ExactQuantiles, FisherFAgreesWithTheExactTableTo1E12)
{
    nlohmann::json exact = ReadTable("exact_quantiles.json");
    ASSERT_FALSE(exact.is_discarded());
    int count = 0;
    for (const auto& [p, byF1] : exact["f"].items()) {
        for (const auto& [f1, byF2] : byF1.items()) {
            for (const auto& [f2, value] : byF2.items()) {
                double q = ExactFQuantile(std::stod(f1), std::stod(f2), std::stod(p));
                ExpectRelative(q, value.get<double>(), 1E-12, "F(" + f1 + ", " + f2 + ", " + p + ")");
                ++count;
            }
        }
    }
    EXPECT_GT(count, 2000);
    EXPECT_EQ(ExactFQuantile(0, 3, 0.05), 0);
}

}
