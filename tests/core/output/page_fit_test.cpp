#include "app/base_data.h"
#include "base/number_text.h"
#include "base/table_text.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "output/evaluation_context.h"
#include "output/page_fit.h"
#include "output/page_text.h"
#include "output/result_tables.h"
#include "output/table_page.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_dispatch.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace zam {

namespace {
    std::vector<std::string> Plain(const TResultPages& m, int index, int width = 400)
    {
        TPlainTextDisplay d(width);
        m.ShowTable(index, d);
        return d.lines;
    }

    bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

    // How often text shows the number token whole: no digit, point or minus
    // sign just before it, no digit or point just after it.
    int WholeCount(const std::string& text, const std::string& token)
    {
        int count = 0;
        for (std::size_t p = text.find(token); p != std::string::npos; p = text.find(token, p + 1)) {
            bool before = p > 0 && (IsNumberChar(text[p - 1]) || (text[p - 1] == '-' && token[0] != '-'));
            std::size_t e = p + token.size();
            // a point after it ends a sentence or a row number unless a digit follows
            bool after = e < text.size()
                && ((text[e] >= '0' && text[e] <= '9')
                    || (text[e] == '.' && e + 1 < text.size() && text[e + 1] >= '0' && text[e + 1] <= '9'));
            if (!before && !after)
                ++count;
        }
        return count;
    }

    // The characters of a page line that are shown text, not markup: the
    // digit after a width or tab mark and a cell's edge flags are markup.
    std::vector<bool> ContentMask(const std::string& line, bool cell)
    {
        std::vector<bool> shown(line.size(), true);
        std::size_t from = 0;
        if (cell) {
            std::fill(shown.begin(), shown.begin() + std::min<std::size_t>(10, line.size()), false);
            from = 10;
            if (line.size() >= 12 && line[10] == '%' && line[11] == '%') {
                std::fill(shown.begin() + 10, shown.begin() + std::min<std::size_t>(16, line.size()), false);
                from = 16;
            }
        }
        for (std::size_t i = from; i < line.size(); ++i) {
            char c = line[i];
            if (c == markup::kFieldWidth || c == markup::kLeftTab || c == markup::kRightTab) {
                shown[i] = false;
                if (i + 1 < line.size())
                    shown[i + 1] = false;
                ++i;
            } else if (static_cast<unsigned char>(c) >= 0x80 && c != '\xB5' && c != '\xB2') {
                shown[i] = false; // markup and letters alike: no number runs through them
            }
        }
        return shown;
    }

    struct TWritten {
        std::string token;
        double value = 0;
    };

    // The line with every number of its shown text replaced: value = number
    // times factor, written as a page writes a result with the number's
    // decimals (FormatFixedSignificant).
    std::string Scaled(const std::string& line, bool cell, double factor, std::vector<TWritten>& written)
    {
        std::vector<bool> shown = ContentMask(line, cell);
        std::string out;
        std::size_t i = 0;
        auto boundary = [&](std::size_t at) {
            return at == 0 || !shown[at - 1]
                || !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '.');
        };
        auto digit = [&](std::size_t at) {
            return at < line.size() && shown[at] && std::isdigit(static_cast<unsigned char>(line[at]));
        };
        while (i < line.size()) {
            bool sign = shown[i] && line[i] == '-' && digit(i + 1) && boundary(i);
            // a digit after a hyphen that is no sign ("17294-2") is part of a name
            bool afterHyphen = i > 0 && shown[i - 1] && line[i - 1] == '-';
            if (!(sign || (digit(i) && boundary(i) && !afterHyphen))) {
                out += line[i++];
                continue;
            }
            std::size_t e = sign ? i + 1 : i;
            while (e < line.size() && shown[e]
                && (std::isdigit(static_cast<unsigned char>(line[e])) || line[e] == '.'))
                ++e;
            while (e > i && line[e - 1] == '.')
                --e;
            std::string number = line.substr(i, e - i);
            TParsedNumber parsed = ParseNumber(number);
            if (!parsed.Valid()
                || (e < line.size() && shown[e] && std::isalpha(static_cast<unsigned char>(line[e])))) {
                out += number;
                i = e;
                continue;
            }
            double value = (parsed.value == 0 ? 1.0 : parsed.value) * factor;
            std::string token = FormatFixedSignificant(parsed.status, value, kResultDigits);
            written.push_back({ token, value });
            out += token;
            i = e;
        }
        return out;
    }

    // The shown token is the value within the rounding it shows.
    bool ReadsBack(const TWritten& w)
    {
        TParsedNumber p = ParseNumber(w.token);
        if (!p.Valid())
            return false;
        std::size_t ePos = w.token.find('E');
        if (ePos != std::string::npos) {
            int mantissaDecimals = static_cast<int>(ePos - w.token.find('.') - 1);
            double unit = std::pow(10.0, std::floor(std::log10(std::fabs(w.value))) - mantissaDecimals);
            return std::fabs(p.value - w.value) <= 0.5 * unit * (1 + 1E-9);
        }
        double half = 0.5 * std::pow(10.0, -p.status);
        return std::fabs(p.value - w.value) <= half * (1 + 1E-9) + 1E-15 * std::fabs(w.value);
    }

    // Every page of a result written again with its numbers scaled by factor;
    // each number written must show whole on the page and read back.
    void ExpectNoNumberCut(const TResultPages& source, double factor, const std::string& what)
    {
        for (int index = 1; index <= kMaxTables; ++index) {
            const TSTab* page = source.Table(index);
            if (page == nullptr || page->Head.Kind == 'C')
                continue;
            TResultPages copy;
            copy.StartTable(1, page->Head);
            std::vector<TWritten> written;
            for (std::size_t n = 0; n < page->Lines.size(); ++n) {
                bool cell = page->Head.Kind == 'B' && static_cast<int>(n) >= page->Head.FixedLines;
                copy.AddTableLine(Scaled(page->Lines[n], cell, factor, written));
            }
            std::string text;
            for (const std::string& l : Plain(copy, 1))
                text += l + "\n";
            std::map<std::string, int> counts;
            for (const TWritten& w : written) {
                ++counts[w.token];
                EXPECT_TRUE(ReadsBack(w))
                    << what << " page " << index << ": " << w.token << " for " << w.value;
            }
            for (const auto& [token, count] : counts)
                EXPECT_GE(WholeCount(text, token), count)
                    << what << " page " << index << " factor " << factor << ": " << token << " cut\n"
                    << text;
        }
    }

    // The results of a demo file handed to check: a procedure's evaluation, a
    // chart's last view and its pre-period. The number of results.
    template <typename Check> int EachResultOf(const std::string& file, Check check)
    {
        int count = 0;
        if (IsChartFile(file)) {
            for (int view : { -1, 0 }) {
                TOpenedChart prep;
                if (!prep.Open(file))
                    continue;
                prep.SelectView(view);
                TEvaluationOutput output = prep.BuildPages(ProgramEvaluationContext());
                check(output.pages);
                ++count;
            }
            return count;
        }
        if (!TProcedureDispatcher::EvaluateFile(file))
            return 0;
        check(ShownPages());
        return 1;
    }
}

TEST(PageFit, FieldsWidenToTheirTextAndKeepTheirMarkup)
{
    struct TCase {
        std::string line, expected;
    };
    const std::string w = std::string(1, markup::kFieldWidth);
    const TCase cases[] = {
        // fits: unchanged, byte for byte
        { Cell("12.5", 8, TAlign::Right, 0) + "\xF7" + Cell(" mg/l", 6, TAlign::Left, 0),
            Cell("12.5", 8, TAlign::Right, 0) + "\xF7" + Cell(" mg/l", 6, TAlign::Left, 0) },
        // a right-aligned number wider than its field
        { Cell("-18.654599109456", 12, TAlign::Right, 0), Cell("-18.654599109456", 16, TAlign::Right, 0) },
        // a label running into the value beside it; the export marks stay
        { Cell("Untere Übereinstimmungsgrenze (MW - 1.96 s) ¬: ÷", 40, TAlign::Left, 0)
                + Cell("-19.0360928341", 16, TAlign::Right, 0),
            Cell("Untere Übereinstimmungsgrenze (MW - 1.96 s) ¬: ÷", 45, TAlign::Left, 0)
                + Cell("-19.0360928341", 16, TAlign::Right, 0) },
        // a decimal tab needs its digits
        { Cell("1.5", 2, TAlign::Right, 4), Cell("1.5", 4, TAlign::Right, 4) },
        // trailing blanks of a left field need no room; an unsized field is left alone
        { w + "3ab   " + Cell("12345678", 0, TAlign::Left, 0),
            w + "3ab   " + Cell("12345678", 0, TAlign::Left, 0) },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(WidenFieldsToText(c.line), c.expected) << StripMarkup(c.line);
        EXPECT_EQ(WidenFieldsToText(c.expected), c.expected);
    }
    EXPECT_EQ(TableTextToPlain(WidenFieldsToText(cases[2].line), 200),
        "Untere Übereinstimmungsgrenze (MW - 1.96 s) :  -19.0360928341");
}

TEST(PageFit, AGridColumnWidensToANumberButNotToAnOpenBlock)
{
    TResultPages m;
    TTabHead h;
    h.Kind = 'B';
    h.RowCount = 3;
    h.ColCount = 3;
    h.FixedLines = 1;
    h.ColWidths[0] = 12;
    h.ColWidths[1] = 4;
    m.StartTable(1, h);
    m.AddTableLine(
        Cell("Methode ¬: ÷", 8, TAlign::Right, 0) + Cell("Ionenchromatographie", 10, TAlign::Left, 0));
    m.PutCell(1, 1, RightText("18.654599109456"));
    m.PutCell(2, 1, RightText("-2.74"));
    m.PutCell(1, 2, "%%1011Überschrift über zwei");
    m.PutCell(1, 3, RightText("123456789"));
    m.PutCell(2, 2, "Eine lange Komponente"); // a text without a number keeps its column
    const TTabHead& got = m.Table(1)->Head;
    EXPECT_EQ(got.ColWidths[0], 15);
    EXPECT_EQ(got.ColWidths[1], 4); // the block runs on, the plain text is cut
    EXPECT_EQ(got.ColWidths[2], 9); // 0 meant 7
    std::vector<std::string> text = Plain(m, 1);
    std::string all;
    for (const auto& l : text)
        all += l + "\n";
    EXPECT_EQ(WholeCount(all, "18.654599109456"), 1) << all;
    EXPECT_EQ(WholeCount(all, "-2.74"), 1) << all;
    EXPECT_EQ(WholeCount(all, "123456789"), 1) << all;
    EXPECT_NE(all.find("Methode : Ionenchromatographie"), std::string::npos) << all;
}

// Every page of every procedure and chart of the demo laboratory, with its
// numbers written again from 1E-12 to 1E12, negative and positive: no number
// is cut, each reads back as the value it stands for.
TEST(PageFit, NoPageOfAnyKindCutsANumber)
{
    test::TBaseDataGuard guard;
    test::TTempDir dir;
    TScriptedDialogs dialogs;
    test::CopyDemoFile(dir, "zambasis.dat");
    BaseData().BaseDataStart(dir.Path());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::DemoFolder())) {
        std::string name = entry.path().filename().string();
        if (name == "zambasis.dat" || name.rfind("zambasis", 0) == 0 || !entry.is_regular_file())
            continue;
        std::string file = test::CopyDemoFile(dir, name);
        int results = EachResultOf(file, [&](const TResultPages& pages) {
            for (double factor : { 1.0, -1.0, 1E-12, -1E-12, 1E-6, -3E-4, 7E5, -1E12, 1E12 })
                ExpectNoNumberCut(pages, factor, name);
        });
        EXPECT_GT(results, 0) << name;
        ++files;
    }
    EXPECT_GE(files, 17);
}

}
