/*
 * Keeps the signature record of the base data: section [SIGNRECORD] holds an alignment line, a
 * line of page flags and up to five text lines. TSignEntry::Load fills the model and remembers
 * what it read. The dialog edits the public fields, and Store compares the cleaned result with
 * that snapshot and writes only on a difference. EditSignature ties these steps together inside an
 * edit of the base data.
 */
#include "app/signature_edit.h"

#include "app/base_data.h"
#include "app/base_data_edit.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"

#include <algorithm>

namespace zam {

namespace {
    constexpr const char* kSection = "[SIGNRECORD]";
    // The flag line is written 30 characters long, more than the 16 page kinds; the extra
    // positions stay '0'.
    constexpr int kFlagCount = 30;
    // Each stored text line is cut to this many characters.
    constexpr int kLineLength = 80;
}

const std::array<const char*, kSignPageKinds>& SignPageKinds()
{
    static const std::array<const char*, kSignPageKinds> kinds = {
        "Kalibrierung, Ergebnisseite",
        "Kalibrierung, Datentabelle",
        "Varianzenhomogenität, Daten/Ergebnisseite",
        "Wiederfindungsfunktion, Ergebnisseite",
        "Wiederfindungsfunktion, Datentabelle",
        "Blindwertmethode, Ergebnisseite",
        "Blindwertmethode, Datentabelle",
        "Standardaddition, Ergebnisseite",
        "Standardaddition, Datentabelle",
        "Probenanalysen, Daten/Ergebnisseite",
        "Messunsicherheit, Daten/Ergebnisseite",
        "Gleichwertigkeit, Ergebnisseiten",
        "Gleichwertigkeit, Datentabellen",
        "Kontrollkarten, Grenzwerte / Intervallstatistik",
        "Kontrollkarten, Datenseiten",
        "Übersichtsreport Kontrollkarten",
    };
    return kinds;
}

std::vector<std::string> TSignEntry::LimitLines(std::vector<std::string> lines)
{
    // Lines beyond the fifth are dropped from the end.
    if (lines.size() > kSignLines)
        lines.resize(kSignLines);
    return lines;
}

void TSignEntry::Load(const TSectionFile& list)
{
    lines.clear();
    rightAligned = false;
    pages.fill(false);
    TSectionRef ref = list.FindSection(kSection);
    // Index 0 means the section is absent, and the model then stays empty.
    if (ref.index != 0) {
        // Two header lines plus five text lines make seven; any further lines are ignored.
        int count = std::min(ref.count, 7);
        std::string first = list.GetLine(ref.index, 0);
        // Only a first character '1' means right-aligned; an empty line counts as left-aligned.
        rightAligned = !first.empty() && first[0] == '1';
        std::string flags = list.GetLine(ref.index, 1);
        // Flag characters beyond the 16 kinds are ignored, and a short flag line leaves the
        // remaining kinds false.
        for (std::size_t i = 0; i < pages.size() && i < flags.size(); ++i)
            pages[i] = flags[i] == '1';
        for (int j = 2; j < count; ++j)
            lines.push_back(list.GetLine(ref.index, j));
    }
    // The snapshot is taken in cleaned form, so trailing blanks or blank end lines in the file do
    // not count as a change on their own.
    loadedLines_ = StoredLines();
    loadedAligned_ = rightAligned;
    loadedPages_ = pages;
}

std::vector<std::string> TSignEntry::StoredLines() const
{
    std::vector<std::string> kept;
    std::size_t last = 0;
    std::vector<std::string> limited = LimitLines(lines);
    for (std::size_t i = 0; i < limited.size(); ++i) {
        // Each line is cleaned, trimmed on the right and cut to 80 characters. last records one
        // past the last line with visible text, so trailing blank lines are dropped; e.g. "A", "",
        // "B", " " keeps three lines.
        kept.push_back(TrimRight(CleanLine(limited[i])).substr(0, kLineLength));
        if (!Trim(kept.back()).empty())
            last = i + 1;
    }
    kept.resize(last);
    return kept;
}

bool TSignEntry::Store(TSectionFile& list) const
{
    std::vector<std::string> stored = StoredLines();
    // Both sides are in cleaned form, so trailing spaces typed in the dialog alone cause no write.
    if (stored == loadedLines_ && rightAligned == loadedAligned_ && pages == loadedPages_)
        return false;
    std::string flags(kFlagCount, '0');
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i])
            flags[i] = '1';
    std::vector<std::string> section = { rightAligned ? "1" : "0", flags };
    section.insert(section.end(), stored.begin(), stored.end());
    int i = FreshSection(list, kSection);
    list.AssignSection(i, section);
    // The in-memory record is reloaded from the changed list, so the rest of the program sees the
    // new signature.
    BaseData().LoadSignRecord(list);
    return true;
}

bool EditSignature(const std::function<bool(TSignEntry&)>& runDialog)
{
    return EditBaseData([&](TSectionFile& list) {
        TSignEntry entry;
        entry.Load(list);
        // Store runs only when the dialog returns true, so a cancelled dialog leaves the list
        // untouched.
        return runDialog(entry) && entry.Store(list);
    });
}

}
