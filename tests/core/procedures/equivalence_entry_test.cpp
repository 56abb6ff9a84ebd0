/*
 * Exercises the two equivalence entry dialogs and the paths that lead to them. The variance entry
 * takes a calibration's figures (kind 0) or value pairs (kind 1), and the test entry records
 * comparisons of real samples. Each fixture test points the start folder and base data at a
 * temporary directory, fixes the user, rights and clock, and clears the current test letter.
 * TScriptedDialogs supplies answers, file names and typed texts, and records every request and
 * message. WriteGlw builds a file at a chosen stage with chosen tests. The tests save through
 * Ok(), reload the file and compare sections, protocol lines, backup files and lock files.
 */
#include "app/base_data.h"
#include "app/io_control.h"
#include "app/quantile_setting.h"
#include "app/start_directory.h"
#include "app/user_rights.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/equivalence/equivalence_calibration_take.h"
#include "procedures/equivalence/equivalence_entry.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "procedures/equivalence/equivalence_test_entry.h"
#include "procedures/equivalence/equivalence_variance_entry.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"
#include "stats/distributions.h"
#include "stats/exact_quantiles.h"
#include "support/calibration_fixture.h"
#include "support/named_head.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zam {

using test::TTempDir;

namespace {
    using TLines = std::vector<std::string>;

    // Unlike Lines in the compute tests, this does not check for a missing section and hands
    // FindSection's index straight to CopySectionTo.
    TLines Section(const TSectionFile& list, const std::string& name)
    {
        TLines lines;
        list.CopySectionTo(list.FindSection(name).index, lines);
        return lines;
    }

    // The load failing is reported as a test failure, but the list is returned anyway, so later
    // checks still run and show what went missing.
    TSectionFile Load(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        return list;
    }

    // An equivalence file after a variance comparison of value pairs with the
    // given stage code, an old protocol line and the given tests (type 1,
    // six pairs each).
    void WriteGlw(const std::string& file, const std::string& stage, const std::string& letters = "")
    {
        TSectionFile s;
        s.SetTitle("Vergleich Blei");
        // Fourteen head lines: the title, the reference and comparison method texts, four
        // probabilities and, last, the stage code that decides which dialog opens.
        int head = s.AddSection("[HEAD]").index;
        for (const std::string& l : TLines { "03", "Vergleich Blei", "Blei [µg/l]", "ICP-OES", "Blei [µg/l]",
                 "Labor 1", "ICP-MS", "Blei [µg/l]", "Labor 2", "99", "95", "99", "95", stage })
            s.AddLine(head, l);
        int data = s.AddSection(glw::section::kVarTestData).index;
        // Five value pairs, the fewest that a kind-1 variance entry accepts.
        const char* pairs[][2] = { { "10.1", "10.3" }, { "9.8", "9.9" }, { "10.4", "10.2" },
            { "10.0", "10.1" }, { "9.9", "10.2" } };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 2; ++c)
                s.AddCell(data, r + 1, pairs[r][c], c + 1);
        int vt = s.AddSection(glw::section::kVarTest).index;
        // Ten VARTEST lines: two flag lines and then the stored figures of both sides. Later tests
        // check that a test entry leaves them untouched.
        for (const char* l : { "00000", "00000", "2.4", "5", "4", "1.4", "5", "4", "1", "16" })
            s.AddLine(vt, l);
        // An earlier protocol line, so that the tests can show that saving appends to the protocol
        // and never replaces it.
        s.AddLine(s.AddSection("[PROTOCOL]").index, "01.12.2026 08:00 : Max Muster");
        for (char letter : letters) {
            int t = s.AddSection(glw::TestSection(letter)).index;
            // Each test is of type 1 with a count of 6.
            for (const std::string& l : TLines { "1", std::string("Probe ") + letter, "Titel", "6" })
                s.AddLine(t, l);
            int d = s.AddSection(glw::TestDataSection(letter)).index;
            for (int r = 1; r <= 6; ++r) {
                // Row r holds 10+r.0 and 10+r.1, so row 1 of every test is "11.0" / "11.1"; the
                // change log below relies on this.
                s.AddCell(d, r, std::to_string(10 + r) + ".0", 1);
                s.AddCell(d, r, std::to_string(10 + r) + ".1", 2);
            }
        }
        s.SaveFile(file, kOpenShared);
    }

    // Fills columns 1 and 2 from row 1 and leaves rows beyond the given pairs untouched.
    void FillPairs(TEntryModel& e, const std::vector<std::pair<std::string, std::string>>& rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            e.grid.SetCell(1, static_cast<int>(i) + 1, rows[i].first);
            e.grid.SetCell(2, static_cast<int>(i) + 1, rows[i].second);
        }
    }

    struct TGlwFixture : ::testing::Test {
        TTempDir dir;
        // A member initializer, so the copy is taken before SetUp points the base data at the
        // temporary directory; TearDown puts it back.
        TBaseData saved = BaseData();
        TScriptedDialogs dlg;
        void SetUp() override
        {
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            // The name has a leading space; the protocol lines written by saves show it without
            // that space.
            CurrentUser().name = " Erika Muster";
            CurrentUser().rights = 0;
            // The clock is fixed so that the protocol lines written by saves can be compared
            // exactly; TearDown clears the fixed time with zeros.
            SetFixedNow(11, 12, 2026, 9, 30);
            // ' ' means no current test, the state that the dispatcher tests compare against.
            SetCurrentEquivalenceTest(' ');
        }
        void TearDown() override
        {
            BaseData() = saved;
            CurrentUser() = TUser();
            SetFixedNow(0, 0, 0, 0, 0);
            SetCurrentEquivalenceTest(' ');
        }
    };
    using EquivalenceEntry = TGlwFixture;

}

TEST(EquivalenceStage, WhichDialogTheStageCodeOpens)
{
    // In the cases shown, a leading 8 or 9 always opens the variance entry. Otherwise a 1 in the
    // second place opens the tests, and anything else, the empty code included, asks the user to
    // choose.
    const std::pair<const char*, TGlwStep> cases[]
        = { { "000", TGlwStep::Choose }, { "001", TGlwStep::Choose }, { "801", TGlwStep::Variance },
              { "900", TGlwStep::Variance }, { "010", TGlwStep::Tests }, { "011", TGlwStep::Tests },
              { "811", TGlwStep::Variance }, { "", TGlwStep::Choose } };
    for (const auto& [stage, step] : cases)
        EXPECT_EQ(GlwStepOfStage(stage), step) << stage;
    // "000" gives kind 0 and "801" gives kind 1; an empty code also gives kind 1.
    EXPECT_EQ(GlwKindOfStage("000"), 0);
    EXPECT_EQ(GlwKindOfStage("801"), 1);
    EXPECT_EQ(GlwKindOfStage(""), 1);
}

TEST_F(EquivalenceEntry, TheEntryStepOpensTheDialogTheStageAllows)
{
    std::string opened;
    TGlwEntryDialogs dialogs;
    // The stub records the kind it was given and whether it got an empty name, meaning a new file.
    dialogs.variance = [&](std::string& file, int kind) {
        opened = "variance " + std::to_string(kind) + (file.empty() ? " new" : "");
        return true;
    };
    dialogs.tests = [&](std::string&) {
        opened = "tests";
        return true;
    };
    struct TCase {
        const char* stage; // nullptr: a new file
        std::deque<int> answers;
        const char* expected; // "" nothing opened
        bool result;
    };
    // A new file asks for the kind: 1 or 0 opens that kind, and no answer opens nothing. Codes
    // 801, 900 and 011 open without a question. Code 001 asks for the step: 0 corrects the
    // variance data, and 1 asks the real-samples question, where Yes opens the tests and No opens
    // nothing.
    const TCase cases[] = {
        { nullptr, { 1 }, "variance 1 new", true },
        { nullptr, { 0 }, "variance 0 new", true },
        { nullptr, {}, "", false },
        { "801", {}, "variance 1", true },
        { "900", {}, "variance 0", true },
        { "011", {}, "tests", true },
        { "001", { 0 }, "variance 1", true },
        { "001", { 1, kResYes }, "tests", true },
        { "001", { 1, kResNo }, "", false },
        { "001", {}, "", false },
    };
    std::string file = dir.File("v.glw");
    for (const auto& c : cases) {
        std::string name;
        if (c.stage != nullptr) {
            WriteGlw(file, c.stage);
            name = file;
        }
        // Both the recorded requests and the scripted answers are reset, so each case sees only
        // its own dialogs.
        dlg.Clear();
        dlg.requests.clear();
        dlg.answers = c.answers;
        opened.clear();
        EXPECT_EQ(RunGlwEntryStep(name, dialogs), c.result) << (c.stage ? c.stage : "new");
        EXPECT_EQ(opened, c.expected) << (c.stage ? c.stage : "new");
        // the choice released the file again
        EXPECT_FALSE(FileExists(LockFileName(file)));
    }
    // the choices with their texts
    WriteGlw(file, "001");
    std::string name = file;
    dlg.requests.clear();
    dlg.Clear();
    dlg.answers = { 1, kResYes };
    RunGlwEntryStep(name, dialogs);
    ASSERT_EQ(dlg.requests.size(), 1U);
    EXPECT_EQ(dlg.requests[0].caption, "Gleichwertigkeit");
    EXPECT_EQ(dlg.requests[0].detail, "Verarbeitungsschritt :");
    EXPECT_EQ(dlg.requests[0].items,
        (TLines { "Daten Streuungsvergleich korrigieren", "Reale Proben vergleichen" }));
    EXPECT_EQ(dlg.requests[0].helpContext, 362);
    // After the step choice, the only message is the real-samples question.
    EXPECT_EQ(dlg.Texts(), TLines { kGlwRealSamplesQuestion });
    name.clear();
    dlg.requests.clear();
    // Cancelling the kind choice for a new file; the request still shows the kind texts and help
    // context 360.
    dlg.answers = { -1 };
    RunGlwEntryStep(name, dialogs);
    ASSERT_EQ(dlg.requests.size(), 1U);
    EXPECT_EQ(dlg.requests[0].detail, " Verfahren sind ");
    EXPECT_EQ(dlg.requests[0].items, (TLines { "kalibrierfähig", "nicht kalibrierfähig" }));
    EXPECT_EQ(dlg.requests[0].helpContext, 360);

    // a file that is no data file opens nothing
    std::string foreign = dir.File("x.glw");
    // Bytes with no sections at all: the step reads no stage from them and opens no dialog.
    test::WriteBytes(foreign, "kein Inhalt\r\n");
    opened.clear();
    EXPECT_FALSE(RunGlwEntryStep(foreign, dialogs));
    EXPECT_EQ(opened, "");
}

TEST_F(EquivalenceEntry, CalibrationFiguresEveryCheckAndTheStoredComparison)
{
    struct TCase {
        const char *nRef, *vxoRef, *nCmp, *vxoCmp, *message;
    };
    // The first case has valid but unequal counts (8 against 10), so it fails on the mismatch. The
    // others fail on a non-integer or empty N, on too few points on both sides, or on a negative
    // or unreadable Vxo, and each message names the side at fault.
    const TCase cases[] = {
        { "8", "1", "10", "1",
            "Unterschiedliche Anzahl von Kalibrierpunkten\rfür Referenz- und Vergleichsverfahren!" },
        { "abc", "1", "10", "1", "Referenzverfahren:\rUnzulässiger Eintrag für N!" },
        { "8.5", "1", "10", "1", "Referenzverfahren:\rUnzulässiger Eintrag für N!" },
        { "10", "1", "", "1", "Vergleichsverfahren:\rUnzulässiger Eintrag für N!" },
        { "2", "1", "2", "1", "Zu wenig Kalibrierpunkte bei beiden Verfahren!" },
        { "10", "-1", "10", "1", "Referenzverfahren:\rUnzulässiger Eintrag für Vxo!" },
        { "10", "1", "10", "x", "Vergleichsverfahren:\rUnzulässiger Eintrag für Vxo!" },
    };
    for (const auto& c : cases) {
        TEquivalenceVarianceEntry e(0);
        ASSERT_TRUE(e.Open(""));
        e.nRef = c.nRef;
        e.vxoRef = c.vxoRef;
        e.nCmp = c.nCmp;
        e.vxoCmp = c.vxoCmp;
        dlg.Clear();
        // Every failed check leaves the dialog open and shows exactly one message.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.message;
        EXPECT_EQ(dlg.Texts(), TLines { c.message });
    }

    TEquivalenceVarianceEntry e(0);
    ASSERT_TRUE(e.Open(""));
    EXPECT_EQ(e.Caption(), "Gleichwertigkeit - Dateneingabe Streuungsvergleich");
    EXPECT_EQ(e.HelpContext(), 365);
    EXPECT_FALSE(e.ShowGrid());
    EXPECT_FALSE(e.ShowImportPanel());
    // A new entry proposes 99 for the F-test probability.
    EXPECT_EQ(e.headSlots[TEquivalenceVarianceEntry::kPFSlot], "99");
    e.headSlots[1] = "Vergleich Blei";
    e.headSlots[2] = "Blei [µg/l]";
    e.headSlots[3] = "ICP-OES";
    e.headSlots[6] = "ICP-MS";
    e.nRef = "10";
    e.vxoRef = "1.0";
    // Spaces around N and a decimal comma are accepted; they are stored as "10" and "2.5".
    e.nCmp = " 10 ";
    e.vxoCmp = "2,5";
    std::string file = dir.File("k.glw");
    dlg.Clear();
    dlg.files = { file };
    // The stored head below shows "Konzentration [mg/l]" in the two unit slots the test left
    // empty.
    test::NameEmptyHeadFields(e);
    // The save dialog takes its name from dlg.files; on failure the first message is printed.
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved) << (dlg.Texts().empty() ? "" : dlg.Texts()[0]);
    ASSERT_EQ(dlg.requests.back().caption, "Speichern");
    EXPECT_EQ(dlg.requests.back().items[2], "Gleichwertigkeit (*.glw)|*.glw");
    TSectionFile list = Load(file);
    // F = 2.5² / 1² = 6.25 against the critical value at 8 and 8 degrees of freedom (N = 10 gives
    // 8 on each side, as the stored lines show).
    double Fcrit = FQuantile(8, 8, 0.01);
    ASSERT_GT(6.25, Fcrit); // the comparison method scatters more
    EXPECT_EQ(Section(list, "[HEAD]"),
        (TLines { "03", "Vergleich Blei", "Blei [µg/l]", "ICP-OES", "Konzentration [mg/l]", "", "ICP-MS",
            "Konzentration [mg/l]", "", "99", "95", "99", "95", "900" }));
    EXPECT_EQ(Section(list, "[VARTEST]"),
        (TLines { "", "", "1", "10", "8", "2.5", "10", "8", "6.25", FormatFixed(-2, Fcrit) }));
    // An entry of kind 0 stores no value-pair section.
    EXPECT_EQ(list.FindSection(glw::section::kVarTestData).index, 0);
    EXPECT_EQ(Section(list, "[PROTOCOL]"),
        (TLines { "11.12.2026 09:30 : Erika Muster", "Dateneingabe Streuungsvergleich" }));
    EXPECT_EQ(list.Title(), "Vergleich Blei");
}

// With the laboratory's exact quantiles the comparison's critical value is
// the exact one and the file says so; the approximation's file has no mark.
TEST_F(EquivalenceEntry, TheVarianceComparisonTakesTheLaboratorysQuantiles)
{
    // The laboratory's quantile mode is global, so the approximate mode is set back after the
    // loop.
    for (TQuantileMode mode : { TQuantileMode::kExact, TQuantileMode::kApproximate }) {
        bool exact = mode == TQuantileMode::kExact;
        SCOPED_TRACE(exact ? "exakt" : "Naeherung");
        SetLaboratoryQuantileMode(mode);
        TEquivalenceVarianceEntry e(0);
        ASSERT_TRUE(e.Open(""));
        e.headSlots[1] = "Quantile";
        e.nRef = e.nCmp = "10";
        e.vxoRef = "1";
        e.vxoCmp = "2";
        test::NameEmptyHeadFields(e);
        std::string file = dir.File(exact ? "exakt.glw" : "naeherung.glw");
        dlg.Clear();
        dlg.files = { file };
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
        TSectionFile list = Load(file);
        // F(8, 8) at 1 %: exact 6.0289 (tables of the F distribution)
        std::string crit = Section(list, "[VARTEST]")[9];
        if (exact) {
            // The exact mode must store exactly the exact quantile's text; both modes must land
            // within 0.015 of 6.03.
            EXPECT_EQ(crit, FormatFixed(-2, ExactFQuantile(8, 8, 0.01)));
        }
        EXPECT_NEAR(ParseNumber(crit).value, 6.03, 0.015);
        // Only the exact mode adds a [QUANTILE] section, which marks the file.
        EXPECT_EQ(list.FindSection("[QUANTILE]").index != 0, exact);
    }
    SetLaboratoryQuantileMode(TQuantileMode::kApproximate);
}

// The stage code and the page "Streuungsvergleich" decide on the same
// stored texts: an F that rounds to the critical value is no difference in
// scatter, one that is a step above it is.
TEST_F(EquivalenceEntry, TheStageCodeFollowsTheStoredVerdict)
{
    const double Fcrit = FQuantile(8, 8, 0.01);
    // shown is the critical value as its stored text reads back.
    const double shown = ParseNumber(FormatFixed(-2, Fcrit)).value;
    // strictly above the critical value, yet stored as the same text
    const double justAbove = shown > Fcrit ? (Fcrit + shown) / 2 : (Fcrit + shown + 0.005) / 2;
    struct TCase {
        double F;
        const char* stage;
        const char* verdict;
    };
    const TCase cases[] = {
        { justAbove, "000", " Verfahren sind (auf Basis Streuungsvergleich) gleichwertig" },
        { shown + 0.02, "900", " VERFAHREN SIND NICHT GLEICHWERTIG !" },
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.F, Fcrit);
        char vxo[32];
        // With Vxo(Ref) = 1, F is Vxo(Vgl)², so the comparison's Vxo is √F written with 12
        // significant digits.
        std::snprintf(vxo, sizeof vxo, "%.12g", std::sqrt(c.F));
        TEquivalenceVarianceEntry e(0);
        ASSERT_TRUE(e.Open(""));
        e.headSlots[1] = "Grenzfall";
        e.nRef = "10";
        e.vxoRef = "1";
        e.nCmp = "10";
        e.vxoCmp = vxo;
        std::string file = dir.File("grenze.glw");
        // The file is removed so that each case saves a new file, rather than correcting the last
        // one.
        DeleteFile(file);
        dlg.Clear();
        dlg.files = { file };
        test::NameEmptyHeadFields(e);
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved) << vxo;
        TSectionFile list = Load(file);
        EXPECT_EQ(Section(list, "[HEAD]")[glw::head::kStage], c.stage) << vxo;
        // The results page is rebuilt from the stored file; the verdict is the last cell of its
        // last row.
        TGlwTable page = GlwVarianceResults(list, ReadGlwHead(list, file));
        ASSERT_FALSE(page.rows.empty());
        EXPECT_EQ(page.rows.back().back(), c.verdict) << vxo;
    }
}

// F = Vxo(Vgl)^2 / Vxo(Ref)^2 without an upper bound; only the degenerate
// reference without scatter gives the fixed 10000.
TEST_F(EquivalenceEntry, TheVarianceComparisonKeepsLargeTestValues)
{
    struct TCase {
        const char *vxoRef, *vxoCmp;
        const char* F;
    };
    // F has no upper bound; a reference Vxo of 0 gives the fixed 10000, and a ratio below 1 (1² /
    // 2² = 0.25) is raised to 1.
    const TCase cases[] = {
        { "1", "200", "40000" }, // 200^2 / 1^2
        { "0.5", "1000", "4000000" }, // 1000^2 / 0.5^2
        { "0", "5", "10000" }, { "2", "1", "1" }, // raised to 1
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.vxoCmp);
        TEquivalenceVarianceEntry e(0);
        ASSERT_TRUE(e.Open(""));
        e.headSlots[1] = "Streuung";
        e.nRef = e.nCmp = "10";
        e.vxoRef = c.vxoRef;
        e.vxoCmp = c.vxoCmp;
        std::string file = dir.File("f.glw");
        DeleteFile(file);
        dlg.Clear();
        dlg.files = { file };
        test::NameEmptyHeadFields(e);
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
        TSectionFile list = Load(file);
        EXPECT_EQ(Section(list, glw::section::kVarTest)[8], c.F);
    }
}

TEST_F(EquivalenceEntry, ValuePairsEveryCheck)
{
    std::vector<std::pair<std::string, std::string>> good
        = { { "10.1", "10.3" }, { "9.8", "9.9" }, { "10.4", "10.2" }, { "10.0", "10.1" }, { "9.9", "10.2" } };
    struct TCase {
        const char* name;
        int row;
        int col;
        const char* text;
        const char* message;
    };
    // An empty cell gives the row and column label followed by kGlwEmptyCell. Text and negative
    // values give "Unzulässige Eingabe". badRow and badCol point at the cell.
    const TCase cases[] = {
        { "a missing comparison value", 3, 2, "", " 3./ xi (Vgl.): " },
        { "a text", 2, 1, "zehn", " 2./ xi (Ref.): Unzulässige Eingabe" },
        { "a negative value", 5, 2, "-1", " 5./ xi (Vgl.): Unzulässige Eingabe" },
    };
    for (const auto& c : cases) {
        TEquivalenceVarianceEntry e(1);
        ASSERT_TRUE(e.Open(""));
        FillPairs(e, good);
        e.grid.SetCell(c.col, c.row, c.text);
        dlg.Clear();
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.name;
        std::string expected = std::string(c.message) + (*c.text == '\0' ? kGlwEmptyCell : "");
        EXPECT_EQ(dlg.Texts(), TLines { expected }) << c.name;
        EXPECT_EQ(e.badRow, c.row) << c.name;
        EXPECT_EQ(e.badCol, c.col) << c.name;
    }
    TEquivalenceVarianceEntry few(1);
    ASSERT_TRUE(few.Open(""));
    // The blank third row is not counted, leaving 4 pairs, one fewer than needed.
    FillPairs(few, { { "1", "1" }, { "2", "2" }, { "", "" }, { "3", "3" }, { "4", "4" } });
    dlg.Clear();
    EXPECT_EQ(few.Ok(), TEntryModel::TOkResult::StayOpen);
    EXPECT_EQ(dlg.Texts(), TLines { "Weniger als 5 Wertepaare" });

    // a zero with the warning on: "Korrigieren?" Yes keeps the dialog open
    BaseData().Presets[kPresetWarnParameterZero] = "X";
    TEquivalenceVarianceEntry zero(1);
    ASSERT_TRUE(zero.Open(""));
    FillPairs(zero, good);
    zero.grid.SetCell(1, 4, "0");
    dlg.Clear();
    dlg.answers = { kResYes };
    EXPECT_EQ(zero.Ok(), TEntryModel::TOkResult::StayOpen);
    EXPECT_EQ(dlg.Texts(), TLines { "Parameter = 0 in Zl.   4\r\rKorrigieren?" });
}

TEST_F(EquivalenceEntry, ValuePairsStageCodesAndFigures)
{
    struct TCase {
        const char* name;
        std::vector<std::pair<std::string, std::string>> rows;
        const char* stage;
        const char* F;
    };
    // The stage codes follow from the figures. Equal scatter gives 001 and an outlier (30.0 among
    // values near 10) gives 801. Constant comparison values give F = 1 and stage 001, constant
    // references give F = 10000 and stage 901, and constant values in small units also give F = 1.
    const TCase cases[] = {
        { "equal scatter",
            { { "10.1", "10.3" }, { "9.8", "9.9" }, { "10.4", "10.2" }, { "10.0", "10.1" }, { "9.9", "10.2" },
                { "10.2", "9.8" } },
            "001", nullptr },
        { "an outlier",
            { { "10.1", "10.3" }, { "10.0", "9.9" }, { "10.2", "10.2" }, { "10.0", "10.1" },
                { "9.9", "10.2" }, { "10.1", "10.0" }, { "10.0", "10.1" }, { "10.1", "10.0" },
                { "30.0", "10.1" } },
            "801", nullptr },
        { "comparison values all equal",
            { { "10.1", "10" }, { "9.8", "10" }, { "10.4", "10" }, { "10.0", "10" }, { "9.9", "10" } }, "001",
            "1" },
        { "reference values all equal",
            { { "10", "10.1" }, { "10", "9.8" }, { "10", "10.4" }, { "10", "10.0" }, { "10", "9.9" } }, "901",
            "10000" },
        { "both constant, also in small units",
            { { "1E-12", "2E-12" }, { "1E-12", "2E-12" }, { "1E-12", "2E-12" }, { "1E-12", "2E-12" },
                { "1E-12", "2E-12" } },
            "001", "1" },
    };
    for (const auto& c : cases) {
        std::string file = dir.File("p.glw");
        DeleteFile(file);
        TEquivalenceVarianceEntry e(1);
        ASSERT_TRUE(e.Open(""));
        EXPECT_EQ(e.HelpContext(), 366);
        FillPairs(e, c.rows);
        dlg.Clear();
        dlg.files = { file };
        test::NameEmptyHeadFields(e);
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved) << c.name;
        TSectionFile list = Load(file);
        EXPECT_EQ(Section(list, "[HEAD]")[glw::head::kStage], c.stage) << c.name;
        TLines vt = Section(list, "[VARTEST]");
        ASSERT_EQ(vt.size(), 10U);
        for (const auto& l : vt)
            EXPECT_EQ(l.find_first_of("naNI"), std::string::npos) << c.name << ": " << l;
        // For value pairs, N is the number of rows and the degrees of freedom are N - 1, unlike
        // the N - 2 stored for a calibration.
        EXPECT_EQ(vt[glw::vartest::kNRef], std::to_string(c.rows.size())) << c.name;
        EXPECT_EQ(vt[glw::vartest::kFRef], std::to_string(c.rows.size() - 1)) << c.name;
        if (c.F != nullptr) {
            EXPECT_EQ(vt[glw::vartest::kF], c.F) << c.name;
        }
        // Two stored lines per pair, one for each cell.
        EXPECT_EQ(Section(list, glw::section::kVarTestData).size(), 2 * c.rows.size()) << c.name;
    }
    // the outlier's mark stays with the file
    std::string file = dir.File("o.glw");
    TEquivalenceVarianceEntry e(1);
    ASSERT_TRUE(e.Open(""));
    FillPairs(e, cases[1].rows);
    dlg.files = { file };
    test::NameEmptyHeadFields(e);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    // The outlier in row 9 is marked in the ninth place of the first flag line.
    EXPECT_EQ(Section(Load(file), "[VARTEST]")[0], "000000001");
}

TEST_F(EquivalenceEntry, CorrectingKeepsTheProtocolAndEverythingElse)
{
    std::string file = dir.File("c.glw");
    // Stage 801 opens the variance entry, and test A must come through unchanged.
    WriteGlw(file, "801", "A");
    TSectionFile before = Load(file);
    {
        TEquivalenceVarianceEntry e(1);
        ASSERT_TRUE(e.Open(file));
        EXPECT_EQ(e.Caption(), "Gleichwertigkeit - " + ShortenPath(file, 30));
        EXPECT_FALSE(e.ShowImportPanel());
        EXPECT_FALSE(e.ShowCopyPanel());
        EXPECT_EQ(e.grid.Cell(1, 1), "10.1");
        // Without an edit, OK counts as cancel and nothing is written.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Cancelled);
        // Row 5 gets its comparison corrected and a sixth pair is added, so 6 pairs and 12 data
        // lines are stored.
        e.grid.SetCell(2, 5, "10.0");
        e.grid.SetCell(1, 6, "10.2");
        e.grid.SetCell(2, 6, "10.1");
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    }
    // Saving over an existing file leaves a backup of the old one.
    EXPECT_TRUE(FileExists(BackupFileName(file)));
    TSectionFile after = Load(file);
    EXPECT_EQ(Section(after, "[PROTOCOL]"),
        (TLines { "01.12.2026 08:00 : Max Muster", "11.12.2026 09:30 : Erika Muster",
            "Dateneingabe Streuungsvergleich" }));
    // The test sections come through byte for byte, even though the entry rewrites the file.
    for (const std::string& s : { glw::TestSection('A'), glw::TestDataSection('A') })
        EXPECT_EQ(Section(after, s), Section(before, s)) << s;
    EXPECT_EQ(Section(after, glw::section::kVarTestData).size(), 12U);
    EXPECT_EQ(Section(after, "[VARTEST]")[glw::vartest::kNRef], "6");
    // The entry object has been destroyed by now, and its lock on the file with it.
    EXPECT_FALSE(FileExists(LockFileName(file)));
}

TEST_F(EquivalenceEntry, CalibrationTakeOverAndRefusal)
{
    std::string cal = dir.File("Blei.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(cal, test::LeadCalibration()));
    TSectionFile c = Load(cal);
    std::string vxo = Section(c, "[RESULTS]")[8];
    TEquivalenceVarianceEntry e(0);
    ASSERT_TRUE(e.Open(""));
    std::string shown;
    e.confirmTake = [&](const TGlwCalibrationTake& t) {
        shown = t.Caption();
        return true;
    };
    // The second argument 1 fills the comparison side: its N, its Vxo and head slots 6 to 8. The
    // reference side stays empty. The caption shows the file name in lower case.
    ASSERT_TRUE(e.TakeCalibrationFrom(cal, 1));
    EXPECT_EQ(shown, "Übernahme aus Kalibrierung blei.klb");
    EXPECT_EQ(e.nCmp, "10");
    EXPECT_EQ(e.vxoCmp.find('%'), std::string::npos);
    EXPECT_NE(vxo.find(e.vxoCmp), std::string::npos);
    EXPECT_EQ(e.headSlots[6], "DIN EN ISO 17294-2");
    EXPECT_EQ(e.headSlots[7], "Intensität [cps]");
    EXPECT_EQ(e.headSlots[8], ShortenPath(cal, 40));
    EXPECT_EQ(e.headSlots[2], "Blei [µg/l]");
    EXPECT_TRUE(e.nRef.empty());

    // declined: nothing taken
    TEquivalenceVarianceEntry d(0);
    ASSERT_TRUE(d.Open(""));
    d.confirmTake = [](const TGlwCalibrationTake&) { return false; };
    // A declined confirmation takes nothing and reports false.
    EXPECT_FALSE(d.TakeCalibrationFrom(cal, 0));
    EXPECT_TRUE(d.nRef.empty());

    // a calibration that was never evaluated
    std::string raw = dir.File("roh.klb");
    test::WriteCalibration(raw, test::LeadCalibration());
    dlg.Clear();
    // A calibration without results is refused with a message, whatever the confirmation would
    // say.
    EXPECT_FALSE(e.TakeCalibrationFrom(raw, 0));
    EXPECT_EQ(dlg.Texts(), TLines { kGlwCalibrationWithoutResults });
    EXPECT_TRUE(e.nRef.empty());
}

TEST_F(EquivalenceEntry, TotalImportOfTheVarianceComparison)
{
    TEquivalenceVarianceEntry e(1);
    ASSERT_TRUE(e.Open(""));
    std::string layout;
    // Import field numbers are mapped to cell addresses: 1 and 2 to the title and the reference
    // parameter, 3 to 5 to the reference method, unit and laboratory, 8, 9 and 11 to the
    // comparison fields, and 12 to where the pairs start.
    const std::pair<int, const char*> fields[] = { { 1, "A1" }, { 2, "A2" }, { 3, "B2" }, { 4, "A3" },
        { 5, "A4" }, { 6, "B4" }, { 7, "A5" }, { 8, "C3" }, { 9, "C4" }, { 11, "C5" }, { 12, "A7" } };
    for (const auto& [k, v] : fields)
        layout = SetIoField(layout, k, v);
    e.importLayout = layout;
    TExchangeTable t;
    for (const auto& [a, v] : std::vector<std::pair<const char*, const char*>> { { "A1", "Vergleich" },
             { "A2", "Blei" }, { "B2", "µg/l" }, { "A3", "ICP-OES" }, { "A4", "Blei" }, { "B4", "mg/l" },
             { "A5", "Labor 1" }, { "C3", "ICP-MS" }, { "C4", "Blei" }, { "C5", "Labor 2" }, { "A7", "1.1" },
             { "B7", "1.2" }, { "A8", "2.1" }, { "B8", "2.2" }, { "A9", "3.1" } })
        t.SetCell(a, v);
    // An old value far below the imported rows; the import clears the grid before it fills it.
    e.grid.SetCell(1, 10, "alt");
    e.Import(t);
    EXPECT_EQ(e.headSlots[1], "Vergleich");
    EXPECT_EQ(e.headSlots[2], "Blei [µg/l]");
    EXPECT_EQ(e.headSlots[3], "ICP-OES");
    // A parameter and its unit are joined as "name [unit]"; the comparison parameter has no unit
    // field in the layout, so it gets "[ ]".
    EXPECT_EQ(e.headSlots[4], "Blei [mg/l]");
    EXPECT_EQ(e.headSlots[5], "Labor 1");
    EXPECT_EQ(e.headSlots[6], "ICP-MS");
    EXPECT_EQ(e.headSlots[7], "Blei [ ]");
    EXPECT_EQ(e.headSlots[8], "Labor 2");
    EXPECT_EQ(e.grid.Cell(2, 2), "2.2");
    // Row 3 has only its reference value (A9), so the import stops there.
    EXPECT_EQ(e.grid.Cell(1, 3), ""); // a pair with an empty cell ends the import
    EXPECT_EQ(e.grid.Cell(1, 10), "");
}

TEST_F(EquivalenceEntry, ANewTestKeepsEverythingBeforeIt)
{
    std::string file = dir.File("t.glw");
    WriteGlw(file, "001");
    TSectionFile before = Load(file);
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    EXPECT_EQ(e.Caption(), "Gleichwertigkeit - " + ShortenPath(file, 30));
    // A file with no tests lists two new entries, the type-1 mean t test first.
    std::vector<TGlwListEntry> list = e.Entries();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_TRUE(list[0].IsNew());
    EXPECT_EQ(list[0].text, "Neu : Neue Ausw.: Vergleich realer Proben einer Matrix: Mittelwert-t-Test");
    EXPECT_NE(list[1].text.find(": Vergleich realer Proben verschiedener Matrices"), std::string::npos);
    EXPECT_FALSE(e.ShowDelete());
    ASSERT_TRUE(e.OpenEntry(0));
    EXPECT_EQ(e.Letter(), 'A');
    EXPECT_EQ(e.LetterLabel(), " A :");
    EXPECT_EQ(e.HelpContext(), 364);
    // A type-1 test has 60 rows and 2 columns.
    EXPECT_EQ(e.DataRows(), 60);
    EXPECT_EQ(e.DataColumns(), 2);
    EXPECT_TRUE(e.ShowImportPanel());
    // The file title can be changed only from the list, not while a test is open.
    EXPECT_FALSE(e.TitleEnabled());
    e.shortName = "Trinkwasser";
    e.testTitle = "Probe 12";
    // The blank second row is dropped and the comma is read as a point, so 3 pairs are stored and
    // the count is 3.
    FillPairs(e, { { "10.2", "10.4" }, { "", "" }, { "9,8", "10.1" }, { "10.1", "9.9" } });
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    EXPECT_EQ(CurrentEquivalenceTest(), 'A');
    TSectionFile after = Load(file);
    EXPECT_EQ(Section(after, glw::TestSection('A')), (TLines { "1", "Trinkwasser", "Probe 12", "3" }));
    TLines data = Section(after, glw::TestDataSection('A'));
    ASSERT_EQ(data.size(), 6U);
    EXPECT_EQ(after.GetCell(after.FindSection(glw::TestDataSection('A')).index, 2).text, "9.8");
    // The first saved test moves the stage to "011", so the file opens the tests from now on.
    EXPECT_EQ(Section(after, "[HEAD]")[glw::head::kStage], "011");
    for (const char* s : { "[VARTEST]", "[DATA_VARTEST]" })
        EXPECT_EQ(Section(after, s), Section(before, s)) << s;
    EXPECT_EQ(Section(after, "[PROTOCOL]"),
        (TLines { "01.12.2026 08:00 : Max Muster", "11.12.2026 09:30 : Erika Muster",
            "   TEST-A: Dateneingabe " }));
    EXPECT_TRUE(FileExists(BackupFileName(file)));

    // a second test goes to B; A stays as it was
    TEquivalenceTestEntry f;
    ASSERT_TRUE(f.Open(file));
    list = f.Entries();
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].letter, 'A');
    // The listing pads the short name and the title to fixed widths before the type name.
    EXPECT_EQ(list[0].text,
        "A: Trinkwasser    : " + std::string("Probe 12") + std::string(42, ' ') + ": Mittelwert-t-Test");
    // The scripted text answers the prompt for multiple determinations: M = 2 gives 4 columns and
    // 90 rows.
    dlg.texts = { "2" };
    ASSERT_TRUE(f.OpenEntry(2));
    EXPECT_EQ(f.Letter(), 'B');
    EXPECT_EQ(f.M(), 2);
    EXPECT_EQ(f.DataRows(), 90);
    EXPECT_EQ(f.ColumnCaption(1), " x1i (Ref.)");
    EXPECT_EQ(f.ColumnCaption(4), " x2i (Vgl.)");
    f.shortName = "Fluss";
    for (int r = 1; r <= 29; ++r) {
        f.grid.SetCell(1, r, std::to_string(r) + ".0");
        f.grid.SetCell(2, r, std::to_string(r) + ".2");
        f.grid.SetCell(3, r, std::to_string(r) + ".1");
        // Twenty-nine samples, each with two reference and two comparison determinations.
        f.grid.SetCell(4, r, std::to_string(r) + ".35");
    }
    // 29 samples are taken; the evaluation says that it needs 30
    ASSERT_EQ(f.Ok(), TEntryModel::TOkResult::Saved);
    TSectionFile two = Load(file);
    // The stored lines are: type 2, the short name, an empty title, M = 2 and 29 samples.
    EXPECT_EQ(Section(two, glw::TestSection('B')), (TLines { "2", "Fluss", "", "2", "29" }));
    int d = two.FindSection(glw::TestDataSection('B')).index;
    // Six lines per sample: the four determinations and then the two means.
    ASSERT_EQ(two.LineCount(d), 29 * 6);
    // The reference mean (1.0 + 1.2) / 2 = 1.1 is stored with 2 + 2 = 4 decimals in column 5. The
    // comparison mean (1.1 + 1.35) / 2 = 1.225 follows it as 1.2250.
    EXPECT_EQ(two.GetCell(d, 4).text, "1.1000"); // (1.0 + 1.2) / 2 with 2 + 2 decimals
    EXPECT_EQ(two.GetCell(d, 4).col, 5);
    EXPECT_EQ(two.GetCell(d, 5).text, "1.2250");
    EXPECT_EQ(Section(two, glw::TestSection('A')), Section(after, glw::TestSection('A')));
    EXPECT_EQ(Section(two, glw::TestDataSection('A')), Section(after, glw::TestDataSection('A')));
    // Two more protocol lines than after test A: the stamp and the "TEST-B" line.
    EXPECT_EQ(Section(two, "[PROTOCOL]").size(), 5U);
    EXPECT_EQ(CurrentEquivalenceTest(), 'B');

    // the evaluation after the entry: B cannot be evaluated, its page comes first
    if (!HasEvaluation(glw::kFile.kind))
        GTEST_SKIP() << "equivalence files are not evaluated in this build";
    // B, with its 29 samples, keeps only its 5 head lines, and its page comes first.
    ASSERT_TRUE(TProcedureDispatcher::ComputeFile(two, file));
    EXPECT_EQ(Section(two, glw::TestSection('B')).size(), 5U);
    TPlainTextDisplay page(160);
    // Table numbers start at 1, so the first page after FirstPage belongs to B.
    ShownPages().ShowTable(ShownPages().FirstPage + 1, page); // tables count from 1
    EXPECT_TRUE(std::any_of(page.lines.begin(), page.lines.end(), [](const std::string& l) {
        return l.find(" Mindestens 30 Datenpaare erforderlich!") != std::string::npos;
    }));
}

TEST_F(EquivalenceEntry, MultipleDeterminationsAreLimitedToOneToEight)
{
    std::string file = dir.File("m.glw");
    WriteGlw(file, "011");
    // M is limited to 1..8: 0 becomes 1, 9 becomes 8, and unreadable text becomes 1.
    const std::pair<const char*, int> cases[] = { { "0", 1 }, { "9", 8 }, { "3", 3 }, { "zwei", 1 } };
    for (const auto& [typed, m] : cases) {
        TEquivalenceTestEntry e;
        ASSERT_TRUE(e.Open(file));
        dlg.texts = { typed };
        dlg.requests.clear();
        ASSERT_TRUE(e.OpenEntry(1)) << typed;
        EXPECT_EQ(e.M(), m) << typed;
        EXPECT_EQ(e.DataColumns(), 2 * m) << typed;
        EXPECT_EQ(dlg.requests.back().detail, kGlwMPrompt);
    }
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    dlg.texts.clear();
    // No scripted text means the prompt was cancelled, so no test is opened.
    EXPECT_FALSE(e.OpenEntry(1)); // the prompt cancelled
    EXPECT_FALSE(e.TestOpen());
}

TEST_F(EquivalenceEntry, TestDataChecks)
{
    std::string file = dir.File("k.glw");
    WriteGlw(file, "011");
    struct TCase {
        int row, col;
        const char* text;
        const char* message;
    };
    const TCase cases[] = {
        { 2, 2, "", " 2./ xi (Vgl.): " },
        { 1, 1, "abc", " 1./ xi (Ref.): Unzulässige Eingabe" },
        { 3, 2, "-0.5", " 3./ xi (Vgl.): Unzulässige Eingabe" },
    };
    for (const auto& c : cases) {
        TEquivalenceTestEntry e;
        ASSERT_TRUE(e.Open(file));
        ASSERT_TRUE(e.OpenEntry(0));
        FillPairs(e, { { "1", "1.1" }, { "2", "2.1" }, { "3", "3.1" } });
        e.grid.SetCell(c.col, c.row, c.text);
        dlg.Clear();
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.message;
        EXPECT_EQ(dlg.Texts(), TLines { std::string(c.message) + (*c.text == '\0' ? kGlwEmptyCell : "") });
        EXPECT_EQ(e.badRow, c.row);
        EXPECT_EQ(e.badCol, c.col);
    }
}

TEST_F(EquivalenceEntry, ATestWithoutShortNameOrWithoutDataIsRefused)
{
    std::string file = dir.File("leer.glw");
    WriteGlw(file, "011", "A");
    const std::string before = test::ReadBytes(file);
    struct TCase {
        const char* name;
        int entry; // 0 test A, 1 a new type-1 test
        const char* shortName;
        std::vector<std::pair<std::string, std::string>> rows;
        const char* message;
        bool nameFocused;
    };
    // A new test without data fails on the short name first. A blank-only short name counts as
    // missing. Emptying every row of a stored test counts as no data.
    const TCase cases[] = {
        { "a new test without anything", 1, "", {}, "Fehlender Eintrag für Test-ID (kurz)!", true },
        { "a new test without data", 1, "Probe B", {}, "Keine Daten eingegeben!", false },
        { "a new test without short name", 1, " ", { { "1", "1.1" } },
            "Fehlender Eintrag für Test-ID (kurz)!", true },
        { "a stored test emptied", 0, "Probe A",
            { { "", "" }, { "", "" }, { "", "" }, { "", "" }, { "", "" }, { "", "" } },
            "Keine Daten eingegeben!", false },
        { "a stored test's short name removed", 0, "", {}, "Fehlender Eintrag für Test-ID (kurz)!", true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEquivalenceTestEntry e;
        ASSERT_TRUE(e.Open(file));
        ASSERT_TRUE(e.OpenEntry(c.entry));
        e.shortName = c.shortName;
        FillPairs(e, c.rows);
        dlg.Clear();
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dlg.Texts(), TLines { c.message });
        // shortNameMissing tells the dialog where to put the focus: on the name for a missing
        // name, and not for missing data.
        EXPECT_EQ(e.shortNameMissing, c.nameFocused);
        // A refused OK must leave the file byte for byte as it was.
        EXPECT_EQ(test::ReadBytes(file), before); // the stage stays where it was
    }
    // the stored test unchanged: OK counts as cancel, as before
    TEquivalenceTestEntry same;
    ASSERT_TRUE(same.Open(file));
    ASSERT_TRUE(same.OpenEntry(0));
    // An unchanged stored test again counts as cancel.
    EXPECT_EQ(same.Ok(), TEntryModel::TOkResult::Cancelled);
}

TEST_F(EquivalenceEntry, ChangingAndDeletingAreLogged)
{
    std::string file = dir.File("a.glw");
    WriteGlw(file, "011", "AB");
    {
        TEquivalenceTestEntry e;
        ASSERT_TRUE(e.Open(file));
        ASSERT_TRUE(e.OpenEntry(0));
        // StartRow is 7 for this intact stored test and 1 for the damaged one below.
        EXPECT_EQ(e.StartRow(), 7);
        // The import panel is hidden for a stored test; for a new test it is shown (see above).
        EXPECT_FALSE(e.ShowImportPanel());
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Cancelled);
        e.grid.SetCell(1, 1, "11.5");
        e.shortName = "Probe X";
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    }
    TSectionFile list = Load(file);
    EXPECT_EQ(Section(list, "[PROTOCOL]"),
        (TLines { "01.12.2026 08:00 : Max Muster", "11.12.2026 09:30 : Erika Muster",
            "   TEST-A: ", "   \"Probe A\" --> \"Probe X\"", "   1./ xi (Ref.): \"11.0\" --> \"11.5\"" }));
    EXPECT_EQ(Section(list, glw::TestSection('B'))[1], "Probe B");

    // only the title and a probability: the header, one change line
    {
        TEquivalenceTestEntry e;
        ASSERT_TRUE(e.Open(file));
        // No test is opened: the title and a probability are changed from the list only.
        e.title = "Neuer Titel";
        // StepPT(false) steps the t-test probability down from 99 to 95.
        e.StepPT(false);
        ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
        EXPECT_EQ(CurrentEquivalenceTest(), ' ');
    }
    list = Load(file);
    EXPECT_EQ(list.Title(), "Neuer Titel");
    EXPECT_EQ(Section(list, "[HEAD]")[glw::head::kPT], "95");
    EXPECT_EQ(Section(list, "[PROTOCOL]").back(), "   \"Vergleich Blei\" --> \"Neuer Titel\"");

    // deleting: only with full rights, after the question
    {
        TEquivalenceTestEntry e;
        ASSERT_TRUE(e.Open(file));
        // Rights 1 may not delete and rights 0 may; the delete button follows the same rule.
        CurrentUser().rights = 1;
        EXPECT_FALSE(e.ShowDelete());
        EXPECT_FALSE(e.Delete(0));
        CurrentUser().rights = 0;
        EXPECT_TRUE(e.ShowDelete());
        // Index 2 follows the stored tests A and B, so it is a new entry and there is nothing to
        // delete.
        EXPECT_FALSE(e.Delete(2)); // a "Neu" entry
        dlg.Clear();
        dlg.answers = { kResNo };
        EXPECT_FALSE(e.Delete(0));
        EXPECT_EQ(dlg.Texts(),
            TLines {
                "Sind Sie wirklich sicher, dass Sie\rTest A  komplett (mit allen Daten) löschen wollen?" });
        dlg.answers = { kResYes };
        // Only a Yes removes both of A's sections and logs "Gelöscht"; B stays.
        ASSERT_TRUE(e.Delete(0));
    }
    list = Load(file);
    EXPECT_EQ(list.FindSection(glw::TestSection('A')).index, 0);
    EXPECT_EQ(list.FindSection(glw::TestDataSection('A')).index, 0);
    EXPECT_EQ(Section(list, glw::TestSection('B'))[1], "Probe B");
    TLines protocol = Section(list, "[PROTOCOL]");
    EXPECT_EQ(TLines(protocol.end() - 2, protocol.end()),
        (TLines { "11.12.2026 09:30 : Erika Muster", "   TEST-A: Gelöscht" }));

    // minimal rights: existing tests cannot be opened for changes
    CurrentUser().rights = 2;
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    dlg.Clear();
    EXPECT_FALSE(e.OpenEntry(0));
    EXPECT_EQ(dlg.Texts(),
        TLines {
            "Mit minimalen Rechten dürfen Sie keine Änderungen\ran bereits gespeicherten Daten vornehmen!" });
    EXPECT_FALSE(e.TitleEnabled());
    EXPECT_FALSE(e.ProbabilitiesEnabled());
}

TEST_F(EquivalenceEntry, NoNinthTest)
{
    std::string file = dir.File("h.glw");
    // Eight tests, A to H, fill every letter: the list offers no new entry and there is no free
    // letter.
    WriteGlw(file, "011", "ABCDEFGH");
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    std::vector<TGlwListEntry> list = e.Entries();
    ASSERT_EQ(list.size(), 8U);
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const TGlwListEntry& l) { return l.IsNew(); }));
    EXPECT_EQ(e.FirstFreeLetter(), ' ');
    // Index 8 lies past the eight stored entries.
    EXPECT_FALSE(e.OpenEntry(8));
    // a free letter in the middle is used again
    WriteGlw(file, "011", "ABDEFGH");
    TEquivalenceTestEntry f;
    ASSERT_TRUE(f.Open(file));
    EXPECT_EQ(f.FirstFreeLetter(), 'C');
    ASSERT_TRUE(f.OpenEntry(7));
    EXPECT_EQ(f.Letter(), 'C');
}

// A damaged test section still lists, opens and saves; nothing else is lost.
TEST_F(EquivalenceEntry, DamagedTestSections)
{
    std::string file = dir.File("d.glw");
    WriteGlw(file, "011", "AB");
    {
        TSectionFile s = Load(file);
        int a = s.FindSection(glw::TestSection('A')).index;
        // A's test section shrinks to a single unreadable line and its data section is removed. B
        // claims type 2 with M = 99.
        s.ClearSection(a);
        s.AddLine(a, "x");
        int b = s.FindSection(glw::TestSection('B')).index;
        s.SetLine(b, glw::test::kType, "2");
        s.SetLine(b, glw::test::kM, "99");
        s.DeleteSection(s.FindSection(glw::TestDataSection('A')).index);
        s.SaveFile(file, kOpenShared);
    }
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    std::vector<TGlwListEntry> list = e.Entries();
    ASSERT_EQ(list.size(), 4U);
    // The damaged A is listed as type 1, and B's M of 99 is limited to 8.
    EXPECT_EQ(list[0].type, 1);
    EXPECT_EQ(list[1].type, 2);
    EXPECT_EQ(list[1].m, 8);
    ASSERT_TRUE(e.OpenEntry(0));
    EXPECT_EQ(e.StartRow(), 1);
    FillPairs(e, { { "1", "2" } });
    e.shortName = "Probe A"; // the damaged section lost it
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    TSectionFile after = Load(file);
    // Saving rewrites A in full from what was typed, with a count of 1.
    EXPECT_EQ(Section(after, glw::TestSection('A')), (TLines { "1", "Probe A", "", "1" }));
    // B's six pairs (12 lines) are not touched.
    EXPECT_EQ(Section(after, glw::TestDataSection('B')).size(), 12U);
}

// Closing asks before typed data go, in both dialogs.
TEST_F(EquivalenceEntry, TypedDataAreNotDroppedUnasked)
{
    TEquivalenceVarianceEntry v(0);
    ASSERT_TRUE(v.Open(""));
    EXPECT_FALSE(v.HasChanges());
    v.nRef = "10";
    EXPECT_TRUE(v.HasChanges());
    TEquivalenceVarianceEntry p(1);
    ASSERT_TRUE(p.Open(""));
    // Stepping the probability up to 99 is a change, just like a typed value.
    p.StepPG(true);
    EXPECT_EQ(p.pG, "99");
    EXPECT_TRUE(p.HasChanges());

    std::string file = dir.File("q.glw");
    WriteGlw(file, "011", "A");
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    ASSERT_TRUE(e.OpenEntry(1)); // a new test
    EXPECT_FALSE(e.HasChanges());
    e.grid.SetCell(2, 3, "1");
    EXPECT_TRUE(e.HasChanges());
    dlg.Clear();
    dlg.answers = { kResNo };
    // With typed data, closing asks kDiscardQuestion, and No keeps the dialog.
    EXPECT_FALSE(e.MayDiscard());
    EXPECT_EQ(dlg.Texts(), TLines { kDiscardQuestion });
}

TEST_F(EquivalenceEntry, TotalImportOfATest)
{
    std::string file = dir.File("i.glw");
    WriteGlw(file, "011");
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    std::string layout;
    // For a test, field 18 is the short name, 19 the title and 20 the top-left data cell.
    for (const auto& [k, v] :
        std::vector<std::pair<int, const char*>> { { 18, "A1" }, { 19, "A2" }, { 20, "B4" } })
        layout = SetIoField(layout, k, v);
    e.importLayout = layout;
    // M = 2 gives four data columns, which the import fills from B to E.
    dlg.texts = { "2" };
    ASSERT_TRUE(e.OpenEntry(1));
    TExchangeTable t;
    t.SetCell("A1", "Kurzname sehr lang");
    t.SetCell("A2", "Titel");
    const char* rows[][4] = { { "1", "2", "3", "4" }, { "5", "6", "7", "8" }, { "9", "10", "", "12" } };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            t.SetCellRC(2 + c, 4 + r, rows[r][c]);
    e.Import(t);
    // The short name is cut to 12 characters.
    EXPECT_EQ(e.shortName, "Kurzname seh");
    EXPECT_EQ(e.testTitle, "Titel");
    EXPECT_EQ(e.grid.Cell(1, 1), "1");
    EXPECT_EQ(e.grid.Cell(4, 2), "8");
    // The third row has an empty cell, which ends the import; none of its values are taken.
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(e.grid.Cell(c, 3), "") << c;
}

TEST_F(EquivalenceEntry, ChoosingAFileToContinueShowsItAsEvaluated)
{
    std::string file = dir.File("w.glw");
    WriteGlw(file, "011", "A");
    std::string entered;
    // The entry is replaced by a stub that records the chosen file and sets test A, so the test
    // can see what the dispatcher does afterwards.
    SetEntryFunction("equivalence", [&](std::string& name) {
        entered = name;
        SetCurrentEquivalenceTest('A');
        return true;
    });
    TDispatchState& state = DispatchState();
    TDispatchState before = state;
    // a cancelled choice: nothing entered, the letter reset
    SetCurrentEquivalenceTest('C');
    // With no file scripted, the choice is cancelled: nothing is entered and the letter goes back
    // to ' '.
    state.commandCode = 365;
    EXPECT_FALSE(TProcedureDispatcher::Run());
    EXPECT_EQ(CurrentEquivalenceTest(), ' ');
    EXPECT_EQ(entered, "");
    ASSERT_FALSE(dlg.requests.empty());
    EXPECT_EQ(dlg.requests.back().caption, "Datei Gleichwertigkeit auswählen");
    EXPECT_EQ(dlg.requests.back().items[2], "Gleichwertigkeit (*.glw)|*.glw");
    // The dispatcher state and the stub are restored before the skip, since later tests share
    // them.
    if (!HasEvaluation(glw::kFile.kind)) {
        state = before;
        SetEntryFunction("equivalence", [](std::string&) { return false; });
        GTEST_SKIP() << "equivalence files are not evaluated in this build";
    }
    dlg.files = { file };
    state.commandCode = 365;
    EXPECT_TRUE(TProcedureDispatcher::Run());
    EXPECT_EQ(entered, file);
    // After the entry the command becomes 460, showing the file as evaluated.
    EXPECT_EQ(state.commandCode, 460);
    EXPECT_EQ(ShownPages().CommandCode, 460);
    EXPECT_EQ(state.currentFile, file);
    // 460 starts again without a test to show first
    dlg.files = { file };
    // Running 460 again clears the current test, so no test's page is shown first.
    state.commandCode = 460;
    EXPECT_TRUE(TProcedureDispatcher::Run());
    EXPECT_EQ(CurrentEquivalenceTest(), ' ');
    state = before;
    // The dispatcher state and the entry stub are global, so both are put back for later tests.
    SetEntryFunction("equivalence", [](std::string&) { return false; });
}

}

namespace zam {

TEST(EquivalenceStage, TheTestAResultPageNames)
{
    struct TCase {
        const char* entry;
        char letter;
    } cases[] = { { "000000A: Probe A", 'A' }, { "020000B: Abwasser (Daten)", 'B' }, { "020000H: x", 'H' },
        { "000000Protokoll", ' ' }, { "000000I: keine", ' ' }, { "000000", ' ' }, { "", ' ' } };
    for (const TCase& c : cases)
        EXPECT_EQ(EquivalenceTestOfPage(c.entry), c.letter) << c.entry;
}

// "Datenkorrektur" from the pages of a file starts at the test on display.
TEST_F(EquivalenceEntry, TheTestListStartsAtTheTestOnDisplay)
{
    std::string file = dir.File("s.glw");
    WriteGlw(file, "011", "ABC");
    TDispatchState dispatch = DispatchState();
    // Evaluating the file shows its pages; the loop finds B's page and the protocol page among
    // them.
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    int pageOfB = 0, protocol = 0;
    for (int i = 1; i <= ShownPages().VisiblePageCount(); ++i) {
        if (EquivalenceTestOfPage(ShownPages().PageEntry(i)) == 'B')
            pageOfB = i;
        if (ShownPages().PageEntry(i) == "000000Protokoll")
            protocol = i;
    }
    ASSERT_GT(pageOfB, 0);
    ASSERT_GT(protocol, 0);
    auto firstRow = [&](int shownPage) {
        // The page on display is kept in the dispatch state, and the entry reads it when it opens.
        DispatchState().shownPage = shownPage;
        TEquivalenceTestEntry e;
        EXPECT_TRUE(e.Open(file));
        return e.PreselectedRow();
    };
    // B is the second test, so its row in the list is 1. The protocol page and no page both give
    // row 0.
    EXPECT_EQ(firstRow(pageOfB), 1);
    EXPECT_EQ(firstRow(protocol), 0);
    EXPECT_EQ(firstRow(0), 0);
    // pages of another file say nothing about this one
    std::string other = dir.File("t.glw");
    WriteGlw(other, "011", "ABC");
    // The shown page belongs to s.glw, so for t.glw it proposes nothing.
    DispatchState().shownPage = pageOfB;
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(other));
    EXPECT_EQ(e.PreselectedRow(), 0);
    DispatchState() = dispatch;
}

}

namespace zam {

// Choosing a file to continue proposes the file on display when it is of the kind.
TEST_F(EquivalenceEntry, TheFileChoiceProposesTheCurrentFileOfItsKind)
{
    TTempDir elsewhere;
    std::string current = elsewhere.File("laufend.glw");
    WriteGlw(dir.File("a.glw"), "011", "A");
    WriteGlw(current, "011", "A");
    TDispatchState dispatch = DispatchState();
    for (bool extended : { false, true }) {
        // Both settings of the extended file dialog must propose the same file.
        BaseData().Presets[static_cast<std::size_t>(kPresetExtendedFileDialog)] = extended ? "X" : " ";
        DispatchState().currentFile = current;
        // Three cancelled choices, one for each SelectFile below, so each returns false.
        dlg.files = { std::nullopt, std::nullopt, std::nullopt };
        dlg.requests.clear();
        std::string chosen;
        EXPECT_FALSE(TProcedureDispatcher::SelectFile("Datei Gleichwertigkeit auswählen", "*.glw", chosen));
        // a file of another kind, or one that is gone, proposes nothing
        EXPECT_FALSE(TProcedureDispatcher::SelectFile("Kalibrierdaten auswählen", "*.klb", chosen));
        DispatchState().currentFile = dir.File("weg.glw");
        EXPECT_FALSE(TProcedureDispatcher::SelectFile("Datei Gleichwertigkeit auswählen", "*.glw", chosen));
        ASSERT_EQ(dlg.requests.size(), 3U);
        // Only the first call, for a current file of the same kind, proposes that file and its
        // directory. A .klb choice, or a file that is gone, falls back to the data folder with no
        // file.
        EXPECT_EQ(dlg.requests[0].items[0], DirectoryPart(current)) << extended;
        EXPECT_EQ(dlg.requests[0].items[1], current) << extended;
        for (int i : { 1, 2 }) {
            EXPECT_EQ(dlg.requests[i].items[0], StartFolders().dataDir) << extended;
            EXPECT_EQ(dlg.requests[i].items[1], "") << extended;
        }
    }
    DispatchState() = dispatch;
}

}

namespace zam {

// The read-only role reaches no entry: neither a new file nor a continued one.
TEST_F(EquivalenceEntry, TheReadOnlyRoleEntersNothing)
{
    std::string entered = "(nichts)";
    SetEntryFunction("equivalence", [&](std::string& name) {
        entered = name;
        return true;
    });
    TDispatchState& state = DispatchState();
    TDispatchState before = state;
    int rights = CurrentUser().rights;
    // With read-only rights, both a new calibration (110) and continuing an equivalence file (365)
    // are refused with kReadOnlyRefusal.
    CurrentUser().rights = kRightsReadOnly;
    for (int code : { 110, 365 }) {
        state.commandCode = code;
        EXPECT_FALSE(TProcedureDispatcher::Run()) << code;
        EXPECT_EQ(dlg.Texts().back(), kReadOnlyRefusal) << code;
    }
    EXPECT_EQ(entered, "(nichts)");
    // The refusal comes before any file choice, so no dialog request is recorded.
    EXPECT_TRUE(dlg.requests.empty()); // not even a file was chosen
    CurrentUser().rights = rights;
    state = before;
    SetEntryFunction("equivalence", [](std::string&) { return false; });
}

}
