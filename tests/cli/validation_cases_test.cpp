#include "base/section_file.h"
#include "charts/chart_limits.h"
#include "cli_run.h"
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "support/temp_dir.h"
#include "validation/validation_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace zam {

using test::Cli;
using test::TTempDir;

// The reference cases of validation/cases stay readable and keep naming
// stored results that exist, until the kit's runner compares their numbers.
namespace {
    namespace fs = std::filesystem;

    const fs::path kRoot = ZAM_SOURCE_DIR;

    std::string ReadText(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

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
        EXPECT_TRUE(ParseValidationCase(ReadText(file), c, error)) << file << ": " << error;
        return c;
    }

    // The named integer constants of a layout header by qualified name
    // ("resnum::kLinA" in namespace kal gives "kal::resnum::kLinA"; the enums
    // of the chart layout give bare names).
    std::map<std::string, int> LayoutNames(const fs::path& header)
    {
        static const std::regex open(R"(^\s*(?:namespace\s+([\w:]+)|enum\s+\w+)\s*\{\s*$)");
        static const std::regex constant(R"(^\s*(?:inline constexpr \w+ )?(k\w+) = (\d+)[;,])");
        std::map<std::string, int> names;
        std::vector<std::string> scope;
        std::istringstream in(ReadText(header));
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_match(line, m, open)) {
                std::string name = m[1].str();
                scope.push_back(name == "zam" || name == "zam::chart" ? "" : name);
                continue;
            }
            if (std::regex_search(line, m, constant)) {
                std::string q;
                for (const auto& s : scope)
                    if (!s.empty())
                        q += s + "::";
                names[q + m[1].str()] = std::stoi(m[2].str());
            }
            for (char ch : line) {
                if (ch == '{')
                    scope.emplace_back();
                else if (ch == '}' && !scope.empty())
                    scope.pop_back();
            }
        }
        return names;
    }

    struct TLayout {
        std::map<std::string, int> names;
        std::string ns; // the procedure's namespace, empty for charts
    };

    TLayout LayoutOf(const std::string& file)
    {
        static const std::map<std::string, std::pair<std::string, std::string>> procedures = {
            { ".klb", { "calibration", "kal" } },
            { ".vho", { "variance_homogeneity", "vho" } },
            { ".wff", { "recovery_function", "wff" } },
            { ".blw", { "blank_value", "blw" } },
            { ".sad", { "standard_addition", "sad" } },
            { ".pak", { "sample_analysis", "pak" } },
            { ".mun", { "uncertainty", "mun" } },
            { ".glw", { "equivalence", "glw" } },
        };
        std::string ext = fs::path(file).extension().string();
        auto it = procedures.find(ext);
        if (it == procedures.end())
            return { LayoutNames(kRoot / "src/core/charts/chart_layout.h"), "" };
        return { LayoutNames(kRoot / "src/core/procedures" / (it->second.first + "_layout.h")),
            it->second.second };
    }

    // A line expression "kLinear+block::kF" or "kFirstRow+1" of a section; -1
    // when a name is unknown.
    int ResolveLine(const TLayout& layout, const std::string& sub, const std::string& expr)
    {
        int line = 0;
        std::istringstream in(expr);
        for (std::string term; std::getline(in, term, '+');) {
            if (!term.empty()
                && std::all_of(term.begin(), term.end(), [](char c) { return std::isdigit(c) != 0; })) {
                line += std::stoi(term);
                continue;
            }
            std::string prefix = layout.ns.empty() ? "" : layout.ns + "::";
            bool found = false;
            for (const std::string& name : { prefix + sub + "::" + term, prefix + term, term }) {
                auto it = layout.names.find(name);
                if (it != layout.names.end()) {
                    line += it->second;
                    found = true;
                    break;
                }
            }
            if (!found)
                return -1;
        }
        return line;
    }

    std::string Lower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    }

    struct TStored {
        TSList list;
        TLayout layout;
        std::map<char, std::size_t> judged; // values of the judgement per 'P' and 'D'
    };

    int CountCells(const TSList& list, const std::string& section, int row, int col)
    {
        int index = list.FindSection("[" + section + "]").index;
        int n = 0;
        for (const std::string& line : list.Lines(index))
            if (line.size() >= 6 && std::atoi(line.substr(0, 3).c_str()) == row
                && std::atoi(line.substr(3, 3).c_str()) == col)
                ++n;
        return n;
    }

    // Empty when the quantity names something the evaluated file holds, else why not.
    std::string CheckQuantity(const TStored& s, const std::string& q)
    {
        static const std::regex judgeAll(R"(JUDGE\.(count|last))");
        static const std::regex judgeSeries(R"(JUDGE\.([PD])\.(aks|zone))");
        static const std::regex judgeOne(R"(JUDGE\.([PD])(\d+)\.(aks|zone))");
        static const std::regex limit(R"(LIMITS\[(\d+)\]\.(\w+))");
        static const std::regex cell(R"(([A-Z_\-]+)@(\d+),(\d+))");
        static const std::regex line(R"(([A-Z_\-]+)\[(\d+)\])");
        static const std::regex named(R"(([A-Z_\-]+)(?:\[(\d+)\])?\.([\w:+]+)(?:\^(\d+))?)");
        std::smatch m;
        if (std::regex_match(q, m, judgeAll))
            return {};
        if (std::regex_match(q, m, judgeSeries))
            return s.judged.at(m[1].str()[0]) > 0 ? "" : "keine beurteilten Werte";
        if (std::regex_match(q, m, judgeOne)) {
            std::size_t k = std::stoul(m[2].str());
            return k >= 1 && k <= s.judged.at(m[1].str()[0]) ? "" : "kein solcher Wert";
        }
        auto lines = [&](const std::string& section) -> const std::vector<std::string>& {
            return s.list.Lines(s.list.FindSection("[" + section + "]").index);
        };
        if (std::regex_match(q, m, limit)) {
            std::size_t k = std::stoul(m[1].str());
            if (k < 1 || k > lines("LIMITS").size())
                return "keine solche Grenzzeile";
            return m[2].str() == "start" || s.layout.names.count(m[2].str()) ? "" : "unbekannte Position";
        }
        if (std::regex_match(q, m, cell))
            return CountCells(s.list, m[1].str(), std::stoi(m[2].str()), std::stoi(m[3].str())) == 1
                ? ""
                : "keine solche Zelle";
        if (std::regex_match(q, m, line)) {
            std::size_t k = std::stoul(m[2].str());
            return k >= 1 && k <= lines(m[1].str()).size() ? "" : "keine solche Zeile";
        }
        if (!std::regex_match(q, m, named))
            return "unbekannte Form";
        std::string section = m[1].str();
        std::string sub = section.rfind("TEST-", 0) == 0 ? "test" : Lower(section);
        int index = ResolveLine(s.layout, sub, m[3].str());
        if (index < 0)
            return "unbekannter Name";
        if (m[2].matched) {
            int stride = ResolveLine(s.layout, sub, "kStride");
            if (stride < 0)
                return "kein kStride";
            index += (std::stoi(m[2].str()) - 1) * stride;
        }
        const auto& ls = lines(section);
        if (index >= static_cast<int>(ls.size()))
            return "keine solche Zeile";
        if (m[4].matched) {
            std::size_t fields = std::count(ls[static_cast<std::size_t>(index)].begin(),
                                     ls[static_cast<std::size_t>(index)].end(), '^')
                + 1;
            if (std::stoul(m[4].str()) > fields)
                return "kein solches Feld";
        }
        return {};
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
        TStored s;
        ASSERT_TRUE(s.list.LoadFile(data, kOpenShared));
        s.layout = LayoutOf(c.file);
        s.judged = { { 'P', 0 }, { 'D', 0 } };
        if (s.layout.ns.empty()) {
            auto judged = Cli({ "--home", home.Path(), "judge", data });
            ASSERT_EQ(judged.code, 0) << judged.err;
            std::istringstream in(judged.out);
            for (std::string line; std::getline(in, line);)
                if (line.size() > 1 && line[1] == ';' && (line[0] == 'P' || line[0] == 'D'))
                    ++s.judged[line[0]];
        }
        for (const auto& e : c.expects)
            EXPECT_EQ(CheckQuantity(s, e.quantity), "") << e.quantity;
        ++seen;
    }
    if (seen == 0)
        GTEST_SKIP() << "no data cases";
}

}
