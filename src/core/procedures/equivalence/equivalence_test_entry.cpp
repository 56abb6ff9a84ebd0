/*
 * Edits the real-sample tests stored in an equivalence file. Open reads the header lines and keeps
 * their originals, Entries builds the list page from the test sections present, OpenEntry loads
 * one test into a grid shaped by its type and m, and Ok checks the data, writes the header and
 * test sections, adds protocol lines and saves. The methods share list_ (the section file), the
 * grid with its snapshot original_, and testOpen_, isNew_, letter_, type_ and m_. Changes are
 * found by comparing trimmed current text with the originals taken at Open or OpenEntry. Those
 * originals are refreshed after a successful save.
 */
#include "procedures/equivalence/equivalence_test_entry.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/io_control.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "output/result_tables.h"
#include "platform/user_dialogs.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_variance_entry.h"
#include "procedures/procedure_dispatch.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Both tables are indexed by type minus one, so only the types 1 and 2 are valid here.
    constexpr const char* kTypeNames[] = { "Mittelwert-t-Test", "Orthogonal-Regr./Differenzen-Methode" };
    constexpr const char* kTypeTitles[]
        = { "Vergleich realer Proben einer Matrix", "Vergleich realer Proben verschiedener Matrices" };

    std::string Line(const TSectionFile& list, const std::string& section, int line)
    {
        return Trim(list.GetLine(list.FindSection(section).index, line));
    }

    // The type of a stored test: "2" is type 2, anything else type 1.
    int StoredType(const TSectionFile& list, char letter)
    {
        return Line(list, glw::TestSection(letter), glw::test::kType) == "2" ? 2 : 1;
    }

    // A stored m that does not parse falls back to 1, and any value is then clamped to 1..kMaxM,
    // so a stored 0 reads as 1.
    int StoredM(const TSectionFile& list, char letter)
    {
        int m = 1;
        if (!ParsePlainInteger(Line(list, glw::TestSection(letter), glw::test::kM), m, true))
            m = 1;
        return std::clamp(m, 1, glw::kMaxM);
    }
}

// The base starts with the two type-1 captions and kMaxRowsType1 rows. MakeGrid rebuilds the grid
// for each test that is opened.
TEquivalenceTestEntry::TEquivalenceTestEntry()
    : TEntryModel({ " xi (Ref.)", " xi (Vgl.)" }, glw::kMaxRowsType1, { glw::kFile })
{
}

bool TEquivalenceTestEntry::Open(const std::string& file)
{
    // The import layout is read before the file loads, so Import can look up its field positions
    // later.
    importLayout = BaseData().GetIoControl(glw::kFile.ioInputLine);
    if (!TEntryModel::Open(file))
        return false;
    int head = list_.FindSection("[HEAD]").index;
    auto line = [&](int j) { return Trim(list_.GetLine(head, j)); };
    // Each header value is also kept as its original, which HeaderChanged and AddHeaderChange
    // compare against.
    title = originalTitle_ = line(glw::head::kTitle);
    pT = originalPT_ = line(glw::head::kPT);
    pChi = originalPChi_ = line(glw::head::kPChi);
    parameter = line(glw::head::kParameter);
    refMethod = line(glw::head::kRefMethod);
    cmpMethod = line(glw::head::kCmpMethod);
    // The stage string is kept whole, so WriteTest can set the tests flag without touching its
    // other positions.
    stage_ = line(glw::head::kStage);
    const TDispatchState& state = DispatchState();
    // A test is preselected only when the dispatcher's current file is this file and a page is on
    // display. Otherwise ' ' means none.
    shownTest_ = state.currentFile == file && state.shownPage > 0
        ? EquivalenceTestOfPage(ShownPages().PageEntry(state.shownPage))
        : ' ';
    return true;
}

int TEquivalenceTestEntry::PreselectedRow() const
{
    std::vector<TGlwListEntry> entries = Entries();
    auto shown = std::find_if(
        entries.begin(), entries.end(), [&](const TGlwListEntry& e) { return e.letter == shownTest_; });
    // Falls back to the first row when nothing was shown or the shown letter has no entry.
    return shown == entries.end() || shownTest_ == ' ' ? 0 : static_cast<int>(shown - entries.begin());
}

std::string TEquivalenceTestEntry::Caption() const
{
    return "Gleichwertigkeit - " + ShortenPath(fileName, 30);
}

bool TEquivalenceTestEntry::HasTests() const
{
    // An index above 0 means the section was found. Index 0 is treated as absent, as in
    // FirstFreeLetter and Entries.
    for (int i = 0; i < glw::kMaxTests; ++i)
        if (list_.FindSection(glw::TestSection(glw::Letter(i))).index > 0)
            return true;
    return false;
}

char TEquivalenceTestEntry::FirstFreeLetter() const
{
    // Letters are tried in the order of glw::Letter(i), so a deleted test's letter is reused
    // before later ones.
    for (int i = 0; i < glw::kMaxTests; ++i)
        if (list_.FindSection(glw::TestSection(glw::Letter(i))).index == 0)
            return glw::Letter(i);
    return ' ';
}

std::vector<TGlwListEntry> TEquivalenceTestEntry::Entries() const
{
    std::vector<TGlwListEntry> entries;
    for (int i = 0; i < glw::kMaxTests; ++i) {
        char letter = glw::Letter(i);
        std::string section = glw::TestSection(letter);
        if (list_.FindSection(section).index == 0)
            continue;
        TGlwListEntry e;
        e.letter = letter;
        e.type = StoredType(list_, letter);
        // Type-1 entries always carry m = 1, whatever the section holds.
        e.m = e.type == 2 ? StoredM(list_, letter) : 1;
        // Padding the short name to 15 and the title to 50 keeps the list columns aligned.
        e.text = std::string(1, letter) + ": " + PadRight(Line(list_, section, glw::test::kShortName), 15)
            + ": " + PadRight(Line(list_, section, glw::test::kTitle), 50) + ": " + kTypeNames[e.type - 1];
        entries.push_back(e);
    }
    // The two "new" lines appear only while a letter is free. They keep the default letter 'N',
    // which makes IsNew true.
    if (FirstFreeLetter() != ' ')
        for (int type = 1; type <= 2; ++type) {
            TGlwListEntry e;
            e.type = type;
            e.text = std::string("Neu : Neue Ausw.: ") + kTypeTitles[type - 1] + ": " + kTypeNames[type - 1];
            entries.push_back(e);
        }
    return entries;
}

// Lower rights values allow more. The title is locked while a test is open, because Ok then saves
// the test page.
bool TEquivalenceTestEntry::TitleEnabled() const { return !testOpen_ && CurrentUser().rights <= 1; }

bool TEquivalenceTestEntry::ProbabilitiesEnabled() const { return CurrentUser().rights <= 1; }

bool TEquivalenceTestEntry::ShowDelete() const { return CurrentUser().rights == 0 && HasTests(); }

void TEquivalenceTestEntry::StepPT(bool up) { pT = StepGlwProbability(pT, up); }

void TEquivalenceTestEntry::StepPChi(bool up) { pChi = StepGlwProbability(pChi, up); }

std::string TEquivalenceTestEntry::LetterLabel() const { return std::string(" ") + letter_ + " :"; }

std::string TEquivalenceTestEntry::TypeLabel() const { return kTypeTitles[type_ - 1]; }

std::string TEquivalenceTestEntry::MethodLabel() const
{
    return std::string("( ") + kTypeNames[type_ - 1] + " )";
}

void TEquivalenceTestEntry::MakeGrid(int type, int m)
{
    std::vector<std::string> captions;
    // With type 2 and m = 3 the captions are " x1i (Ref.)", " x2i (Ref.)", " x3i (Ref.)" followed
    // by the same for Vgl., giving six data columns. Type 1, or m = 1, gives two columns.
    if (type == 1 || m == 1) {
        captions = { " xi (Ref.)", " xi (Vgl.)" };
    } else {
        for (const char* side : { "i (Ref.)", "i (Vgl.)" })
            for (int k = 1; k <= m; ++k)
                captions.push_back(" x" + std::to_string(k) + side);
    }
    int rows = type == 1 ? glw::kMaxRowsType1 : glw::kMaxRowsType2;
    // The extra column and row hold the fixed "Nr." column and the caption row.
    grid = TStringGrid(static_cast<int>(captions.size()) + 1, rows + 1);
    grid.SetCell(0, 0, "Nr.");
    for (std::size_t c = 0; c < captions.size(); ++c)
        grid.SetCell(static_cast<int>(c) + 1, 0, captions[c]);
    SetGlwRowLabels(grid);
}

bool TEquivalenceTestEntry::OpenEntry(int index)
{
    std::vector<TGlwListEntry> entries = Entries();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    const TGlwListEntry& e = entries[static_cast<std::size_t>(index)];
    int m = e.m;
    // A new test needs a free letter; the list offers "new" lines only then, and this check holds
    // for any index passed in.
    if (e.IsNew()) {
        if (FirstFreeLetter() == ' ')
            return false;
        if (e.type == 2) {
            std::string text;
            if (!EditText("Mehrfachbestimmungen", kGlwMPrompt, "m :", 364, 2, text))
                return false;
            TParsedNumber v = ParseNumber(text);
            // A typed m is rounded, and invalid or non-finite text gives 1. For example, "2.6"
            // becomes 3, and "0" is clamped up to 1.
            double typed = v.Valid() && std::isfinite(v.value) ? std::round(v.value) : 1.0;
            m = static_cast<int>(std::clamp(typed, 1.0, static_cast<double>(glw::kMaxM)));
        }
    } else if (CurrentUser().rights > 1) {
        ShowError(
            "Mit minimalen Rechten dürfen Sie keine Änderungen\ran bereits gespeicherten Daten vornehmen!");
        return false;
    }
    // All test state is set only after every early return, so a cancelled or refused open leaves
    // the previous state as it was.
    letter_ = e.IsNew() ? FirstFreeLetter() : e.letter;
    type_ = e.type;
    m_ = e.type == 2 ? m : 1;
    isNew_ = e.IsNew();
    MakeGrid(type_, m_);
    // The names are cleared first so that a new test starts empty.
    shortName = testTitle = "";
    int lastRow = 0;
    if (!isNew_) {
        std::string section = glw::TestSection(letter_);
        shortName = Line(list_, section, glw::test::kShortName);
        testTitle = Line(list_, section, glw::test::kTitle);
        TSectionRef data = list_.FindSection(glw::TestDataSection(letter_));
        // lastRow tracks the highest stored data row that was accepted into the grid.
        for (int j = 0; j < data.count; ++j) {
            TCellLine c = list_.GetCell(data.index, j);
            // the two mean columns behind the determinations are computed
            if (c.col >= 1 && c.col <= 2 * m_ && c.row >= 1 && c.row <= DataRows()) {
                grid.SetCell(c.col, c.row, Trim(c.text));
                lastRow = std::max(lastRow, c.row);
            }
        }
    }
    // These snapshots feed DataChanged, the protocol diff in Ok and the name comparisons.
    original_ = grid;
    originalShort_ = shortName;
    originalTestTitle_ = testTitle;
    // For example, data in rows 1..7 gives a start row of 8. The value is capped at DataRows when
    // the grid is full.
    startRow_ = std::min(lastRow + 1, DataRows());
    testOpen_ = true;
    return true;
}

// The grid is left as it is; the next OpenEntry rebuilds it.
void TEquivalenceTestEntry::CloseTest()
{
    testOpen_ = false;
    isNew_ = false;
    letter_ = ' ';
}

void TEquivalenceTestEntry::Import(const TExchangeTable& table)
{
    // Import fields run from 14 for type 1 and from 18 for type 2: short name, title, reference
    // start cell and comparison start cell.
    int first = type_ == 1 ? 14 : 18;
    std::string a = IoField(importLayout, first);
    if (!a.empty())
        shortName = Trim(table.GetCell(a)).substr(0, glw::test::kShortNameMax);
    std::string b = IoField(importLayout, first + 1);
    if (!b.empty())
        testTitle = Trim(table.GetCell(b)).substr(0, glw::test::kTitleMax);
    grid.ClearNonFixed();
    TCellAddress ref = ImportAddress(first + 2);
    if (!ref.Valid())
        return;
    TCellAddress cmp = ImportAddress(first + 3);
    // Without its own address, the comparison block starts m_ columns right of the reference. For
    // example, reference column 3 with m = 2 gives column 5.
    if (!cmp.Valid())
        cmp = { ref.col + m_, ref.row };
    // Rows are copied until the first row where any of the 2·m_ cells is empty. That row is
    // cleared and the import stops, so only complete leading rows remain.
    for (int i = 0; i < DataRows(); ++i) {
        bool complete = true;
        for (int k = 0; k < m_; ++k) {
            std::string r = Trim(table.GetCellAt(ref.col + k, ref.row + i));
            std::string c = Trim(table.GetCellAt(cmp.col + k, cmp.row + i));
            complete = complete && !r.empty() && !c.empty();
            grid.SetCell(k + 1, i + 1, r);
            grid.SetCell(m_ + k + 1, i + 1, c);
        }
        if (!complete) {
            for (int c = 1; c <= DataColumns(); ++c)
                grid.SetCell(c, i + 1, "");
            break;
        }
    }
}

bool TEquivalenceTestEntry::HeaderChanged() const
{
    return Trim(title) != originalTitle_ || Trim(pT) != originalPT_ || Trim(pChi) != originalPChi_;
}

bool TEquivalenceTestEntry::HasChanges() const
{
    return HeaderChanged()
        || (testOpen_
            && (Trim(shortName) != originalShort_ || Trim(testTitle) != originalTestTitle_ || DataChanged()));
}

// Unlike HasChanges, a new test counts as changed even when nothing was typed, so Ok still reaches
// CheckTestNameAndData for it.
bool TEquivalenceTestEntry::TestChanged() const
{
    return testOpen_
        && (isNew_ || Trim(shortName) != originalShort_ || Trim(testTitle) != originalTestTitle_
            || DataChanged());
}

// Blank rows are skipped. Every cell of a row with any entry must pass GlwCellValue, which marks
// the bad cell and reports it. Values below 1E-19 count as zero, but only when the preset option
// is on. The method returns false when a cell is invalid or the user chooses to correct a zero.
bool TEquivalenceTestEntry::CheckRows()
{
    std::string zeroRows;
    for (int r = 1; r <= DataRows(); ++r) {
        bool any = false;
        for (int c = 1; c <= DataColumns(); ++c)
            any = any || !Trim(grid.Cell(c, r)).empty();
        if (!any)
            continue;
        bool zero = false;
        for (int c = 1; c <= DataColumns(); ++c) {
            TParsedNumber v;
            if (!GlwCellValue(*this, c, r, v))
                return false;
            zero = zero || v.value < 1E-19;
        }
        if (zero && BaseData().PresetOption(kPresetWarnParameterZero))
            zeroRows += " " + std::to_string(r) + ";";
    }
    // The bad-cell marks are reset once every cell has passed.
    badRow = badCol = 0;
    return zeroRows.empty()
        || AskYesNo("Parameter = 0 in Zl.  " + ShortenRowList(zeroRows) + "\r\rKorrigieren?") != kResYes;
}

// Only a title change is logged here. The entry flag makes sure one timestamp and user line heads
// all of the batch's lines.
void TEquivalenceTestEntry::AddHeaderChange(std::vector<std::string>& lines, bool& entry) const
{
    if (Trim(title) == originalTitle_)
        return;
    if (!entry)
        lines.push_back(GlwProtocolEntryLine());
    entry = true;
    for (auto& l : ChangeLines("   ", originalTitle_, Trim(title)))
        lines.push_back(l);
}

void TEquivalenceTestEntry::WriteHeader()
{
    int head = list_.AddSection("[HEAD]").index;
    // The section is padded so that every index up to kLines-1 exists for SetLine. The format line
    // "03" is written even when the header is unchanged.
    list_.PadSection(head, glw::head::kLines - 1);
    list_.SetLine(head, glw::head::kFormat, "03");
    if (!HeaderChanged())
        return;
    list_.SetLine(head, glw::head::kTitle, Trim(title));
    list_.SetTitle(CleanLine(Trim(title)));
    list_.SetLine(head, glw::head::kPT, Trim(pT));
    list_.SetLine(head, glw::head::kPChi, Trim(pChi));
}

void TEquivalenceTestEntry::WriteTest(int n)
{
    int head = list_.FindSection("[HEAD]").index;
    // A short stage is padded with '0' to at least three characters before the tests flag is set.
    stage_.resize(std::max<std::size_t>(stage_.size(), 3), '0');
    stage_[glw::stage::kTests] = '1';
    list_.SetLine(head, glw::head::kStage, stage_);
    int data = FreshSection(list_, glw::TestDataSection(letter_));
    for (int r = 1; r <= n; ++r) {
        // decimals is the largest parse status in the row, and the means get two more places. For
        // example, with m = 2 and reference values "4.1" and "4.3", the sum is 8.4 and the mean is
        // 4.2.
        int decimals = 0;
        double sums[2] = { 0, 0 };
        for (int c = 1; c <= 2 * m_; ++c) {
            TParsedNumber v = ParseNumber(grid.Cell(c, r));
            decimals = std::max(decimals, v.status);
            sums[c <= m_ ? 0 : 1] += v.value;
            list_.AddCell(data, r, grid.Cell(c, r), c);
        }
        // Means are written only for m_ > 1, at columns 2·m_+1 (reference) and 2·m_+2
        // (comparison). For example, m = 3 gives columns 7 and 8. OpenEntry skips them when it
        // reads the data back.
        if (m_ > 1)
            for (int side = 0; side < 2; ++side)
                list_.AddCell(data, r, FormatFixed(decimals + 2, sums[side] / m_), 2 * m_ + 1 + side);
    }
    int test = FreshSection(list_, glw::TestSection(letter_));
    // Line order: type, short name, title, m (type 2 only), then the row count.
    list_.AddLine(test, std::to_string(type_));
    list_.AddLine(test, Trim(shortName).substr(0, glw::test::kShortNameMax));
    list_.AddLine(test, Trim(testTitle).substr(0, glw::test::kTitleMax));
    if (type_ == 2)
        list_.AddLine(test, std::to_string(m_));
    list_.AddLine(test, std::to_string(n));
}

bool TEquivalenceTestEntry::SaveList()
{
    // The backup is made before the save. The header originals are refreshed only after a
    // successful save, so a failed save still shows the header as changed.
    MakeBackupCopy(fileName);
    TAuditScope audit({ TAuditAction::Entry, {}, {}, {}, {} });
    if (!list_.SaveFile(fileName, kOpenExclusive))
        return false;
    ShowStatus("Gespeichert: " + fileName);
    originalTitle_ = Trim(title);
    originalPT_ = Trim(pT);
    originalPChi_ = Trim(pChi);
    return true;
}

bool TEquivalenceTestEntry::CheckTestNameAndData()
{
    shortNameMissing = false;
    if (!TestChanged())
        return true;
    // the short name labels the test's page and its list entry
    if (Trim(shortName).empty()) {
        shortNameMissing = true;
        badRow = badCol = 0;
        ShowError(kGlwShortNameMissing);
        return false;
    }
    // an empty test would start the tests stage with nothing to evaluate
    for (int r = 1; r <= DataRows(); ++r)
        for (int c = 1; c <= DataColumns(); ++c)
            if (!Trim(grid.Cell(c, r)).empty())
                return true;
    badRow = badCol = 1;
    ShowError(kGlwNoTestData);
    return false;
}

// The checks run only on the test page. With nothing changed, Ok returns Cancelled without writing
// anything. All protocol lines are built before any write, and a failed save keeps the page open.
TEquivalenceTestEntry::TOkResult TEquivalenceTestEntry::Ok()
{
    if (testOpen_ && (!CheckRows() || !CheckTestNameAndData()))
        return TOkResult::StayOpen;
    // Compact returns the number of data rows that WriteTest writes; it is 0 on the list page.
    int n = testOpen_ ? Compact() : 0;
    bool header = HeaderChanged();
    bool changed = TestChanged();
    if (!header && !changed)
        return TOkResult::Cancelled;
    std::vector<std::string> lines;
    bool entry = false;
    AddHeaderChange(lines, entry);
    if (changed) {
        if (!entry)
            lines.push_back(GlwProtocolEntryLine());
        std::string testLine = std::string("   TEST-") + letter_ + ": ";
        if (isNew_) {
            lines.push_back(testLine + "Dateneingabe ");
        } else {
            lines.push_back(testLine);
            auto add = [&](const std::vector<std::string>& more) {
                lines.insert(lines.end(), more.begin(), more.end());
            };
            if (Trim(shortName) != originalShort_)
                add(ChangeLines("   ", originalShort_, Trim(shortName)));
            if (Trim(testTitle) != originalTestTitle_)
                add(ChangeLines("   ", originalTestTitle_, Trim(testTitle)));
            // Every non-fixed cell is compared with the snapshot from OpenEntry. Each difference
            // is logged under its row label and column caption.
            for (int r = 1; r < grid.RowCount(); ++r)
                for (int c = 1; c < grid.ColCount(); ++c) {
                    std::string o = Trim(original_.Cell(c, r));
                    std::string t = Trim(grid.Cell(c, r));
                    if (o != t)
                        add(ChangeLines("  " + RowLabel(r) + "/" + ColumnCaption(c) + ": ", o, t));
                }
        }
    }
    // WriteHeader runs even for a test-only change, because it keeps the header section and its
    // format line in place.
    WriteHeader();
    if (changed)
        WriteTest(n);
    int pr = list_.AddSection(glw::section::kProtocol).index;
    for (const auto& l : lines)
        list_.AddLine(pr, l);
    if (!SaveList())
        return TOkResult::StayOpen;
    // A header-only save clears the current test instead of pointing at one.
    SetCurrentEquivalenceTest(changed ? letter_ : ' ');
    return TOkResult::Saved;
}

bool TEquivalenceTestEntry::Delete(int index)
{
    std::vector<TGlwListEntry> entries = Entries();
    // Deletion is refused for out-of-range indexes, for the "new" lines and for any user whose
    // rights are not 0.
    if (index < 0 || index >= static_cast<int>(entries.size())
        || entries[static_cast<std::size_t>(index)].IsNew() || CurrentUser().rights != 0)
        return false;
    char letter = entries[static_cast<std::size_t>(index)].letter;
    if (AskYesNo(std::string("Sind Sie wirklich sicher, dass Sie\rTest ") + letter
            + "  komplett (mit allen Daten) löschen wollen?")
        != kResYes)
        return false;
    std::vector<std::string> lines;
    bool entry = false;
    // A pending title change is saved and logged together with the deletion.
    AddHeaderChange(lines, entry);
    if (!entry)
        lines.push_back(GlwProtocolEntryLine());
    lines.push_back(std::string("   TEST-") + letter + ": Gelöscht");
    WriteHeader();
    // Both the test's line section and its data section are removed, each only if it is found.
    for (const std::string& name : { glw::TestSection(letter), glw::TestDataSection(letter) }) {
        int i = list_.FindSection(name).index;
        if (i > 0)
            list_.DeleteSection(i);
    }
    int pr = list_.AddSection(glw::section::kProtocol).index;
    for (const auto& l : lines)
        list_.AddLine(pr, l);
    if (!SaveList())
        return false;
    SetCurrentEquivalenceTest(' ');
    return true;
}

}
