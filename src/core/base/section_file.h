#pragma once

#include "base/number_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TStringGrid;

// Open modes of LoadFile and SaveFile: 0 shared, 1 exclusive, 2 exclusive and
// for editing (the multi-user lock is taken on loading, released on saving).
inline constexpr int kOpenShared = 0;
inline constexpr int kOpenExclusive = 1;
inline constexpr int kOpenEdit = 2;

inline constexpr int kMaxSections = 30;

struct TSectionRef {
    int index = 0; // 1-based, 0 when absent
    int count = 0; // lines of the section
};

struct TCellLine {
    std::string text;
    int col = -1;
    int row = -1;
};

struct TCellNumber {
    TCellLine cell;
    TParsedNumber number;
};

// A section file in memory: a title line and at most 30 named sections of text
// lines. Every data file of the program is one. Invalid section or line
// indices make an operation do nothing (reads give "", 0 or not found).
class TSectionFile {
public:
    void Clear();
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    std::string SectionName(int i) const;
    int LineCount(int i) const;
    TSectionRef FindSection(std::string_view name) const;
    TSectionRef AddSection(std::string_view name);
    // Appends a section even when the name exists already, as a file may hold
    // it twice; the new index, 0 when 30 sections exist.
    int AppendSection(std::string_view name);
    void DeleteSection(int i);
    void ClearSection(int i);

    std::string GetLine(int i, int j) const;
    void SetLine(int i, int j, std::string text);
    void AddLine(int i, std::string text);
    void DeleteLine(int i, int j);
    void PadSection(int i, int n);
    void CutSection(int i, int n);
    const std::vector<std::string>& Lines(int i) const;

    TParsedNumber GetNumber(int i, int j) const;
    int GetInteger(int i, int j) const;
    // Caret fields of line j, parsed; at most 32, padded to minCount; the
    // default value stands for every empty or invalid field.
    std::vector<TParsedNumber> GetNumberRow(int i, int j, double defaultValue, int minCount) const;

    void CopySectionTo(int i, std::vector<std::string>& list) const;
    void AssignSection(int i, const std::vector<std::string>& list);
    // A section of a feature that a file holds only while the feature is in
    // use: written with the lines, or removed when it is not, so that a file
    // without the feature stays as it was.
    void StoreOptionalSection(std::string_view name, bool inUse, const std::vector<std::string>& lines);

    void AddCodedReal(int i, double x);
    double GetCodedReal(int i, int j) const;

    void AddCell(int i, int row, std::string_view text, int col);
    TCellLine GetCell(int i, int j) const;
    TCellNumber GetCellNumber(int i, int j) const;
    void SectionToGrid(TStringGrid& grid, std::string_view name) const;
    void GridToSection(const TStringGrid& grid, std::string_view name);

    const std::string& Title() const { return title_; }
    // Trimmed and cut to 255 characters.
    void SetTitle(std::string_view title);

    // True when the file was read. A missing file is waited for once, then
    // false without a message; open failures are reported and give false; a
    // read error mid-way keeps what was read and gives true.
    bool LoadFile(const std::string& fileName, int mode);
    // Why the last LoadFile gave false, for a caller that answers each cause
    // differently (a missing file is not a file in use).
    enum class TLoadFailure { None, Missing, InUse, NotLockable, Unreadable, Damaged };
    TLoadFailure LoadFailure() const { return loadFailure_; }
    // Saves atomically and durably (SaveFileBytes), through a symbolic link
    // to the file it names, so a failed save never costs the previous file.
    // False on failure.
    bool SaveFile(const std::string& fileName, int mode);
    int OpenMode() const { return mode_; }

    // How long LoadFile waits for a missing file before giving up (ms).
    static void SetMissingFileRetry(int milliseconds);

private:
    struct TSection {
        std::string name;
        std::vector<std::string> lines;
    };
    TSection* Section(int i);
    const TSection* Section(int i) const;

    std::vector<TSection> sections_;
    std::string title_;
    int mode_ = 0;
    TLoadFailure loadFailure_ = TLoadFailure::None;
};

// Writes the lines exactly as given (scrambled, CR LF), headers of empty
// sections included, which SaveFile would leave out.
bool WriteScrambledLines(const std::string& fileName, std::vector<std::string> lines);

// "[HEAD]", "[DATA]" or brackets around at least six of A-Z, "_", "-".
bool IsSectionHeader(std::string_view line);

// The cell line of a grid cell: row and column right-aligned in three
// characters each, a blank, the text.
std::string CellLine(int row, int col, std::string_view text);

// A data file of the program has more than one section; otherwise the error
// box names the file and false comes back.
bool IsZamDataFile(const TSectionFile& list, const std::string& fileName);

// The named section emptied (appended when missing): its index.
int FreshSection(TSectionFile& list, std::string_view name);

// A line as it reads back after SaveFile wrote it (markup and control
// characters dropped, a text line starting with "[" moved by a blank).
std::string StoredLineText(std::string_view text, bool isHeader);
// The same appended to out.
void AppendStoredLineText(std::string& out, std::string_view text, bool isHeader);

// What every save of a section file passes: Before may add to the list
// (the audit trail of a data file), After learns that the file was written.
// None is installed at first; the program installs one at start.
class TSaveObserver {
public:
    virtual ~TSaveObserver() = default;
    virtual void BeforeSave(TSectionFile& list, const std::string& fileName) = 0;
    virtual void AfterSave(const TSectionFile& list, const std::string& fileName) = 0;
};
// Installs the observer (nullptr: none); the one before comes back.
TSaveObserver* SetSaveObserver(TSaveObserver* observer);

}
