/*
 * Tests the blank value procedure end to end. The fixture writes and evaluates the lead
 * calibration, derives a TBlankValueEntry from it, enters blank readings in column 3, saves
 * through the scripted file dialog, and evaluates the .blw file with ComputeAndSave. The results
 * are then read back from [RESULTS] and [RESNUM], from page one as shown by ShowOutput, from the
 * exchange table export and from the plot. Other tests call ComputeBlankValue on a
 * TBlankValueInput directly to check the parameter limits and the scaling with the unit.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/exchange_table.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/blank_value/blank_value_calc.h"
#include "procedures/blank_value/blank_value_compute.h"
#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_plot.h"
#include "procedures/procedure_dispatch.h"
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
    // Ten readings with mean 0.00258 and standard deviation 0.000541196, which are the figures
    // that the worked example expects.
    const std::vector<std::string> kBlanks = { "0.0021", "0.0034", "0.0018", "0.0027", "0.0030", "0.0025",
        "0.0019", "0.0032", "0.0024", "0.0028" };

    // Each test gets a work folder (dir) and scripted dialogs (dlg) from the base fixture; both
    // paths lie inside that folder.
    struct BlankValue : test::TWorkFolderTest {
        std::string calibration = dir.File("blei.klb");
        std::string file = dir.File("blei.blw");

        // A new blank value file from the lead calibration, saved and evaluated.
        bool Create(const std::vector<std::string>& blanks)
        {
            // The calibration is evaluated first, because Derive refuses one that has no stored
            // results, as NeverEvaluatedCalibrationIsRefused shows.
            if (!test::WriteComputedCalibration(calibration, test::LeadCalibration()))
                return false;
            TBlankValueEntry e;
            if (!e.Derive(calibration))
                return false;
            for (std::size_t i = 0; i < blanks.size(); ++i)
                e.grid.SetCell(3, static_cast<int>(i) + 1, blanks[i]);
            // Ok takes the target name from the dialogs' file queue, so the name must be queued
            // before Ok is called.
            dlg.files.push_back(file);
            if (e.Ok() != TEntryModel::TOkResult::Saved)
                return false;
            // The entry's lock is released before Evaluate loads the same file exclusively.
            e.ReleaseLock();
            return Evaluate();
        }
        bool Evaluate()
        {
            TSectionFile list;
            if (!list.LoadFile(file, kOpenExclusive))
                return false;
            // ComputeAndSave writes the results into the loaded list and saves it back under the
            // same name.
            return ComputeAndSave(kBlankValueEvaluation, list, file);
        }
        // Page 1 of the stored file without markup; the list stays loaded for the export.
        std::vector<std::string> PageOne(TSectionFile& list)
        {
            // The list stays loaded in the caller's object, so the caller can export from it after
            // this returns.
            list.LoadFile(file, kOpenShared);
            ShowOutput(EvaluationOutput(kBlankValueEvaluation, { list, file }, ProgramEvaluationContext()));
            std::vector<std::string> plain;
            // Table 1 is page one. StripMarkup leaves plain text, so the lines compare as strings.
            for (const auto& l : ShownPages().Table(1)->Lines)
                plain.push_back(StripMarkup(l));
            return plain;
        }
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

// Lead calibration (b = 0.11833967622828823 by least squares, the second
// degree's b2 = 0.11996126188341805), ten blanks, p = 95, m = 1, k = 4;
// worked in python: mean 0.00258, sL 0.000541196, t(9; 0.05) as the
// program's quantile gives it (1.83319091796875), delta = sL t sqrt(1.1).
TEST_F(BlankValue, WorkedExampleEveryResultLine)
{
    // Worked yk: 0.00258 + 0.000541196 × 1.83319 × √1.1 ≈ 0.00258 + 0.0010405 = 0.0036205. The
    // linear xNG fits 0.0010405 / 0.11834 ≈ 0.0087928, its double 0.0176 is xEG, and 4 × 0.0087928
    // ≈ 0.0352 is xBG.
    ASSERT_TRUE(Create(kBlanks));
    std::vector<std::string> expected
        = { "1", "10", "y = 0.00482 +0.11834 * x", "y = 0.00221 +0.11996 * x -0.00016195 * x²", "10",
              "0.002580 [cps]", "0.000541 [cps]", "0.003621 [cps]", "0.009 [µg/l]", "0.018 [µg/l]",
              "0.035 [µg/l]", "0.009 [µg/l]", "0.017 [µg/l]", "0.035 [µg/l]" };
    // The result lines hold rounded text, while [RESNUM] below holds the full values.
    EXPECT_EQ(Results(), expected);
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    int rn = list.FindSection("[RESNUM]").index;
    ASSERT_EQ(list.LineCount(rn), blw::resnum::kCount);
    // 0.0087928 is the linear xNG in full, matching 0.0010405 / 0.11834.
    EXPECT_NEAR(list.GetCodedReal(rn, blw::resnum::kLinXNG), 0.00879275781144512, 1E-12);
    // The value two places after kQuadXNG matches the second-degree xBG, shown as "0.035": about 4
    // × 0.0086739.
    EXPECT_NEAR(list.GetCodedReal(rn, blw::resnum::kQuadXNG + 2), 0.03469560410497809, 1E-12);
    EXPECT_NEAR(list.GetCodedReal(rn, blw::resnum::kYk), 0.0036205321125599, 1E-12);
}

TEST_F(BlankValue, CreationCopiesTheCalibrationAndIgnoresLaterChanges)
{
    ASSERT_TRUE(Create(kBlanks));
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    int h = list.FindSection("[HEAD]").index;
    EXPECT_EQ(list.GetLine(h, blw::head::kCalibration), "blei.klb");
    EXPECT_EQ(list.GetLine(h, 1), "Kalibrierung Blei");
    EXPECT_EQ(list.LineCount(list.FindSection("[OUTLIERS]").index), 0);
    EXPECT_EQ(list.LineCount(list.FindSection("[PROTOCOL]").index), 1);
    // A steeper calibration written over the old one changes nothing.
    test::TCalibrationData steep = test::LeadCalibration();
    for (auto& y : steep.y)
        y = "1" + y.substr(1);
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, steep));
    // The results come from the calibration copied into the .blw at creation, so re-evaluating
    // after the .klb has changed gives the same lines.
    std::vector<std::string> before = Results();
    ASSERT_TRUE(Evaluate());
    EXPECT_EQ(Results(), before);
}

TEST_F(BlankValue, NeverEvaluatedCalibrationIsRefused)
{
    // Writes the calibration without evaluating it, so the file has no results for Derive to copy.
    test::WriteCalibration(calibration, test::LeadCalibration());
    TBlankValueEntry e;
    EXPECT_FALSE(e.Derive(calibration));
    ASSERT_EQ(dlg.Texts().size(), 1u);
    EXPECT_EQ(dlg.Texts()[0],
        "Datei blei.klb enthält keine Kalibrierergebnisse!\rBitte die Kalibrierung zuerst auswerten.");
}

TEST_F(BlankValue, EntryChecks)
{
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::LeadCalibration()));
    struct TCase {
        std::vector<std::string> blanks;
        std::string message;
        int row;
    };
    // The empty cell counts as missing, which leaves five values, and the row to fix is 6. The
    // text "x" gives a message about its own row, 3.
    const TCase cases[] = {
        { { "1", "2", "", "3", "4", "5" }, "Mindestens 6 Leerwerte erforderlich!", 6 },
        { { "1", "2", "x", "3", "4", "5" }, "3. /yi(leer): Unzulässige Eingabe", 3 },
    };
    for (const auto& c : cases) {
        dlg.Clear();
        TBlankValueEntry e;
        ASSERT_TRUE(e.Derive(calibration));
        // Column 1 holds the row numbers, so cell (1, 10) is "10", and that column cannot be
        // edited.
        EXPECT_FALSE(e.ColumnEditable(1));
        EXPECT_EQ(e.grid.Cell(1, 10), "10");
        for (std::size_t i = 0; i < c.blanks.size(); ++i)
            e.grid.SetCell(3, static_cast<int>(i) + 1, c.blanks[i]);
        // StayOpen keeps the entry open after a failed check, and badRow names the row to go back
        // to.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
        ASSERT_EQ(dlg.Texts().size(), 1u);
        EXPECT_EQ(dlg.Texts()[0], c.message);
        EXPECT_EQ(e.badRow, c.row);
    }
}

TEST_F(BlankValue, EqualBlanksGiveZeroLimitsWithoutNaN)
{
    // With six equal blanks, sL is 0, so yk equals the mean and all six limits come out 0 instead
    // of a non-finite value.
    ASSERT_TRUE(Create({ "-0.002", "-0.002", "-0.002", "-0.002", "-0.002", "-0.002" }));
    std::vector<std::string> r = Results();
    // Index 5 is the mean, 6 is sL, 7 is yk, and 8 to 13 are the linear and second-degree limits.
    EXPECT_EQ(r[5], "-0.00200 [cps]");
    EXPECT_EQ(r[6], "0.00000 [cps]");
    EXPECT_EQ(r[7], "-0.00200 [cps]");
    for (int i = 8; i <= 13; ++i)
        EXPECT_EQ(r[static_cast<std::size_t>(i)], "0.000 [µg/l]");
}

TEST_F(BlankValue, ParametersAreLimitedAndShownAsWritten)
{
    // The parameters are below their lower limits: p 50 is raised to 90, m 0 to 1, and k 0 to 2.
    TBlankValueInput in;
    in.p = 50;
    in.m = 0;
    in.k = 0;
    in.decision = "1";
    in.calibration = { 1, 3, 2, 0.0, 2.0, 0.0, 2.0, 0.0 };
    in.xc = { 1, 2 };
    in.yc = { 2, 4 };
    in.blanks = { 1, 2, 3, 4, 5, 6 };
    TBlankValueResult r = ComputeBlankValue(in);
    EXPECT_EQ(r.p, 90);
    EXPECT_EQ(r.m, 1);
    EXPECT_EQ(r.k, 2);
    // With k at 2, xBG is exactly twice xNG.
    EXPECT_NEAR(r.linear.xBG, 2 * r.linear.xNG, 1E-15);

    ASSERT_TRUE(Create(kBlanks));
    TSectionFile list;
    list.LoadFile(file, kOpenEdit);
    int h = list.FindSection("[HEAD]").index;
    // The header keeps "99.99". The computation uses 99.9, but the page shows the header text as
    // written.
    list.SetLine(h, blw::head::kP, "99.99");
    list.SetLine(h, blw::head::kK, "3");
    ASSERT_TRUE(ComputeAndSave(kBlankValueEvaluation, list, file));
    ShowOutput(EvaluationOutput(kBlankValueEvaluation, { list, file }, ProgramEvaluationContext()));
    const auto& lines = ShownPages().Table(1)->Lines;
    auto has = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("p=99.99%, m=1")); // computed with 99.9
    // The maximum error is 100 / k, so k = 3 gives 33.33%.
    EXPECT_TRUE(has("max. Fehler=33.33%, k=3"));
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(blw::kFile.kind));
    // The plot variant follows the decision code, which is "1" for the lead calibration.
    EXPECT_EQ(PlotRequest().variant, "1");
}

// Results do not depend on the unit: all x values in ng/l instead of µg/l
// give the same limits times 1000; a slope that is small only in numbers
// still counts.
TEST_F(BlankValue, LimitsScaleWithTheUnit)
{
    TBlankValueInput in;
    in.decision = "1";
    // The calibration vector is indexed by the blw::resnum constants, as the assignments below
    // through kLinB and kQuadB show.
    in.calibration = { 0, 3, 3, 0.0, 0.1, 0.0, 0.1, 0.0 };
    in.xc = { 1, 2, 3 };
    in.yc = { 0.1, 0.2, 0.3 };
    in.blanks = { 0.01, 0.012, 0.011, 0.009, 0.013, 0.010 };
    TBlankValueResult a = ComputeBlankValue(in);
    // The x values grow by 1E12 and the slopes shrink by the same factor, so the limits must grow
    // by 1E12. A slope of 1E-13 must not be treated as zero.
    in.calibration[blw::resnum::kLinB] = 1E-13;
    in.calibration[blw::resnum::kQuadB] = 1E-13;
    in.xc = { 1E12, 2E12, 3E12 };
    TBlankValueResult b = ComputeBlankValue(in);
    EXPECT_GT(a.linear.xNG, 0);
    // The tolerance of 1E3 on a ratio of 1E12 allows a relative error of about 1E-9.
    EXPECT_NEAR(b.linear.xNG / a.linear.xNG, 1E12, 1E3);
    EXPECT_NEAR(b.quadratic.xBG / a.quadratic.xBG, 1E12, 1E3);
}

TEST_F(BlankValue, FallingCalibrationSaysSoAndKeepsPositiveLimits)
{
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::FallingLeadCalibration()));
    TBlankValueEntry e;
    ASSERT_TRUE(e.Derive(calibration));
    for (std::size_t i = 0; i < kBlanks.size(); ++i)
        e.grid.SetCell(3, static_cast<int>(i) + 1, kBlanks[i]);
    dlg.files.push_back(file);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    e.ReleaseLock();
    ASSERT_TRUE(Evaluate());
    TSectionFile list;
    list.LoadFile(file, kOpenShared);
    int rn = list.FindSection("[RESNUM]").index;
    // For a falling calibration the critical value yk lies below the mean of the blanks, yet xNG
    // stays positive.
    EXPECT_LT(list.GetCodedReal(rn, blw::resnum::kYk), list.GetCodedReal(rn, blw::resnum::kMean));
    EXPECT_GT(list.GetCodedReal(rn, blw::resnum::kLinXNG), 0);
    ShowOutput(EvaluationOutput(kBlankValueEvaluation, { list, file }, ProgramEvaluationContext()));
    // the limits come from the falling linear function; the second degree
    // gives none, with the reason the other derived procedures show
    const char* unusable
        = "Kalibrierfunktion 2. Grades  nicht verwendbar  (zu wenig Werte,  wechselnde Steigung "
          "oder zu kleine Steigung bei 0)!";
    const auto& lines = ShownPages().Table(1)->Lines;
    // The next to last page line carries the reason, and the message about falling data appears
    // nowhere on the page.
    EXPECT_EQ(lines[lines.size() - 2], unusable);
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "Kalibrierdaten wegen fallender Messwerte unbrauchbar !"), 0);
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(blw::kFile.kind));
    // Variant "0" matches a calibration whose second degree cannot be used.
    EXPECT_EQ(PlotRequest().variant, "0");
    TExchangeTable t;
    ExportEvaluation(kBlankValueEvaluation, t, { list, file }, ProgramEvaluationContext());
    // The export puts the second-degree heading and its reason in column F, rows 17 and 18.
    EXPECT_EQ(t.GetCell("F17"), "AUS KALIBRIERUNG 2. GRADES");
    EXPECT_EQ(t.GetCell("F18"), unusable);
}

TEST_F(BlankValue, ParameterTextsAreTheHeaderLinesAsWritten)
{
    ASSERT_TRUE(Create(kBlanks));
    {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenExclusive));
        int h = list.FindSection("[HEAD]").index;
        list.SetLine(h, blw::head::kP, "95.0");
        list.SetLine(h, blw::head::kM, "02");
        list.SetLine(h, blw::head::kK, "3");
        ASSERT_TRUE(list.SaveFile(file, kOpenExclusive));
    }
    ASSERT_TRUE(Evaluate());
    TSectionFile list;
    std::vector<std::string> plain = PageOne(list);
    auto line = [&](const std::string& start) {
        auto it = std::find_if(
            plain.begin(), plain.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        return it == plain.end() ? std::string() : *it;
    };
    // "÷" separates the page's columns. p and m appear exactly as written in [HEAD] ("95.0",
    // "02"), not re-formatted.
    EXPECT_TRUE(line("Kritischer Wert  yk:").ends_with("÷p=95.0%, m=02")) << line("Kritischer Wert");
    // 100/3 with two decimals, k as written
    EXPECT_TRUE(line("Bestimmungsgrenze xBG:").ends_with("÷max. Fehler=33.33%, k=3"))
        << line("Bestimmungsgrenze");
    TExchangeTable t;
    ExportEvaluation(kBlankValueEvaluation, t, { list, file }, ProgramEvaluationContext());
    EXPECT_EQ(t.GetCell("I9"), "p=95.0%");
    EXPECT_EQ(t.GetCell("J9"), "m=02");
    EXPECT_EQ(t.GetCell("K15"), "k=3");
}

TEST_F(BlankValue, PageOneAndExport)
{
    ASSERT_TRUE(Create(kBlanks));
    TSectionFile list;
    std::vector<std::string> plain = PageOne(list);
    // The page shows the limits with three significant digits of the stored values (0.00879,
    // 0.0176, 0.0352), while [RESULTS] holds them with three decimals.
    std::vector<std::string> expected = { "Methode  ÷DIN EN ISO 17294-2", "Parameter (x)  ÷Blei [µg/l]",
        "Messwert (y)  ÷Intensität [cps]", "Mittelwert Leerwerte: ÷0.002580÷[cps]÷N=10",
        "Standardabw. Leerwerte: ÷0.000541÷[cps]", "Kritischer Wert  yk:÷0.003621÷[cps]÷p=95%, m=1", "",
        "AUS LINEARER KALIBRIERUNG :", "     Kalibrierfunktion : y = 0.00482 +0.11834 * x    (*)",
        // the stored 0.009, 0.018, 0.035 (three decimals) with the three
        // significant digits of their stored figures
        "Nachweisgrenze  xNG:÷0.00879÷[µg/l]÷p=95%, m=1", "Erfassungsgrenze  xEG:÷0.0176÷[µg/l]",
        "Bestimmungsgrenze xBG:÷0.0352÷[µg/l]÷max. Fehler=25%, k=4", "",
        "AUS KALIBRIERUNG 2. GRADES :", "      Kalibrierfunktion : y = 0.00221 +0.11996 * x -0.00016195 * x²",
        "Nachweisgrenze  xNG:÷0.00867÷[µg/l]÷p=95%, m=1", "Erfassungsgrenze  xEG:÷0.0173÷[µg/l]",
        "Bestimmungsgrenze xBG:÷0.0347÷[µg/l]÷max. Fehler=25%, k=4", "" };
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(ShownPages().PageEntry(2), "010000Daten");

    TExchangeTable t;
    ExportEvaluation(kBlankValueEvaluation, t, { list, file }, ProgramEvaluationContext());
    EXPECT_EQ(t.GetCell("F7"), "Mittelwert Leerwerte:");
    EXPECT_EQ(t.GetCell("G9"), "0.003621");
    EXPECT_EQ(t.GetCell("F11"), "AUS LINEARER KALIBRIERUNG");
    EXPECT_EQ(t.GetCell("G15"), "0.035");
    EXPECT_EQ(t.GetCell("I15"), "max. Fehler=");
    EXPECT_EQ(t.GetCell("J15"), "25%");
    EXPECT_EQ(t.GetCell("F17"), "AUS KALIBRIERUNG 2. GRADES");
    EXPECT_EQ(t.GetCell("D17"), "0.0028");

    // The linear-only preset drops the six-line second-degree block, so the page shrinks from 19
    // lines to 13 and F17 of the export stays empty.
    BaseData().Presets[kPresetLinearOnly] = "X";
    ShowOutput(EvaluationOutput(kBlankValueEvaluation, { list, file }, ProgramEvaluationContext()));
    EXPECT_EQ(ShownPages().Table(1)->Lines.size(), 13u);
    TExchangeTable linear;
    ExportEvaluation(kBlankValueEvaluation, linear, { list, file }, ProgramEvaluationContext());
    EXPECT_EQ(linear.GetCell("F17"), "");
    // BlankValueViews gives one view for decision "1" with the linear-only preset, two for "2",
    // and one for "0".
    EXPECT_EQ(BlankValueViews("1", true).size(), 1u);
    EXPECT_EQ(BlankValueViews("2", false).size(), 2u);
    EXPECT_EQ(BlankValueViews("0", false).size(), 1u);
}

TEST_F(BlankValue, PlotMarksTheLimits)
{
    ASSERT_TRUE(Create(kBlanks));
    TPic pic;
    ASSERT_TRUE(FillBlankValuePlot(1, file, ProgramEvaluationContext(), pic, 50));
    EXPECT_EQ(pic.title2, "Nachweis-/Erfassungs-Grenze nach Blindwertmethode");
    EXPECT_EQ(pic.footers[0].first, "Kalibrierfunktion : y = 0.00482 +0.11834 * x      N=10");
    EXPECT_EQ(pic.footers[1].first,
        " yk= 0.003621 [cps]      xNG= 0.009 [µg/l]      xEG = 0.018 [µg/l]      (p=95%, m=1)");
    ASSERT_EQ(pic.series.size(), 4u);
    // The x value of series 3 at index 1 matches xEG, 2 × 0.0087928.
    EXPECT_NEAR(pic.series[3].x[1], 0.01758551562289024, 1E-12);
    for (const auto& s : pic.series)
        for (double v : s.y)
            EXPECT_TRUE(std::isfinite(v));
    // A missing .blw makes FillBlankValuePlot return false.
    EXPECT_FALSE(FillBlankValuePlot(1, dir.File("fehlt.blw"), ProgramEvaluationContext(), pic, 50));
}

}
