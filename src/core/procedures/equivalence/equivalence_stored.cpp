/*
 * Turns the stored sections of an equivalence file into head data, per-test records and display
 * tables. ReadGlwHead and ReadGlwTest parse the file; the table builders work from those records,
 * and the variance comparison reads its own sections again. Each table is a TGlwTable of captions
 * and text rows that the report lays out. Result tables replay stored verdicts: they first check,
 * in a fixed order, the cases in which no evaluation is possible, then compare stored test values
 * with stored critical values through GlwGreater and stop at the first test that fails. Missing
 * lines read as empty text and non-numeric text as 0.
 */
#include "procedures/equivalence/equivalence_stored.h"

#include "base/bounds.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "procedures/procedure_head.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zam {

namespace {
    const std::string kEmpty;

    // Parse failures and infinities become 0, so a missing or damaged stored value compares as
    // zero in GlwGreater and in the F <= 1 checks.
    double Number(const std::string& text)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() && std::isfinite(p.value) ? p.value : 0.0;
    }

    std::string LevelText(double p) { return FormatFixed(-2, p); }

    // "x" at a value the Grubbs test took out.
    std::string Mark(const std::string& flags, std::size_t i)
    {
        // One flag character per row; rows past the end of the flag string get no mark.
        return i < flags.size() && flags[i] != '0' ? "x" : "";
    }

    // True when any flag is not '0'; an empty string holds no marks.
    bool AnyMark(const std::string& flags) { return flags.find_first_not_of('0') != std::string::npos; }

    // A row whose only text is in the remark column of a block of width cols.
    std::vector<std::string> Remark(std::size_t cols, const std::string& text)
    {
        // cols must be at least 1 so that back() exists.
        std::vector<std::string> row(cols);
        row.back() = text;
        return row;
    }

    std::vector<std::string> Value(std::size_t cols, const std::string& label, const std::string& value,
        const std::string& remark = std::string())
    {
        // The remark takes the last column, so cols must exceed 2 or it overwrites the value; the
        // callers here pass 5.
        std::vector<std::string> row(cols);
        row[0] = label;
        row[1] = value;
        row.back() = remark;
        return row;
    }

    std::string CriticalCaption(const std::string& name, const std::string& f, double p)
    {
        return "Vergl.-Wert " + name + "(" + f + ", " + LevelText(p) + "%)";
    }

    // Test value against critical value with the verdict rows; true when
    // the test value is greater.
    bool Verdict(TGlwTable& t, std::size_t cols, const std::string& caption, const std::string& critical,
        bool greater, const std::vector<std::string>& whenGreater, const std::vector<std::string>& otherwise)
    {
        // The critical row carries the comparison as its remark, and the chosen verdict lines
        // follow as remark-only rows. The return value lets callers stop before the next test.
        t.Add(Value(cols, caption, critical, greater ? glw::text::kGreater : glw::text::kNotGreater));
        for (const auto& text : greater ? whenGreater : otherwise)
            t.Add(Remark(cols, text));
        return greater;
    }

    void NotPossible(TGlwTable& t, std::size_t cols, std::initializer_list<std::string> reasons)
    {
        for (const auto& r : reasons)
            t.Add(Remark(cols, r));
        t.Add(Remark(cols, glw::text::kNotPossible));
    }
}

std::string TGlwHead::GrubbsText() const { return "Grubbs-Test (p = " + LevelText(levels.pG) + "%)"; }

TGlwHead ReadGlwHead(const TSectionFile& list, const std::string& fileName)
{
    TStoredHead s = ReadStoredHead(list, fileName);
    TGlwHead h;
    h.fileName = s.fileName;
    h.shortName = s.shortName;
    namespace hd = glw::head;
    h.title = s.Line(hd::kTitle);
    h.parameter = s.Line(hd::kParameter);
    // parUnit later follows the captions of intercept, mean and s on type-2 pages.
    TValueParts p = SplitNameUnit(h.parameter);
    h.parName = p.number;
    h.parUnit = p.unit;
    h.refMethod = s.Line(hd::kRefMethod);
    h.refQuantity = s.Line(hd::kRefQuantity);
    h.refRemark = s.Line(hd::kRefRemark);
    h.cmpMethod = s.Line(hd::kCmpMethod);
    h.cmpQuantity = s.Line(hd::kCmpQuantity);
    h.cmpRemark = s.Line(hd::kCmpRemark);
    h.stage = s.Line(hd::kStage);
    // Padding keeps the stage positions read by the variance tables inside the string even when
    // the stored line is short or empty.
    h.stage.resize(3, '0');
    h.levels = GlwLevels(s.Line(hd::kPF), s.Line(hd::kPG), s.Line(hd::kPT), s.Line(hd::kPChi));
    return h;
}

std::string TGlwStoredTest::Label() const { return std::string(1, letter) + ": " + shortName; }

const std::string& TGlwStoredTest::Line(int i) const
{
    // An out-of-range index returns a static empty string, so the returned reference never
    // dangles.
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : kEmpty;
}

int TGlwStoredTest::Mode() const
{
    int mode = 0;
    // A type-1 test and an unparsable mode both give 0, which Type2Results reports as missing
    // results.
    return type == 2 && ParsePlainInteger(Line(glw::type2::kMode), mode, true) ? mode : 0;
}

TGlwStoredTest ReadGlwTest(const TSectionFile& list, char letter)
{
    TGlwStoredTest t;
    t.letter = letter;
    TSectionRef ts = list.FindSection(glw::TestSection(letter));
    // Index 0 means the section was not found; the test keeps type 0 and ReadGlwTests drops it.
    if (ts.index == 0)
        return t;
    list.CopySectionTo(ts.index, t.lines);
    std::string type = Trim(t.Line(glw::test::kType));
    // Only the trimmed texts "1" and "2" count; anything else ends reading with type 0.
    t.type = type == "1" ? 1 : type == "2" ? 2 : 0;
    if (t.type == 0)
        return t;
    t.shortName = t.Line(glw::test::kShortName);
    t.title = t.Line(glw::test::kTitle);
    if (t.type == 2)
        t.m = ClampInt(ParseInteger(t.Line(glw::test::kM)), 1, glw::kMaxM);

    // Fixed buffers of kMaxRowsRead rows are trimmed to n later; cells outside rows
    // 1..kMaxRowsRead or left of column 1 are ignored.
    std::vector<double> ref(glw::kMaxRowsRead, 0.0), cmp(glw::kMaxRowsRead, 0.0);
    std::map<int, std::map<int, std::string>> cells;
    int rows = 0, decimals = 0;
    TSectionRef ds = list.FindSection(glw::TestDataSection(letter));
    for (int j = 0; j < ds.count; ++j) {
        TCellNumber c = list.GetCellNumber(ds.index, j);
        if (c.cell.row < 1 || c.cell.row > glw::kMaxRowsRead || c.cell.col < 1)
            continue;
        auto at = static_cast<std::size_t>(c.cell.row - 1);
        // the last two cells of a row are the pair (for m > 1 the two means)
        ref[at] = cmp[at];
        // Each new cell shifts the previous value into ref. With cells in column order, a row of
        // 10.2, 10.5, 10.35, 10.40 ends with ref 10.35 and cmp 10.40; a row with a single cell
        // leaves ref at 0.
        cmp[at] = c.number.Valid() && std::isfinite(c.number.value) ? c.number.value : 0.0;
        cells[c.cell.row][c.cell.col] = c.cell.text;
        // rows is the highest row number seen, so rows skipped in the data still count.
        rows = std::max(rows, c.cell.row);
        decimals = std::max(decimals, c.number.status);
    }
    int stated = 0;
    // a damaged count never reaches beyond the rows that hold data
    t.n = ParsePlainInteger(t.Line(glw::test::NLine(t.type)), stated, true) && stated >= 0
        ? std::min(stated, rows)
        : rows;
    // Truncating to n drops values read in rows past the count.
    ref.resize(static_cast<std::size_t>(t.n));
    cmp.resize(static_cast<std::size_t>(t.n));
    t.ref = std::move(ref);
    t.cmp = std::move(cmp);
    // Each row becomes a vector as wide as its highest column, with empty strings in gaps; a row
    // without cells stays empty, which the readers of cells cover with size checks.
    for (int r = 1; r <= t.n; ++r) {
        std::vector<std::string> row;
        for (const auto& [col, text] : cells[r]) {
            if (static_cast<int>(row.size()) < col)
                row.resize(static_cast<std::size_t>(col));
            row[static_cast<std::size_t>(col - 1)] = text;
        }
        t.cells.push_back(std::move(row));
    }
    // the stored means of m > 1 carry two more decimals already
    t.d = decimals + (t.type == 2 && t.m > 1 ? 0 : 2);
    return t;
}

TGlwTestInput GlwTestInput(const TGlwStoredTest& test)
{
    TGlwTestInput in;
    in.type = test.type;
    in.ref = test.ref;
    in.cmp = test.cmp;
    in.d = test.d;
    return in;
}

std::vector<TGlwStoredTest> ReadGlwTests(const TSectionFile& list)
{
    std::vector<TGlwStoredTest> tests;
    // Letters are visited in index order, so tests come out in letter order with type-0 letters
    // left out.
    for (int i = 0; i < glw::kMaxTests; ++i) {
        TGlwStoredTest t = ReadGlwTest(list, glw::Letter(i));
        if (t.type != 0)
            tests.push_back(std::move(t));
    }
    return tests;
}

bool GlwGreater(const std::string& value, const std::string& critical)
{
    return Number(value) > Number(critical);
}

std::string GlwTestKindTitle(const TGlwStoredTest& test)
{
    if (test.type == 1)
        return std::string(glw::text::kMeanTest) + " ";
    int mode = test.Mode();
    // Modes 2 and 3 are the regression; mode 1, mode 4 and a missing mode all read as the
    // difference method.
    return mode == 2 || mode == 3 ? "Orthogonalregression " : "Differenzen-Methode ";
}

TGlwTable GlwVarianceData(const TSectionFile& list, const TGlwHead& head)
{
    TGlwTable t;
    // Only a stage kind of '1' has variance pairs; otherwise the block has no captions and no
    // rows.
    if (head.stage[glw::stage::kKind] != '1')
        return t;
    t.heads = { "Nr.", "xi(Ref.)", "", "xi(Vgl.)", "" };
    std::vector<std::string> vt = SectionLines(list, glw::section::kVarTest, glw::vartest::kLines);
    std::map<int, std::map<int, std::string>> cells;
    int rows = 0;
    TSectionRef ds = list.FindSection(glw::section::kVarTestData);
    for (int j = 0; j < ds.count; ++j) {
        TCellLine c = list.GetCell(ds.index, j);
        // Only columns 1 (reference) and 2 (comparison) of rows 1..kMaxPairs are kept.
        if (c.row >= 1 && c.row <= glw::kMaxPairs && (c.col == 1 || c.col == 2)) {
            cells[c.row][c.col] = Trim(c.text);
            rows = std::max(rows, c.row);
        }
    }
    // A missing cell shows as empty, since the map lookup inserts an empty string.
    for (int r = 1; r <= rows; ++r) {
        auto i = static_cast<std::size_t>(r - 1);
        t.Add({ std::to_string(r) + ".", cells[r][1], Mark(vt[glw::vartest::kFlagsRef], i), cells[r][2],
            Mark(vt[glw::vartest::kFlagsCmp], i) });
    }
    return t;
}

TGlwTable GlwVarianceResults(const TSectionFile& list, const TGlwHead& head)
{
    namespace vt = glw::vartest;
    using namespace glw::text;
    TGlwTable t;
    bool pairs = head.stage[glw::stage::kKind] == '1';
    // Outliers in the variance stage leave a two-column block with both remarks and the reason.
    if (head.stage[glw::stage::kVariance] == glw::stage::kVarianceOutliers) {
        t.heads = { "", " Bemerkung" };
        t.Add({ kRef, head.refRemark });
        t.Add({ kCmp, head.cmpRemark });
        NotPossible(t, 2, { " Daten enthalten Ausreißer (x)  / " + head.GrubbsText() });
        return t;
    }
    t.heads = { "", "Var.-Koeff. (%)", "N", "FG", pairs ? " Bemerkung" : " Kalibrier-Datei / Bemerkung" };
    const std::size_t cols = t.heads.size();
    // Without the variance section only the five captions and the not-possible line remain.
    if (list.FindSection(glw::section::kVarTest).index == 0) {
        NotPossible(t, cols, {});
        return t;
    }
    std::vector<std::string> v = SectionLines(list, glw::section::kVarTest, vt::kLines);
    t.Add({ kRef, v[vt::kVxoRef], v[vt::kNRef], v[vt::kFRef], head.refRemark });
    t.Add({ kCmp, v[vt::kVxoCmp], v[vt::kNCmp], v[vt::kFCmp], head.cmpRemark });
    if (pairs)
        t.Add(Remark(cols, " Daten enthalten keine Ausreißer / " + head.GrubbsText()));
    const char* same = " Verfahren sind (auf Basis Streuungsvergleich) gleichwertig";
    // F at or below 1 is shown as "<= 1.00" with no critical value and counts as equivalent; a
    // non-numeric F reads 0 and ends here too.
    if (Number(v[vt::kF]) <= 1) {
        t.Add(Value(cols, "Prüfgröße (F-Test)", "<= 1.00", same));
        return t;
    }
    t.Add(Value(cols, "Prüfgröße (F-Test)", v[vt::kF]));
    // Degrees of freedom list comparison before reference. With F 2.31 over a critical 1.98 the
    // block ends with the not-equivalent line.
    Verdict(t, cols, CriticalCaption("F", v[vt::kFCmp] + ", " + v[vt::kFRef], head.levels.pF), v[vt::kFcrit],
        GlwGreater(v[vt::kF], v[vt::kFcrit]), { kNotEquivalent }, { same });
    return t;
}

TGlwTable GlwTestData(const TGlwStoredTest& test)
{
    TGlwTable t;
    if (test.type == 1) {
        t.heads = { "Nr.", "xi(Ref.)", "", "xi(Vgl.)", "" };
        std::string flagsRef = test.Line(glw::type1::kFlagsRef), flagsCmp = test.Line(glw::type1::kFlagsCmp);
        for (int r = 0; r < test.n; ++r) {
            auto i = static_cast<std::size_t>(r);
            const auto& row = test.cells[i];
            // The last two cells of a row are its reference and comparison values; shorter rows
            // show empty text.
            std::string a = row.size() >= 2 ? row[row.size() - 2] : "";
            std::string b = row.empty() ? "" : row.back();
            t.Add({ std::to_string(r + 1) + ".", Trim(a), Mark(flagsRef, i), Trim(b), Mark(flagsCmp, i) });
        }
        return t;
    }
    t.heads = { "Nr.", "xm(Ref.)", "xm(Vgl.)", "" };
    // Type-2 marks come from one flag line, read only for modes 1 to 3.
    std::string flags = test.Mode() >= 1 && test.Mode() <= 3 ? test.Line(glw::type2::kFlags) : "";
    for (int r = 0; r < test.n; ++r) {
        auto i = static_cast<std::size_t>(r);
        const auto& row = test.cells[i];
        std::string a = row.size() >= 2 ? row[row.size() - 2] : "";
        std::string b = row.empty() ? "" : row.back();
        t.Add({ std::to_string(r + 1) + ".", Trim(a), Trim(b), Mark(flags, i) });
    }
    return t;
}

TGlwTable GlwDeterminations(const TGlwStoredTest& test)
{
    TGlwTable t;
    t.heads.push_back("Nr.");
    for (const char* side : { "(Ref.)", "(Vgl.)" })
        for (int k = 1; k <= test.m; ++k)
            t.heads.push_back("x" + std::to_string(k) + side);
    t.heads.push_back("xm(Ref.)");
    t.heads.push_back("xm(Vgl.)");
    for (int r = 0; r < test.n; ++r) {
        std::vector<std::string> row { std::to_string(r + 1) + "." };
        const auto& cells = test.cells[static_cast<std::size_t>(r)];
        // Each row takes its first 2m + 2 cells in order and pads short rows with empty text.
        for (std::size_t c = 0; c < 2 * static_cast<std::size_t>(test.m) + 2; ++c)
            row.push_back(c < cells.size() ? Trim(cells[c]) : "");
        t.Add(std::move(row));
    }
    return t;
}

namespace {
    TGlwTable Type1Results(const TGlwStoredTest& test, const TGlwHead& head)
    {
        namespace t1 = glw::type1;
        using namespace glw::text;
        TGlwTable t;
        t.heads = { "", "MW ", "s ", "N", " Bemerkung" };
        const std::size_t cols = t.heads.size();
        // Each check ends the block: too few rows, missing counts, more than one outlier per side,
        // then too few result lines.
        if (test.n < glw::kMinRowsType1) {
            NotPossible(t, cols, { " Für jedes Verfahren mindestens 6 Werte erforderlich!" });
            return t;
        }
        int n1 = 0, n2 = 0;
        if (!ParsePlainInteger(test.Line(t1::kN1), n1, true)
            || !ParsePlainInteger(test.Line(t1::kN2), n2, true)) {
            NotPossible(t, cols, { " Ergebnisse fehlen (Datei neu auswerten)" });
            return t;
        }
        std::string grubbs = "  / " + head.GrubbsText();
        // n1 and n2 count the values kept after the Grubbs test; one removal per side is allowed,
        // so n = 10 accepts 9 but not 8.
        if (n1 < test.n - 1 || n2 < test.n - 1) {
            NotPossible(t, cols,
                { " Daten enthalten Ausreißer (x)" + grubbs,
                    " Für jedes Verfahren nur max. 1 Ausreißer zulässig!" });
            return t;
        }
        if (static_cast<int>(test.lines.size()) < t1::kLines) {
            NotPossible(t, cols, { " Ergebnisse fehlen (Datei neu auswerten)" });
            return t;
        }
        t.Add({ kRef, test.Line(t1::kMean1), test.Line(t1::kS1), test.Line(t1::kN1), "" });
        t.Add({ kCmp, test.Line(t1::kMean2), test.Line(t1::kS2), test.Line(t1::kN2), "" });
        bool outliers = AnyMark(test.Line(t1::kFlagsRef)) || AnyMark(test.Line(t1::kFlagsCmp));
        t.Add(Remark(cols,
            (outliers ? " Daten enthalten Ausreißer (x)" : " Daten enthalten keine Ausreißer") + grubbs));
        const char* same = " Streuungen unterscheiden sich nicht signifikant";
        const std::string& F = test.Line(t1::kF);
        // F not above 1 goes straight to the t-test; an F above its critical value ends the block
        // before the t-test.
        if (Number(F) <= 1) {
            t.Add(Value(cols, "Prüfgröße (F-Test)", "<= 1.00", same));
        } else {
            t.Add(Value(cols, "Prüfgröße (F-Test)", F));
            // F lists n2 - 1 before n1 - 1 and t uses n1 + n2 - 2; n1 = 10 and n2 = 9 give F(8, 9)
            // and t(17).
            std::string f = std::to_string(n2 - 1) + ", " + std::to_string(n1 - 1);
            if (Verdict(t, cols, CriticalCaption("F", f, head.levels.pF), test.Line(t1::kFcrit),
                    GlwGreater(F, test.Line(t1::kFcrit)), { kNotEquivalent }, { same }))
                return t;
        }
        t.Add(Value(cols, "Prüfgröße (t-Test)", test.Line(t1::kT)));
        Verdict(t, cols, CriticalCaption("t", std::to_string(n1 + n2 - 2), head.levels.pT),
            test.Line(t1::kTcrit), GlwGreater(test.Line(t1::kT), test.Line(t1::kTcrit)), { kNotEquivalent },
            { kEquivalent });
        return t;
    }

    TGlwTable Type2Results(const TGlwStoredTest& test, const TGlwHead& head)
    {
        namespace t2 = glw::type2;
        using namespace glw::text;
        TGlwTable t;
        t.heads = { "", "Wert ", " Bemerkung" };
        const std::size_t cols = t.heads.size();
        int mode = test.Mode();
        // Same early-out order as type 1, with mode 4 as its own reason and modes outside 1..3
        // reported as missing results.
        if (test.n < glw::kMinRowsType2) {
            NotPossible(t, cols, { " Mindestens 30 Datenpaare erforderlich!" });
            return t;
        }
        if (mode == 4) {
            NotPossible(t, cols, { " Für Referenzverfahren ist xmax/xmin > 100 !" });
            return t;
        }
        int nPrime = 0;
        if (mode < 1 || mode > 3 || !ParsePlainInteger(test.Line(t2::kNPrime), nPrime, true)) {
            NotPossible(t, cols, { " Ergebnisse fehlen (Datei neu auswerten)" });
            return t;
        }
        // Mode 1 works on differences, modes 2 and 3 on quotients; the word heads the outlier
        // remarks.
        std::string quantity = mode == 1 ? " Differenzen" : " Quotienten";
        std::string grubbs = " / " + head.GrubbsText();
        if (nPrime < test.n - 1) {
            NotPossible(t, cols,
                { quantity + " enthalten Ausreißer (x)  / " + head.GrubbsText(),
                    " Nur max. 1 Ausreißer zulässig!" });
            return t;
        }
        // Mode 1 needs lines only up to kSRef; the regression modes need all kLines.
        if (static_cast<int>(test.lines.size()) < (mode == 1 ? t2::kSRef : t2::kLines)) {
            NotPossible(t, cols, { " Ergebnisse fehlen (Datei neu auswerten)" });
            return t;
        }
        // The regression modes first compare X² against its value at one degree of freedom;
        // exceeding it ends the block before the t-test.
        if (mode != 1) {
            t.Add({ " Regressionsgerade:", "", "" });
            t.Add({ "Steigung(b) ", test.Line(t2::kSlope), "" });
            t.Add({ "Achsenabschnitt(a) " + head.parUnit, test.Line(t2::kIntercept), "" });
            t.Add({ " Prop.-systematische Abw.:", "", "" });
            t.Add({ "Prüfgröße (X²)", test.Line(t2::kChi), "" });
            if (Verdict(t, cols, "Vergl.-Wert X²(1, " + LevelText(head.levels.pChi) + "%)",
                    test.Line(t2::kChiCrit), GlwGreater(test.Line(t2::kChi), test.Line(t2::kChiCrit)),
                    { " Proportional-systematische Abweichung!", kNotEquivalent },
                    { " Keine proportional-systematische Abweichung" }))
                return t;
        }
        t.Add({ mode == 1 ? " Differenzen-t-Test:" : " Konst.-systematische Abw.:", "", "" });
        t.Add({ "MW " + head.parUnit, test.Line(t2::kMeanDiff), "" });
        t.Add({ "s " + head.parUnit, test.Line(t2::kSDiff), "" });
        t.Add({ "N ", test.Line(t2::kNPrime), "" });
        t.Add({ "Prüfgröße (t-Test)", test.Line(t2::kT), "" });
        std::vector<std::string> differ, same;
        if (mode != 1) {
            differ.emplace_back(" Konstant-systematische Abweichung!");
            same.emplace_back(" Keine konstant-systematische Abweichung");
        }
        differ.emplace_back(kNotEquivalent);
        same.emplace_back(kEquivalent);
        // Degrees of freedom are nPrime - 1, so nPrime = 30 gives t(29). Mode 1 shows only the
        // equivalence verdict; the regression modes name the constant deviation first.
        Verdict(t, cols, CriticalCaption("t", std::to_string(nPrime - 1), head.levels.pT),
            test.Line(t2::kTcrit), GlwGreater(test.Line(t2::kT), test.Line(t2::kTcrit)), differ, same);
        bool outliers = AnyMark(test.Line(t2::kFlags));
        t.Add(Remark(cols,
            quantity + (outliers ? " enthalten Ausreißer (x)" : " enthalten keine Ausreißer") + grubbs));
        // Mode 3 still shows its results but adds a warning about the spread of the values over
        // the range.
        if (mode == 3) {
            t.Add(Remark(cols, " WARNUNG: Analysenwerte nicht gleichförmig"));
            t.Add(Remark(cols, "                  über Vergleichsbereich verteilt!"));
        }
        return t;
    }
}

TGlwTable GlwTestResults(const TGlwStoredTest& test, const TGlwHead& head)
{
    // Any type other than 1 is laid out as type 2; ReadGlwTests passes only types 1 and 2.
    return test.type == 1 ? Type1Results(test, head) : Type2Results(test, head);
}

}
