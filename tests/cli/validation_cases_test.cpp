#include "base/section_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "cli_run.h"
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "support/temp_dir.h"
#include "validation/validation_case.h"
#include "validation/validation_quantity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace zam {

using test::Cli;
using test::TTempDir;

// The reference cases of validation/cases stay readable and name stored
// results that exist; zam-cli validate compares their numbers.
namespace {
    namespace fs = std::filesystem;

    const fs::path kRoot = ZAM_SOURCE_DIR;

    std::vector<fs::path> CaseFiles()
    {
        std::vector<fs::path> files;
        if (fs::is_directory(kRoot / "validation" / "cases"))
            for (const auto& entry : fs::directory_iterator(kRoot / "validation" / "cases"))
                if (entry.path().extension() == ".case")
                    files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    TValidationCase Load(const fs::path& file)
    {
        TValidationCase c;
        std::string error;
        EXPECT_TRUE(ParseValidationCase(test::ReadBytes(file.string()), c, error)) << file << ": " << error;
        return c;
    }

    using TCall = std::function<double(const std::vector<double>&)>;
    const std::map<std::string, std::pair<std::size_t, TCall>>& Functions()
    {
        auto i = [](double v) { return static_cast<int>(v); };
        static const std::map<std::string, std::pair<std::size_t, TCall>> f = {
            { "TQuantile", { 2, [i](const auto& a) { return TQuantile(i(a[0]), a[1]); } } },
            { "FQuantile", { 3, [i](const auto& a) { return FQuantile(i(a[0]), i(a[1]), a[2]); } } },
            { "NormalTail", { 2, [i](const auto& a) { return NormalTail(i(a[0]), a[1]); } } },
            { "GrubbsCritical", { 2, [i](const auto& a) { return GrubbsCritical(i(a[0]), a[1]); } } },
            { "ControlFactor", { 1, [i](const auto& a) { return ControlFactor(i(a[0])); } } },
            { "WarningFactor", { 1, [i](const auto& a) { return WarningFactor(i(a[0])); } } },
        };
        return f;
    }
}

TEST(ValidationCases, EveryCaseParsesAndIsNamedAfterItsFile)
{
    std::vector<fs::path> files = CaseFiles();
    if (files.empty())
        GTEST_SKIP() << "no validation cases under " << kRoot;
    for (const auto& file : files) {
        TValidationCase c = Load(file);
        EXPECT_EQ(c.name, file.stem().string());
        for (const auto& e : c.expects)
            EXPECT_TRUE(e.isText || std::isfinite(e.value)) << file << ": " << e.quantity;
    }
}

TEST(ValidationCases, FunctionCasesCallKnownFunctions)
{
    static const std::regex call(R"((\w+)\(([^)]*)\))");
    int seen = 0;
    for (const auto& file : CaseFiles()) {
        TValidationCase c = Load(file);
        if (!c.file.empty())
            continue;
        for (const auto& e : c.expects) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(e.quantity, m, call)) << file << ": " << e.quantity;
            auto it = Functions().find(m[1].str());
            ASSERT_NE(it, Functions().end()) << file << ": " << e.quantity;
            std::vector<double> args;
            std::istringstream in(m[2].str());
            for (std::string a; std::getline(in, a, ',');)
                args.push_back(std::stod(a));
            ASSERT_EQ(args.size(), it->second.first) << file << ": " << e.quantity;
            EXPECT_TRUE(std::isfinite(it->second.second(args))) << file << ": " << e.quantity;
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
    for (const auto& file : CaseFiles()) {
        TValidationCase c = Load(file);
        if (c.file.empty())
            continue;
        SCOPED_TRACE(file.string());
        TTempDir dir;
        TTempDir home;
        std::string plain = dir.File("plain.txt");
        std::string data = dir.File(c.file);
        test::WriteBytes(plain, c.plain);
        ASSERT_EQ(Cli({ "pack", plain, data }).code, 0);
        auto evaluated = Cli({ "--home", home.Path(), "evaluate", data });
        ASSERT_EQ(evaluated.code, 0) << evaluated.err;
        TEvaluatedCase s;
        ASSERT_TRUE(s.list.LoadFile(data, kOpenShared));
        s.extension = fs::path(c.file).extension().string();
        s.path = data;
        s.chart = IsChartFile(c.file);
        if (s.chart) {
            s.chartKind = ChartKindOfFile(c.file);
            s.judgement = JudgeChart(s.list, s.chartKind);
        }
        for (const auto& e : c.expects)
            EXPECT_TRUE(ObtainQuantity(s, e.quantity).found)
                << e.quantity << ": " << ObtainQuantity(s, e.quantity).problem;
        ++seen;
    }
    if (seen == 0)
        GTEST_SKIP() << "no data cases";
}

}
