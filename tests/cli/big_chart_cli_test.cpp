// A chart of 80,000 values: every value reaches the export file, CSV and DIF
// alike, and show --json writes each value on a line of its own.

#include "cli/cli.h"
#include "cli_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TTempDir;

namespace {
    constexpr int kValues = 80000;

    // A mean chart with a closed pre-period of 20 values and kValues values
    // (value k is 10 + (k mod 7) / 10), as zam-cli pack reads it.
    std::string BigMeanChart()
    {
        std::string t = "Grosse Karte\n[HEAD]\n03\nGrosse Karte\nDIN 38406-6\nBlei [mg/l]\nSignal [ ]\n1\n"
                        "[PARAMS]\n1\n1\n20\n20\n\n111\n[PREPERIOD]\n";
        for (int k = 1; k <= 20; ++k)
            t += std::to_string(10 + k % 3) + "\n";
        t += "[DATA]\n";
        for (int k = 1; k <= kValues; ++k)
            t += "10." + std::to_string(k % 7) + "^06.01.25  08:30^Erika Muster^\n";
        t += "[LIMITS]\n   1 11.0000^0.83^13.5^12.66^12.66^9.34^9.34^8.5^20\n"
             "[PROTOCOL]\n02.01.2025 08:15 : Erika Muster\n";
        return t;
    }

    // The CSV rows that start with a running number: 1, 2, ... in order.
    int RunningRows(const std::string& csv, std::string& lastRow)
    {
        int next = 1;
        std::size_t pos = 0;
        while (pos < csv.size()) {
            std::size_t end = csv.find('\n', pos);
            std::string line = csv.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? csv.size() : end + 1;
            if (line.rfind(std::to_string(next) + ";", 0) == 0) {
                lastRow = line;
                ++next;
            }
        }
        return next - 1;
    }
}

TEST(CliBigChart, EveryValueOfAChartOfEightyThousandIsExported)
{
    TTempDir dir;
    test::WriteBytes(dir.File("gross.txt"), BigMeanChart());
    std::string chart = dir.File("gross.mwk");
    ASSERT_EQ(Cli({ "pack", dir.File("gross.txt"), chart }).code, kExitOk);

    ASSERT_EQ(Cli({ "--home", dir.Path(), "export", chart, dir.File("gross.csv") }).code, kExitOk);
    std::string last;
    EXPECT_EQ(RunningRows(ReadBytes(dir.File("gross.csv")), last), kValues);
    // 80000 mod 7 = 4
    EXPECT_EQ(last.rfind("80000;", 0), 0U) << last;
    EXPECT_NE(last.find(";10,4;"), std::string::npos) << last;

    ASSERT_EQ(Cli({ "--home", dir.Path(), "export", chart, dir.File("gross.dif") }).code, kExitOk);
    std::string dif = ReadBytes(dir.File("gross.dif"));
    EXPECT_NE(dif.find("\r\n0,80000\r\nV\r\n"), std::string::npos); // the last running number
    std::size_t bot = 0;
    for (std::size_t at = dif.find("\r\nBOT\r\n"); at != std::string::npos;
         at = dif.find("\r\nBOT\r\n", at + 1))
        ++bot;
    EXPECT_GT(bot, static_cast<std::size_t>(kValues));
}

// The values are streamed one to a line: fewer than 150 bytes a value (the
// lines of the values are counted), and the document still parses whole.
TEST(CliBigChart, ShowJsonWritesEachValueOnALineOfItsOwn)
{
    TTempDir dir;
    test::WriteBytes(dir.File("gross.txt"), BigMeanChart());
    std::string chart = dir.File("gross.mwk");
    ASSERT_EQ(Cli({ "pack", dir.File("gross.txt"), chart }).code, kExitOk);
    test::TRun json = Cli({ "show", chart, "--json" });
    ASSERT_EQ(json.code, kExitOk) << json.err;
    EXPECT_LT(json.out.size(), 150U * kValues);
    std::size_t valueLines = 0;
    for (std::size_t at = json.out.find("\n        {\"number\":"); at != std::string::npos;
         at = json.out.find("\n        {\"number\":", at + 1))
        ++valueLines;
    EXPECT_EQ(valueLines, static_cast<std::size_t>(kValues + 20));
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json.out);
    const auto& values = doc["results"]["judgement"]["values"];
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kValues));
    EXPECT_EQ(values[kValues - 1]["number"], kValues);
    EXPECT_EQ(values[kValues - 1]["value"], 10.4);
    EXPECT_EQ(values[kValues - 1]["date"], "06.01.25  08:30");
    EXPECT_EQ(doc["results"]["judgement"]["pre_period"].size(), 20U);
    EXPECT_EQ(doc["results"]["value_count"], kValues);
}

}
