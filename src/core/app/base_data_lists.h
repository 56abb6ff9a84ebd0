#pragma once

#include "base/field_length.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TSectionFile;

// One line of [PERSONEN]: rights digit, password padded to ten, name.
struct TPerson {
    int rights = 2;
    std::string password;
    std::string name;
};
TPerson ParsePersonLine(std::string_view line);
std::string PersonLine(const TPerson& person);
inline constexpr int kPersonNameLength = 40;
inline constexpr int kPasswordLength = 10;
// The entries of "Benutzer-Status :", one a rights level.
const std::vector<std::string>& RightsLevels();

// The kinds of the list editor (1 persons .. 6 measurement uncertainty texts).
struct TStammKind {
    const char* name; // "Personal"
    const char* section; // "[PERSONEN]"
    const char* entryWord; // "Person "
    // The field of the entry dialogs an entry goes into; a longer text is refused.
    TFieldLimit field;
};
inline constexpr int kStammPersons = 1;
inline constexpr int kStammTexts = 6;
const TStammKind& StammKind(int kind);
// The texts a missing [MUTEXTE] starts with.
const std::vector<std::string>& DefaultUncertaintyTexts();

// What an entry of a choice list stores of a typed text: markup removed,
// control characters blank, trimmed, enclosing square brackets stripped (so
// that it can never be read as a section header), at most 80 characters.
std::string CleanListEntry(std::string_view typed);

// The model of the list editor of one kind: the entries sorted, the
// selection, the change flag. Persons are kept with their passwords, which
// never appear in the text the list shows.
class TStammEntry {
public:
    explicit TStammEntry(int kind);
    // Takes the kind's section (kind 6: the default texts when it is missing,
    // which alone counts as a change).
    void Load(TSectionFile& list);
    // Gives the section the sorted entries; true when something changed.
    bool Store(TSectionFile& list) const;

    int Kind() const { return kind_; }
    std::string Caption() const;
    int HelpContext() const { return 30200; }
    int Count() const { return static_cast<int>(items_.size()); }
    // The text the list shows: the entry, or a person's name and rights level.
    std::string Display(int i) const;
    const TPerson& Person(int i) const { return items_[static_cast<std::size_t>(i)].person; }
    bool Changed() const { return changed_; }
    int selected = -1;

    // "&Neu" and "&Bearbeiten": persons through the person editor plugged in
    // here, the other kinds through the text prompt. True on a change.
    std::function<bool(TPerson&, bool isNew)> editPerson;
    bool New();
    bool EditSelected();
    // "&Löschen" with the question; true when removed.
    bool DeleteSelected();

    // Checks a person from the person editor and stores it (index -1 new).
    // A missing name or password, a name given twice and the loss of the last
    // person with all rights are refused with a message (false: the person
    // editor stays open); a person left as it was changes nothing.
    bool StorePerson(int index, const TPerson& person);
    // A typed text for a list entry (index -1 new); false when it stays as it
    // was. A text longer than the field it fills is refused with a message
    // naming the limit.
    bool StoreText(int index, std::string_view typed);

private:
    struct TItem {
        std::string text; // the stored line of a list kind, the display of a person
        TPerson person;
        bool passwordSet = false; // typed in this editing: stored as a hash
    };
    void Insert(TItem item);
    // The text prompt of "&Neu" (index -1) and "&Bearbeiten", again after a text too long.
    bool EditUntilFits(int index, std::string text);
    // The names of the read-only persons in their own section (none: no section).
    void StoreReadOnlyNames(TSectionFile& list) const;
    TItem PersonItem(const TPerson& p) const;
    int kind_;
    std::vector<TItem> items_;
    bool changed_ = false;
};

// Checks a person as the person editor is closed with OK: name and password
// must be given (the message names what is missing).
bool CheckPersonFields(const TPerson& person);

// The whole list editor: opens the base data file for editing, runs the view
// (true for OK), stores and saves only on a change, releases the lock in
// every case. True when the file was changed.
bool EditBaseDataList(int kind, const std::function<bool(TStammEntry&)>& runDialog);

}
