/*
 * Tests sample analysis end to end, from a lead calibration to the stored result lines, the result
 * page, the export and the plot. The fixture writes and computes a calibration, derives an entry
 * from it, fills the entry's grid, saves it under the name the scripted dialog hands out, and
 * evaluates the saved file, after which the tests read the [RESULTS] lines back. The order of
 * these steps matters: the entry reads the calibration when it is derived, and evaluation opens
 * the analysis file exclusively, so the entry's lock must be released first. Some tests call
 * ComputeSampleAnalysis directly to reach edge cases that the entry cannot produce.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/calibration/calibration_calc.h"
#include "procedures/calibration/calibration_weighting.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/sample_analysis/sample_analysis_calc.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "procedures/sample_analysis/sample_analysis_plot.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"
#include "stats/distributions.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"
#include "support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zam {

using test::TTempDir;

namespace {
    using TRows = std::vector<std::vector<std::string>>;
    // identifier, y1.., dilution last
    const TRows kSamples = {
        { "Leer", "0.005", "0.006", "", "", "", "", "" },
        { "P-1", "0.300", "0.304", "0.298", "", "", "", "" },
        { "P-2", "0.600", "", "", "", "", "", "10" },
        { "P-3", "0.001", "", "", "", "", "", "" },
        { "P-4", "1.500", "", "", "", "", "", "" },
    };

    // Both paths lie in the fixture's own folder, so each test starts from no analysis file and
    // rewrites the calibration it needs.
    struct SampleAnalysis : test::TWorkFolderTest {
        std::string calibration = dir.File("blei.klb");
        std::string file = dir.File("proben.pak");

        // Returns false at the first step that fails, so a caller's ASSERT stops there. The file
        // name is queued before Ok because the save takes it from the scripted dialog. The lock is
        // released before Evaluate because Evaluate loads the file with kOpenExclusive.
        bool Create(const TRows& rows, const test::TCalibrationData& cal = test::LeadCalibration())
        {
            if (!test::WriteComputedCalibration(calibration, cal))
                return false;
            TSampleAnalysisEntry e;
            if (!e.Derive(calibration))
                return false;
            Fill(e, rows);
            dlg.files.push_back(file);
            if (e.Ok() != TEntryModel::TOkResult::Saved)
                return false;
            e.ReleaseLock();
            return Evaluate();
        }
        // Grid cells are 1-based. Column 1 holds the identifier, the replicate signals follow it,
        // and the dilution factor sits in column 8. A short row sets only the cells it has, which
        // leaves the rest of that grid row as it was.
        static void Fill(TSampleAnalysisEntry& e, const TRows& rows)
        {
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    e.grid.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
        }
        // ComputeAndSave writes the computed sections back into the same file, which Results then
        // reads with a shared open.
        bool Evaluate()
        {
            TSectionFile list;
            if (!list.LoadFile(file, kOpenExclusive))
                return false;
            return ComputeAndSave(kSampleAnalysisEvaluation, list, file);
        }
        // The load result is not checked. A missing section therefore surfaces later, as a wrong
        // expected list in the test.
        std::vector<std::string> Results()
        {
            TSectionFile list;
            list.LoadFile(file, kOpenShared);
            std::vector<std::string> lines;
            list.CopySectionTo(list.FindSection("[RESULTS]").index, lines);
            return lines;
        }
    };
}

// Lead calibration; worked in python from the data points: a = 0.0048205,
// b = 0.1183397, sx0 = sy / b; the blank row shifts every sample by its mean
// less a; t(8; 0.025) as the program's quantile gives it (2.30621337890625).
TEST_F(SampleAnalysis, WorkedExampleEveryResultLine)
{
    ASSERT_TRUE(Create(kSamples));
    // P-1 traced: its mean signal is (0.300+0.304+0.298)/3 = 0.30067, and the blank mean is
    // 0.0055, so x = (0.30067 - 0.0055) / 0.11834 = 2.494. With ±0.056 this gives the bounds 2.438
    // and 2.551, and 0.056/2.494 gives 2.26 %. P-2 gives (0.6 - 0.0055) / 0.11834 = 5.024, which
    // dilution 10 turns into 50.237; its last two fields keep the undiluted 5.024 and 0.085. P-3's
    // signal lies under the blank, so its line ends in "<0".
    std::vector<std::string> expected = { "y = 0.00482 +0.11834 * x", "5", "3", "2^0.00550^0^Leerwert ",
        "3^0.30067^2.494^0.056^2.26^2.438^2.551^2.494^0.056",
        "1^0.60000^50.237^0.850^1.69^49.386^51.087^5.024^0.085", "1^0.00100^<0",
        "1^1.50000^12.629^0.109^0.87^12.520^12.738^12.629^0.109" };
    EXPECT_EQ(Results(), expected);
}

// The analysis head takes P, K, the function choice and the calibration's file name at creation,
// and its [RESNUM] gets the full count of lines.
TEST_F(SampleAnalysis, CreationCopiesTheCalibration)
{
    ASSERT_TRUE(Create(kSamples));
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    int h = list.FindSection("[HEAD]").index;
    EXPECT_EQ(list.GetLine(h, pak::head::kP), "95");
    EXPECT_EQ(list.GetLine(h, pak::head::kK), "3");
    EXPECT_EQ(list.GetLine(h, pak::head::kChoice), "1,1");
    EXPECT_EQ(list.GetLine(h, pak::head::kCalibration), "blei.klb");
    EXPECT_EQ(list.LineCount(list.FindSection("[RESNUM]").index), pak::resnum::kCount);
    std::vector<std::string> before = Results();
    test::TCalibrationData other = test::LeadCalibration();
    // Replacing the first character of every signal with "1" changes the calibration, and it is
    // then recomputed under the same name.
    for (auto& y : other.y)
        y = "1" + y.substr(1);
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, other));
    ASSERT_TRUE(Evaluate());
    // Unchanged results show that evaluation works from the numbers copied into the analysis, not
    // from blei.klb.
    EXPECT_EQ(Results(), before);
}

// The lead data falling; its calibration decides "2-". Least squares by hand
// over the ten points:
//   linear       a = 1.0945396, b = -0.1160085: x = (y - a) / b
//   second grade a = 1.2061018, b = -0.1852442, c = 0.0069148:
//                x = (-b - sqrt(b^2 - 4c(a - y))) / 2c (the root on the falling branch)
// y = 0.6 gives 3.815 (second degree) or 4.263 (linear), y = 0.3 gives 6.439 or 6.849.
TEST_F(SampleAnalysis, AFallingCalibrationGivesContentsFromTheFunctionChosen)
{
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::FallingLeadCalibration()));
    struct TCase {
        int chosen; // 0: as created
        const char* choice;
        const char *x1, *x2;
    };
    const TCase cases[] = { { 0, "2,0", "3.815", "6.439" }, { 1, "1,0", "4.263", "6.849" } };
    for (const TCase& c : cases) {
        TSampleAnalysisEntry e;
        ASSERT_TRUE(e.Derive(calibration));
        // Deriving from the falling calibration shows no message.
        EXPECT_TRUE(dlg.Texts().empty());
        // the first character of the decision and the blank flag
        EXPECT_EQ(e.headSlots[pak::head::kChoice], "2,1");
        // Without the blank row, the two filled rows are both samples, so the results hold the
        // equation, two further lines and then P-1 and P-2 at indices 3 and 4. The second digit of
        // the stored choice becomes 0.
        e.blankRow = false;
        // A chosen function of 0 keeps the derived "2", and 1 forces the linear function. The
        // first digit of the stored choice follows this.
        if (c.chosen > 0)
            e.chosenFunction = c.chosen;
        Fill(e, { { "P-1", "0.600" }, { "P-2", "0.300" } });
        // Each case saves anew under the same name, so the previous case's file is removed first.
        DeleteFile(file);
        dlg.files.push_back(file);
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
        e.ReleaseLock();
        ASSERT_TRUE(Evaluate());
        TSectionFile list;
        list.LoadFile(file, kOpenShared);
        EXPECT_EQ(list.GetLine(list.FindSection("[HEAD]").index, pak::head::kChoice), c.choice);
        std::vector<std::string> results = Results();
        ASSERT_EQ(results.size(), 5u);
        // Field 3 is the content x, as in "3^0.30067^2.494".
        EXPECT_EQ(GetField(results[3], 3), c.x1) << c.choice;
        EXPECT_EQ(GetField(results[4], 3), c.x2) << c.choice;
    }
}

// Each failing case yields one message of the form "row. / column: text", with badRow and badCol
// pointing at the same 1-based grid cell.
TEST_F(SampleAnalysis, EntryChecks)
{
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::LeadCalibration()));
    struct TCase {
        TRows rows;
        std::string message;
        int row, col;
    };
    const TCase cases[] = {
        { { { "A", "0.1", "x", "", "", "", "", "" } }, "1. / y2: Unzulässige Eingabe", 1, 3 },
        { { { "A", "", "0.1", "", "", "", "", "" }, { "B", "0.2", "", "", "", "", "", "0" } },
            "2. / Verdünnungsfaktor: Unzulässige Eingabe", 2, 8 },
        { { { "A", "0.1", "", "", "", "", "", "" }, { "B", "0.2", "", "", "", "", "", "-5" } },
            "2. / Verdünnungsfaktor: Unzulässige Eingabe", 2, 8 },
        // a dilution in the blank row
        { { { "A", "0.1", "", "", "", "", "", "2" } }, "1. / Verdünnungsfaktor: Unzulässige Eingabe", 1, 8 },
    };
    for (const auto& c : cases) {
        // Clearing the dialog record keeps only this case's message in Texts.
        dlg.Clear();
        TSampleAnalysisEntry e;
        ASSERT_TRUE(e.Derive(calibration));
        Fill(e, c.rows);
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
        ASSERT_EQ(dlg.Texts().size(), 1u);
        EXPECT_EQ(dlg.Texts()[0], c.message);
        EXPECT_EQ(e.badRow, c.row);
        EXPECT_EQ(e.badCol, c.col);
    }
    // replicates move left, empty rows go, a factor of 1 is the default
    TSampleAnalysisEntry e;
    ASSERT_TRUE(e.Derive(calibration));
    // Row 2 is empty, and row 3 has signals only in y3 and y5 and a factor of "1.0".
    Fill(e, { { "L", "0.01", "", "", "", "", "", "" }, {}, { "A", "", "", "0.2", "", "0.3", "", "1.0" } });
    dlg.files.push_back(file);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    // The empty row is dropped, so A moves up to row 2, and its two signals move left into y1 and
    // y2.
    EXPECT_EQ(e.grid.Cell(1, 2), "A");
    EXPECT_EQ(e.grid.Cell(2, 2), "0.2");
    EXPECT_EQ(e.grid.Cell(3, 2), "0.3");
    // A factor equal to the default of 1 is stored as an empty cell.
    EXPECT_EQ(e.grid.Cell(8, 2), "");
}

TEST_F(SampleAnalysis, SpecialResults)
{
    TSampleAnalysisInput in;
    in.function = 1;
    // n 10, x 0..10, a 0, b 1, sy 0.01, Qxx 110
    in.calibration = { 2, 2, 10, 0, 10, 5, 5, 0, 1, 0.01, 0.01, 0.2, 110, 110 };
    in.rows = { { { 0.00001 }, 0 }, { { 5.0 }, 0 } };
    TSampleAnalysisResult r = ComputeSampleAnalysis(in);
    // a relative half width above 100 %: no bounds
    EXPECT_EQ(r.results[3].substr(0, 18), "1^0.00^0.0000^0.02");
    EXPECT_NE(r.results[3].find("^>=100^ ^ ^"), std::string::npos);
    // no interval that cannot be computed (Qxx 0), never a negative one
    in.calibration[12] = 0;
    r = ComputeSampleAnalysis(in);
    EXPECT_EQ(r.results[4], "1^5.00^5.0000");
    // two calibration points: no t
    in.calibration[12] = 110;
    // Element 2 is the calibration's n. With only two points there are no degrees of freedom for
    // t, so t is 0 and no interval is given.
    in.calibration[2] = 2;
    r = ComputeSampleAnalysis(in);
    EXPECT_EQ(r.t, 0);
    EXPECT_EQ(r.results[4], "1^5.00^5.0000");
    // the file's choice F = 2 is the second degree
    in.function = 2;
    in.calibration[2] = 10;
    in.calibration[14] = 0;
    in.calibration[15] = 1;
    in.calibration[16] = 0.01;
    EXPECT_EQ(ComputeSampleAnalysis(in).equation, "y = 0.0000 +1 * x +0.01 * x²");
}

TEST_F(SampleAnalysis, TheFilesChoiceDecidesTheFunctionWhateverThePresets)
{
    ASSERT_TRUE(Create(kSamples));
    {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenExclusive));
        // The choice "2,1" is written by hand into the saved head, bypassing the entry.
        list.SetLine(list.FindSection("[HEAD]").index, pak::head::kChoice, "2,1");
        ASSERT_TRUE(list.SaveFile(file, kOpenExclusive));
    }
    ASSERT_TRUE(Evaluate());
    std::vector<std::string> quadratic = Results();
    EXPECT_NE(quadratic[0].find("x²"), std::string::npos) << quadratic[0];
    // Setting the linear-only preset does not override the second degree that the file has already
    // chosen.
    BaseData().Presets[kPresetLinearOnly] = "X";
    ASSERT_TRUE(Evaluate());
    EXPECT_EQ(Results(), quadratic);
}

TEST_F(SampleAnalysis, TheResultPageGivesEveryBlockHeadingItsWidthAndHidesTheNoIntervalMarker)
{
    // one replicate: the y name "Intensität" stands over the single column "y1 "
    ASSERT_TRUE(
        Create({ { "Leer", "0.005" }, { "P-1", "0.300" }, { "P-2", "0.600", "", "", "", "", "", "10" } }));
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    ShowOutput(EvaluationOutput(kSampleAnalysisEvaluation, { list, file }, ProgramEvaluationContext()));
    const TTabHead& h = ShownPages().Table(1)->Head;
    TSampleTable t = ReadStoredSampleAnalysis(list, file).Table();
    ASSERT_FALSE(t.blocks.empty());
    for (const TSampleBlock& b : t.blocks) {
        std::size_t width = 0;
        for (int c = b.first; c <= b.last; ++c)
            width += h.ColWidths[static_cast<std::size_t>(c - 1)];
        EXPECT_GT(width, std::max(b.upper.size(), b.lower.size())) << b.upper << " / " << b.lower;
    }
    auto caption = [&](const char* text) {
        return static_cast<std::size_t>(
            std::find(t.captions.begin(), t.captions.end(), text) - t.captions.begin());
    };
    EXPECT_GE(h.ColWidths[caption("y1 ")], std::string("Intensität").size() + 1);
    EXPECT_GE(h.ColWidths[caption("faktor    ")], std::string("Verdünnungs-").size() + 1);

    // "Fluss E" of the demo lies beyond the vertex of its second-degree curve:
    // its stored half width 10000 is shown as "---"
    std::string demo = test::DemoFolder() + "/kupfer_proben.pak";
    TSectionFile kupfer;
    ASSERT_TRUE(kupfer.LoadFile(demo, kOpenShared));
    TSampleAnalysisStored stored = ReadStoredSampleAnalysis(kupfer, demo);
    ASSERT_GE(stored.fields.size(), 6U);
    // Row 5, field 3 holds the half width stored as 10000, the value used when it could not be
    // computed.
    EXPECT_EQ(ParseNumber(stored.fields[5][3]).value, 10000);
    TSampleTable k = stored.Table();
    std::size_t dx = static_cast<std::size_t>(
        std::find(k.captions.begin(), k.captions.end(), "dx  ") - k.captions.begin());
    EXPECT_EQ(k.rows[5][dx], "---");
    EXPECT_NE(k.rows[3][dx], "---"); // an ordinary interval stays
    EXPECT_FALSE(k.rows[3][dx].empty());
}

TEST_F(SampleAnalysis, PageMarksExportAndPlot)
{
    ASSERT_TRUE(Create(kSamples));
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    ShowOutput(EvaluationOutput(kSampleAnalysisEvaluation, { list, file }, ProgramEvaluationContext()));
    // The page entry begins with a six-character code followed by the page title.
    EXPECT_EQ(ShownPages().PageEntry(1), "010000Daten / Ergebnisse");
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(pak::kFile.kind));
    const auto& lines = ShownPages().Table(1)->Lines;
    EXPECT_EQ(lines[1], "¼B¿Parameter (x) ¬: ÷¼XBlei [µg/l]÷÷¼l! = außerhalb Arbeitsbereich (0.5 , 10)");
    EXPECT_EQ(lines[4], "Kalibrierfunktion : ÷y = 0.00482 +0.11834 * x");
    TExchangeTable t;
    ExportEvaluation(kSampleAnalysisEvaluation, t, { list, file }, ProgramEvaluationContext());
    // Export cells are addressed spreadsheet-style. Row 14 is P-3 and row 15 is P-4, which carry
    // the markers "!" and "#" explained in the header cells.
    EXPECT_EQ(t.GetCell("J5"), "# = unterhalb Bestimmungsgrenze (33.33%, k=3)");
    EXPECT_EQ(t.GetCell("A10"), "Nr.");
    EXPECT_EQ(t.GetCell("J12"), "2.494");
    EXPECT_EQ(t.GetCell("K14"), "!");
    EXPECT_EQ(t.GetCell("N14"), "#");
    EXPECT_EQ(t.GetCell("K15"), "!");
    EXPECT_EQ(t.GetCell("L11"), "Leerwert");

    TPic pic;
    ASSERT_TRUE(FillSampleAnalysisPlot(1, file, ProgramEvaluationContext(), pic, 50));
    EXPECT_EQ(pic.diagramType, 5);
    EXPECT_EQ(pic.title2, "Proben-Analyse (p=95%)");
    ASSERT_EQ(pic.groups.size(), 1u);
    const TBarGroup& g = pic.groups[0];
    ASSERT_EQ(g.centre.size(), 5u);
    // Rows 0 (the blank) and 3 (P-3, "<0") have no content, so their centre is pushed to -1E20 or
    // below and no point is drawn.
    EXPECT_LE(g.centre[0], -1E20);
    EXPECT_LE(g.centre[3], -1E20);
    // P-2's bounds are the 49.386 and 51.087 of the worked example.
    EXPECT_DOUBLE_EQ(g.lower[2], 49.386);
    EXPECT_DOUBLE_EQ(g.upper[2], 51.087);
}

}

namespace zam {

// A sample beyond the vertex of the second degree has no computable half
// width (stored as 10000): the plot draws its result without an error bar.
TEST(SampleAnalysisPlot, NoBarForAHalfWidthThatCouldNotBeComputed)
{
    std::string demo = test::DemoFolder() + "/kupfer_proben.pak";
    TPic pic;
    ASSERT_TRUE(FillSampleAnalysisPlot(1, demo, ProgramEvaluationContext(), pic, 100));
    ASSERT_EQ(pic.groups.size(), 1U);
    const TBarGroup& g = pic.groups[0];
    ASSERT_GE(g.x.size(), 6U);
    // Index 5 is "Fluss E". Its bar collapses onto the centre because its half width is the 10000
    // sentinel.
    EXPECT_DOUBLE_EQ(g.lower[5], g.centre[5]); // "Fluss E"
    EXPECT_DOUBLE_EQ(g.upper[5], g.centre[5]);
    EXPECT_LT(g.upper[3] - g.lower[3], 1.0); // an ordinary interval stays
    EXPECT_GT(g.upper[3], g.lower[3]);
    // Leaving the sentinel out of the bar keeps the axis scaled to the real results.
    EXPECT_LT(pic.yMax, 1000); // the axis follows the results, not the sentinel
}

}

namespace zam {

// An analysis made from a weighted calibration keeps its weighting and takes
// the weight at each content into the interval: with 1/x a low content gets
// a narrower interval than without, a high one a wider.
TEST_F(SampleAnalysis, FromAWeightedCalibrationTakesItsWeighting)
{
    ASSERT_TRUE(Create(kSamples));
    std::vector<std::string> plain = Results();
    {
        TSectionFile cal;
        ASSERT_TRUE(cal.LoadFile(calibration, kOpenExclusive));
        // The calibration is switched to 1/x weighting and recomputed before a new analysis is
        // derived from it.
        WriteCalibrationWeighting(cal, { TWeighting::InvX, true, {} });
        ASSERT_TRUE(ComputeAndSave(kCalibrationEvaluation, cal, calibration));
    }
    DeleteFile(file);
    TSampleAnalysisEntry e;
    ASSERT_TRUE(e.Derive(calibration));
    Fill(e, kSamples);
    dlg.files.push_back(file);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    e.ReleaseLock();
    ASSERT_TRUE(Evaluate());
    std::vector<std::string> weighted = Results();
    EXPECT_EQ(weighted[0].substr(weighted[0].size() - 16), " (gewichtet 1/x)");
    // the half widths (field 4) of P-1 (x 2.5) and P-4 (x 12.6)
    auto half = [](const std::string& line) { return ParseReal(GetField(line, 4)); };
    EXPECT_LT(half(weighted[4]), half(plain[4]));
    EXPECT_GT(half(weighted[7]), half(plain[7]));
}

}
