#include "support/temp_dir.h"
#include "validation/validation_case.h"
#include "validation/validation_quantity.h"
#include "validation_case_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace zam {

using test::TTempDir;

// The reference cases of validation/cases stay readable and name stored
// results that exist; zam-cli validate compares their numbers.
namespace {
    namespace fs = std::filesystem;
}

TEST(ValidationCases, EveryCaseParsesAndIsNamedAfterItsFile)
{
    std::vector<std::string> files = test::SourceValidationCases();
    if (files.empty())
        GTEST_SKIP() << "no validation cases under " << ZAM_SOURCE_DIR;
    for (const auto& file : files) {
        TValidationCase c = test::LoadValidationCase(file);
        EXPECT_EQ(c.name, fs::path(file).stem().string());
        for (const auto& e : c.expects)
            EXPECT_TRUE(e.isText || std::isfinite(e.value)) << file << ": " << e.quantity;
    }
}

// Every call is of a known function with the right number of arguments and
// gives a finite value.
TEST(ValidationCases, FunctionCasesCallKnownFunctions)
{
    int seen = 0;
    for (const auto& file : test::SourceValidationCases()) {
        TValidationCase c = test::LoadValidationCase(file);
        if (!c.file.empty())
            continue;
        for (const auto& e : c.expects) {
            TObtained got = ObtainFunctionValue(e.quantity);
            ASSERT_TRUE(got.found) << file << ": " << e.quantity << ": " << got.problem;
            // a number, or a text where the case expects one (the digests and the audit trail's findings)
            EXPECT_TRUE(e.isText ? !got.text.empty() : got.value && std::isfinite(*got.value))
                << file << ": " << e.quantity;
            ++seen;
        }
    }
    if (seen == 0)
        GTEST_SKIP() << "no function cases";
}

// Each data case packs and evaluates with zam-cli as a user would run it, and
// every quantity it names is a line, field or cell the evaluated file holds.
TEST(ValidationCases, DataCasesPackEvaluateAndNameStoredResults)
{
    int seen = 0;
    for (const auto& file : test::SourceValidationCases()) {
        TValidationCase c = test::LoadValidationCase(file);
        if (c.file.empty())
            continue;
        SCOPED_TRACE(file);
        TTempDir dir;
        TTempDir home;
        std::string data = test::PackAndEvaluateCase(c, dir, home);
        ASSERT_FALSE(data.empty());
        TEvaluatedCase s;
        ASSERT_TRUE(LoadEvaluatedCase(data, s));
        for (const auto& e : c.expects)
            EXPECT_TRUE(ObtainQuantity(s, e.quantity).found)
                << e.quantity << ": " << ObtainQuantity(s, e.quantity).problem;
        ++seen;
    }
    if (seen == 0)
        GTEST_SKIP() << "no data cases";
}

}
