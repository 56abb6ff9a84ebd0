/*
 * Maintains the base data choice lists through TStammEntry, an editor model. Load fills it from
 * one section; StorePerson, StoreText, New, EditSelected and DeleteSelected change it for the
 * dialog; and Store writes it back only when something changed. Items stay sorted by ListLess,
 * because every insertion goes to its sorted place. Persons get extra handling: level 3 is stored
 * as level 2 in the person line plus the name in the read-only section, a newly typed password is
 * replaced by a hash token, and the last full-rights person can be neither deleted nor demoted.
 */
#include "app/base_data_lists.h"

#include "app/base_data_edit.h"
#include "app/password_store.h"
#include "app/user_rights.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    constexpr int kEntryLength = 80;

    // Indexed by kind minus one. Each entry gives the menu name, the section, the word used in
    // edit captions and the field that limits an entry's length.
    const std::array<TStammKind, 6> kKinds = { {
        { "Personal", "[PERSONEN]", "Person ", { "Name", kPersonNameLength } },
        { "Methoden", "[METHODEN]", "Methode ", kMethodField },
        { "Parameter", "[PARAMETER]", "Parameter ", kParameterField },
        { "Messwerte", "[MESSWERTE]", "Messwert ", kMeasuredField },
        { "Dimensionen", "[DIMENSIONEN]", "Dimension ", { "Dimension", kEntryLength } },
        { "Texte Unsicherheitskomponenten", "[MUTEXTE]", "Text Messunsicherheit ", { "Text", kEntryLength } },
    } };
    constexpr const char* kLastAdministrator
        = "Die letzte Person mit allen Rechten (Status 0)\rkann nicht gelöscht oder herabgestuft werden!";

    // The order of the list: as the eye reads it, capitals or not, then byte
    // order so that the result never depends on the order of input.
    bool ListLess(const std::string& a, const std::string& b)
    {
        std::string ua = UpperCase(a);
        std::string ub = UpperCase(b);
        // "abc" and "ABC" are equal in capitals, so byte order puts "ABC" first.
        return ua != ub ? ua < ub : a < b;
    }

    bool SameName(const std::string& a, const std::string& b)
    {
        // Names match after trimming and ignoring case, so " Ann" and "ANN" are duplicates.
        return UpperCase(Trim(a)) == UpperCase(Trim(b));
    }
}

TPerson ParsePersonLine(std::string_view line)
{
    TPerson p;
    // A first character outside '0'..'2' gives level 2. A line shorter than 11 characters gives
    // only the level, with an empty password and name.
    p.rights = !line.empty() && line[0] >= '0' && line[0] <= '2' ? line[0] - '0' : 2;
    if (line.size() < 11)
        return p;
    p.password = Trim(line.substr(1, kPasswordLength));
    p.name = Trim(line.substr(11, kPersonNameLength));
    return p;
}

std::string PersonLine(const TPerson& person)
{
    // The level is clamped to at most kRightsAppend, so a read-only person is written at that
    // level. The password is padded to kPasswordLength, so the name follows a full-width password
    // field.
    return std::string(
               1, static_cast<char>('0' + std::clamp(person.rights, 0, static_cast<int>(kRightsAppend))))
        + PadRight(person.password, kPasswordLength) + Trim(person.name).substr(0, kPersonNameLength);
}

const std::vector<std::string>& RightsLevels()
{
    static const std::vector<std::string> levels = {
        "0  -  Qualitätssicherungs-Beauftragter (alle Rechte)",
        "1  -  Eingeschränkte Rechte (Datenkorrektur, ......)",
        "2  -  Minimale Rechte (Werte anfügen, neue Auswertungen)",
        "3  -  Nur Lesen (Prüfer/Auditor)",
    };
    return levels;
}

// Kinds outside 1..6 are clamped: 0 gives the persons and 9 the uncertainty texts.
const TStammKind& StammKind(int kind) { return kKinds[static_cast<std::size_t>(std::clamp(kind, 1, 6) - 1)]; }

const std::vector<std::string>& DefaultUncertaintyTexts()
{
    static const std::vector<std::string> texts = {
        "Laborkomponente des Bias",
        "Zufälliger Fehler unter Wiederholbed.",
        "Labor-Bias",
        "Aus Ringversuchen",
        "Biaswerte aus Zulassungsringversuchen",
        "Messunsicherheit Probenahme/Probelagerung",
        "Unsicherheit der nominellen Werte",
        "Unsicherheit aus Mittelwert-Kontrollkarte",
        "Rel. Verf.-Stdabw. aus lin. Kalibrierung",
        "Rel. Verf.-Stdabw. aus quad. Kalibrierung",
    };
    return texts;
}

std::string CleanListEntry(std::string_view typed)
{
    std::string t = Trim(CleanLine(typed));
    // Enclosing brackets are stripped repeatedly, so "[[Foo]]" becomes "Foo" and "[]" becomes
    // empty. The result is then cut to 80 characters.
    while (!t.empty() && t.front() == '[' && t.back() == ']') {
        std::size_t first = t.find_first_not_of('[');
        std::size_t last = t.find_last_not_of(']');
        t = first == std::string::npos || last < first ? std::string()
                                                       : Trim(t.substr(first, last - first + 1));
    }
    return Trim(t.substr(0, kEntryLength));
}

bool CheckPersonFields(const TPerson& person)
{
    if (Trim(person.name).empty()) {
        ShowError("Bitte einen Namen eingeben!");
        return false;
    }
    if (Trim(person.password).empty()) {
        ShowError("Bitte ein Passwort eingeben!\rEine Person ohne Passwort wird nicht gespeichert.");
        return false;
    }
    return true;
}

TStammEntry::TStammEntry(int kind)
    : kind_(std::clamp(kind, 1, 6))
{
}

std::string TStammEntry::Caption() const
{
    return std::string("Stammdaten-Verwaltung: ") + StammKind(kind_).name;
}

TStammEntry::TItem TStammEntry::PersonItem(const TPerson& p) const
{
    TItem item;
    item.person = p;
    // a caret stands for a blank in the user name
    std::string shown = p.name;
    std::replace(shown.begin(), shown.end(), '^', ' ');
    item.text = shown + "   (Status " + std::to_string(p.rights) + ")";
    return item;
}

void TStammEntry::Load(TSectionFile& list)
{
    items_.clear();
    changed_ = false;
    const char* section = StammKind(kind_).section;
    TSectionRef ref = list.FindSection(section);
    // A missing uncertainty-text section is created with the default texts and marked changed, so
    // Store writes it once the dialog ends with OK.
    if (ref.index == 0 && kind_ == kStammTexts) {
        ref = list.AddSection(section);
        list.AssignSection(ref.index, DefaultUncertaintyTexts());
        changed_ = true;
    }
    std::vector<std::string> lines;
    if (ref.index != 0)
        list.CopySectionTo(ref.index, lines);
    std::vector<std::string> readOnly;
    if (kind_ == kStammPersons && list.FindSection(kReadOnlySection).index != 0)
        list.CopySectionTo(list.FindSection(kReadOnlySection).index, readOnly);
    for (const std::string& line : lines) {
        if (Trim(line).empty())
            continue;
        if (kind_ == kStammPersons) {
            TPerson p = ParsePersonLine(line);
            // A level-2 person named in the read-only section is shown and edited as read-only.
            if (p.rights == kRightsAppend && IsReadOnlyPerson(readOnly, line))
                p.rights = kRightsReadOnly;
            items_.push_back(PersonItem(p));
        } else
            items_.push_back({ TrimRight(line), {} });
    }
    // stable_sort keeps the file's order among items that ListLess cannot tell apart.
    std::stable_sort(items_.begin(), items_.end(),
        [](const TItem& a, const TItem& b) { return ListLess(a.text, b.text); });
    selected = items_.empty() ? -1 : 0;
}

bool TStammEntry::Store(TSectionFile& list) const
{
    // Returning false tells EditBaseData that nothing changed, so the file is released without a
    // save.
    if (!changed_)
        return false;
    std::vector<std::string> lines;
    for (const TItem& item : items_) {
        if (kind_ != kStammPersons) {
            lines.push_back(Trim(item.text));
            continue;
        }
        // a password set here is kept as a hash; the column holds its token
        TPerson person = item.person;
        // (which also releases a person locked after failed attempts)
        if (item.passwordSet) {
            // When StorePasswordHash gives no token, the typed password is written as it stands.
            if (std::optional<std::string> token = StorePasswordHash(list, person.password))
                person.password = *token;
            SetFailureCount(list, person.name, 0);
        }
        lines.push_back(PersonLine(person));
    }
    if (kind_ == kStammPersons)
        DropUnusedPasswordHashes(list, lines);
    int i = list.FindSection(StammKind(kind_).section).index;
    if (i == 0)
        i = list.AddSection(StammKind(kind_).section).index;
    list.AssignSection(i, lines);
    if (kind_ == kStammPersons)
        StoreReadOnlyNames(list);
    return true;
}

void TStammEntry::StoreReadOnlyNames(TSectionFile& list) const
{
    // the person line keeps level 2, which an earlier version reads
    std::vector<std::string> names;
    for (const TItem& item : items_)
        if (item.person.rights == kRightsReadOnly)
            names.push_back(Trim(item.person.name).substr(0, kPersonNameLength));
    int i = list.FindSection(kReadOnlySection).index;
    if (names.empty()) {
        // a base data file without such a person stays as it was
        if (i != 0)
            list.DeleteSection(i);
        return;
    }
    if (i == 0)
        i = list.AddSection(kReadOnlySection).index;
    list.AssignSection(i, names);
}

std::string TStammEntry::Display(int i) const
{
    return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)].text : std::string();
}

void TStammEntry::Insert(TItem item)
{
    auto at = std::upper_bound(items_.begin(), items_.end(), item,
        [](const TItem& a, const TItem& b) { return ListLess(a.text, b.text); });
    // upper_bound places the item after any equal ones, which keeps the list sorted, and selects
    // the new item.
    selected = static_cast<int>(at - items_.begin());
    items_.insert(at, std::move(item));
    changed_ = true;
}

bool TStammEntry::StorePerson(int index, const TPerson& typed)
{
    TPerson p;
    // The level is clamped to the dialog's range 0..kRightsLevelCount-1.
    p.rights = std::clamp(typed.rights, 0, kRightsLevelCount - 1);
    p.name = Trim(CleanLine(typed.name)).substr(0, kPersonNameLength);
    bool editing = index >= 0 && index < Count();
    // a password kept as it was (a hash's token among them) stays unchanged
    std::string password = Trim(CleanLine(typed.password));
    // A password equal to the stored one counts as kept, so an unchanged hash token is not hashed
    // again. A new password is upper-cased and cut to kPasswordLength.
    bool kept = editing && password == Person(index).password;
    p.password = kept ? password : UpperCase(password).substr(0, kPasswordLength);
    if (!CheckPersonFields(p))
        return false;
    int administrators = 0;
    // One pass rejects a duplicate name (skipping the edited item) and counts full-rights persons,
    // the edited one included in its old state.
    for (int i = 0; i < Count(); ++i) {
        if (i != index && SameName(items_[static_cast<std::size_t>(i)].person.name, p.name)) {
            ShowError("Eine Person namens\r" + p.name + "\rist bereits vorhanden!");
            return false;
        }
        administrators += items_[static_cast<std::size_t>(i)].person.rights == 0 ? 1 : 0;
    }
    // Demoting the only level-0 person is refused. With two such persons, administrators is 2 and
    // the change passes.
    if (editing && Person(index).rights == 0 && p.rights != 0 && administrators == 1) {
        ShowError(kLastAdministrator);
        return false;
    }
    if (editing) {
        const TPerson& old = Person(index);
        // An unchanged person returns true without marking the list changed.
        if (old.name == p.name && old.password == p.password && old.rights == p.rights)
            return true;
        // The old item is removed and reinserted, because a new name may sort elsewhere.
        // passwordSet marks a password to be hashed in Store.
        items_.erase(items_.begin() + index);
    }
    TItem item = PersonItem(p);
    item.passwordSet = !kept;
    Insert(std::move(item));
    return true;
}

bool TStammEntry::StoreText(int index, std::string_view typed)
{
    bool editing = index >= 0 && index < Count();
    // Blank input, or text identical to the entry shown, changes nothing and returns false.
    if (Trim(typed).empty() || (editing && typed == Display(index)))
        return false;
    std::string text = CleanListEntry(typed);
    // Text that cleans to empty or does not fit the kind's field is refused.
    if (text.empty() || !FieldFits(StammKind(kind_).field, text))
        return false;
    if (editing)
        items_.erase(items_.begin() + index);
    Insert({ text, {} });
    return true;
}

bool TStammEntry::New()
{
    if (kind_ == kStammPersons) {
        TPerson p;
        // Persons are edited through the editPerson callback, starting from an empty person;
        // without a callback nothing happens.
        return editPerson && editPerson(p, true);
    }
    return EditUntilFits(-1, {});
}

bool TStammEntry::EditUntilFits(int index, std::string text)
{
    const TStammKind& k = StammKind(kind_);
    std::string caption = std::string(k.entryWord) + (index < 0 ? "neu" : "ändern");
    // a text too long for its field is offered again to be shortened
    for (;;) {
        SetDialogPosition(0);
        if (!EditText(caption, "", "", 0, kEntryLength, text))
            return false;
        std::string cleaned = CleanListEntry(text);
        // The length is checked on the cleaned text, but StoreText gets the typed text and cleans
        // it again. A text that is too long goes to FieldFits, and the editor reopens with the
        // same text.
        if (cleaned.size() <= k.field.length)
            return StoreText(index, text);
        FieldFits(k.field, cleaned);
    }
}

bool TStammEntry::EditSelected()
{
    if (selected < 0 || selected >= Count())
        return false;
    if (kind_ == kStammPersons) {
        TPerson p = Person(selected);
        return editPerson && editPerson(p, false);
    }
    return EditUntilFits(selected, Display(selected));
}

bool TStammEntry::DeleteSelected()
{
    if (selected < 0 || selected >= Count())
        return false;
    // Deleting the only level-0 person is refused before any confirmation is asked.
    if (kind_ == kStammPersons && Person(selected).rights == 0) {
        int administrators = static_cast<int>(std::count_if(
            items_.begin(), items_.end(), [](const TItem& item) { return item.person.rights == 0; }));
        if (administrators == 1) {
            ShowError(kLastAdministrator);
            return false;
        }
    }
    SetDialogPosition(4);
    if (AskYesNo("\"" + Trim(Display(selected).substr(0, 100)) + "\"\rLöschen?") != kResYes)
        return false;
    items_.erase(items_.begin() + selected);
    // The selection moves to the previous item, stays at 0 when the first was deleted, and becomes
    // -1 once the list is empty. Deleting item 0 of 3 selects 0; deleting item 2 of 3 selects 1.
    selected = std::max(selected - 1, Count() > 0 ? 0 : -1);
    changed_ = true;
    return true;
}

bool EditBaseDataList(int kind, const std::function<bool(TStammEntry&)>& runDialog)
{
    TStammEntry entry(kind);
    // The model is loaded, shown and stored inside one editing session, and the file is saved only
    // when Store reports a change.
    return EditBaseDataEntry(entry, runDialog);
}

}
