#pragma once

#include "procedures/entry_pattern.h"

#include <string>
#include <vector>

namespace zam {

// One line of the test list: an existing test or a new one of a type.
struct TGlwListEntry {
    char letter = 'N'; // 'N' a new test
    int type = 1;
    int m = 1; // multiple determinations (type 2)
    std::string text;
    bool IsNew() const { return letter == 'N'; }
};

// The real-sample tests of an equivalence file: the list of tests A..H with
// the title and the probabilities of the t and chi-square tests, and the data
// of one test (type 1: pairs of single values; type 2: m determinations of
// each method per sample). OK saves the test (or only the header), Delete
// removes a test; every change is logged in the protocol, nothing earlier in
// the file is lost.
class TEquivalenceTestEntry : public TEntryModel {
public:
    TEquivalenceTestEntry();

    bool Open(const std::string& file) override;
    std::string Caption() const override;
    int HelpContext() const override { return testOpen_ ? 364 : 363; }
    std::vector<TEntryField> HeadFields() const override { return {}; }
    bool ShowImportPanel() const override { return testOpen_ && isNew_; }
    bool ShowCopyPanel() const override { return false; }

    // The header as loaded and edited.
    std::string title, pT, pChi;
    std::string parameter, refMethod, cmpMethod;
    const std::string& Stage() const { return stage_; }

    // The list page.
    std::vector<TGlwListEntry> Entries() const;
    // The entry selected first: the test whose page was on display when
    // the entry was called for this file, otherwise the first.
    int PreselectedRow() const;
    char FirstFreeLetter() const; // ' ' when all eight are used
    bool HasTests() const;
    bool TitleEnabled() const;
    bool ProbabilitiesEnabled() const;
    bool ShowDelete() const;
    void StepPT(bool up);
    void StepPChi(bool up);

    // Opens a list entry on the test page: a new test takes the first free
    // letter (a type-2 test asks for m, limited to 1..8); an existing test
    // loads its data. False when nothing opens (cancelled, minimal rights).
    bool OpenEntry(int index);
    // Back to the list without saving the test.
    void CloseTest();
    // The header, or the open test's names or cells, differ from the file.
    bool HasChanges() const override;
    bool TestOpen() const { return testOpen_; }
    char Letter() const { return letter_; }
    int Type() const { return type_; }
    int M() const { return m_; }
    bool IsNewTest() const { return isNew_; }
    std::string shortName, testTitle;
    // " A :", the test's letter as the test page shows it.
    std::string LetterLabel() const;
    // "Vergleich realer Proben einer Matrix" / "( Mittelwert-t-Test )" ...
    std::string TypeLabel() const;
    std::string MethodLabel() const;
    // The first empty row below the loaded data.
    int StartRow() const { return startRow_; }

    void Import(const TExchangeTable& table) override;

    // The test page: checks, protocol and saving of the test and the
    // header; the list page: the header alone.
    TOkResult Ok() override;
    // Set when OK was refused for the missing short name (its field gets the focus).
    bool shortNameMissing = false;
    // Deletes the test of a list entry after the question; true when the
    // file was saved.
    bool Delete(int index);

private:
    char shownTest_ = ' ';
    bool HeaderChanged() const;
    bool TestChanged() const;
    bool CheckTestNameAndData();
    bool CheckRows();
    void AddHeaderChange(std::vector<std::string>& lines, bool& entry) const;
    void WriteHeader();
    void WriteTest(int n);
    bool SaveList();
    void MakeGrid(int type, int m);

    std::string stage_;
    std::string originalTitle_, originalPT_, originalPChi_;
    std::string originalShort_, originalTestTitle_;
    bool testOpen_ = false;
    bool isNew_ = false;
    char letter_ = ' ';
    int type_ = 1;
    int m_ = 1;
    int startRow_ = 1;
};

// The refusals of a test without short name or without data.
inline constexpr const char* kGlwShortNameMissing = "Fehlender Eintrag für Test-ID (kurz)!";
inline constexpr const char* kGlwNoTestData = "Keine Daten eingegeben!";

// The prompt for m of a new type-2 test.
inline constexpr const char* kGlwMPrompt = "Anzahl der Mehrfachbestimmungen (1 bis 8) :";

}
