/*
 * Backs the method comparison entry dialog: a grid of sample id and up to three determinations per
 * method, plus head slots for titles, method names, level, lambda and the options. The option
 * members are written into slots by TakeOptions and rebuilt by OptionsFromSlots, so the two
 * formats must stay matched. Ok compacts, takes the options, checks cells and options for numbers,
 * then runs on Input() the same checks as the computation: refusals keep the dialog open, warnings
 * ask before saving.
 */
#include "procedures/method_comparison/method_comparison_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_layout.h"

#include <cmath>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { mvg::kFile, false, 9 };

    namespace h = mvg::head;

    // i must lie in 0..9; std::array's operator[] does not check it.
    std::string& Slot(std::array<std::string, 10>& slots, int i)
    {
        return slots[static_cast<std::size_t>(i)];
    }

    // An optional number: empty, or a finite number.
    bool OptionalNumber(const std::string& text)
    {
        std::string t = Trim(text);
        TParsedNumber v = ParseNumber(t);
        // The text is trimmed first, so a cell of blanks alone counts as empty and is accepted.
        return t.empty() || (v.Valid() && std::isfinite(v.value));
    }
}

TMethodComparisonEntry::TMethodComparisonEntry()
    : TEntryModel({ " Probe", " A", " B", " A (2)", " B (2)", " A (3)", " B (3)" }, mvg::kMaxRows, kFacts)
{
}

bool TMethodComparisonEntry::Open(const std::string& file)
{
    LoadChoices();
    if (file.empty()) {
        // A new entry starts at level 95 and lambda 1 with the options written, and originalSlots_
        // records these slots as its starting state.
        Slot(headSlots, h::kLevel) = "95";
        Slot(headSlots, h::kLambda) = "1";
        TakeOptions();
        originalSlots_ = headSlots;
        return true;
    }
    if (!TEntryModel::Open(file))
        return false;
    // After loading, the dialog members are rebuilt from the stored slots.
    OptionsFromSlots();
    return true;
}

void TMethodComparisonEntry::OptionsFromSlots()
{
    const std::string& options = Slot(headSlots, h::kOptions);
    auto letter = [&](int at) {
        // Beyond the string's end a blank is returned, so a short or empty options slot gives
        // typed lambda, absolute difference and Passing-Bablok.
        return at < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(at)] : ' ';
    };
    lambdaFromReplicates = letter(mvg::option::kLambdaSource) == 'R';
    relative = letter(mvg::option::kDifference) == 'R';
    deming = letter(mvg::option::kRegression) == 'D';
    std::vector<std::string> levels = SplitFields(Slot(headSlots, h::kDecisionLevels));
    for (std::size_t k = 0; k < decisionLevels.size(); ++k)
        decisionLevels[k] = k < levels.size() ? Trim(levels[k]) : std::string();
    std::vector<std::string> a = SplitFields(Slot(headSlots, h::kAllowed));
    allowed = a.empty() ? std::string() : Trim(a[0]);
    // A second field of "%" marks the allowance as percent of the decision level.
    allowedPercent = a.size() > 1 && Trim(a[1]) == "%";
}

void TMethodComparisonEntry::TakeOptions()
{
    // A string of kCount blanks with each option's letter at its own position.
    std::string options(mvg::option::kCount, ' ');
    options[mvg::option::kLambdaSource] = lambdaFromReplicates ? 'R' : 'T';
    options[mvg::option::kDifference] = relative ? 'R' : 'A';
    options[mvg::option::kRegression] = deming ? 'D' : 'P';
    Slot(headSlots, h::kOptions) = options;
    std::string levels;
    for (std::size_t k = 0; k < decisionLevels.size(); ++k)
        levels += (k > 0 ? "^" : "") + CommaToPoint(Trim(decisionLevels[k]));
    // Levels are joined by "^" with commas made points: "10,5", "", "20" give "10.5^^20"; three
    // empty levels give "^^", stored as an empty slot.
    Slot(headSlots, h::kDecisionLevels) = levels == "^^" ? std::string() : levels;
    std::string a = CommaToPoint(Trim(allowed));
    // Stored as "5^%" or "5^"; an empty allowance stores nothing.
    Slot(headSlots, h::kAllowed) = a.empty() ? std::string() : a + "^" + (allowedPercent ? "%" : "");
}

std::vector<TEntryField> TMethodComparisonEntry::HeadFields() const
{
    return {
        { h::kTitle, "Titel:", 50, false, {}, "Titel aus Zwischenablage kopieren|", "" },
        { h::kMethod, "Methode:", 40, true, methods, "Methode aus Zwischenablage kopieren|", "" },
        { h::kMethodA, "Methode A (x):", 30, true, parameters, "Methode A aus Zwischenablage kopieren|",
            kUnitHint },
        { h::kMethodB, "Methode B (y):", 30, true, measured, "Methode B aus Zwischenablage kopieren|",
            kUnitHint },
    };
}

TMvgInput TMethodComparisonEntry::Input() const
{
    TMvgInput in;
    // Slot needs a non-const array and Input() is const, so it works on a copy of the slots.
    std::array<std::string, 10> slots = headSlots;
    ReadMvgHead([&](int i) { return Trim(Slot(slots, i)); }, in);
    // Only non-blank cells from the id column to the last B replicate are passed on.
    for (int r = 1; r <= DataRows(); ++r)
        for (int c = mvg::column::kId; c <= mvg::column::kB3; ++c)
            if (!Trim(grid.Cell(c, r)).empty())
                AddMvgCell(in, r, c, grid.Cell(c, r));
    return in;
}

void TMethodComparisonEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    grid.ClearNonFixed();
    TCellAddress a = ImportAddress(7);
    // Data rows are imported only when the import address is valid; the head and the cleared grid
    // are taken either way.
    if (a.Valid())
        ImportRows(table, a, mvg::column::kCount);
}

bool TMethodComparisonEntry::CellsValid()
{
    // Row by row, the id column excluded; the first cell that is not an optional number is kept in
    // badRow and badCol and reported, and success resets both to 0.
    for (int r = 1; r <= DataRows(); ++r)
        for (int c = mvg::column::kA1; c <= mvg::column::kB3; ++c)
            if (!OptionalNumber(grid.Cell(c, r))) {
                badRow = r;
                badCol = c;
                ShowError(Trim(RowLabel(r)) + " / " + Trim(ColumnCaption(c)) + ": Unzulässige Eingabe");
                return false;
            }
    badRow = badCol = 0;
    return true;
}

bool TMethodComparisonEntry::OptionsValid()
{
    auto refuse = [](const std::string& label) {
        ShowError(label + " : Unzulässige Eingabe");
        return false;
    };
    // Only that level and lambda parse; their ranges are left to CheckMethodComparison. Lambda is
    // not read when it comes from replicates.
    if (!ParseNumber(Slot(headSlots, h::kLevel)).Valid())
        return refuse("Vertrauensniveau");
    if (!lambdaFromReplicates && !ParseNumber(Slot(headSlots, h::kLambda)).Valid())
        return refuse("Fehlerverhältnis Lambda");
    for (std::size_t k = 0; k < decisionLevels.size(); ++k)
        if (!OptionalNumber(decisionLevels[k]))
            return refuse("Entscheidungsgrenze " + std::to_string(k + 1));
    if (!OptionalNumber(allowed))
        return refuse("Zulässige Differenz");
    return true;
}

TMethodComparisonEntry::TOkResult TMethodComparisonEntry::Ok()
{
    Compact();
    TakeOptions();
    // An existing file left unchanged closes without saving or checking.
    if (existingFile && !DataChanged())
        return TOkResult::Cancelled;
    if (!CellsValid() || !OptionsValid())
        return TOkResult::StayOpen;
    std::vector<TMvgCheck> checks = CheckMethodComparison(Input());
    std::string refusals, warnings;
    // Messages are grouped by severity and separated by blank lines.
    for (const TMvgCheck& c : checks) {
        std::string& to = MvgSeverity(c.kind) == TMvgSeverity::Refusal ? refusals : warnings;
        to += (to.empty() ? "" : "\r\r") + MvgCheckMessage(c);
    }
    if (!refusals.empty()) {
        ShowError(refusals);
        return TOkResult::StayOpen;
    }
    // Any answer but Yes keeps the dialog open.
    if (!warnings.empty() && AskYesNo(warnings + "\r\rTrotzdem speichern?") != kResYes)
        return TOkResult::StayOpen;
    return SaveToTarget();
}

bool TMethodComparisonEntry::EnterSkipsColumn(int col) const
{
    // Columns after the id and before kA2 are never skipped; the id and replicate columns are
    // skipped only while every replicate cell in every row is blank.
    if (col != mvg::column::kId && col < mvg::column::kA2)
        return false;
    for (int c = mvg::column::kA2; c <= mvg::column::kB3; ++c)
        for (int r = 1; r <= DataRows(); ++r)
            if (!Trim(grid.Cell(c, r)).empty())
                return false;
    return true;
}

}
