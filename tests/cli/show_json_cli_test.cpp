/*
 * Tests `show --json` in three ways. First, each demo file kind gives one JSON object with its
 * kind name and number, and each quantity text in it appears on the plain pages. Second, calls
 * without stored results, or with conflicting options, are refused with a code, a message and
 * empty stdout. Third, the validation cases' expected numbers are found in the JSON through the
 * name tables under validation/json-names/. ForEachQuantity walks a document down to every
 * quantity object; JsonNames turns table lines into regular expressions with pointer templates,
 * PointerOf fills a template from a match, and Trimmed compares texts without padding spaces.
 */
#include "base/number_text.h"
#include "cli_run.h"
#include "support/temp_dir.h"
#include "validation/validation_case.h"
#include "validation_case_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace zam {

using test::Cli;
using test::TTempDir;

namespace {
    namespace fs = std::filesystem;
    using json = nlohmann::json;

    // Source tree root given by the build as ZAM_SOURCE_DIR; examples and the name tables are read
    // from there.
    const fs::path kRoot = ZAM_SOURCE_DIR;

    // Every object with "value", "unit" and "text" anywhere in the document.
    void ForEachQuantity(const json& j, const std::function<void(const std::string&, const json&)>& visit,
        const std::string& at = "")
    {
        // An object with all three keys is a leaf, and its own children are not visited.
        if (j.is_object() && j.contains("value") && j.contains("unit") && j.contains("text")) {
            visit(at, j);
            return;
        }
        if (j.is_object())
            for (const auto& [key, child] : j.items())
                ForEachQuantity(child, visit, at + "/" + key);
        else if (j.is_array())
            for (std::size_t i = 0; i < j.size(); ++i)
                ForEachQuantity(j[i], visit, at + "/" + std::to_string(i));
    }
}

// Every demo file gives one JSON object of its kind, and every display text
// it carries is the one its pages show.
TEST(ShowJson, EveryDemoFileGivesItsStoredResults)
{
    // Extension to kind name and kind number. Numbers 14 to 16 have no entry, so files of those
    // kinds are not checked here.
    const std::map<std::string, std::pair<const char*, int>> kinds = {
        { ".klb", { "calibration", 1 } },
        { ".vho", { "variance_homogeneity", 2 } },
        { ".wff", { "recovery_function", 3 } },
        { ".blw", { "blank_value", 4 } },
        { ".sad", { "standard_addition", 5 } },
        { ".pak", { "sample_analysis", 6 } },
        { ".mwk", { "mean_chart", 7 } },
        { ".wdk", { "recovery_chart", 8 } },
        { ".bwk", { "blank_chart", 9 } },
        { ".spk", { "range_chart", 10 } },
        { ".swk", { "extended_range_chart", 11 } },
        { ".mun", { "uncertainty", 12 } },
        { ".glw", { "equivalence", 13 } },
        { ".qmu", { "qc_uncertainty", 17 } },
    };
    fs::path examples = kRoot / "examples";
    std::map<std::string, int> seen;
    for (const auto& entry : fs::directory_iterator(examples)) {
        std::string ext = entry.path().extension().string();
        auto kind = kinds.find(ext);
        if (kind == kinds.end())
            continue;
        SCOPED_TRACE(entry.path().string());
        std::string file = entry.path().string();
        auto run = Cli({ "--home", examples.string(), "show", file, "--json" });
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_TRUE(json::accept(run.out)) << run.out;
        json doc = json::parse(run.out);
        EXPECT_EQ(doc["format_version"], 1);
        EXPECT_EQ(doc["kind"], kind->second.first);
        EXPECT_EQ(doc["kind_number"], kind->second.second);
        EXPECT_EQ(doc["file"], file);
        EXPECT_FALSE(doc["head"]["title"].get<std::string>().empty());
        EXPECT_TRUE(doc["results"].is_object());
        EXPECT_TRUE(doc["verdicts"].is_object());
        std::string pages = Cli({ "--home", examples.string(), "show", file }).out;
        ForEachQuantity(doc["results"], [&](const std::string& at, const json& q) {
            std::string text = q["text"].get<std::string>();
            // Empty texts are skipped; every other text must appear verbatim on the pages.
            if (!text.empty()) {
                EXPECT_NE(pages.find(text), std::string::npos) << at << ": " << text;
            }
        });
        ++seen[ext];
    }
    // Equal sizes mean every listed extension had at least one demo file.
    EXPECT_EQ(seen.size(), kinds.size());
}

TEST(ShowJson, RefusesWhatHasNoStoredResults)
{
    std::string examples = (kRoot / "examples").string();
    struct TCase {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    // Exit codes 1, 3 and 2 separate a file without results, a missing file and a wrong call.
    const TCase cases[] = {
        { { "show", examples + "/zambasis.dat", "--json" }, 1, "keine Ergebnisse" },
        { { "show", examples + "/fehlt.klb", "--json" }, 3, "Datei nicht gefunden" },
        { { "show", examples + "/blei_mittelwert.mwk", "--json", "--view", "pre" }, 2,
            "--view gilt nicht zusammen mit --json" },
        { { "show", "--json" }, 2, "genau eine Datei" },
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = c.args;
        // --home goes in front, before the command, as in every other call.
        args.insert(args.begin(), { "--home", examples });
        auto run = Cli(args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // On refusal stdout stays empty, so a consumer of the JSON gets nothing to parse.
        EXPECT_TRUE(run.out.empty());
    }
}

namespace {
    // One line of a kind's file in validation/json-names/: the quantity as a pattern and
    // the JSON pointer with {i} (from 0) and {x} to fill in.
    struct TJsonName {
        // Stored with a leading dot, to match path extensions.
        std::vector<std::string> extensions;
        std::regex quantity;
        std::string pointer;
    };

    // Lines have three whitespace-separated fields: comma-separated extensions, the quantity and
    // the pointer. Empty lines and lines starting with '#' are skipped. Files are read in sorted
    // order, so the order of lines, and with it the first match in PointerOf, does not depend on
    // directory order.
    std::vector<TJsonName> JsonNames()
    {
        std::vector<TJsonName> names;
        std::string text;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kRoot / "validation" / "json-names"))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            text += test::ReadBytes(file.string()) + "\n";
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream words(line);
            std::string exts, quantity, pointer;
            // Splitting on whitespace means none of the three fields can contain a space; a
            // missing field stays empty.
            words >> exts >> quantity >> pointer;
            TJsonName n;
            std::istringstream e(exts);
            for (std::string ext; std::getline(e, ext, ',');)
                n.extensions.push_back("." + ext);
            std::string pattern;
            // {i} becomes a digit group, {x} a single letter A to H, and regex special characters
            // are escaped. For example "b{i}" becomes "b(\d+)".
            for (std::size_t i = 0; i < quantity.size(); ++i) {
                if (quantity.compare(i, 3, "{i}") == 0) {
                    pattern += R"((\d+))";
                    // Together with the loop's ++i this skips the three-character placeholder.
                    i += 2;
                } else if (quantity.compare(i, 3, "{x}") == 0) {
                    pattern += "([A-H])";
                    i += 2;
                } else {
                    if (std::string("[]().^+*?{}|\\$").find(quantity[i]) != std::string::npos)
                        pattern += '\\';
                    pattern += quantity[i];
                }
            }
            // Used with regex_match, so the whole quantity name must match, not just a part of it.
            n.quantity = std::regex(pattern);
            n.pointer = pointer;
            names.push_back(n);
        }
        return names;
    }

    // The pointer of a quantity of a file of the extension, empty when the table has none.
    std::string PointerOf(const std::vector<TJsonName>& names, const std::string& ext, const std::string& q)
    {
        // The first line that matches both extension and quantity wins.
        for (const TJsonName& n : names) {
            std::smatch m;
            if (std::find(n.extensions.begin(), n.extensions.end(), ext) == n.extensions.end()
                || !std::regex_match(q, m, n.quantity))
                continue;
            std::string pointer = n.pointer;
            // Each group fills the first remaining placeholder of its kind, so groups and slots
            // pair up in order of appearance.
            for (std::size_t g = 1; g < m.size(); ++g) {
                std::string value = m[g].str();
                // An {x} group is a letter, so a leading digit marks an {i} group.
                bool number = std::isdigit(static_cast<unsigned char>(value[0])) != 0;
                std::string slot = number ? "{i}" : "{x}";
                std::size_t at = pointer.find(slot);
                if (at != std::string::npos)
                    pointer.replace(at, 3, number ? std::to_string(std::stoi(value) - 1) : value);
            }
            return pointer;
        }
        return {};
    }

    std::string Trimmed(const std::string& s)
    {
        // Only spaces are trimmed; tabs or line ends would remain.
        std::size_t a = s.find_first_not_of(' ');
        std::size_t b = s.find_last_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    }
}

// The expected numbers of the validation cases, computed independently, are
// found under the names of validation/json-names/ with the agreement
// each case asks: the JSON carries the results, and the table maps them.
TEST(ShowJson, ValidationCasesAgreeThroughTheirJsonNames)
{
    std::vector<TJsonName> names = JsonNames();
    ASSERT_FALSE(names.empty());
    int compared = 0;
    for (const auto& file : test::SourceValidationCases()) {
        TValidationCase c = test::LoadValidationCase(file);
        // Cases without a data file have nothing to show and are skipped.
        if (c.file.empty())
            continue;
        SCOPED_TRACE(file);
        TTempDir dir;
        TTempDir home;
        // Returns the evaluated data file, or an empty string when packing or evaluating failed.
        std::string data = test::PackAndEvaluateCase(c, dir, home);
        ASSERT_FALSE(data.empty());
        auto run = Cli({ "--home", home.Path(), "show", data, "--json" });
        ASSERT_EQ(run.code, 0) << run.err;
        json doc = json::parse(run.out);
        std::string ext = fs::path(c.file).extension().string();
        for (const TValidationExpect& e : c.expects) {
            // evaluated here with the approximations
            if (e.quantiles == TExpectQuantiles::kExact)
                continue;
            std::string pointer = PointerOf(names, ext, e.quantity);
            // Quantities without a table line are skipped and do not count as compared.
            if (pointer.empty())
                continue;
            // an expected display text is the text beside the value
            if (e.isText && pointer.ends_with("/value"))
                pointer.replace(pointer.size() - 5, 5, "text");
            SCOPED_TRACE(e.quantity + " " + pointer);
            // json_pointer throws on a malformed pointer, so a bad table line fails the test here.
            json::json_pointer p(pointer);
            ASSERT_TRUE(doc.contains(p));
            const json& got = doc[p];
            if (e.isText && got.is_number()) {
                // a number the file keeps as text ("-0.8540") is read as a number
                TParsedNumber n = ParseNumber(e.text);
                ASSERT_TRUE(n.Valid()) << e.text;
                // Exact equality: parsing the expected text must give the very same double.
                EXPECT_EQ(got.get<double>(), n.value);
            } else if (e.isText) {
                ASSERT_TRUE(got.is_string()) << got.dump();
                EXPECT_EQ(Trimmed(got.get<std::string>()), Trimmed(e.text));
            } else if (got.is_boolean()) {
                // Booleans are compared as 1 and 0.
                EXPECT_EQ(got.get<bool>() ? 1.0 : 0.0, e.value);
            } else {
                ASSERT_TRUE(got.is_number()) << got.dump();
                // Agrees applies the tolerance the case asks for.
                EXPECT_TRUE(Agrees(e, got.get<double>())) << got.dump() << " vs " << e.text;
            }
            ++compared;
        }
    }
    // most expected numbers of the kit are reached through the table
    EXPECT_GT(compared, 300);
}

}
