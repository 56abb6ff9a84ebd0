/*
 * Tests the recovery function procedure from entry to output. The Recovery fixture writes an
 * evaluated lead calibration and derives a TRecoveryFunctionEntry from it. It types found signals
 * into grid column 3, then saves through Ok with the file name queued in the scripted dialogs.
 * ComputeAndSave then evaluates the saved file, and the fixture's helpers read sections and
 * numbers back from it. Other tests check what the derivation copies, the entry checks, import
 * from an exchange table, pages, export and plots. ComputeRecoveryFunction is also tested directly
 * on degenerate input and on a change of unit.
 */
#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/exchange_table.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/recovery_function/recovery_function_calc.h"
#include "procedures/recovery_function/recovery_function_compute.h"
#include "procedures/recovery_function/recovery_function_entry.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_plot.h"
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
    // Ten found signals for grid column 3, one per calibration row in order.
    const std::vector<std::string> kFound
        = { "0.060", "0.121", "0.243", "0.361", "0.478", "0.602", "0.711", "0.833", "0.950", "1.190" };

    struct Recovery : test::TWorkFolderTest {
        std::string calibration = dir.File("blei.klb");
        std::string file = dir.File("blei.wff");

        // The order matters. The calibration must be computed first, since Derive refuses a
        // never-evaluated one. Rows are 1-based in the grid. The queued file name answers the save
        // dialog inside Ok. The lock is released before Evaluate opens the file with
        // kOpenExclusive. Returns false at the first step that fails.
        bool Create(const std::vector<std::string>& found,
            const test::TCalibrationData& cal = test::LeadCalibration())
        {
            if (!test::WriteComputedCalibration(calibration, cal))
                return false;
            TRecoveryFunctionEntry e;
            if (!e.Derive(calibration))
                return false;
            for (std::size_t i = 0; i < found.size(); ++i)
                e.grid.SetCell(3, static_cast<int>(i) + 1, found[i]);
            dlg.files.push_back(file);
            if (e.Ok() != TEntryModel::TOkResult::Saved)
                return false;
            e.ReleaseLock();
            return Evaluate();
        }
        // The evaluation writes its results back into the same file it loaded.
        bool Evaluate()
        {
            TSectionFile list;
            if (!list.LoadFile(file, kOpenExclusive))
                return false;
            return ComputeAndSave(kRecoveryFunctionEvaluation, list, file);
        }
        std::vector<std::string> Section(const char* name)
        {
            TSectionFile list;
            list.LoadFile(file, kOpenShared);
            std::vector<std::string> lines;
            list.CopySectionTo(list.FindSection(name).index, lines);
            return lines;
        }
        // Reads every line of [RESNUM] as a coded real in order, so indexes follow wff::resnum.
        std::vector<double> Resnum()
        {
            TSectionFile list;
            list.LoadFile(file, kOpenShared);
            int rn = list.FindSection("[RESNUM]").index;
            std::vector<double> v;
            for (int i = 0; i < list.LineCount(rn); ++i)
                v.push_back(list.GetCodedReal(rn, i));
            return v;
        }
    };

    // A result is finite only if every number in resnum and datanum is finite and no result line
    // contains "nan" or "inf". The text check catches non-finite values that were only formatted.
    bool AllFinite(const TRecoveryResult& r)
    {
        auto finite = [](double v) { return std::isfinite(v); };
        if (!std::all_of(r.resnum.begin(), r.resnum.end(), finite)
            || !std::all_of(r.datanum.begin(), r.datanum.end(), finite))
            return false;
        for (const auto& l : r.results)
            if (l.find("nan") != std::string::npos || l.find("inf") != std::string::npos)
                return false;
        return true;
    }
}

// Lead calibration, ten spiked samples, pF = 99, pt = 95. Worked in python
// from the calibration points by least squares (linear: a 0.00482050553819946,
// b 0.1183396762283442, sx0 = sy/b 0.03512750255283226; second degree
// a 0.0022075790661725907, b 0.11996126188342301, c -0.0001619538808246406,
// sx0 0.034972598760822884), xf = (yf - a)/b and the root of the second
// degree, the regression of xf on xc, delta a = t sy sqrt(1/n + xm^2/Qxx),
// delta b = t sy / sqrt(Qxx), F = sy^2/s0^2. t(8; 0.025), the critical F
// values and the tail probabilities are the program's approximations
// (2.30621337890625, 6.03, 6.84; P 0.8219, 0.8101).
TEST_F(Recovery, WorkedExampleEveryResultLine)
{
    ASSERT_TRUE(Create(kFound));
    // The 30 lines are four head lines, among them N = 10 and both calibration functions. Then
    // follows a 13-line block for the linear function and one for the second-degree function. F =
    // sy²/s0² gives 0.025014² / 0.035128² ≈ 0.507, shown as "= 0.51", and 0.025230² / 0.034973² ≈
    // 0.520 for "= 0.52". ComputeRecoveryFunction's own list has 26 lines, which is why
    // BadInputStaysFinite indexes it with kQuadratic - 4.
    std::vector<std::string> expected
        = { "1", "10", "y = 0.00482 +0.11834 * x", "y = 0.00221 +0.11996 * x -0.00016195 * x²",
              // linear calibration
              "-0.010 [µg/l]", "1.00185", "0.025014 [µg/l]", "0.035128 [µg/l]", "0.0339", "-0.044", "0.024",
              "0.0061487", "0.9957", "1.008", "= 0.51", "p=17.81%", "6.03",
              // second degree
              "-0.010 [µg/l]", "1.00187", "0.02523 [µg/l]", "0.034973 [µg/l]", "0.0342", "-0.045", "0.024",
              "0.0062018", "0.99566", "1.00807", "= 0.52", "p=18.99%", "6.84" };
    EXPECT_EQ(Section("[RESULTS]"), expected);
    // RESNUM must have exactly kCount entries. The recovery coefficients sit at kLinRecovery and
    // kQuadRecovery plus the wff::fn offsets.
    std::vector<double> rn = Resnum();
    ASSERT_EQ(rn.size(), static_cast<std::size_t>(wff::resnum::kCount));
    namespace r = wff::resnum;
    EXPECT_EQ(rn[r::kDf], 3);
    EXPECT_NEAR(rn[r::kXMin], 0.5, 1E-15);
    EXPECT_NEAR(rn[r::kXMax], 10, 1E-15);
    EXPECT_NEAR(rn[r::kLinRecovery + wff::fn::kA], -0.0103054186246343, 1E-12);
    EXPECT_NEAR(rn[r::kLinRecovery + wff::fn::kB], 1.0018527673912943, 1E-12);
    EXPECT_NEAR(rn[r::kLinRecovery + wff::fn::kSy], 0.025014124686259295, 1E-12);
    EXPECT_NEAR(rn[r::kQuadRecovery + wff::fn::kA], -0.01031911079890957, 1E-12);
    EXPECT_NEAR(rn[r::kQuadRecovery + wff::fn::kB], 1.0018658840071064, 1E-12);
    EXPECT_NEAR(rn[r::kQuadRecovery + wff::fn::kSy], 0.025230151574850566, 1E-12);
    // xf of row 1 and xf2 of row 10
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    // Ten rows fill 50 lines, kStride per row. Row 1's xf = (0.060 - 0.00482) / 0.11834 ≈ 0.4663
    // comes from the linear calibration. Row 10's xf2 comes from the second-degree root and gets
    // the looser tolerance 1E-10.
    int dn = list.FindSection("[DATANUM]").index;
    ASSERT_EQ(list.LineCount(dn), 50);
    EXPECT_NEAR(list.GetCodedReal(dn, wff::datanum::kXf), 0.4662805934615544, 1E-12);
    EXPECT_NEAR(
        list.GetCodedReal(dn, 9 * wff::datanum::kStride + wff::datanum::kXf2), 10.037485742612192, 1E-10);
}

TEST_F(Recovery, CreationCopiesTheCalibrationAndIgnoresLaterChanges)
{
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::LeadCalibration()));
    TSectionFile cal;
    cal.LoadFile(calibration, kOpenShared);
    int calRn = cal.FindSection("[RESNUM]").index;
    TRecoveryFunctionEntry e;
    ASSERT_TRUE(e.Derive(calibration));
    // Columns 1 and 2 come from the calibration, for example 1.185 in row 10. Column 3 starts
    // empty and is the only editable one.
    EXPECT_EQ(e.SourceLabel(), "Kalibrierdaten: blei.klb");
    EXPECT_EQ(e.grid.Cell(1, 10), "10");
    EXPECT_EQ(e.grid.Cell(2, 10), "1.185");
    EXPECT_EQ(e.grid.Cell(3, 1), "");
    EXPECT_FALSE(e.ColumnEditable(2));
    EXPECT_TRUE(e.ColumnEditable(3));
    EXPECT_EQ(e.headSlots[wff::head::kPF], "99");
    EXPECT_EQ(e.headSlots[wff::head::kPt], "95");
    TSectionFile& derived = e.List();
    int rn = derived.FindSection("[RESNUM]").index;
    ASSERT_EQ(derived.LineCount(rn), 10);
    // The derived RESNUM holds ten numbers copied from the calibration's RESNUM at the positions
    // listed in wff::kCopiedResnum.
    for (std::size_t i = 0; i < wff::kCopiedResnum.size(); ++i)
        EXPECT_EQ(
            derived.GetCodedReal(rn, static_cast<int>(i)), cal.GetCodedReal(calRn, wff::kCopiedResnum[i]));
    EXPECT_EQ(derived.LineCount(derived.FindSection("[RESULTS]").index), 4);
    EXPECT_EQ(derived.LineCount(derived.FindSection("[OUTLIERS]").index), 0);

    for (std::size_t i = 0; i < kFound.size(); ++i)
        e.grid.SetCell(3, static_cast<int>(i) + 1, kFound[i]);
    dlg.files.push_back(file);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    e.ReleaseLock();
    ASSERT_TRUE(Evaluate());
    // HEAD has eight lines, starts with "03" and keeps the calibration's file name at
    // kCalibration.
    std::vector<std::string> head = Section("[HEAD]");
    ASSERT_EQ(head.size(), 8u);
    EXPECT_EQ(head[0], "03");
    EXPECT_EQ(head[wff::head::kCalibration], "blei.klb");
    EXPECT_EQ(Section("[PROTOCOL]").size(), 1u);
    // A steeper calibration written over the old one changes nothing.
    test::TCalibrationData steep = test::LeadCalibration();
    // Each signal gets "1" as its first character: 1.185 stays, a signal starting "0." becomes
    // "1.". Results must stay identical after evaluating again, so evaluation uses only the
    // numbers copied at Derive.
    for (auto& y : steep.y)
        y = "1" + y.substr(1);
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, steep));
    std::vector<std::string> before = Section("[RESULTS]");
    ASSERT_TRUE(Evaluate());
    EXPECT_EQ(Section("[RESULTS]"), before);
}

TEST_F(Recovery, NeverEvaluatedCalibrationIsRefused)
{
    // WriteCalibration leaves the calibration without results. Derive refuses it with one message
    // whose two lines are separated by \r.
    test::WriteCalibration(calibration, test::LeadCalibration());
    TRecoveryFunctionEntry e;
    EXPECT_FALSE(e.Derive(calibration));
    ASSERT_EQ(dlg.Texts().size(), 1u);
    EXPECT_EQ(dlg.Texts()[0],
        "Datei blei.klb enthält keine Kalibrierergebnisse!\rBitte die Kalibrierung zuerst auswerten.");
}

TEST_F(Recovery, EntryChecks)
{
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::LeadCalibration()));
    struct TCase {
        int row;
        std::string value;
        std::string message;
    };
    // Each case starts from the full column and spoils one cell: row 4 empty, row 3 not a number,
    // or row 11, which lies past the ten calibration rows. Ok must then stay open, with badRow and
    // badCol pointing at that cell.
    const TCase cases[] = {
        { 4, "", "4. / yf: Fehlender Wert" },
        { 3, "x", "3. / yf: Unzulässige Eingabe" },
        { 11, "0.5", "11. / yf: Unzulässige Eingabe" },
    };
    for (const auto& c : cases) {
        // Clearing first lets each case see exactly its own message.
        dlg.Clear();
        TRecoveryFunctionEntry e;
        ASSERT_TRUE(e.Derive(calibration));
        for (std::size_t i = 0; i < kFound.size(); ++i)
            e.grid.SetCell(3, static_cast<int>(i) + 1, kFound[i]);
        e.grid.SetCell(3, c.row, c.value);
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
        ASSERT_EQ(dlg.Texts().size(), 1u);
        EXPECT_EQ(dlg.Texts()[0], c.message);
        EXPECT_EQ(e.badRow, c.row);
        EXPECT_EQ(e.badCol, 3);
    }
}

TEST_F(Recovery, CorrectingWithoutChangesWritesNothing)
{
    ASSERT_TRUE(Create(kFound));
    std::vector<std::string> protocol = Section("[PROTOCOL]");
    TRecoveryFunctionEntry e;
    ASSERT_TRUE(e.Open(file));
    EXPECT_EQ(e.calibrationName, "blei.klb");
    // Open reads the calibration name from the saved head. Ok without edits returns Cancelled and
    // leaves PROTOCOL untouched.
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Cancelled);
    e.ReleaseLock();
    EXPECT_EQ(Section("[PROTOCOL]"), protocol);
}

// Replicates of a level fill its rows in turn; a level of 0 matches an
// imported 0 as well; values of levels the calibration lacks are dropped.
TEST_F(Recovery, ImportMatchesLevelsWithReplicates)
{
    test::TCalibrationData cal = test::LeadCalibration();
    // Five levels with two replicates each: rows 1-2 hold level 0, rows 3-4 level 2, and so on up
    // to rows 9-10 for level 10.
    cal.x = { "0", "0", "2", "2", "5", "5", "8", "8", "10", "10" };
    cal.y = { "0.004", "0.006", "0.247", "0.242", "0.597", "0.601", "0.957", "0.950", "1.185", "1.19" };
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, cal));
    TRecoveryFunctionEntry e;
    ASSERT_TRUE(e.Derive(calibration));
    e.importLayout = DefaultIoControl(4); // as the dialog opens it
    TExchangeTable t;
    // layout: yf from B7, xc from A7
    const char* xs[] = { "10", "2.00001", "0", "5", "10", "2", "0.0", "8", "7", "5" };
    const char* ys[] = { "1.18", "0.24", "0.005", "0.60", "1.19", "0.25", "0.003", "0.95", "0.83", "0.61" };
    for (int i = 0; i < 10; ++i) {
        t.SetCell("A" + std::to_string(7 + i), xs[i]);
        t.SetCell("B" + std::to_string(7 + i), ys[i]);
    }
    e.Import(t);
    std::vector<std::string> got;
    for (int r = 1; r <= 10; ++r)
        got.push_back(e.grid.Cell(3, r));
    EXPECT_EQ(got,
        (std::vector<std::string> {
            "0.005", "0.003", "0.24", "0.25", "0.60", "0.61", "0.95", "", "1.18", "1.19" }));

    // Without xc values the yf values are taken in row order.
    TExchangeTable plain;
    for (int i = 0; i < 10; ++i)
        plain.SetCell("B" + std::to_string(7 + i), ys[i]);
    // Only column B is filled, so the ten values go to rows 1 to 10 in order: 1.18 first, 0.61
    // last.
    e.Import(plain);
    EXPECT_EQ(e.grid.Cell(3, 1), "1.18");
    EXPECT_EQ(e.grid.Cell(3, 10), "0.61");
}

TEST_F(Recovery, PagesExportAndPlot)
{
    ASSERT_TRUE(Create(kFound));
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    ShowOutput(EvaluationOutput(kRecoveryFunctionEvaluation, { list, file }, ProgramEvaluationContext()));
    EXPECT_EQ(ShownPages().PageEntry(1), "010000Funktionen");
    EXPECT_EQ(ShownPages().PageEntry(2), "010000Daten / Wiederfindungsraten");
    EXPECT_EQ(ShownPages().PageEntry(3), "010000Protokoll");
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(wff::kFile.kind));
    EXPECT_EQ(PlotRequest().variant, "1");
    std::vector<std::string> plain;
    // Markup is stripped so that lines compare as plain text; indexes 3 to 17 are fixed lines of
    // the function page.
    for (const auto& l : ShownPages().Table(1)->Lines)
        plain.push_back(StripMarkup(l));
    ASSERT_GE(plain.size(), 20u);
    EXPECT_EQ(plain[3], "LINEARE KALIBRIERFUNKTION : y = 0.00482 +0.11834 * x  (*)");
    EXPECT_EQ(plain[5], "Wiederfindungsfunktion:");
    EXPECT_EQ(plain[6], "N: ÷10÷Vertrauensbereiche (p=95%):");
    EXPECT_EQ(plain[7], "Achsenabschnitt (a):÷-0.010÷[µg/l]÷ a: -0.010 [µg/l] +/- 0.0339");
    EXPECT_EQ(plain[8], "Steigung (b):÷1.00185÷(-0.044 , 0.024)");
    EXPECT_EQ(plain[12], "KONTROLLE DER ANALYSENPRÄZISION :");
    EXPECT_EQ(plain[13],
        "Prüfwert (F-Wert) ÷= 0.51 (p=17.81%)÷(Prüfwert <= Vergleichs-Wert : Keine systematischen "
        "Abweichungen!)");
    EXPECT_EQ(plain[14], "Vergleichswert F(8,8,99%) ÷= 6.03");
    EXPECT_EQ(plain[17], "KALIBRIERFUNKTION 2. GRADES : y = 0.00221 +0.11996 * x -0.00016195 * x²");

    const TSTab* data = ShownPages().Table(2);
    ASSERT_NE(data, nullptr);
    // Ten columns and 14 head rows. Each of the three header cells per function must occur as one
    // whole line of the table.
    EXPECT_EQ(data->Head.ColCount, 10);
    EXPECT_EQ(data->Head.RowCount, 14);
    // "Linear" over columns 5 to 7 and "2. Grades" over 8 to 10, each one block
    for (const auto& [first, caption] : { std::pair<int, const char*> { 5, "Linear" }, { 8, "2. Grades" } })
        for (const std::string& cell : { CellEntry(1, first, "%%1011" + RightText(caption)),
                 CellEntry(1, first + 1, "%%0011"), CellEntry(1, first + 2, "%%0111") })
            EXPECT_NE(std::find(data->Lines.begin(), data->Lines.end(), cell), data->Lines.end()) << cell;

    TExchangeTable t;
    ExportEvaluation(kRecoveryFunctionEvaluation, t, { list, file }, ProgramEvaluationContext());
    EXPECT_EQ(t.GetCell("B1"), "Wiederfindungsfunktion"); // after the title, as every procedure's head block
    EXPECT_EQ(t.GetCell("A2"), "Datei:");
    EXPECT_EQ(t.GetCell("A7"), "LINEARE KALIBRIERFUNKTION :");
    EXPECT_EQ(t.GetCell("B10"), "-0.010");
    EXPECT_EQ(t.GetCell("C10"), "[µg/l]");
    EXPECT_EQ(t.GetCell("H7"), "KALIBRIERFUNKTION 2. GRADES :");
    EXPECT_EQ(t.GetCell("E20"), "Linear");
    // Row 24 of the export holds data row 1.
    EXPECT_EQ(t.GetCell("A24"), "1.");
    EXPECT_EQ(t.GetCell("E24"), "0.47");
    EXPECT_EQ(t.GetCell("G24"), "98.12");
    EXPECT_EQ(t.GetCell("J24"), "98.12");

    // The linear-only preset drops the three second-degree columns, so 10 becomes 7, and empties
    // H7 in the export.
    BaseData().Presets[kPresetLinearOnly] = "X";
    ShowOutput(EvaluationOutput(kRecoveryFunctionEvaluation, { list, file }, ProgramEvaluationContext()));
    EXPECT_EQ(ShownPages().Table(2)->Head.ColCount, 7);
    TExchangeTable linear;
    ExportEvaluation(kRecoveryFunctionEvaluation, linear, { list, file }, ProgramEvaluationContext());
    EXPECT_EQ(linear.GetCell("H7"), "");
    EXPECT_EQ(RecoveryFunctionViews("1", true).size(), 2u);
    EXPECT_EQ(RecoveryFunctionViews("2", false).size(), 4u);
    EXPECT_EQ(RecoveryFunctionViews("0", false).size(), 2u);

    TPic pic;
    ASSERT_TRUE(FillRecoveryFunctionPlot(1, file, ProgramEvaluationContext(), pic, 20));
    // The third series of plot 1 starts at the linear intercept a.
    EXPECT_EQ(pic.footers[0].first, "xf = -0.010 +1.00185 * xc     N = 10");
    EXPECT_EQ(pic.footers[1].first, "Reststandardabw. (sy): 0.025014 [µg/l]");
    ASSERT_EQ(pic.series.size(), 3u);
    EXPECT_NEAR(pic.series[2].y[0], -0.0103054186246343, 1E-12);
    ASSERT_TRUE(FillRecoveryFunctionPlot(2, file, ProgramEvaluationContext(), pic, 20));
    // Plot 2 shows the rate 100 × (a/xc + b). Its last value matches xc = 10: 100 × (-0.0010305 +
    // 1.0018528) = 100.0822.
    EXPECT_EQ(pic.footers[0].first, "WFR = 100*(-0.010/xc +1.00185)     N = 10");
    EXPECT_EQ(pic.yAxis.caption, "WFR [%]");
    EXPECT_NEAR(pic.series[1].y.back(), 100.08222255288308, 1E-9);
    EXPECT_FALSE(FillRecoveryFunctionPlot(1, dir.File("fehlt.wff"), ProgramEvaluationContext(), pic, 20));
}

// Two points, equal signals, a flat or falling calibration, no decision:
// numbers stay finite and the branch that cannot run shows zeros.
TEST_F(Recovery, BadInputStaysFinite)
{
    struct TCase {
        const char* decision;
        std::array<double, 10> cal;
        std::vector<double> xc, yc, yf;
    };
    // However degenerate a case is, it must keep 26 result lines and 24 numbers, with all of them
    // finite.
    const TCase cases[] = {
        { "1", { 1, 3, 2, 0, 0.1, 0.01, 0, 0.1, 0, 0.01 }, { 1, 2 }, { 0.1, 0.2 }, { 0.1, 0.21 } },
        { "0", { 1, 3, 3, 0.5, 0, 0, 0.5, 0, 0, 0 }, { 1, 2, 3 }, { 0.5, 0.5, 0.5 }, { 0.5, 0.5, 0.5 } },
        { "1-", { 1, 3, 3, 1, -0.1, 0.01, 1, -0.1, 0, 0.01 }, { 1, 2, 3 }, { 0.9, 0.8, 0.7 },
            { 0.9, 0.81, 0.7 } },
        { "2", { 1, 3, 3, 0, 0.1, 0, 0, 0.1, 0.001, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        TRecoveryInput in;
        in.decision = c.decision;
        in.calibration = c.cal;
        in.xc = c.xc;
        in.yc = c.yc;
        in.yf = c.yf;
        in.xUnit = "[mg/l]";
        TRecoveryResult r = ComputeRecoveryFunction(in);
        EXPECT_TRUE(AllFinite(r)) << c.decision;
        ASSERT_EQ(r.results.size(), 26u);
        ASSERT_EQ(r.resnum.size(), 24u);
    }
    // With decision "0" the second-degree block shows zeros. Identical yc and yf give the
    // identity: a = 0, b = 1.
    TRecoveryInput none;
    none.decision = "0";
    none.calibration = { 1, 3, 3, 0, 0.1, 0.01, 0, 0.1, 0, 0.01 };
    none.xc = { 1, 2, 3 };
    none.yc = none.yf = { 0.1, 0.2, 0.3 };
    none.xUnit = "[mg/l]";
    TRecoveryResult r = ComputeRecoveryFunction(none);
    EXPECT_EQ(r.results[wff::results::kQuadratic - 4], "0.000 [mg/l]");
    EXPECT_EQ(r.results[wff::results::kQuadratic - 4 + wff::block::kF], "= 0.00");
    EXPECT_EQ(r.results[wff::results::kQuadratic - 4 + wff::block::kP], "p>99.99%");
    // The same found contents: a = 0, b = 1, rate 100 %.
    EXPECT_NEAR(r.linear.a, 0, 1E-12);
    EXPECT_NEAR(r.linear.b, 1, 1E-12);
    // Without method scatter and without scatter of its own: F = 0, P = 1.
    none.calibration[wff::resnum::kLinS0] = 0;
    r = ComputeRecoveryFunction(none);
    EXPECT_EQ(r.linear.F, 0);
    EXPECT_EQ(r.linear.P, 1);
    // One changed yf makes sy positive against s0 = 0. F is then written as " > 100000" and P is
    // 0.
    none.yf = { 0.1, 0.25, 0.3 };
    r = ComputeRecoveryFunction(none);
    EXPECT_EQ(r.results[wff::block::kF], " > 100000");
    EXPECT_EQ(r.linear.P, 0);
}

// The same data in ng/l instead of µg/l: a, sy and the half widths scale
// with the unit, b and F stay.
TEST_F(Recovery, ResultsDoNotDependOnTheUnit)
{
    TRecoveryInput in;
    in.decision = "2";
    in.calibration = { 1, 3, 4, 0.002, 0.12, 0.03, 0.001, 0.121, -0.0002, 0.031 };
    in.xc = { 1, 2, 3, 4 };
    in.yc = { 0.12, 0.24, 0.36, 0.48 };
    in.yf = { 0.125, 0.238, 0.361, 0.475 };
    TRecoveryResult a = ComputeRecoveryFunction(in);
    // Scaling xc by k leaves the signals as they are, so y = a + b x needs b/k and c/k². The
    // method scatter s0, given in x units, scales by k.
    const double k = 1E-9;
    for (double& x : in.xc)
        x *= k;
    in.calibration[wff::resnum::kLinB] /= k;
    in.calibration[wff::resnum::kLinS0] *= k;
    in.calibration[wff::resnum::kQuadB] /= k;
    in.calibration[wff::resnum::kQuadC] /= k * k;
    in.calibration[wff::resnum::kQuadS0] *= k;
    TRecoveryResult b = ComputeRecoveryFunction(in);
    // a, sy and deltaA are in x units and scale by k. b relates x to x and F relates two variances
    // of the same unit, so both stay; F gets a relative tolerance of 1E-6.
    for (auto [fa, fb] : { std::pair { &a.linear, &b.linear }, std::pair { &a.quadratic, &b.quadratic } }) {
        EXPECT_NEAR(fb->a / k, fa->a, 1E-9);
        EXPECT_NEAR(fb->b, fa->b, 1E-9);
        EXPECT_NEAR(fb->sy / k, fa->sy, 1E-9);
        EXPECT_NEAR(fb->deltaA / k, fa->deltaA, 1E-9);
        EXPECT_NEAR(fb->F, fa->F, 1E-6 * fa->F);
    }
}

}
