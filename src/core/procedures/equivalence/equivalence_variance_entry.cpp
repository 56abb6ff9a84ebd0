/*
 * Provides the shared helpers of the equivalence entries: series figures, the F comparison of Vxo
 * values, probability texts, row labels, cell checks and the protocol line. It also provides
 * TEquivalenceVarianceEntry, which enters the variance comparison in kind 0 from N and Vxo figures
 * (typed or taken from calibration files) or in kind 1 from value pairs in the grid. Open loads
 * the header, pairs and figures and keeps their originals. Ok checks the data by kind, computes
 * Vxo and Grubbs flags, and asks for a target file. Write then rebuilds the header, keeps the
 * stored test probabilities and tests flag, stores the result and appends a protocol entry.
 */
#include "procedures/equivalence/equivalence_variance_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/quantile_setting.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/equivalence/equivalence_calibration_take.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "stats/data_scale.h"
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "stats/moments.h"
#include "stats/quantile_mode.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zam {

namespace {

    double Finite(double x, double substitute) { return std::isfinite(x) ? x : substitute; }
}

// An empty series returns default figures. Vxo is the percent variation coefficient, and it is 0
// unless the mean exceeds 1E-10 times the data scale. For example, mean 50 and s 2 give Vxo 4.
TGlwSeriesFigures DescribeGlwSeries(std::span<const double> values, double scale)
{
    TGlwSeriesFigures r;
    if (values.empty())
        return r;
    TMoments m = Moments(values);
    r.mean = m.mean;
    r.s = m.Sd();
    r.vxo = r.mean > 1E-10 * scale ? 100 * r.s / r.mean : 0.0;
    return r;
}

// F is the squared Vxo ratio, comparison over reference. For example, Vxo values 2 and 3 give F
// 2.25. A zero reference gives F 1 when both are zero and 10000 otherwise.
TGlwVarianceTest CompareGlwVariances(double vxoRef, double vxoCmp, int fRef, int fCmp, double pF)
{
    TGlwVarianceTest t;
    // Vxo is a percentage, so its zero threshold needs no unit
    if (vxoRef <= 1E-10)
        t.F = vxoCmp <= 1E-10 ? 1.0 : 10000.0;
    else
        t.F = Finite(vxoCmp * vxoCmp / (vxoRef * vxoRef), 10000.0);
    // F is floored at 1, so a comparison that scatters less than the reference gives F 1.
    t.F = std::max(t.F, 1.0);
    // pF is clamped to 90..99.9 percent, and the F quantile is taken at alpha = 1 − pF/100. For
    // example, pF 99 gives alpha 0.01.
    double alpha = 1 - std::clamp(pF, 90.0, 99.9) / 100;
    t.Fcrit = Finite(FQuantile(fCmp, fRef, alpha), 1E20);
    return t;
}

// Invalid or non-finite text gives 95, and any value is clamped to 90..99.9, so "100" becomes
// 99.9.
double GlwProbability(const std::string& text)
{
    TParsedNumber p = ParseNumber(text);
    return std::clamp(p.Valid() && std::isfinite(p.value) ? p.value : 95.0, 90.0, 99.9);
}

// Stepping moves through 90, 95 and 99 and stops at both ends. Text outside these three counts as
// 95, so "97" stepped up gives "99".
std::string StepGlwProbability(const std::string& text, bool up)
{
    static const char* const steps[] = { "90", "95", "99" };
    std::string t = Trim(text);
    int at = 1;
    for (int i = 0; i < 3; ++i)
        if (t == steps[i])
            at = i;
    return steps[std::clamp(at + (up ? 1 : -1), 0, 2)];
}

void SetGlwRowLabels(TStringGrid& grid)
{
    // Row 0 keeps its caption; the data rows are labelled " 1.", " 2." and so on.
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCell(0, r, " " + std::to_string(r) + ".");
}

bool GlwCellValue(TEntryModel& entry, int col, int row, TParsedNumber& value)
{
    // Commas become points before parsing. An empty cell gets kGlwEmptyCell, and invalid,
    // non-finite or negative values are refused. Zero is accepted; the callers warn about it
    // separately.
    std::string text = CommaToPoint(Trim(entry.grid.Cell(col, row)));
    value = ParseNumber(text);
    const char* message = text.empty()                                     ? kGlwEmptyCell
        : !value.Valid() || !std::isfinite(value.value) || value.value < 0 ? "Unzulässige Eingabe"
                                                                           : nullptr;
    if (message == nullptr)
        return true;
    // The marked cell lets the page put the focus on the offending entry.
    entry.badRow = row;
    entry.badCol = col;
    ShowError(entry.RowLabel(row) + "/" + entry.ColumnCaption(col) + ": " + message);
    return false;
}

std::string GlwProtocolEntryLine() { return CleanLine(NowText() + " : " + Trim(CurrentUser().name)); }

// Any kind other than 0 becomes 1. The row labels and the original_ snapshot are set so that an
// empty new entry compares as unchanged.
TEquivalenceVarianceEntry::TEquivalenceVarianceEntry(int kind)
    : TEntryModel({ " xi (Ref.)", " xi (Vgl.)" }, glw::kMaxPairs, { .kind = glw::kFile, .headLines = 13 })
    , kind_(kind == 0 ? 0 : 1)
{
    SetGlwRowLabels(grid);
    original_ = grid;
}

bool TEquivalenceVarianceEntry::Open(const std::string& file)
{
    // pF defaults to 99 before loading. After loading, an empty pF or pG gets 99 or 95.
    LoadChoices();
    headSlots[kPFSlot] = "99";
    // An empty file name starts a new entry, and the figure fields keep their current texts.
    if (!file.empty()) {
        if (!TEntryModel::Open(file))
            return false;
        int head = list_.FindSection("[HEAD]").index;
        pG = Trim(list_.GetLine(head, glw::head::kPG));
        list_.SectionToGrid(grid, glw::section::kVarTestData);
        SetGlwRowLabels(grid);
        original_ = grid;
        int vt = list_.FindSection(glw::section::kVarTest).index;
        nRef = Trim(list_.GetLine(vt, glw::vartest::kNRef));
        vxoRef = Trim(list_.GetLine(vt, glw::vartest::kVxoRef));
        nCmp = Trim(list_.GetLine(vt, glw::vartest::kNCmp));
        vxoCmp = Trim(list_.GetLine(vt, glw::vartest::kVxoCmp));
    }
    if (pG.empty())
        pG = "95";
    if (Trim(headSlots[kPFSlot]).empty())
        headSlots[kPFSlot] = "99";
    // These originals are what Changed compares against.
    originalSlots_[kPFSlot] = headSlots[kPFSlot];
    originalNRef_ = nRef;
    originalVxoRef_ = vxoRef;
    originalNCmp_ = nCmp;
    originalVxoCmp_ = vxoCmp;
    originalPG_ = pG;
    return true;
}

std::string TEquivalenceVarianceEntry::Caption() const
{
    return "Gleichwertigkeit - "
        + (fileName.empty() ? std::string("Dateneingabe Streuungsvergleich") : ShortenPath(fileName, 30));
}

std::vector<TEntryField> TEquivalenceVarianceEntry::HeadFields() const
{
    // Each side gets three fields at slot, slot+1 and slot+2: method, measured quantity and
    // remark. The remark label depends on the kind.
    std::string remark = kind_ == 0 ? "Datei/Bemerkung :" : "Bemerkung :";
    std::vector<TEntryField> fields {
        { 1, "Titel :", 50, false, {}, "Titel aus Zwischenablage kopieren|", "" },
        { 2, "Parameter (xi) :", 30, true, parameters, "Parameter aus Zwischenablage kopieren|",
            "Einheit Parameter ergänzen/ändern|" },
    };
    for (int side = 0; side < 2; ++side) {
        int slot = side == 0 ? kRefMethodSlot : kCmpMethodSlot;
        fields.push_back(
            { slot, "Methode :", 40, true, methods, "Methode aus Zwischenablage kopieren|", "" });
        fields.push_back({ slot + 1, "Messwerte (yi) :", 30, true, measured,
            "Messwert aus Zwischenablage kopieren|", "Einheit Messwerte ergänzen/ändern|" });
        fields.push_back({ slot + 2, remark, 50, false, {}, "Bemerkung aus Zwischenablage kopieren|", "" });
    }
    return fields;
}

std::string TEquivalenceVarianceEntry::FieldHeading(int slot) const
{
    return slot == kRefMethodSlot ? "Referenzverfahren :"
        : slot == kCmpMethodSlot  ? "Vergleichsverfahren :"
                                  : "";
}

bool TEquivalenceVarianceEntry::ProbabilitiesEnabled() const { return CurrentUser().rights <= 1; }

void TEquivalenceVarianceEntry::StepPF(bool up)
{
    headSlots[kPFSlot] = StepGlwProbability(headSlots[kPFSlot], up);
}

void TEquivalenceVarianceEntry::StepPG(bool up) { pG = StepGlwProbability(pG, up); }

// Both kinds compare the grid and pF. Kind 1 also compares pG, and kind 0 also compares the N and
// Vxo figures.
bool TEquivalenceVarianceEntry::Changed() const
{
    if (DataChanged() || Trim(headSlots[kPFSlot]) != Trim(originalSlots_[kPFSlot]))
        return true;
    if (kind_ == 1)
        return Trim(pG) != originalPG_;
    return Trim(nRef) != originalNRef_ || Trim(vxoRef) != originalVxoRef_ || Trim(nCmp) != originalNCmp_
        || Trim(vxoCmp) != originalVxoCmp_;
}

bool TEquivalenceVarianceEntry::TakeCalibration(int side)
{
    auto file = ChooseDataFile(
        "Kalibrierdaten auswählen", StartFolders().dataDir, "*.klb", "Kalibrierung (*.klb)|*.klb", 700);
    // A cancelled file choice returns false and leaves every field unchanged.
    return file && TakeCalibrationFrom(*file, side);
}

// Method, measured quantity, parameter, N and Vxo into the reference (side 0)
// or comparison (side 1) fields; the remark names the file.
void TEquivalenceVarianceEntry::TakeFigures(const TGlwCalibrationTake& take, int side)
{
    // The parameter slot is overwritten by each take, so the later of two takes decides it.
    std::size_t slot = side == 0 ? kRefMethodSlot : kCmpMethodSlot;
    headSlots[slot] = take.method;
    headSlots[slot + 1] = take.measured;
    headSlots[slot + 2] = ShortenPath(take.fileName, 40);
    headSlots[kParameterSlot] = take.parameter;
    (side == 0 ? nRef : nCmp) = take.n;
    (side == 0 ? vxoRef : vxoCmp) = take.vxo;
}

bool TEquivalenceVarianceEntry::TakeCalibrationFrom(const std::string& file, int side)
{
    TGlwCalibrationTake take;
    if (!take.Load(file))
        return false;
    // The confirmation callback is optional. When it is set and declines, nothing is taken.
    if (confirmTake && !confirmTake(take))
        return false;
    TakeFigures(take, side);
    parametersChanged = true;
    return true;
}

void TEquivalenceVarianceEntry::Import(const TExchangeTable& table)
{
    // A present but blank cell yields an empty string, not nullopt, so it still overwrites its
    // field.
    auto cell = [&](int field) {
        std::optional<std::string> text = ImportCell(table, field);
        return text ? std::optional<std::string>(Trim(*text)) : text;
    };
    // Import fields: 1 is the title, 2–3 the parameter and its unit, 4–7 the reference method,
    // quantity, unit and remark, 8–11 the same for the comparison, and 12–13 the start cells of
    // the pairs.
    if (auto v = cell(1))
        headSlots[kTitleSlot] = *v;
    if (auto v = cell(2))
        headSlots[kParameterSlot] = NameWithUnit(*v, cell(3).value_or(""));
    for (int side = 0; side < 2; ++side) {
        int first = side == 0 ? 4 : 8;
        std::size_t slot = side == 0 ? kRefMethodSlot : kCmpMethodSlot;
        if (auto v = cell(first))
            headSlots[slot] = *v;
        if (auto v = cell(first + 1))
            headSlots[slot + 1] = NameWithUnit(*v, cell(first + 2).value_or(""));
        if (auto v = cell(first + 3))
            headSlots[slot + 2] = *v;
    }
    grid.ClearNonFixed();
    TCellAddress ref = ImportAddress(12);
    if (!ref.Valid())
        return;
    TCellAddress cmp = ImportAddress(13);
    // Without its own address, the comparison column is the one right of the reference.
    if (!cmp.Valid())
        cmp = { ref.col + 1, ref.row };
    ImportPairs(table, ref, cmp);
}

// Both N values must parse, be equal and exceed 2, and both Vxo values must be finite and
// non-negative. The degrees of freedom are N−2, so N = 10 gives 8.
bool TEquivalenceVarianceEntry::CheckFigures(int& fRef, int& fCmp, double& vRef, double& vCmp)
{
    int n[2] = { 0, 0 };
    const std::string* texts[2] = { &nRef, &nCmp };
    const char* sides[2] = { "Referenzverfahren:\r", "Vergleichsverfahren:\r" };
    for (int side = 0; side < 2; ++side)
        if (!ParsePlainInteger(*texts[side], n[side], true)) {
            ShowError(std::string(sides[side]) + "Unzulässiger Eintrag für N!");
            return false;
        }
    if (n[0] != n[1]) {
        ShowError("Unterschiedliche Anzahl von Kalibrierpunkten\rfür Referenz- und Vergleichsverfahren!");
        return false;
    }
    if (n[0] <= 2) {
        ShowError("Zu wenig Kalibrierpunkte bei beiden Verfahren!");
        return false;
    }
    const std::string* vxo[2] = { &vxoRef, &vxoCmp };
    double v[2] = { 0, 0 };
    for (int side = 0; side < 2; ++side) {
        TParsedNumber p = ParseNumber(*vxo[side]);
        if (!p.Valid() || !std::isfinite(p.value) || p.value < 0) {
            ShowError(std::string(sides[side]) + "Unzulässiger Eintrag für Vxo!");
            return false;
        }
        v[side] = p.value;
    }
    fRef = n[0] - 2;
    fCmp = n[1] - 2;
    vRef = v[0];
    vCmp = v[1];
    return true;
}

bool TEquivalenceVarianceEntry::CheckPairs(int& n, double& vRef, double& vCmp, std::string& zeroRows)
{
    // Compact returns the pair count, and fewer than kMinPairs pairs are refused before any cell
    // is checked.
    n = Compact();
    if (n < glw::kMinPairs) {
        ShowError("Weniger als 5 Wertepaare");
        return false;
    }
    std::vector<double> values[2];
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= 2; ++c) {
            TParsedNumber v;
            if (!GlwCellValue(*this, c, r, v))
                return false;
            // The find check keeps a row from being listed twice. For example, row 4 with both
            // values zero adds " 4;" once.
            if (BaseData().PresetOption(kPresetWarnParameterZero) && v.value < 1E-19
                && (zeroRows.empty() || zeroRows.find(" " + std::to_string(r) + ";") == std::string::npos))
                zeroRows += " " + std::to_string(r) + ";";
            values[c - 1].push_back(v.value);
        }
    badRow = badCol = 0;
    // both methods measure the same samples in the same unit
    std::vector<double> all(values[0]);
    all.insert(all.end(), values[1].begin(), values[1].end());
    // One scale is taken from the values of both methods together, so the Vxo zero threshold and
    // the Grubbs screen use the same unit.
    double scale = DataScale(all);
    TGlwSeriesFigures ref = DescribeGlwSeries(values[0], scale);
    TGlwSeriesFigures cmp = DescribeGlwSeries(values[1], scale);
    vRef = ref.vxo;
    vCmp = cmp.vxo;
    double level = GlwProbability(pG) / 100;
    flagsRef = GrubbsScreen(values[0], level, scale);
    flagsCmp = GrubbsScreen(values[1], level, scale);
    return true;
}

TEquivalenceVarianceEntry::TOkResult TEquivalenceVarianceEntry::Ok()
{
    // the comparison is computed here, so the laboratory's choice of
    // quantiles holds here as in every evaluation
    TQuantileModeScope quantiles(LaboratoryQuantileMode());
    // Kind 1 compacts the grid before the change check, so Changed compares the compacted rows.
    if (kind_ == 1)
        Compact();
    // An unchanged existing file is not rewritten, but a new entry always goes on to be saved.
    if (existingFile && !Changed())
        return TOkResult::Cancelled;
    int nR = 0, nC = 0, fRef = 0, fCmp = 0;
    double vRef = 0, vCmp = 0;
    // The flags are cleared so that kind 0, which runs no Grubbs screen, stores empty flag lines.
    flagsRef.clear();
    flagsCmp.clear();
    if (kind_ == 0) {
        if (!CheckFigures(fRef, fCmp, vRef, vCmp))
            return TOkResult::StayOpen;
        // Kind 0 recovers the counts as f+2. Kind 1 uses n pairs with n−1 degrees of freedom on
        // each side.
        nR = fRef + 2;
        nC = fCmp + 2;
    } else {
        int n = 0;
        std::string zeroRows;
        if (!CheckPairs(n, vRef, vCmp, zeroRows))
            return TOkResult::StayOpen;
        nR = nC = n;
        fRef = fCmp = n - 1;
        if (!zeroRows.empty()
            && AskYesNo("Parameter = 0 in Zl.  " + ShortenRowList(zeroRows) + "\r\rKorrigieren?") == kResYes)
            return TOkResult::StayOpen;
    }
    // An empty target, for example from a cancelled file choice, keeps the page open.
    std::string target = SaveTarget();
    if (target.empty())
        return TOkResult::StayOpen;
    return Write(target, vRef, vCmp, nR, nC, fRef, fCmp) ? TOkResult::Saved : TOkResult::StayOpen;
}

bool TEquivalenceVarianceEntry::Write(
    const std::string& file, double vRef, double vCmp, int countRef, int countCmp, int fRef, int fCmp)
{
    test = CompareGlwVariances(vRef, vCmp, fRef, fCmp, GlwProbability(headSlots[kPFSlot]));
    int head = list_.AddSection("[HEAD]").index;
    // the probabilities of the tests and whether tests were saved stay as
    // they are when the comparison is corrected
    std::string pT = Trim(list_.GetLine(head, glw::head::kPT));
    std::string pChi = Trim(list_.GetLine(head, glw::head::kPChi));
    // The old stage is read before ClearSection empties the header.
    std::string oldStage = list_.GetLine(head, glw::head::kStage);
    // The stage starts as "00" followed by the kind digit. Outliers in either series take
    // precedence over a significant F.
    std::string stage = "00";
    stage += kind_ == 0 ? '0' : '1';
    // decided on the stored texts, as the page decides: a test value that
    // rounds to the critical value is not significant there either
    const std::string fText = FormatFixed(-2, test.F), critText = FormatFixed(-2, test.Fcrit);
    if (flagsRef.find('1') != std::string::npos || flagsCmp.find('1') != std::string::npos)
        stage[glw::stage::kVariance] = glw::stage::kVarianceOutliers;
    else if (GlwGreater(fText, critText))
        stage[glw::stage::kVariance] = glw::stage::kVarianceDifferent;
    // The tests flag is carried over from the old stage when it was set there.
    if (oldStage.size() > glw::stage::kTests && oldStage[glw::stage::kTests] == '1')
        stage[glw::stage::kTests] = '1';
    list_.ClearSection(head);
    list_.AddLine(head, "03");
    // Header order: "03", slots 1..8, pF, pG, pT, pChi and the stage. pT and pChi default to 99
    // and 95 when the file had none.
    for (int j = 1; j <= 8; ++j)
        list_.AddLine(head, Trim(headSlots[static_cast<std::size_t>(j)]));
    list_.AddLine(head, Trim(headSlots[kPFSlot]));
    list_.AddLine(head, Trim(pG));
    list_.AddLine(head, pT.empty() ? std::string("99") : pT);
    list_.AddLine(head, pChi.empty() ? std::string("95") : pChi);
    list_.AddLine(head, stage);
    list_.SetTitle(CleanLine(Trim(headSlots[kTitleSlot])));
    TSectionRef data = list_.FindSection(glw::section::kVarTestData);
    // Kind 1 stores its pairs, and kind 0 removes any pair data left from an earlier save.
    if (kind_ == 1)
        list_.GridToSection(grid, glw::section::kVarTestData);
    else if (data.index > 0)
        list_.DeleteSection(data.index);
    int vt = FreshSection(list_, glw::section::kVarTest);
    // The vartest lines hold the reference flags, comparison flags, reference Vxo, N and f,
    // comparison Vxo, N and f, then the F and critical texts.
    for (const std::string& line :
        { flagsRef, flagsCmp, FormatAuto(vRef), std::to_string(countRef), std::to_string(fRef),
            FormatAuto(vCmp), std::to_string(countCmp), std::to_string(fCmp), fText, critText })
        list_.AddLine(vt, line);
    // earlier protocol lines stay: the file's history is its audit trail
    int pr = list_.AddSection(glw::section::kProtocol).index;
    list_.AddLine(pr, GlwProtocolEntryLine());
    list_.AddLine(pr, "Dateneingabe Streuungsvergleich");
    // This records the quantile mode that the scope in Ok put in force.
    WriteQuantileMode(list_, CurrentQuantileMode());
    return WriteList(file);
}

}
